// The main window on the offscreen platform: start-up and its settings, the
// menu states, sorting, the joke windows' routing, placement and closing.
#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTime>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <filesystem>

#include "controls/status_bar.h"
#include "data/command_ids.h"
#include "data/joke_store.h"
#include "platform/case_fold.h"
#include "shell/joke_list_model.h"
#include "shell/main_layout.h"
#include "shell/main_window.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

using namespace shell;

// Calls initMenu first because that is where the item states are worked out from the database, the
// joke windows and the selection of the moment; the flag read without it could date from an
// earlier state. An id that has no action counts as disabled, so a false result covers both cases.
bool enabledAfterInit(MainWindow& w, int id) {
    w.initMenu();
    QAction* a = w.action(id);
    return a != nullptr && a->isEnabled();
}

// Collects the names in the folder that begin with "jwl". A directory iterator promises no order,
// so callers should test the count or emptiness and not positions. The folder must exist, since
// this form of the iterator throws when it cannot open it.
std::vector<std::string> workingCopies(const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can match at the very start only, which makes this a
        // prefix test: "jwl1" is taken, "ajwl" is not.
        if (name.rfind("jwl", 0) == 0) {
            found.push_back(name);
        }
    }
    return found;
}

// Adds nothing to the fixture but gives these tests a suite name of their own. Settings that
// decide the start-up have to be written before start(), which reads them while it brings the
// window up; those read at a timer tick may change later.
class MainWindowTest : public ShellTest {};

TEST_F(MainWindowTest, FirstStartWithoutSettingsFile) {
    start();
    MainWindow& w = window();
    EXPECT_EQ(w.frameGeometry().topLeft(), QPoint(10, 10));
    EXPECT_EQ(w.frameGeometry().size(), QSize(500, 300));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Jestwell"));
    EXPECT_FALSE(w.windowIcon().isNull());
    EXPECT_TRUE(w.sortButton(command::kSortByNumber)->isChecked());
    EXPECT_FALSE(w.sortButton(command::kSortByType)->isChecked());
    EXPECT_FALSE(w.sortButton(command::kSortByTitle)->isChecked());
    EXPECT_FALSE(app().database().isOpen());
    // With no database the list is not empty: it holds two lines of advice. They are rows to the
    // model, but the menu and the commands must not take them for jokes.
    EXPECT_EQ(rows(), (std::vector<std::string>{"No Database Loaded",
                                                "Use the File Menu to Open or Create One"}));
    EXPECT_FALSE(w.minutesTimerActive());
    EXPECT_TRUE(displays.empty());
    EXPECT_EQ(settingValue("NumTypes"), "25");  // the type names were written
    EXPECT_EQ(pane(1), QString());              // marked saved
    EXPECT_TRUE(prompts.messages().empty());
}

TEST_F(MainWindowTest, MenuHoldsEveryItemWithItsCommandAndKey) {
    // The table below lists the items in menu order, a separator being a row with empty text and
    // id 0. Adding, moving or renaming an item, or changing its first key, means changing the
    // table as well.
    start();
    // The key each item shows; on every desktop, whatever its standard keys.
    struct Item {
        const char* menu;
        const char* text;
        int id;
        const char* key;
    } expected[] = {
        {"&File", "&New Joke ...", 101, "Ctrl+N"},
        {"&File", "&Edit Joke ...", 165, "Ctrl+E"},
        {"&File", "New &Database ...", 102, ""},
        {"&File", "&Open Database ...", 103, "Ctrl+O"},
        {"&File", "&Append Database ...", 125, ""},
        {"&File", "&Import Text File ...", 112, ""},
        {"&File", "Expor&t...", 171, ""},
        {"&File", "", 0, ""},
        {"&File", "&Save Database", 104, "Ctrl+S"},
        {"&File", "Sa&ve Database As ...", 105, ""},
        {"&File", "Restore &Backup ...", 192, ""},
        {"&File", "Convert to Unico&de ...", 187, ""},
        {"&File", "P&rint Setup ...", 106, ""},
        {"&File", "&Print Jokes", 166, "Ctrl+P"},
        {"&File", "", 0, ""},
        {"&File", "&Full Database", 116, ""},
        {"&File", "Find D&uplicates ...", 186, ""},
        {"&File", "Sear&ch ...", 108, "Ctrl+F"},
        {"&File", "", 0, ""},
        {"&File", "E&xit", 120, "Alt+F4"},
        {"&Edit", "&Undo", 190, "Ctrl+Z"},
        {"&Edit", "&Redo", 191, "Ctrl+Shift+Z"},
        {"&Display", "&Tell me a joke", 124, ""},
        {"&Display", "", 0, ""},
        {"&Display", "&Forget Told Jokes", 181, ""},
        {"&Display", "Collection &Statistics ...", 182, ""},
        {"&Options", "On &Startup ...", 126, ""},
        {"&Options", "&Output ...", 137, ""},
        {"&Options", "", 0, ""},
        {"&Options", "Type &Names ...", 144, ""},
        {"&Help", "&Index", 113, "F1"},
        {"&Help", "", 0, ""},
        {"&Help", "&About Jestwell ...", 115, ""},
    };
    // Both sides become flat lists of strings such as "&File | &Save Database | 104 | Ctrl+S", so
    // one comparison covers order, label, id and key, and a failure prints readable rows.
    std::vector<std::string> got;
    std::vector<std::string> want;
    for (QAction* top : window().menuBar()->actions()) {
        for (QAction* item : top->menu()->actions()) {
            // A separator carries no command, so it is given the 0 that stands for it in the
            // table.
            const int id = item->isSeparator() ? 0 : item->data().toInt();
            // shortcut() returns just the first of an action's keys, the one the menu shows. The
            // portable form spells it the same way on every platform and in every language, so it
            // can be compared with plain text.
            got.push_back(top->text().toStdString() + " | " + item->text().toStdString() + " | " +
                          std::to_string(id) + " | " +
                          item->shortcut().toString(QKeySequence::PortableText).toStdString());
        }
    }
    for (const Item& e : expected) {
        want.push_back(std::string(e.menu) + " | " + e.text + " | " + std::to_string(e.id) + " | " +
                       e.key);
    }
    EXPECT_EQ(got, want);
    // Second keys do not appear in the table, since the menu shows the first alone: Exit shows
    // Alt+F4 but must also answer Ctrl+Q, and Redo must also answer Ctrl+Y.
    EXPECT_TRUE(
        window().action(command::kExit)->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Q)));
    EXPECT_TRUE(
        window().action(command::kRedo)->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
}

// The menu items read as their labels: the keys are told apart, not
// appended to the name ("Save Database", never "Save Database\tCtrl+S").
TEST_F(MainWindowTest, MenuItemsNameNoKeysToAssistiveTools) {
    start();
    QMenu* file = window().menuBar()->actions().first()->menu();
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(file);
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> names;
    // Walks the menu's children as an assistive tool would, through the accessible interface,
    // because the text of the QAction itself would not show what is announced.
    for (int i = 0; i < menu->childCount(); ++i) {
        names.push_back(menu->child(i)->text(QAccessible::Name).toStdString());
    }
    EXPECT_NE(std::find(names.begin(), names.end(), "Save Database"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "New Joke ..."), names.end());
    // Checks all the children and not just the two named above, so an item that later gains a key
    // is covered too.
    for (const std::string& name : names) {
        EXPECT_EQ(name.find('\t'), std::string::npos) << name;
        EXPECT_EQ(name.find("Ctrl"), std::string::npos) << name;
    }
}

TEST_F(MainWindowTest, StandardKeysActLikeTheirMenuItems) {
    int printed = 0;
    // Replaces printing with a counter before the window starts. A key that gets through shows up
    // as a count and nothing is sent to a printer.
    app().peers().printJokes = [&printed](Application&) { ++printed; };
    start();
    MainWindow& w = window();
    std::vector<QString> modals;
    // Stands in for running a dialog modally: it notes the title and returns 0, which is
    // QDialog::Rejected. Without it the Search dialog would wait for a user and the test would
    // hang.
    w.setModalRunner([&modals](QDialog& dialog) {
        modals.push_back(dialog.windowTitle());
        return 0;
    });
    w.activateWindow();
    // Qt delivers shortcuts to the active window, so the key presses below mean nothing until
    // activation has happened. The assertion ends the test here if it does not.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QListView* list = w.jokeListView();

    // No database: Print Jokes and Search are grayed, and so are their keys.
    w.initMenu();
    QTest::keyClick(list, Qt::Key_P, Qt::ControlModifier);
    QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(printed, 0);
    EXPECT_TRUE(modals.empty());

    // A database opened since the menu last opened: the keys see it at once.
    ASSERT_TRUE(app().database().openDatabase(sampleDatabase()));
    // initMenu is deliberately not called between opening the database and this key, so the count
    // proves that the key does not depend on the states left by the last menu.
    QTest::keyClick(list, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(printed, 1);
    QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(modals, std::vector<QString>{QStringLiteral("Joke Search")});

    QTest::keyClick(list, Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(prompts.fileDialogs().size(), 1u);  // cancelled by the script
    // Cancelling the file dialog must leave the database that was open before untouched.
    EXPECT_TRUE(app().database().isOpen());

    QTest::keyClick(list, Qt::Key_F1);
    ASSERT_NE(w.helpWindow(), nullptr);
    EXPECT_TRUE(w.helpWindow()->isVisible());
    // The help window took the activation, so it is closed and the main window made active again
    // before Ctrl+Q; otherwise the key would not reach the main window.
    w.helpWindow()->close();

    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(w.jokeListView(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(app().isShutDown());
}

TEST_F(MainWindowTest, EnterOnARowDoesWhatADoubleClickDoes) {
    setting("OptDefDB", sampleDatabase());
    start();
    MainWindow& w = window();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    selectRow(3);
    const std::string row = rows()[3];
    QTest::keyClick(w.jokeListView(), Qt::Key_Return);
    ASSERT_EQ(displays.size(), 1u);
    // A list row begins with the joke's number followed by a tab, so the text before the first tab
    // is the number: a row starting "12\t" gives 12. The window must open on that very joke and
    // not on a random one.
    EXPECT_EQ(displays[0]->joke, std::stol(row.substr(0, row.find('\t'))));
    // With the window open, Enter asks it for another joke, as a double click does.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // The Enter key of the keypad is a different key code from Return and carries the keypad
    // modifier, so it needs its own press.
    QTest::keyClick(w.jokeListView(), Qt::Key_Enter, Qt::KeypadModifier);
    // The count stays at 1 because the open window is reused; what it receives is the plain Tell
    // Joke command, without the number of the selected row.
    EXPECT_EQ(displays.size(), 1u);
    EXPECT_EQ(displays[0]->commands, std::vector<int>{command::kTellJoke});
}

TEST_F(MainWindowTest, MenuStatesWithoutDatabase) {
    start();
    MainWindow& w = window();
    selectRow(0);  // a placeholder row does not count as a joke
    // These commands need an open database or a joke in the list. The id is printed on failure
    // because the loop would otherwise not tell which item was wrong.
    for (const int id : {command::kNewJoke, command::kEditJoke, command::kSaveDatabase,
                         command::kSaveDatabaseAs, command::kTellJoke, command::kAppendDatabase,
                         command::kPrintJokes, command::kFullDatabase, command::kSearch}) {
        EXPECT_FALSE(enabledAfterInit(w, id)) << id;
    }
    for (const int id :
         {command::kNewDatabase, command::kOpenDatabase, command::kImportText, command::kPrintSetup,
          command::kExit, command::kHelpIndex, command::kAbout}) {
        EXPECT_TRUE(enabledAfterInit(w, id)) << id;
    }
}

TEST_F(MainWindowTest, MenuStatesWithDatabaseFollowJokeWindowAndSelection) {
    setting("OptDefDB", sampleDatabase());
    start();
    MainWindow& w = window();
    ASSERT_TRUE(app().database().isOpen());
    for (const int id :
         {command::kNewJoke, command::kSaveDatabase, command::kSaveDatabaseAs, command::kTellJoke,
          command::kAppendDatabase, command::kPrintJokes, command::kSearch}) {
        EXPECT_TRUE(enabledAfterInit(w, id)) << id;
    }
    EXPECT_TRUE(enabledAfterInit(w, command::kEditJoke));  // the first row is selected
    w.jokeListView()->clearSelection();
    EXPECT_FALSE(enabledAfterInit(w, command::kEditJoke));      // no row selected
    EXPECT_FALSE(enabledAfterInit(w, command::kFullDatabase));  // nothing narrows the list
    selectRow(3);
    EXPECT_TRUE(enabledAfterInit(w, command::kEditJoke));
    // Opening a display window is what changes the state here: New Joke and Edit Joke were both
    // enabled a moment before and must now be grayed, since a joke window is already open.
    w.command(command::kTellJoke);
    ASSERT_EQ(displays.size(), 1u);
    EXPECT_FALSE(enabledAfterInit(w, command::kNewJoke));
    EXPECT_FALSE(enabledAfterInit(w, command::kEditJoke));
    // Edit Joke arriving anyway while the display window is open: nothing.
    w.command(command::kEditJoke);
    EXPECT_TRUE(editors.empty());
    EXPECT_TRUE(prompts.messages().empty());
}

// One start-up situation: the setting texts are stored exactly as given, so odd spellings can be
// tried, and the last two flags say what must follow from them.
struct StartCase {
    const char* name;
    // Stored as OptGenRand, which asks for a joke at start-up. The text must be exactly "1"; "01"
    // and "yes" do not count.
    const char* genRand;
    // Stored as OptAutoRand, the minutes between timed jokes. Text that is not a number, zero, a
    // negative number or more than a day leaves the timer off.
    const char* autoRand;
    // Without a database neither the joke nor the timer may start, whatever the two settings ask
    // for.
    bool withDatabase;
    bool jokeAtStart;
    bool timer;
};

class StartUpSettings : public ShellTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartUpSettings, DecideTheFirstJokeAndTheTimer) {
    const StartCase& c = GetParam();
    setting("OptGenRand", c.genRand);
    setting("OptAutoRand", c.autoRand);
    setting("OptDefDB", c.withDatabase ? sampleDatabase() : "");
    start();
    // One display window at most can result from a start. It has no joke number when the program
    // is to choose the joke itself.
    EXPECT_EQ(displays.size(), c.jokeAtStart ? 1u : 0u);
    if (c.jokeAtStart) {
        EXPECT_FALSE(displays[0]->joke.has_value());  // a random joke
    }
    EXPECT_EQ(window().minutesTimerActive(), c.timer);
}

// Each case changes the settings enough to isolate one rule. The limit for the minutes is a day,
// 24 * 60 = 1440, so 1441 is the first value past it. The function at the end turns the case's
// name into the test's name, which therefore may hold letters, digits and underscores only and
// must not repeat.
INSTANTIATE_TEST_SUITE_P(
    Settings, StartUpSettings,
    ::testing::Values(StartCase{"JokeAndTimer", "1", "3", true, true, true},
                      StartCase{"NothingWithoutDatabase", "1", "3", false, false, false},
                      StartCase{"OnlyExactlyOneTells", "01", "0", true, false, false},
                      StartCase{"DoubleZeroIsOff", "yes", "00", true, false, false},
                      StartCase{"LettersAreOff", "0", "abc", true, false, false},
                      StartCase{"NegativeMinutesAreOff", "0", "-5", true, false, false},
                      StartCase{"MoreThanADayIsOff", "0", "1441", true, false, false}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// The first two settings would bring a joke and a timer with a database that opens, as the
// start-up cases show, so their absence here comes from the failed open alone. One message is
// expected, not one for each thing that could not be done.
TEST_F(MainWindowTest, ADefaultDatabaseThatCannotBeOpenedIsReportedAndNothingIsTold) {
    setting("OptGenRand", "1");
    setting("OptAutoRand", "3");
    setting("OptDefDB", path("missing.dbf"));
    start();
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].caption, "Error");
    EXPECT_FALSE(app().database().isOpen());
    EXPECT_EQ(rows().size(), 2u);  // the placeholder rows
    EXPECT_TRUE(displays.empty());
    EXPECT_FALSE(window().minutesTimerActive());
}

TEST_F(MainWindowTest, TimerTellsEveryThirdMinuteThroughTheOpenDisplayWindow) {
    setting("OptGenRand", "1");
    setting("OptAutoRand", "3");
    setting("OptDefDB", sampleDatabase());
    start();
    ASSERT_EQ(displays.size(), 1u);
    // The ticks are called directly, so nine minutes pass without waiting. With an interval of 3
    // the count is a multiple of it at 3, 6 and 9, which gives the three commands expected below.
    for (int minute = 1; minute <= 9; ++minute) {
        window().minutesTimerTick();
    }
    // The display window was open all the time: it got the timed Tell me a
    // joke (124 by the rules of a timed joke) at minutes 3, 6 and 9.
    EXPECT_EQ(displays.size(), 1u);
    EXPECT_EQ(displays[0]->commands,
              (std::vector<int>{command::kTellTimedJoke, command::kTellTimedJoke,
                                command::kTellTimedJoke}));
    // Closed, the next joke opens a new display window.
    displays[0]->close();
    // Lets the close be dealt with fully before the next tick, so the main window no longer counts
    // the display window as open.
    QApplication::processEvents();
    // Three ticks in a row always contain one multiple of 3, so exactly one more joke is due. The
    // displays list keeps the closed window, hence the size of 2 and not 1.
    for (int minute = 1; minute <= 3; ++minute) {
        window().minutesTimerTick();
    }
    EXPECT_EQ(displays.size(), 2u);
}

TEST_F(MainWindowTest, QuietHoursTellNoTimedJokeAndWithoutANotificationServiceTheWindowOpens) {
    const QTime now = QTime::currentTime();
    // Writes a time as the settings hold it, dropping the seconds. QTime wraps at midnight, so a
    // run at 23:30 yields quiet hours from 23:29 to 00:30, and the test then also covers a range
    // that crosses midnight.
    const auto hhmm = [](QTime t) { return t.toString(QStringLiteral("HH:mm")).toStdString(); };
    setting("OptAutoRand", "1");
    setting("OptDefDB", sampleDatabase());
    // Quiet from a minute ago for an hour: whatever the minute, this tick is in them.
    setting("OptQuietFrom", hhmm(now.addSecs(-60)));
    setting("OptQuietTo", hhmm(now.addSecs(3600)));
    start();
    // With an interval of one minute both ticks would tell a joke, so no window at all means that
    // the quiet hours held them back.
    window().minutesTimerTick();
    window().minutesTimerTick();
    EXPECT_TRUE(displays.empty());
    // Outside them, and with no notification service on the bus: the display window.
    setting("OptQuietFrom", hhmm(now.addSecs(3 * 3600)));
    setting("OptQuietTo", hhmm(now.addSecs(4 * 3600)));
    window().minutesTimerTick();
    EXPECT_EQ(displays.size(), 1u);
}

TEST_F(MainWindowTest, TimerStopsAtTheFirstTickThatReadsZero) {
    setting("OptAutoRand", "1");
    setting("OptDefDB", sampleDatabase());
    start();
    window().minutesTimerTick();  // every tick tells
    EXPECT_EQ(displays.size(), 1u);
    // The interval is read again at each tick, so a change to 0 takes effect at the next one. That
    // tick stops the timer and sends nothing to the window that is still open.
    setting("OptAutoRand", "0");
    window().minutesTimerTick();
    EXPECT_FALSE(window().minutesTimerActive());
    EXPECT_EQ(displays[0]->commands, std::vector<int>{});
    // Restarting keeps one timer and the count.
    window().startMinutesTimer();
    window().startMinutesTimer();
    EXPECT_TRUE(window().minutesTimerActive());
    // The first tick counted 1; the one that read 0 stopped before counting, and neither restart
    // set the count back.
    EXPECT_EQ(window().minuteCount(), 1);
}

// While the editor is open the timer tells nothing and says nothing; the
// user who asks for a joke is told why none comes.
TEST_F(MainWindowTest, WhileTheEditorIsOpenATickTellsNothingAndAskingSaysWhy) {
    // With an interval of 2 the second tick below would be due to tell a joke, if the open editor
    // did not prevent it.
    setting("OptAutoRand", "2");
    setting("OptDefDB", sampleDatabase());
    start();
    window().command(command::kNewJoke);
    ASSERT_EQ(editors.size(), 1u);
    window().minutesTimerTick();
    window().minutesTimerTick();
    EXPECT_TRUE(displays.empty());
    EXPECT_TRUE(editors[0]->commands.empty());
    // Ticks that arrive while the editor is open are not counted, so the minutes spent editing do
    // not bring the next timed joke nearer.
    EXPECT_EQ(window().minuteCount(), 0);
    EXPECT_TRUE(prompts.messages().empty());
    // The same refusal that is silent for the timer needs an explanation here, because a user
    // asked. The editor stays open and no display window appears.
    window().command(command::kTellJoke);
    EXPECT_EQ(prompts.messageTexts(),
              std::vector<std::string>{"A joke is being edited.  Save it or cancel the editor, "
                                       "then ask for a joke again."});
    EXPECT_TRUE(displays.empty());
}

TEST_F(MainWindowTest, SearchStaysAvailableWhenADatabaseOpensWithATypeCriterionLeft) {
    start();
    EXPECT_FALSE(enabledAfterInit(window(), command::kSearch));  // grayed: no database
    app().jokeList().criteria().types[0] = 4;                    // left from an earlier search
    app().database().openDatabase(sampleDatabase());
    // The database was opened directly and not through the menu command, so the list has to be
    // declared out of date and then refilled by hand, in this order.
    app().jokeList().markStale();
    app().jokeList().refreshJokeList();
    // The leftover type criterion narrows the list, and that is what makes Full Database
    // available. It must not gray Search at the same time.
    EXPECT_TRUE(enabledAfterInit(window(), command::kFullDatabase));
    EXPECT_TRUE(enabledAfterInit(window(), command::kSearch));
}

TEST_F(MainWindowTest, SortButtonsSwitchTheOrderAndASecondClickOnlyKeepsItPressed) {
    setting("OptDefDB", sampleDatabase());
    start();
    MainWindow& w = window();
    // A refill resets the model, so counting resets counts how often the list was really queried,
    // which the rows alone could not show.
    QSignalSpy resets(w.jokeListModel(), &QAbstractItemModel::modelReset);
    QTest::mouseClick(w.sortButton(command::kSortByType), Qt::LeftButton);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(settingValue("Sort"), "110");
    EXPECT_TRUE(w.sortButton(command::kSortByType)->isChecked());
    EXPECT_FALSE(w.sortButton(command::kSortByNumber)->isChecked());
    const std::vector<std::string> byType = rows();
    ASSERT_EQ(byType.size(), 40u);
    EXPECT_NE(byType[0].find("\tKnock Knock\tAvery"), std::string::npos) << byType[0];
    EXPECT_NE(byType[39].find("\tStory\t"), std::string::npos) << byType[39];

    // The pressed button is clicked again. A plain checkable button would pop out; this one must
    // stay down, and with the order unchanged there is no reason for a second query.
    QTest::mouseClick(w.sortButton(command::kSortByType), Qt::LeftButton);
    EXPECT_EQ(resets.count(), 1);  // not queried again
    EXPECT_TRUE(w.sortButton(command::kSortByType)->isChecked());

    // Still pressed after the focus moved on to the list.
    w.jokeListView()->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(w.sortButton(command::kSortByType)->isChecked());
}

TEST_F(MainWindowTest, AltTSortsByTitleAndClearsTheSelection) {
    setting("OptDefDB", sampleDatabase());
    start();
    MainWindow& w = window();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    selectRow(5);
    QTest::keyClick(w.jokeListView(), Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(app().jokeList().sortMode(), command::kSortByTitle);
    EXPECT_EQ(settingValue("Sort"), "111");
    EXPECT_TRUE(w.sortButton(command::kSortByTitle)->isChecked());
    // -1 means no row. After sorting, row 5 need not hold the same joke, so keeping the selection
    // by position could make Edit Joke act on a joke the user never chose.
    EXPECT_EQ(w.selectedRow(), -1);
    const std::vector<std::string> sorted = rows();
    ASSERT_FALSE(sorted.empty());
    EXPECT_NE(sorted[0].find("\tA Full Calendar"), std::string::npos) << sorted[0];
}

TEST_F(MainWindowTest, AcceleratorsOfGrayedItemsAreDropped) {
    start();
    MainWindow& w = window();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(w.jokeListView(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(editors.empty());  // no database: New Joke is grayed
    // Ctrl+K is no menu key; with a joke window active it means Check Spelling. Pressed in the
    // main window with no database it must pass without a message.
    QTest::keyClick(w.jokeListView(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_TRUE(prompts.messages().empty());
}

TEST_F(MainWindowTest, CtrlSSavesTheOpenDatabase) {
    setting("OptDefDB", sampleDatabase());
    start();
    MainWindow& w = window();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Marks the database as changed without touching a record, so the flag going back to saved can
    // be due to Ctrl+S alone.
    app().database().setSaved(false);
    QTest::keyClick(w.jokeListView(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(app().database().isSaved());
    EXPECT_EQ(pane(1), QString());
    EXPECT_TRUE(prompts.messages().empty());
}

TEST_F(MainWindowTest, AcceleratorsGoToTheActiveJokeWindow) {
    setting("OptDefDB", sampleDatabase());
    start();
    window().command(command::kNewJoke);
    ASSERT_EQ(editors.size(), 1u);
    FakeJokeWindow* editor = editors[0];
    // Accelerators follow the active window, so the editor has to be active before the keys are
    // sent.
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
    QTest::keyClick(editor, Qt::Key_K, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_T, Qt::AltModifier);  // the window's own key
    // Ctrl+K arrives translated into a command, while Alt+T is left to the window as an ordinary
    // key and adds no entry. The sort mode checked next shows that the main window did not take it
    // as its Sort by Title key.
    EXPECT_EQ(editor->commands, (std::vector<int>{command::kCheckSpelling}));
    EXPECT_EQ(app().jokeList().sortMode(), command::kSortByNumber);  // the main window got none
}

TEST_F(MainWindowTest, TheFilterNarrowsTheListWithEveryKeyAndEscClearsIt) {
    setting("OptDefDB", sampleDatabase());
    start();
    MainWindow& w = window();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.jokeListView()->setFocus();
    // In the main window Ctrl+K moves the focus to the filter field, where the typing that follows
    // has to land.
    QTest::keyClick(w.jokeListView(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_TRUE(w.filterField()->hasFocus());

    QSignalSpy resets(w.jokeListModel(), &QAbstractItemModel::modelReset);
    // Starts at the full 40 jokes and then holds the size after the latest key, so that each
    // result is compared with the one before it.
    std::size_t listed = 40;
    // Each entry is the whole text after a key, and only its last character is sent: for "kno" the
    // index is 3 - 1 = 2, the "o".
    for (const char* typed : {"k", "kn", "kno", "knoc", "knock"}) {
        QTest::keyClick(w.filterField(), typed[std::strlen(typed) - 1]);
        const std::vector<std::string> shown = rows();
        // Equal sizes are allowed, because a further letter may rule out nothing; a longer list
        // would mean that the filter had loosened.
        EXPECT_LE(shown.size(), listed) << typed;  // each key narrows
        listed = shown.size();
        EXPECT_EQ(pane(2), QStringLiteral("%1 of 40 recs").arg(listed)) << typed;
    }
    // Five keys and five resets: the list follows every key at once, with no delay and no doubled
    // refill.
    EXPECT_EQ(resets.count(), 5);
    // The filter must have left some jokes and removed some. With an empty list the loop below
    // would check nothing, and with all 40 it would prove little.
    ASSERT_GT(listed, 0u);
    ASSERT_LT(listed, 40u);
    // A row shows the title but not the joke's text, so the joke is fetched by its number to see
    // whether the match is justified. atol stops at the tab, so "12\tStory" gives 12.
    for (const std::string& row : rows()) {
        const std::optional<data::Joke> joke =
            data::findJoke(app().database(), std::atol(row.c_str()));
        ASSERT_TRUE(joke);
        // Folding makes the search blind to case. The space between title and text keeps a match
        // from running across the two, since "knock" contains no space.
        const std::string both = platform::foldCase(joke->title + " " + joke->text);
        EXPECT_NE(both.find("knock"), std::string::npos) << row;
    }
    QTest::keyClick(w.filterField(), Qt::Key_Escape);
    EXPECT_EQ(w.filterField()->text(), QString());
    EXPECT_EQ(rows().size(), 40u);
    EXPECT_EQ(pane(2), QStringLiteral("40 of 40 recs"));
}

TEST_F(MainWindowTest, JokeWindowsOpenOnTheSelectedJokeAndNeverTwice) {
    setting("OptDefDB", sampleDatabase());
    start();
    MainWindow& w = window();
    // Start-up selects the first row, so the selection has to be cleared to reach the message.
    w.jokeListView()->clearSelection();
    w.command(command::kEditJoke);
    EXPECT_EQ(prompts.messageTexts(), std::vector<std::string>{"Please select a joke to edit."});
    EXPECT_TRUE(editors.empty());

    selectRow(11);                     // sorted by number: joke 12
    w.command(command::kJokeList, 1);  // a plain selection change: ignored
    EXPECT_TRUE(displays.empty());
    w.command(command::kJokeList, kListDoubleClick);
    ASSERT_EQ(displays.size(), 1u);
    EXPECT_EQ(displays[0]->joke, std::optional<long>(12));
    // Tell me a joke and another double click go to the open window.
    w.command(command::kTellJoke);
    // A double click on a row with the window already open turns into the same command as Tell me
    // a joke, which is why the expected list holds that command twice.
    w.command(command::kJokeList, kListDoubleClick);
    EXPECT_EQ(displays.size(), 1u);
    EXPECT_EQ(displays[0]->commands, (std::vector<int>{command::kTellJoke, command::kTellJoke}));
    w.command(command::kNewJoke);
    EXPECT_TRUE(editors.empty());
    displays[0]->close();
    // Once the close is dealt with, the editor may open. The selection on row 11 has outlasted all
    // of this, so it is again joke 12 that opens.
    QApplication::processEvents();

    w.command(command::kEditJoke);
    ASSERT_EQ(editors.size(), 1u);
    EXPECT_EQ(editors[0]->joke, std::optional<long>(12));
    // With the editor open, a double click does nothing.
    w.command(command::kJokeList, kListDoubleClick);
    EXPECT_EQ(displays.size(), 1u);  // only the one closed before
    EXPECT_TRUE(editors[0]->commands.empty());
}

TEST_F(MainWindowTest, ResizingStretchesTitleAndListAndKeepsThePressedButton) {
    setting("Sort", "110");
    start();
    MainWindow& w = window();
    // The first two buttons are measured before the resize, because they must keep their place
    // while the title button and the list grow.
    const QRect num = w.sortButton(command::kSortByNumber)->geometry();
    const QRect type = w.sortButton(command::kSortByType)->geometry();
    w.resize(720, 420);
    QApplication::processEvents();
    const QSize client = w.client()->size();
    // The expected rectangles come from the window's real size after the resize, not from 720 by
    // 420, and from the program's own layout function; this shows that the window applies that
    // layout, not that the layout is right.
    const MainLayout expected = mainLayout(client, controls::StatusBarHeight(w.client()),
                                           w.baseUnitX(), 0, w.filterField()->sizeHint().height());
    EXPECT_EQ(w.filterField()->geometry(), expected.filterField);
    EXPECT_EQ(w.sortButton(command::kSortByNumber)->geometry(), num);
    EXPECT_EQ(w.sortButton(command::kSortByType)->geometry(), type);
    EXPECT_EQ(w.sortButton(command::kSortByTitle)->geometry(), expected.titleButton);
    EXPECT_EQ(w.jokeListView()->geometry(), expected.jokeList);
    // QRect::right() is the last pixel inside, x + width - 1, so adding 1 gives the edge. This
    // checks a fixed margin of 10 apart from the layout function: in a client area 720 wide the
    // button ends at 710.
    EXPECT_EQ(w.sortButton(command::kSortByTitle)->geometry().right() + 1, client.width() - 10);
    EXPECT_TRUE(w.sortButton(command::kSortByType)->isChecked());
    EXPECT_EQ(settingValue("APPWIDTH"), std::to_string(w.frameGeometry().width()));
}

TEST_F(MainWindowTest, PlacementIsLeftAloneWhileMinimised) {
    start();
    MainWindow& w = window();
    w.move(40, 50);
    QApplication::processEvents();
    EXPECT_EQ(settingValue("APPLEFT"), std::to_string(w.frameGeometry().left()));
    // These are taken from the settings after the move has been stored, as the values that must
    // survive the minimised state.
    const std::string left = settingValue("APPLEFT");
    const std::string top = settingValue("APPTOP");
    const std::string width = settingValue("APPWIDTH");
    w.showMinimized();
    QApplication::processEvents();
    // Moves and resizes the window while it is minimised. Storing such a rectangle would make the
    // next start use a place the user never gave to the visible window.
    w.move(300, 310);
    w.resize(610, 400);
    QApplication::processEvents();
    EXPECT_EQ(settingValue("APPLEFT"), left);
    EXPECT_EQ(settingValue("APPTOP"), top);
    EXPECT_EQ(settingValue("APPWIDTH"), width);
    w.showNormal();
    QApplication::processEvents();
    // After restoring, the stored values follow the window again, whatever rectangle it came back
    // with.
    EXPECT_EQ(settingValue("APPLEFT"), std::to_string(w.frameGeometry().left()));
    EXPECT_EQ(settingValue("APPWIDTH"), std::to_string(w.frameGeometry().width()));
}

TEST_F(MainWindowTest, PlacementComesBackAtTheNextStart) {
    setting("APPLEFT", "120");
    setting("APPTOP", "80");
    setting("APPWIDTH", "640");
    setting("APPHEIGHT", "-20");  // not clamped by the program; the window system decides
    setting("Sort", "7");         // sorts by number: Num shows pressed
    // The settings are read during start(), so writing them afterwards would not place the window.
    start();
    EXPECT_EQ(window().frameGeometry().topLeft(), QPoint(120, 80));
    EXPECT_EQ(window().frameGeometry().width(), 640);
    EXPECT_TRUE(window().sortButton(command::kSortByNumber)->isChecked());
}

// A maximised window is stored as such, its normal rectangle kept for
// when it is restored, and comes back maximised.
TEST_F(MainWindowTest, AMaximisedWindowComesBackMaximised) {
    setting("APPLEFT", "120");
    setting("APPWIDTH", "640");
    start();
    window().showMaximized();
    QApplication::processEvents();
    EXPECT_EQ(settingValue("APPMAXIMIZED"), "1");
    EXPECT_EQ(settingValue("APPLEFT"), "120");
    EXPECT_EQ(settingValue("APPWIDTH"), "640");
    ASSERT_TRUE(window().close());
    // Ends the first run and begins a second within one test; the settings have to outlast the
    // pair for the check to work. Google Test calls TearDown once more at the end, so the two
    // calls must stay balanced. window() is asked anew each time because the second start brings
    // another window.
    TearDown();
    SetUp();
    start();
    QApplication::processEvents();
    EXPECT_TRUE(window().isMaximized());
    window().showNormal();
    QApplication::processEvents();
    EXPECT_EQ(settingValue("APPMAXIMIZED"), "0");
    // The width comes from the settings of the first run, which proves that maximising did not
    // overwrite the normal size.
    EXPECT_EQ(window().frameGeometry().width(), 640);
}

TEST_F(MainWindowTest, APlacementNoScreenShowsComesBackOntoTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Puts the window 500 pixels beyond the right edge and far above the top: on a screen whose
    // last column is 799 the stored left is 1299.
    setting("APPLEFT", std::to_string(screen.right() + 500));
    setting("APPTOP", "-5000");
    start();
    EXPECT_TRUE(screen.contains(window().frameGeometry()));
    // The window is moved back but not shrunk: it keeps the size it has when none is stored.
    EXPECT_EQ(window().frameGeometry().size(), QSize(500, 300));
}

TEST_F(MainWindowTest, RefilledListStartsAtItsTop) {
    setting("OptDefDB", sampleDatabase());
    start();
    QListView* list = window().jokeListView();
    list->scrollToBottom();
    QApplication::processEvents();
    // If the list fitted without scrolling, the value would be 0 all along and the checks after
    // the sort would pass without proving anything.
    ASSERT_GT(list->verticalScrollBar()->value(), 0);  // the sample list does scroll
    window().command(command::kSortByTitle);
    QApplication::processEvents();
    EXPECT_EQ(list->verticalScrollBar()->value(), 0);
    // Asks which row lies at the top left corner of the view, so it tests what is seen as well as
    // the scroll bar's value.
    EXPECT_EQ(list->indexAt(QPoint(1, 1)).row(), 0);
}

TEST_F(MainWindowTest, StatusBarShowsPathModifiedMarkAndCounts) {
    setting("OptDefDB", sampleDatabase());
    start();
    EXPECT_EQ(pane(0).toStdString(), sampleDatabase());
    EXPECT_EQ(pane(1), QString());
    EXPECT_EQ(pane(2), QStringLiteral("40 of 40 recs"));
    // Panes of 60 and 120 pixels at the right, the path's pane (300 at
    // least) taking the rest of the bar; path left-aligned, the other two
    // centred.
    const controls::StatusBarPanes& panes = controls::StatusBarFind(window().client())->panes();
    ASSERT_EQ(panes.count(), 3);
    const int inset = panes.inset();
    EXPECT_GE(panes.paneRect(0).right - panes.paneRect(0).left, 300);
    // The last pane is tied to the right end of the bar, one inset in. With an inset of 2 and a
    // client area 500 wide it would run from 378 to 498.
    EXPECT_EQ(panes.paneRect(2).right, window().client()->width() - inset);
    EXPECT_EQ(panes.paneRect(1).right - panes.paneRect(1).left, 60);
    EXPECT_EQ(panes.paneRect(2).right - panes.paneRect(2).left, 120);
    // Neighbouring panes each keep one inset to their shared border, so the gap is two.
    EXPECT_EQ(panes.paneRect(1).left - panes.paneRect(0).right, 2 * inset);
    EXPECT_EQ(panes.align(0), 0);
    EXPECT_EQ(panes.align(1), 1);
    EXPECT_EQ(panes.align(2), 1);
    app().database().setSaved(false);
    EXPECT_EQ(pane(1), QStringLiteral("Modified"));
}

// The title names the open database and marks unsaved changes; with no
// database (none yet, or one that failed to open) it is the program's name.
TEST_F(MainWindowTest, TitleNamesTheOpenDatabaseAndMarksUnsavedChanges) {
    setting("OptDefDB", sampleDatabase());
    start();
    MainWindow& w = window();
    // "[*]" is Qt's place for the modified mark. windowTitle() returns it as set, and the mark
    // itself shows only while isWindowModified() is true.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("jokes.dbf[*] — Jestwell"));
    EXPECT_FALSE(w.isWindowModified());
    app().database().setSaved(false);
    EXPECT_TRUE(w.isWindowModified());
    app().database().setSaved(true);
    EXPECT_FALSE(w.isWindowModified());
    app().database().openDatabase(path("missing.dbf"));  // an error box says why
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Jestwell"));
    EXPECT_FALSE(w.isWindowModified());
    // What the window system shows; a name with Qt's mark in it as written.
    EXPECT_EQ(w.windowHandle()->title(), QStringLiteral("Jestwell"));
    // The title builder drops the folder and has to protect a "[*]" that belongs to the file name;
    // otherwise Qt would put its mark there. The one star expected is the mark, after the complete
    // name.
    w.setWindowTitle(mainWindowTitle("/a/odd[*].dbf"));
    w.setWindowModified(true);
    EXPECT_EQ(w.windowHandle()->title(), QStringLiteral("odd[*].dbf* — Jestwell"));
}

TEST_F(MainWindowTest, ClosingWithUnsavedChangesAsksAndCancelKeepsEverything) {
    setting("OptAutoRand", "5");
    setting("OptDefDB", sampleDatabase());
    start();
    MainWindow& w = window();
    app().database().setSaved(false);
    // The answer has to be queued before the command, because the question is asked and answered
    // while the command runs.
    prompts.queueAnswer(platform::Answer::Cancel);
    w.command(command::kExit);
    EXPECT_EQ(prompts.messageTexts(),
              std::vector<std::string>{"Save the changes to jokes.dbf before closing?"});
    // Cancel must stop the exit before anything is taken down: the window, the timer and the
    // program all go on as before.
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.minutesTimerActive());
    EXPECT_FALSE(app().isShutDown());
    // The pair and the record that says it holds unsaved work.
    EXPECT_EQ(workingCopies(path("tmp")).size(), 3u);

    prompts.queueAnswer(platform::Answer::Discard);
    w.command(command::kExit);
    EXPECT_TRUE(app().isShutDown());
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.minutesTimerActive());
    // Discard removes the working copies too, so the next start finds no unsaved work to offer.
    EXPECT_TRUE(workingCopies(path("tmp")).empty());
    EXPECT_EQ(app().typeNames().count(), 0);
}

// The desktop session ending asks as Exit does where the session lets it;
// Cancel asks the session to stop. Where it may not ask, the work stays in
// the working copy for the next start.
TEST_F(MainWindowTest, TheSessionEndingAsksAboutUnsavedChangesWhereItMay) {
    setting("OptDefDB", sampleDatabase());
    start();
    MainWindow& w = window();
    app().database().setSaved(false);
    // False means that the session allows no question. The answer is then yes without a message,
    // although there are unsaved changes.
    EXPECT_TRUE(w.sessionMayEnd(false));
    EXPECT_TRUE(prompts.messages().empty());

    prompts.queueAnswer(platform::Answer::Cancel);
    // True lets it ask. Cancel turns into a refusal, which is what asks the session to stop
    // ending.
    EXPECT_FALSE(w.sessionMayEnd(true));
    prompts.queueAnswer(platform::Answer::Discard);
    EXPECT_TRUE(w.sessionMayEnd(true));
    // Two questions for the two calls that were allowed to ask; the first call added none.
    EXPECT_EQ(prompts.messageTexts().size(), 2u);
    // The close that follows asks no more.
    w.command(command::kExit);
    // The database was never marked as saved, so the absence of a third question shows that the
    // Discard given to the session is remembered.
    EXPECT_TRUE(app().isShutDown());
    EXPECT_EQ(prompts.messageTexts().size(), 2u);
}

TEST_F(MainWindowTest, ExitClosesTheJokeWindowFirst) {
    setting("OptDefDB", sampleDatabase());
    start();
    window().command(command::kTellJoke);
    ASSERT_EQ(displays.size(), 1u);
    bool databaseOpenWhenClosed = false;
    // Runs when the joke window closes and notes whether the database is still open then. It
    // refers to a local of this test, which is sound because Exit closes the window before the
    // test returns.
    displays[0]->onClose = [&] { databaseOpenWhenClosed = app().database().isOpen(); };
    window().command(command::kExit);
    EXPECT_TRUE(databaseOpenWhenClosed);  // it could still write its joke back
    EXPECT_TRUE(app().isShutDown());
    EXPECT_FALSE(app().database().isOpen());
}

TEST_F(MainWindowTest, TheListModelStaysConsistentThroughEveryRefill) {
    start();
    // The tester listens to the model from here on and checks every change against Qt's rules for
    // models. In the fatal mode a violation ends the program at once, so no expectation mentions
    // it, and it has to be created before the refills.
    QAbstractItemModelTester tester(window().jokeListModel(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(window().jokeListModel()->rowCount(), 2);
    app().database().openDatabase(sampleDatabase());
    app().jokeList().markStale();
    app().jokeList().refreshJokeList();
    EXPECT_EQ(window().jokeListModel()->rowCount(), 40);
    window().command(command::kSortByTitle);
    // Sets a type criterion as a search would. The query must be rebuilt from it before the list
    // is marked stale and refilled, or the refill would still use the old query.
    app().jokeList().criteria().types[0] = 7;
    ASSERT_TRUE(app().jokeList().buildListQuery().ok());
    app().jokeList().markStale();
    app().jokeList().refreshJokeList();
    EXPECT_EQ(rows().size(), 4u);
    // Full Database drops the criterion and refills the list by itself, so all 40 rows are back
    // without a further refresh here.
    window().command(command::kFullDatabase);
    EXPECT_EQ(rows().size(), 40u);
    // Rows past the end and out of range ask nothing of the table.
    std::string text;
    // With 40 rows the valid numbers are 0 to 39, so 40 and -1 are the nearest ones outside. Both
    // must be refused with false.
    EXPECT_FALSE(window().jokeListModel()->rowText(40, text));
    EXPECT_FALSE(window().jokeListModel()->rowText(-1, text));
}

}  // namespace
}  // namespace shell_test
