/*
 * Opens the joke display window, and the editor where both follow the same rule, and drives them
 * by commands, clicks and keys. A test lays out a table with openJokes, writes any settings to
 * m_profile, and only then opens a window, since place and size are read from there on opening. A
 * number opens that joke; std::nullopt opens a random pick steered by m_draws. The results are
 * read from the child widgets, the profile and the recorded prompts, print calls and signals.
 * Windows are held in QPointers, because closing or printing can delete them during a test.
 */
#include "joke_windows/display_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include "joke_windows/display_layout.h"
#include "joke_windows/joke_editor.h"
#include "platform/credit_contacts.h"
#include "platform/strings.h"
#include "print/joke_print.h"
#include "qt_printers.h"
#include "window_fixture.h"

namespace windows_test {
namespace {

using joke_windows::DisplayWindow;

// Finds the controls by object name, so renaming one in the window breaks these helpers. label()
// trims the heading for tests that care about the joke alone; fullLabel() keeps it exact, so
// leftover padding shows.
class DisplayWindowTest : public JokeWindowTest<DisplayWindow> {
  protected:
    QString label() { return child<QLabel>("jokeLabel")->text().trimmed(); }
    QString fullLabel() { return child<QLabel>("jokeLabel")->text(); }
    bool enabled(const char* button) { return child<QPushButton>(button)->isEnabled(); }
};

// Owned joke windows stay above the main window instead of vanishing behind it.
// X11 marks a window as belonging to its owner (WM_TRANSIENT_FOR) only for
// dialog-type windows, so the type is what keeps them above.
TEST_F(DisplayWindowTest, BothJokeWindowsStayAboveTheirOwner) {
    openJokes(numberedJokes({1, 2}));
    QWidget owner;
    // The owner needs a native window before the joke window opens; without one its windowHandle()
    // would be null and there would be no transient parent to compare with.
    owner.show();
    for (bool editor : {false, true}) {
        // The casts give both branches of the conditional one type; the two window classes do not
        // convert to each other.
        QPointer<QWidget> window =
            editor ? static_cast<QWidget*>(joke_windows::JokeEditor::open(context(), 1, &owner))
                   : static_cast<QWidget*>(DisplayWindow::open(context(), 1, &owner));
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isWindow());
        EXPECT_EQ(window->windowType(), Qt::Dialog) << editor;
        ASSERT_NE(window->windowHandle(), nullptr);
        EXPECT_EQ(window->windowHandle()->transientParent(), owner.windowHandle()) << editor;
        // Deleted here so that the next round starts without it and the owner, destroyed at the
        // end of the test, has no child left to delete.
        delete window.data();
    }
}

// Activation is asynchronous; the widget's own isActiveWindow may answer
// before the application has moved on. The wait ends as soon as it is: the
// time given is only a bound against hanging.
bool becomesActive(QWidget* window) {
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 10000);
}

// activateWindow() only asks for the activation, so the wait is part of the step: the caller may
// rely on the answer.
bool activate(QWidget* window) {
    window->activateWindow();
    return becomesActive(window);
}

// A message box of a command is owned by the main window, which is active
// when the box has gone; a joke window in which the user gave the command
// takes the keyboard back, while a command the main window sends (Tell me a
// joke) leaves the main window active.
TEST_F(DisplayWindowTest, JokeWindowsAreActiveAgainAfterTheirCommandsBoxes) {
    std::vector<Joke> jokes = numberedJokes({1, 2});
    jokes[0].type = 30;  // "Unknown": the editor's Save asks for a type
    openJokes(jokes);
    // The file must exist beforehand, or Output to File would have nothing to ask about. The
    // temporary QFile closes at the end of the statement and leaves an empty file behind.
    QFile(QString::fromStdString(file("out.txt"))).open(QIODevice::WriteOnly);
    QWidget owner;
    owner.show();
    // Stands in for a real box: the owner is made active while the message is handled, so the joke
    // window has lost the keyboard when its command goes on.
    m_prompts.setOnMessage(
        [&owner](const platform::MessageRequest&) { EXPECT_TRUE(activate(&owner)); });
    for (bool editor : {false, true}) {
        QPointer<QWidget> window =
            editor ? static_cast<QWidget*>(joke_windows::JokeEditor::open(context(), 1, &owner))
                   : static_cast<QWidget*>(DisplayWindow::open(context(), 1, &owner));
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(activate(window));
        if (editor) {
            qobject_cast<joke_windows::JokeEditor*>(window)->command(
                command::kSave);  // Save: no type
        } else {
            // Both answers are queued first, because the command uses them up before it returns.
            m_prompts.queueFile(file("out.txt"));
            m_prompts.queueAnswer(platform::Answer::No);  // keep the file
            qobject_cast<DisplayWindow*>(window)->command(command::kOutputToFile);
        }
        // The records add up over the rounds: one message after the display window, a second after
        // the editor.
        EXPECT_EQ(m_prompts.messages().size(), editor ? 2u : 1u);
        EXPECT_TRUE(becomesActive(window)) << editor;
        if (!editor) {
            // Puts the main window in front first, as it is when the user gives the command there.
            ASSERT_TRUE(activate(&owner));
            qobject_cast<DisplayWindow*>(window)->command(command::kTellJoke);
            // The joke window must not take the keyboard: give it the time
            // an activation takes, ending as soon as it does.
            EXPECT_FALSE(
                QTest::qWaitFor([&owner] { return QApplication::activeWindow() != &owner; }, 200));
        }
        delete window.data();
    }
}

TEST_F(DisplayWindowTest, ShowsThePickedJokesNumberTitleAndText) {
    std::vector<Joke> jokes = numberedJokes({6, 7, 8});
    jokes[1].title = "Seven   ";  // the field pads it with blanks to its width
    // The stored line break is CR LF. The text widget hands it out as a single LF, while
    // fieldText() must give back the stored form.
    jokes[1].text = "Line one\r\nLine two";
    openJokes(jokes);
    ASSERT_NE(open(7), nullptr);
    EXPECT_EQ(m_window->windowTitle(), "Tell Me a Joke");
    EXPECT_EQ(fullLabel(), "Joke #7: Seven");
    EXPECT_EQ(child<QPlainTextEdit>("jokeText")->toPlainText(), "Line one\nLine two");
    EXPECT_EQ(m_window->fieldText(), "Line one\r\nLine two");
    EXPECT_TRUE(child<QPlainTextEdit>("jokeText")->isReadOnly());
    // Joke 7 lies between 6 and 8, so there is a way to go in both directions.
    EXPECT_TRUE(enabled("previousButton"));
    EXPECT_TRUE(enabled("nextButton"));
}

TEST_F(DisplayWindowTest, MarksTheWordsTheMainWindowsFilterMatched) {
    std::vector<Joke> jokes = numberedJokes({1, 2});
    jokes[0].text = "Un café?\r\nDeux CAFÉS, et l'addition.";
    openJokes(jokes);
    m_list.setQuickFilter("cafe");
    ASSERT_NE(open(1), nullptr);
    QPlainTextEdit* text = child<QPlainTextEdit>("jokeText");
    std::vector<QString> marked;
    for (const QTextEdit::ExtraSelection& mark : text->extraSelections()) {
        marked.push_back(mark.cursor.selectedText());
    }
    // The filter "cafe" ignores case and accents, and a mark covers the whole word: the S of
    // "CAFÉS" is in it, the question mark and the comma are not.
    EXPECT_EQ(marked, (std::vector<QString>{"café", "CAFÉS"}));
    m_list.setQuickFilter("");
    // Moving to another joke must take the marks along with the old text, now that no filter is
    // set.
    m_window->command(command::kNextJoke);
    EXPECT_TRUE(text->extraSelections().isEmpty());
}

// A title wider than the window ends in an ellipsis that follows the
// window's width; the tooltip and the accessible name hold it whole.
TEST_F(DisplayWindowTest, ALongTitleIsElidedAndWholeInItsTooltip) {
    std::vector<Joke> jokes = numberedJokes({1});
    // With "Joke #1: " in front the heading has 133 characters, too many for the window at its
    // opening width. The words at the end make a cut visible.
    jokes[0].title = std::string(120, 'x') + " end";
    openJokes(jokes);
    ASSERT_NE(open(1), nullptr);
    const QString whole = "Joke #1: " + QString::fromStdString(jokes[0].title);
    QLabel* heading = child<QLabel>("jokeLabel");
    EXPECT_EQ(heading->toolTip(), whole);
    EXPECT_EQ(heading->accessibleName(), whole);
    const QString narrow = heading->text();
    EXPECT_TRUE(narrow.endsWith(QChar(0x2026))) << narrow.toStdString();
    // The shortened text is measured in the label's own font, so the test holds for whatever font
    // the system provides.
    EXPECT_LE(heading->fontMetrics().horizontalAdvance(narrow), heading->width());
    m_window->resize(m_window->width() + 2000, m_window->height());
    EXPECT_EQ(heading->text(), whole);
}

TEST_F(DisplayWindowTest, ButtonsFollowTheBrowser) {
    openJokes(jokesUpTo(10));
    // Draws count from 0: 9 picks the tenth record, the last one, which leaves no next joke.
    // Further down, 2 picks joke 3 in the same way.
    m_draws = {9};
    ASSERT_NE(open(std::nullopt), nullptr);
    EXPECT_EQ(label(), "Joke #10: Joke 10");
    EXPECT_TRUE(enabled("previousButton"));
    EXPECT_FALSE(enabled("nextButton"));
    child<QPushButton>("previousButton")->click();
    EXPECT_EQ(label(), "Joke #9: Joke 9");
    EXPECT_TRUE(enabled("nextButton"));
    // The main window's Tell me a joke reaches the open window as command 124.
    m_draws = {2};
    m_window->command(command::kTellJoke);
    EXPECT_EQ(label(), "Joke #3: Joke 3");
    EXPECT_TRUE(enabled("previousButton"));
    EXPECT_TRUE(enabled("nextButton"));
}

TEST_F(DisplayWindowTest, EmptyTableOrMissingJokeOpensNoWindow) {
    openJokes({});
    EXPECT_EQ(open(std::nullopt), nullptr);
    ASSERT_EQ(m_prompts.messages().size(), 1u);
    EXPECT_EQ(m_prompts.messages()[0].caption, "Warning");
    EXPECT_EQ(m_prompts.messages()[0].text,
              "Unable to select a joke to display.  There are no records in the database.");

    // A new table replaces the empty one, so this time the number is what cannot be found. That is
    // reported as an error, the empty table only as a warning.
    openJokes(jokesUpTo(3));
    EXPECT_EQ(open(70000), nullptr);
    // The first message is still in the records, hence two.
    ASSERT_EQ(m_prompts.messages().size(), 2u);
    EXPECT_EQ(m_prompts.messages()[1].caption, "Error");
}

TEST_F(DisplayWindowTest, RandomOnATableEmptiedMeanwhileClosesTheWindow) {
    openJokes(jokesUpTo(2));
    ASSERT_NE(open(1), nullptr);
    QSignalSpy closed(m_window.data(), &DisplayWindow::closed);
    // Swaps the table under the open window, which still shows joke 1 until the next command looks
    // for a record.
    openJokes({});
    m_window->command(command::kTellJoke);
    // Exactly one signal: a window that closes itself must not report it twice.
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(m_window->isVisible());
}

TEST_F(DisplayWindowTest, PlacementDefaultsAreWrittenAtOnce) {
    openJokes(jokesUpTo(1));
    ASSERT_NE(open(1), nullptr);
    const QRect outer = m_window->frameGeometry();
    EXPECT_EQ(outer.topLeft(), QPoint(10, 10));
    EXPECT_EQ(outer.size(), QSize(512, 300));
    // The fallback of -1 differs from the expected values, so a key that was not written fails.
    // The window is still open here, which shows that the values do not wait for the close.
    EXPECT_EQ(m_profile.getInt("DISPLEFT", -1), 10);
    EXPECT_EQ(m_profile.getInt("DISPTOP", -1), 10);
    EXPECT_EQ(m_profile.getInt("DISPWIDTH", -1), 512);
    EXPECT_EQ(m_profile.getInt("DISPHEIGHT", -1), 300);
}

TEST_F(DisplayWindowTest, WithoutAStoredPlaceItOpensBesideItsOwner) {
    openJokes(jokesUpTo(1));
    QWidget owner;
    owner.setGeometry(10, 10, 200, 150);
    owner.show();
    // The frame belongs to the window system and is known for certain only once the window is on
    // screen; the comparisons below need it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    QPointer<DisplayWindow> window = DisplayWindow::open(context(), 1, &owner);
    ASSERT_NE(window, nullptr);
    const QRect outer = window->frameGeometry();
    EXPECT_FALSE(outer.intersects(owner.frameGeometry()));
    // QRect::right() is the last column inside the rectangle, so + 1 gives the first free one and
    // + 10 the gap. An owner at 10 with a width of 200 and no frame has right() 209, which puts
    // the window at 220.
    EXPECT_EQ(outer.left(), owner.frameGeometry().right() + 1 + 10);
    EXPECT_EQ(outer.top(), owner.frameGeometry().top());
    EXPECT_TRUE(owner.screen()->availableGeometry().contains(outer));
    EXPECT_EQ(m_profile.getInt("DISPLEFT", -1), outer.left());  // kept for the next time
    delete window.data();
}

TEST_F(DisplayWindowTest, AStoredPlaceNoScreenShowsComesBackOntoTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Only the left edge is out of reach; the stored top of 40 is usable and must survive.
    ASSERT_TRUE(m_profile.writeInt("DISPLEFT", screen.right() + 2000));
    ASSERT_TRUE(m_profile.writeInt("DISPTOP", 40));
    openJokes(jokesUpTo(1));
    ASSERT_NE(open(1), nullptr);
    const QRect outer = m_window->frameGeometry();
    EXPECT_TRUE(screen.contains(outer)) << outer.x() << "," << outer.y();
    EXPECT_EQ(outer.top(), 40);
    // The window moves no further than needed, so the right edges meet. On a screen of columns 0
    // to 1919 a window 512 wide ends up at 1408.
    EXPECT_EQ(outer.right(), screen.right());
}

TEST_F(DisplayWindowTest, NeverSmallerThan512By300) {
    // Both stored sizes lie below the minimum and must be raised on opening, not taken as they
    // are.
    ASSERT_TRUE(m_profile.writeInt("DISPWIDTH", 200));
    ASSERT_TRUE(m_profile.writeInt("DISPHEIGHT", 100));
    ASSERT_TRUE(m_profile.writeInt("DISPLEFT", 40));
    openJokes(jokesUpTo(1));
    ASSERT_NE(open(1), nullptr);
    EXPECT_EQ(m_window->frameGeometry().size(), QSize(512, 300));
    // The minimum must also hold for a resize of the open window, not only for stored values.
    m_window->resize(300, 150);
    EXPECT_GE(m_window->frameGeometry().width(), 512);
    EXPECT_GE(m_window->frameGeometry().height(), 300);
    m_window->resize(700, 400);
    // Taken before the close, as the size that the profile must hold afterwards.
    const QSize outer = m_window->frameGeometry().size();  // the frame included
    m_window->command(command::kClose);                    // closing writes what is pending
    EXPECT_EQ(m_profile.getInt("DISPWIDTH", -1), outer.width());
    EXPECT_EQ(m_profile.getInt("DISPHEIGHT", -1), outer.height());
    // Resizing must not touch the stored place.
    EXPECT_EQ(m_profile.getInt("DISPLEFT", -1), 40);
}

TEST_F(DisplayWindowTest, ControlsFollowTheLayoutTable) {
    // Computes the rectangles from a width and a height alone, so no window is opened.
    const joke_windows::DisplayLayout l = joke_windows::displayLayout(600, 350);
    // The star ends at 567 + 28 = 595, which leaves the margin of 5 in a width of 600. The heading
    // ends at 563, 4 short of the star.
    EXPECT_EQ(l.label, QRect(5, 5, 558, 20));
    EXPECT_EQ(l.favourite, QRect(567, 2, 28, 26));
    // The rows are stacked without overlap: the text ends at 278, the count runs from 282 to 302,
    // and the buttons from 305 to 345, 5 above the lower edge of 350.
    EXPECT_EQ(l.text, QRect(5, 28, 590, 250));
    EXPECT_EQ(l.told, QRect(5, 282, 590, 20));
    // The buttons are 120 wide with gaps of 5, so each starts 125 after the one before: 5, 130,
    // 255, 380.
    EXPECT_EQ(l.close, QRect(5, 305, 120, 40));
    EXPECT_EQ(l.previous, QRect(130, 305, 120, 40));
    EXPECT_EQ(l.random, QRect(255, 305, 120, 40));
    EXPECT_EQ(l.next, QRect(380, 305, 120, 40));
}

TEST_F(DisplayWindowTest, PrintCreditFollowsTheTextLengthsParity) {
    struct Case {
        std::size_t length;
        print::CreditSide credit;
    };
    m_profile.writeString(platform::kWebAddressKey, "jokes.invalid");
    m_profile.writeString(platform::kPhoneKey, "0000 000");
    // An odd length prints the web address, an even one the phone number; 41 and 42 differ by one
    // character, so the parity alone decides.
    for (const Case& c : {Case{41, print::CreditSide::Web}, Case{42, print::CreditSide::Phone}}) {
        std::vector<Joke> jokes = numberedJokes({1});
        jokes[0].text = std::string(c.length, 'x');
        openJokes(jokes);
        // Drops what the round before printed, so that the first line looked at belongs to this
        // job.
        m_log.calls.clear();
        ASSERT_NE(open(1), nullptr);
        m_window->command(command::kPrint);
        const std::vector<std::string> lines = m_log.texts();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), print::creditLine(c.credit, m_profile)) << c.length;
        // Deleting the window also clears the QPointer, so the next round opens a new one on its
        // own table.
        delete m_window.data();
    }
}

// The print job lets the windows work while it prints; a window closed
// meanwhile may be deleted by the time its Print command returns (Qt runs a
// deferred delete in the print's own event processing when the close came
// from an event delivered there).
TEST_F(DisplayWindowTest, ClosedWhilePrintingItsOwnJoke) {
    for (const bool editor : {false, true}) {
        openJokes(jokesUpTo(1));
        QPointer<QDialog> window =
            editor ? static_cast<QDialog*>(joke_windows::JokeEditor::open(context(), 1, nullptr))
                   : static_cast<QDialog*>(DisplayWindow::open(context(), 1, nullptr));
        ASSERT_NE(window, nullptr);
        // Called from the print job while it lets events through. Only the first pump closes the
        // window; the null check covers a window that is already gone.
        m_abortUi.onPump = [&window](int pump) {
            if (pump != 1 || window == nullptr) return;
            window->close();
            // Sends the deferred delete at once instead of leaving it to the event loop, so the
            // window is destroyed while its own command is still running.
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        if (editor) {
            // The object this is called on no longer exists when the call returns, so the command
            // must not use its members after printing.
            qobject_cast<joke_windows::JokeEditor*>(window)->command(command::kPrint);
        } else {
            qobject_cast<DisplayWindow*>(window)->command(command::kPrint);
        }
        EXPECT_EQ(window, nullptr) << editor;  // gone, and nothing touched it afterwards
        EXPECT_FALSE(m_abortUi.isOpen);
        // The hook holds a reference to this round's window variable and must go before that
        // variable does. The pump count restarts because the hook acts on pump 1 only.
        m_abortUi.onPump = nullptr;
        m_abortUi.pumps = 0;
        // Normally null by now, which delete accepts; it clears up only if the window outlived the
        // print.
        delete window.data();
    }
}

TEST_F(DisplayWindowTest, CopyIsOfferedOnlyWithASelection) {
    openJokes(jokesUpTo(1));
    ASSERT_NE(open(1), nullptr);
    QAction* copy = m_window->action(command::kCopy);
    ASSERT_NE(copy, nullptr);
    QMenu* edit = qobject_cast<QMenu*>(copy->parent());
    ASSERT_NE(edit, nullptr);
    // The Copy item is brought up to date when its menu is about to show. Emitting the signal does
    // that without opening a popup, and it must be repeated after the selection has changed.
    emit edit->aboutToShow();
    EXPECT_FALSE(copy->isEnabled());
    m_window->command(command::kSelectAll);  // Select All
    emit edit->aboutToShow();
    EXPECT_TRUE(copy->isEnabled());
    m_window->command(command::kCopy);
    EXPECT_EQ(QApplication::clipboard()->text(), "Text of joke 1");
}

TEST_F(DisplayWindowTest, OutputToFileWritesTheJokesTextInTheDisplayVariant) {
    std::vector<Joke> jokes = numberedJokes({1});
    jokes[0].text = "ab\r\ncd";
    openJokes(jokes);
    ASSERT_NE(open(1), nullptr);
    // The name is given without an extension; the file is then found as joke.txt.
    m_prompts.queueFile(file("joke"));
    m_window->command(command::kOutputToFile);
    QFile out(QString::fromStdString(file("joke.txt")));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    // The text keeps its CR LF and is followed by two bare line feeds. The file is opened without
    // the Text flag, so the bytes are compared unconverted.
    EXPECT_EQ(out.readAll(), QByteArray("ab\r\ncd\n\n"));
}

TEST_F(DisplayWindowTest, EnterPressesCloseAndPrintSetupRunsOnTheStoredSetup) {
    openJokes(jokesUpTo(2));
    ASSERT_NE(open(1), nullptr);
    m_window->command(command::kPrintSetup);
    EXPECT_EQ(m_printers.setupRuns, 1);
    QSignalSpy closed(m_window.data(), &DisplayWindow::closed);
    // The key goes to the text field, which is where a reader's focus may be; being read-only, it
    // must let Return through to the Close button.
    QTest::keyClick(child<QPlainTextEdit>("jokeText"), Qt::Key_Return);
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(DisplayWindowTest, CloseLetsGoAndForgetsTheJoke) {
    openJokes(jokesUpTo(2));
    ASSERT_NE(open(2), nullptr);
    QSignalSpy closed(m_window.data(), &DisplayWindow::closed);
    m_window->command(command::kClose);
    EXPECT_EQ(closed.count(), 1);
    // The browser forgets its joke on closing, and -1 stands for none. The window object can still
    // be asked, as nothing has processed a deferred delete since the close.
    EXPECT_EQ(m_window->browser().shownNumber(), -1);
    EXPECT_FALSE(m_window->isVisible());
    m_window->command(command::kTellJoke);  // a late command after closing does nothing
    EXPECT_EQ(closed.count(), 1);
}

}  // namespace
}  // namespace windows_test
