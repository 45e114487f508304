// The shell's plain rules: the minutes timer's tick, the children's
// geometry, the accelerator keys and the menu states.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontMetrics>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTimer>
#include <string>
#include <vector>

#include "data/command_ids.h"
#include "shell/accelerator_filter.h"
#include "shell/joke_list_model.h"
#include "shell/main_layout.h"
#include "shell/menu_state.h"
#include "shell/minutes_tick.h"
#include "shell/termination_watcher.h"

namespace shell {
namespace {

// Which ticks (1-based) tell a joke for a setting, over a run of ticks.
std::vector<int> tellingTicks(const std::string& setting, int ticks, int startCount = 0) {
    std::vector<int> told;
    int count = startCount;
    for (int tick = 1; tick <= ticks; ++tick) {
        if (minutesTimerTick(count, setting) == TickAction::TellJoke) {
            told.push_back(tick);
        }
    }
    return told;
}

TEST(MinutesTimer, TellsAtEveryNthMinute) {
    EXPECT_EQ(tellingTicks("3", 10), (std::vector<int>{3, 6, 9}));
    EXPECT_EQ(tellingTicks("1", 3), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(tellingTicks(" 2 ", 4), (std::vector<int>{2, 4}));  // blanks around it
    EXPECT_EQ(tellingTicks("1440", 2881), (std::vector<int>{1440, 2880}));
}

// A setting that is no number of minutes from 1 to 1440 (one typed by hand,
// or kept from an older version) reads as off: it stops the timer instead of
// telling a joke every minute over whatever the user does.
TEST(MinutesTimer, SettingsOutOfRangeStopTheTimer) {
    for (const char* setting : {"00", "abc", "-5", "", "+0", " ", "2x", "1441", "99999999999"}) {
        int count = 0;
        EXPECT_EQ(minutesTimerTick(count, setting), TickAction::StopTimer)
            << "OptAutoRand=" << setting;
        EXPECT_FALSE(autoRandStartsTimer(setting)) << setting;
    }
}

TEST(MinutesTimer, ExactlyZeroStopsTheTimerAndKeepsTheCount) {
    int count = 1;
    EXPECT_EQ(minutesTimerTick(count, "3"), TickAction::Wait);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(minutesTimerTick(count, "0"), TickAction::StopTimer);
    EXPECT_EQ(count, 3);  // counted, not reset
    // Restarted later with 3: the kept count tells at once.
    EXPECT_EQ(minutesTimerTick(count, "3"), TickAction::TellJoke);
    EXPECT_EQ(count, 0);
}

TEST(MinutesTimer, StartUpReadsTheSettingsExactly) {
    struct Case {
        const char* text;
        bool startsTimer;
        bool tellsAtStart;
    } cases[] = {
        {"0", false, false},   {"1", true, true},  {"00", false, false}, {"01", true, false},
        {"yes", false, false}, {"", false, false}, {" 1", true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(autoRandStartsTimer(c.text), c.startsTimer) << c.text;
        EXPECT_EQ(genRandTellsAtStart(c.text), c.tellsAtStart) << c.text;
    }
}

TEST(MinutesTimer, LeadingIntegerSaturatesInsteadOfOverflowing) {
    EXPECT_EQ(leadingInteger("99999999999999999999"), INT_MAX);
    EXPECT_EQ(leadingInteger("-99999999999999999999"), INT_MIN);
    EXPECT_EQ(leadingInteger("42\tPun\tTitle"), 42);
    int count = INT_MAX;
    EXPECT_EQ(minutesTimerTick(count, "1440"), TickAction::TellJoke);
}

TEST(MainLayout, PlacesTheChildrenFromClientSizeStatusBarAndBaseUnit) {
    const MainLayout layout = mainLayout(QSize(480, 260), 20, 8);
    EXPECT_EQ(layout.jokeList, QRect(10, 35, 460, 195));
    EXPECT_EQ(layout.numButton, QRect(10, 10, 50, 25));
    EXPECT_EQ(layout.typeButton, QRect(60, 10, 100, 25));
    EXPECT_EQ(layout.titleButton, QRect(160, 10, 310, 25));
    EXPECT_EQ(layout.background, QRect(0, 0, 480, 240));
}

TEST(MainLayout, DialogUnitsTruncateAndTheButtonsHeadTheColumns) {
    // bx 7: 25 * 7 / 4 = 43.75 and 75 * 7 / 4 = 131.25, both cut.
    const MainLayout layout = mainLayout(QSize(400, 300), 18, 7);
    EXPECT_EQ(layout.numButton.width(), 43);
    EXPECT_EQ(layout.typeButton.x(), 53);
    EXPECT_EQ(layout.typeButton.width(), 87);  // 50 * 7 / 4
    EXPECT_EQ(layout.titleButton.x(), 141);
    EXPECT_EQ(layout.titleButton.right() + 1, 400 - 10);
    // Without a status bar its height counts as -1.
    EXPECT_EQ(mainLayout(QSize(400, 300), -1, 7).jokeList.height(), 300 + 1 - 45);
}

TEST(MainLayout, TheFilterFieldTopsTheButtonsAndTheList) {
    const MainLayout plain = mainLayout(QSize(400, 300), 18, 7);
    const MainLayout layout = mainLayout(QSize(400, 300), 18, 7, 0, 24);
    EXPECT_EQ(layout.filterField, QRect(10, 10, 380, 24));
    EXPECT_TRUE(plain.filterField.isEmpty());
    EXPECT_EQ(layout.numButton, plain.numButton.translated(0, 29));
    EXPECT_EQ(layout.titleButton, plain.titleButton.translated(0, 29));
    EXPECT_EQ(layout.jokeList.top(), plain.jokeList.top() + 29);
    EXPECT_EQ(layout.jokeList.bottom(),
              plain.jokeList.bottom());  // still ends above the status bar
    EXPECT_EQ(layout.background, plain.background);
}

TEST(MainLayout, SortSettingsOutsideTheThreeShowNumPressed) {
    for (const auto& [setting, pressed] : std::vector<std::pair<int, int>>{
             {109, 109}, {110, 110}, {111, 111}, {0, 109}, {112, 109}, {-110, 109}}) {
        EXPECT_EQ(pressedSortButton(setting), pressed) << setting;
    }
}

TEST(Accelerators, MapExactlyTheirKeys) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        int command;
    } cases[] = {
        {Qt::Key_N, Qt::ControlModifier, command::kNewJoke},
        {Qt::Key_S, Qt::ControlModifier, command::kSaveDatabase},
        {Qt::Key_K, Qt::ControlModifier, command::kCheckSpelling},
        {Qt::Key_N, Qt::AltModifier, command::kSortByNumber},
        {Qt::Key_Y, Qt::AltModifier, command::kSortByType},
        {Qt::Key_T, Qt::AltModifier, command::kSortByTitle},
        {Qt::Key_T, Qt::AltModifier | Qt::KeypadModifier, command::kSortByTitle},
        // The Alt entries match the lower-case characters only.
        {Qt::Key_T, Qt::AltModifier | Qt::ShiftModifier, 0},
        {Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier, 0},
        {Qt::Key_N, Qt::ControlModifier | Qt::AltModifier, 0},
        {Qt::Key_T, Qt::ControlModifier, 0},
        {Qt::Key_S, Qt::NoModifier, 0},
        {Qt::Key_F1, Qt::NoModifier, 0},  // "F1" in the menu is a label only
    };
    for (const Case& c : cases) {
        EXPECT_EQ(acceleratorCommand(c.key, c.modifiers), c.command) << c.key << " " << c.modifiers;
    }
}

bool stateOf(const std::vector<std::pair<int, bool>>& changes, int id, bool* found) {
    for (const auto& [command, enabled] : changes) {
        if (command == id) {
            *found = true;
            return enabled;
        }
    }
    *found = false;
    return false;
}

TEST(MenuState, WithoutDatabaseEveryDatabaseCommandIsGrayed) {
    MenuContext context;
    context.rowSelected = true;  // a placeholder row
    context.fullDatabaseEnabled = true;
    const auto changes = menuStateChanges(context);
    for (const int id : {command::kNewJoke, command::kEditJoke, command::kSaveDatabase,
                         command::kSaveDatabaseAs, command::kTellJoke, command::kAppendDatabase,
                         command::kPrintJokes, command::kFullDatabase, command::kSearch}) {
        bool found = false;
        EXPECT_FALSE(stateOf(changes, id, &found)) << id;
        EXPECT_TRUE(found) << id;
    }
    for (const int id : {command::kNewDatabase, command::kOpenDatabase, command::kImportText,
                         command::kExit, command::kAbout}) {
        bool found = true;
        stateOf(changes, id, &found);
        EXPECT_FALSE(found) << id << " is never touched";
    }
}

TEST(MenuState, WithDatabaseFollowsJokeWindowSelectionAndSearch) {
    struct Case {
        bool jokeWindow, rowSelected, fullDatabase;
        bool newJoke, editJoke;
        int search;  // 1 enabled
    } cases[] = {
        {false, false, false, true, false, 1},
        {false, true, false, true, true, 1},
        {true, true, false, false, false, 1},
        {false, true, true, true, true, 1},  // a search narrows the list: Search stays available
    };
    for (const Case& c : cases) {
        MenuContext context{true, c.jokeWindow, c.rowSelected, c.fullDatabase};
        const auto changes = menuStateChanges(context);
        bool found = false;
        EXPECT_EQ(stateOf(changes, command::kNewJoke, &found), c.newJoke);
        EXPECT_EQ(stateOf(changes, command::kEditJoke, &found), c.editJoke);
        EXPECT_EQ(stateOf(changes, command::kFullDatabase, &found), c.fullDatabase);
        const bool search = stateOf(changes, command::kSearch, &found);
        EXPECT_EQ(found ? (search ? 1 : 0) : -1, c.search);
        for (const int id : {command::kSaveDatabase, command::kSaveDatabaseAs, command::kTellJoke,
                             command::kAppendDatabase, command::kPrintJokes}) {
            EXPECT_TRUE(stateOf(changes, id, &found)) << id;
        }
    }
}

TEST(TabStops, EveryColumnKeepsToTheCellOfItsStop) {
    const std::vector<int> stops{50, 150, 250};
    struct Case {
        std::vector<int> widths;
        std::vector<TabCell> cells;
    };
    const std::vector<Case> cases = {
        {{20, 60, 300}, {{0, 46}, {50, 146}, {150, 400}}},
        // A number wider than its cell (six digits and more) is drawn whole;
        // the type follows it, the title stays under its heading.
        {{70, 60, 10}, {{0, 70}, {74, 146}, {150, 400}}},
        // A long type name is cut at the title, which keeps its place.
        {{20, 260, 10}, {{0, 46}, {50, 146}, {150, 400}}},
        // A number past two stops: the type has no room left.
        {{170, 10, 10}, {{0, 170}, {174, 174}, {174, 400}}},
        {{20}, {{0, 400}}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tabColumnCells(c.widths, stops, 400, 4), c.cells) << c.widths.size();
    }
}

TEST(ListRows, ReadAloudWithoutPaddingColumnsSeparatedByCommas) {
    const struct {
        const char* row;
        const char* read;
    } cases[] = {
        {"1\tKnock Knock\tAvery                    ", "1, Knock Knock, Avery"},
        // A number drawn right-aligned, an empty title.
        {"   12\tPun\t          ", "12, Pun, "},
        // A tab in the title stays in the title.
        {"7\tStory\tThe\tEnd  ", "7, Story, The End"},
        // The placeholder rows without a database have no columns.
        {"No Database Loaded", "No Database Loaded"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(accessibleRowText(QString::fromUtf8(c.row)), QString::fromUtf8(c.read)) << c.row;
    }
    EXPECT_EQ(rowColumns(QStringLiteral("1\tA \tB\tC\tD "), 4),
              (QStringList{QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("B"),
                           QStringLiteral("C D")}));
}

// Rows of five- and seven-digit numbers show their titles in the same place.
TEST(TabStops, AWideNumberMovesTheColumnsOfEveryRowAlike) {
    QStringListModel model(
        {QStringLiteral("12345\tPuns\tThe Title"), QStringLiteral("1234567\tPuns\tThe Title")});
    TabStopDelegate delegate;
    QSignalSpy shifted(&delegate, &TabStopDelegate::numberShiftChanged);
    QFont font;
    const QFontMetrics metrics(font);
    const int digit = metrics.horizontalAdvance(QLatin1Char('0'));
    // The first stop leaves room for five digits but not for seven.
    const std::vector<int> stops{6 * digit, 30 * digit, 40 * digit};
    delegate.setTabStops(stops);
    delegate.setNumberDigits(5, metrics);
    EXPECT_EQ(delegate.numberShift(), 0);
    auto paintRow = [&](int row) {
        QImage image(60 * digit, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = image.rect();
        option.font = font;
        option.state = QStyle::State_Enabled;
        delegate.paint(&painter, option, model.index(row));
        painter.end();
        return image;
    };
    paintRow(1);  // the seven digits widen the number column for every row
    const int shift = delegate.numberShift();
    EXPECT_EQ(shift,
              numberColumnShift(metrics.horizontalAdvance(QStringLiteral("1234567")), stops[0], 4));
    EXPECT_GT(shift, 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(shifted.size(), 2);  // the refill, then the wider number
    EXPECT_EQ(shifted.last().first().toInt(), shift);

    const QImage shortRow = paintRow(0);
    const QImage longRow = paintRow(1);
    const int typeLeft = stops[0] + shift;
    const QRect typeAndTitle(typeLeft, 0, shortRow.width() - typeLeft, 20);
    EXPECT_EQ(shortRow.copy(typeAndTitle), longRow.copy(typeAndTitle));
    QImage blank(typeAndTitle.size(), QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_NE(shortRow.copy(typeAndTitle), blank);  // type and title are drawn there

    // A refill starts again from the digits of its record count.
    delegate.setNumberDigits(2, metrics);
    EXPECT_EQ(delegate.numberShift(), 0);
    delegate.setNumberDigits(9, metrics);
    EXPECT_GT(delegate.numberShift(), shift);
}

TEST(MainLayout, AWideNumberColumnWidensNumAndMovesTheOtherButtons) {
    const MainLayout layout = mainLayout(QSize(480, 260), 20, 8, 12);
    EXPECT_EQ(layout.numButton, QRect(10, 10, 62, 25));
    EXPECT_EQ(layout.typeButton, QRect(72, 10, 100, 25));
    EXPECT_EQ(layout.titleButton, QRect(172, 10, 298, 25));
    EXPECT_EQ(layout.jokeList, QRect(10, 35, 460, 195));
}

// A request to end (SIGTERM) while a box is open closes the box as Escape
// does, lets the code that opened it go on, and then ends as Exit does;
// without a box it ends at once.
TEST(TerminationWatcher, ClosesTheOpenBoxesFirstAndThenEnds) {
    int requests = 0;
    TerminationWatcher watcher([&requests] { ++requests; });
    watcher.request();
    EXPECT_EQ(requests, 1);

    bool boxReturned = false;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Jestwell"), QStringLiteral("Sure?"),
                    QMessageBox::Yes | QMessageBox::No);
    // A box opened from inside another (an error box over a file dialog).
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(50, [&] { watcher.request(); });  // once the dialog is open
        QFileDialog dialog;
        dialog.exec();
        box.exec();
        boxReturned = true;
    });
    QElapsedTimer clock;
    clock.start();
    while (requests < 2 && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(boxReturned);
    EXPECT_EQ(requests, 2);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace shell
