// The main window with the program's own display window and editor: the one
// joke window rule and the routing of 124 to the window titled "Tell Me a Joke".
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPageLayout>
#include <QTest>
#include <QTimer>

#include "data/command_ids.h"
#include "joke_windows/display_window.h"
#include "joke_windows/joke_editor.h"
#include "print/printer_setup.h"
#include "shell/joke_list_model.h"
#include "shell/main_window.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

using namespace shell;

class JokeWindowsTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        realJokeWindows = true;
        setting("OptDefDB", sampleDatabase());
        start();
    }
    void settle() {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(JokeWindowsTest, DoubleClickShowsThatJokeAndTellMeAJokeReusesTheWindow) {
    selectRow(19);  // joke 20, "The Retired Baker"
    window().command(command::kJokeList, kListDoubleClick);
    auto* display = qobject_cast<joke_windows::DisplayWindow*>(app().jokeWindow());
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->windowTitle(), QStringLiteral("Tell Me a Joke"));
    EXPECT_EQ(display->browser().shownNumber(), 20);
    EXPECT_TRUE(display->fieldText().contains(QStringLiteral("loaf around")));

    window().command(command::kTellJoke);
    EXPECT_EQ(app().jokeWindow(), display);  // no second window
    EXPECT_GE(display->browser().shownNumber(), 1);

    window().command(command::kNewJoke);  // refused while a joke window is open
    EXPECT_EQ(app().jokeWindow(), display);

    display->close();
    settle();
    EXPECT_EQ(app().jokeWindow(), nullptr);
    window().command(command::kNewJoke);
    EXPECT_NE(qobject_cast<joke_windows::JokeEditor*>(app().jokeWindow()), nullptr);
}

// The display window's Edit Joke (Ctrl+E) makes way for the editor on the
// joke it showed.
TEST_F(JokeWindowsTest, EditJokeInTheDisplayWindowOpensTheEditorOnItsJoke) {
    selectRow(19);  // joke 20
    window().command(command::kJokeList, kListDoubleClick);
    auto* display = qobject_cast<joke_windows::DisplayWindow*>(app().jokeWindow());
    ASSERT_NE(display, nullptr);
    ASSERT_NE(display->action(command::kEditJoke), nullptr);
    EXPECT_EQ(display->action(command::kEditJoke)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    display->action(command::kEditJoke)->trigger();
    settle();
    auto* editor = qobject_cast<joke_windows::JokeEditor*>(app().jokeWindow());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->draft().number, 20);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Updating a Joke"));
}

// Alt+n, Alt+y and Alt+t sort the main window's list; in a joke window the
// same keys are its own mnemonics ("&Next Joke").
TEST_F(JokeWindowsTest, MnemonicsOfTheDisplayWindowWinOverTheSortKeys) {
    selectRow(19);  // joke 20
    window().command(command::kJokeList, kListDoubleClick);
    auto* display = qobject_cast<joke_windows::DisplayWindow*>(app().jokeWindow());
    ASSERT_NE(display, nullptr);
    display->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(display));
    // A mnemonic clicks its button with a short animation; the wait ends
    // once the joke shows.
    auto shows = [display](long number) {
        return QTest::qWaitFor([=] { return display->browser().shownNumber() == number; }, 10000);
    };
    QTest::keyClick(display, Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(shows(21));
    QTest::keyClick(display, Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(shows(20));
    QTest::keyClick(display, Qt::Key_T, Qt::AltModifier);
    QTest::keyClick(display, Qt::Key_Y, Qt::AltModifier);
    // Keys are handled in order: once the Alt+N after them has shown its
    // joke, Alt+T and Alt+Y have done all they would.
    QTest::keyClick(display, Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(shows(21));
    EXPECT_EQ(app().jokeList().sortMode(), command::kSortByNumber);
    EXPECT_EQ(app().jokeWindow(), display);
}

TEST_F(JokeWindowsTest, TellMeAJokeWhileTheEditorIsOpenDoesNothing) {
    selectRow(0);
    window().command(command::kEditJoke);
    QWidget* editor = app().jokeWindow();
    ASSERT_NE(qobject_cast<joke_windows::JokeEditor*>(editor), nullptr);
    window().command(command::kTellJoke);
    window().minutesTimerTick();
    EXPECT_EQ(app().jokeWindow(), editor);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(w->isVisible() && w->windowTitle() == QStringLiteral("Tell Me a Joke"));
    }
}

// The editor goes down with the main window: typed work is asked about first.
TEST_F(JokeWindowsTest, ExitWithUnsavedEditorFieldsAsksBeforeLosingThem) {
    window().command(command::kNewJoke);
    auto* editor = qobject_cast<joke_windows::JokeEditor*>(app().jokeWindow());
    ASSERT_NE(editor, nullptr);
    editor->findChild<QLineEdit*>(QStringLiteral("titleEdit"))->setText(QStringLiteral("Fresh"));
    prompts.queueAnswer(platform::Answer::No);
    window().command(command::kExit);
    settle();
    EXPECT_FALSE(app().isShutDown());
    EXPECT_EQ(app().jokeWindow(), editor);
    ASSERT_EQ(prompts.messageTexts().size(), 1u);
    EXPECT_EQ(prompts.messageTexts()[0], "The joke in the editor is not saved.  Lose it?");

    prompts.queueAnswer(platform::Answer::Yes);
    window().command(command::kExit);
    settle();
    EXPECT_TRUE(app().isShutDown());
    EXPECT_EQ(prompts.messageTexts().size(), 2u);  // the database itself was saved
}

// The editor writes the joke of its number into whatever database is open;
// left open across Open, its Save replaced the other database's joke that
// had the same number.
TEST_F(JokeWindowsTest, OpeningAnotherDatabaseClosesTheEditorFirst) {
    const std::string other = path("other.dbf");
    makeSampleDatabase(other);
    selectRow(4);
    window().command(command::kEditJoke);
    auto* editor = qobject_cast<joke_windows::JokeEditor*>(app().jokeWindow());
    ASSERT_NE(editor, nullptr);
    editor->findChild<QLineEdit*>(QStringLiteral("titleEdit"))->setText(QStringLiteral("Typed"));

    prompts.queueAnswer(platform::Answer::No);  // keep the joke
    window().command(command::kOpenDatabase);
    settle();
    EXPECT_EQ(app().jokeWindow(), editor);
    EXPECT_TRUE(prompts.fileDialogs().empty());  // nothing else was done
    ASSERT_EQ(prompts.messageTexts().size(), 1u);
    EXPECT_EQ(prompts.messageTexts()[0], "The joke in the editor is not saved.  Lose it?");

    prompts.queueAnswer(platform::Answer::Yes);
    prompts.queueFile(other);
    window().command(command::kOpenDatabase);
    settle();
    EXPECT_EQ(app().jokeWindow(), nullptr);
    EXPECT_EQ(app().database().userDatabasePath(), other);

    // An editor with nothing typed goes without a question.
    selectRow(4);
    window().command(command::kEditJoke);
    ASSERT_NE(app().jokeWindow(), nullptr);
    prompts.queueCancel();
    window().command(command::kNewDatabase);
    settle();
    EXPECT_EQ(app().jokeWindow(), nullptr);
    EXPECT_EQ(prompts.messageTexts().size(), 2u);
}

TEST_F(JokeWindowsTest, ExitWithTheDisplayWindowOpenEndsCleanly) {
    window().command(command::kTellJoke);
    ASSERT_NE(app().jokeWindow(), nullptr);
    window().command(command::kExit);
    settle();
    EXPECT_TRUE(app().isShutDown());
    EXPECT_EQ(app().jokeWindow(), nullptr);
    EXPECT_FALSE(app().database().isOpen());
}

TEST_F(JokeWindowsTest, OpenAndExitWhilePrintingAreRefusedAndThePrintCompletes) {
    print::PrinterSetup setup;
    setup.pdfFile = QString::fromStdString(path("listing.pdf"));
    setup.pageLayout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    app().printerSetup().setSetup(setup);
    // Exit arrives while the print job lets the windows work.
    bool triedWhilePrinting = false;
    QTimer::singleShot(0, &window(), [&] {
        triedWhilePrinting = app().printJob().isPrinting();
        window().command(command::kOpenDatabase);
        window().command(command::kExit);
    });
    window().command(command::kPrintJokes);
    EXPECT_TRUE(triedWhilePrinting);
    EXPECT_FALSE(app().isShutDown());
    EXPECT_TRUE(app().database().isOpen());
    EXPECT_EQ(
        prompts.messageTexts(),
        (std::vector<std::string>{
            "Jestwell is still printing.  Cancel the printing or let it finish first.",
            "Jestwell is still printing.  Cancel the printing or let it finish, then exit."}));
    EXPECT_TRUE(prompts.fileDialogs().empty());  // Open asked for no file
    EXPECT_GT(QFile(QString::fromStdString(path("listing.pdf"))).size(), 1000);
    window().command(command::kExit);  // afterwards it ends as usual
    EXPECT_TRUE(app().isShutDown());
}

// A search that matched nothing: printing would make an empty document,
// which gives no paper and no PDF file, and the user would not know why.
TEST_F(JokeWindowsTest, PrintJokesOfAnEmptyListSaysSoAndStartsNoDocument) {
    print::PrinterSetup setup;
    setup.pdfFile = QString::fromStdString(path("empty.pdf"));
    app().printerSetup().setSetup(setup);
    app().jokeList().criteria().text[0].text = "zzzqqq";
    ASSERT_TRUE(app().jokeList().buildListQuery().ok());
    app().jokeList().refreshJokeList();
    ASSERT_EQ(app().jokeList().countListedJokes(), 0);
    window().command(command::kPrintJokes);
    EXPECT_EQ(prompts.messageTexts(),
              std::vector<std::string>{"The list shows no jokes, so there is nothing to print."});
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path("empty.pdf"))));
    EXPECT_FALSE(app().printJob().documentOpen());

    app().jokeList().fullDatabase();  // with jokes listed it prints
    window().command(command::kPrintJokes);
    EXPECT_EQ(prompts.messageTexts().size(), 1u);
    EXPECT_GT(QFile(QString::fromStdString(path("empty.pdf"))).size(), 1000);
}

TEST_F(JokeWindowsTest, TheStarOfTheDisplayWindowMarksTheRowInTheList) {
    JokeListModel* model = window().jokeListModel();
    const QModelIndex row = model->index(19, 0);  // joke 20
    EXPECT_FALSE(model->data(row, JokeListModel::kFavouriteRole).toBool());
    selectRow(19);
    window().command(command::kJokeList, kListDoubleClick);
    auto* display = qobject_cast<joke_windows::DisplayWindow*>(app().jokeWindow());
    ASSERT_NE(display, nullptr);
    display->command(command::kFavourite);
    EXPECT_TRUE(model->data(row, JokeListModel::kFavouriteRole).toBool());
    EXPECT_TRUE(model->data(row, Qt::AccessibleTextRole).toString().endsWith(", favourite"))
        << model->data(row, Qt::AccessibleTextRole).toString().toStdString();
    EXPECT_FALSE(model->data(model->index(18, 0), JokeListModel::kFavouriteRole).toBool());
    // The row's text stays as the list layer gives it.
    EXPECT_TRUE(model->data(row, Qt::DisplayRole).toString().startsWith("20\t"));
    display->command(command::kFavourite);
    EXPECT_FALSE(model->data(row, JokeListModel::kFavouriteRole).toBool());
}

}  // namespace
}  // namespace shell_test
