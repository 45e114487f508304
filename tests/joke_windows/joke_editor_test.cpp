/*
 * Opens the joke editor on real tables, fills its fields, sends it commands and keys, and checks
 * the stored records, the questions asked and the window itself. A test calls openJokes first and
 * then open, with a joke number for an existing joke or std::nullopt for a new one. Answers and
 * file names are queued in m_prompts before the command that asks for them. After a save,
 * storedJokes reads the open table, while m_database.isSaved tells whether that table holds
 * changes the user's file lacks. A successful save or delete closes the window, so a test that
 * goes on has to open it again.
 */
#include "joke_windows/joke_editor.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "platform/strings.h"
#include "print/joke_print.h"
#include "qt_printers.h"
#include "window_fixture.h"

namespace windows_test {
namespace {

using joke_windows::JokeDraft;
using joke_windows::JokeEditor;
using platform::Answer;

// The helpers look their field up by object name at each call, so they stay right after a test
// deletes the window and opens another. They need an open window.
class JokeEditorTest : public JokeWindowTest<JokeEditor> {
  protected:
    QString number() { return child<QLabel>("numberLabel")->text(); }
    QComboBox* type() { return child<QComboBox>("typeCombo"); }
    QLineEdit* title() { return child<QLineEdit>("titleEdit"); }
    QPlainTextEdit* text() { return child<QPlainTextEdit>("textEdit"); }
    QPlainTextEdit* memo() { return child<QPlainTextEdit>("memoEdit"); }
    // The texts pile up over the whole test, so a second refused save makes two entries;
    // clearRecords on m_prompts starts afresh.
    std::vector<std::string> messages() { return m_prompts.messageTexts(); }
};

// The search starts at the record count plus one and goes up to the first number not in use. With
// jokes 1, 2 and 4 there are three records, so 4 is tried, found taken, and 5 is given; the gap at
// 3 is not filled. An empty table gives 1.
TEST_F(JokeEditorTest, NewJokeGetsTheFirstFreeNumberAboveTheRecordCount) {
    struct Case {
        std::vector<Joke> jokes;
        const char* expected;
    };
    for (const Case& c :
         {Case{jokesUpTo(5), "6"}, Case{numberedJokes({1, 2, 4}), "5"}, Case{{}, "1"}}) {
        openJokes(c.jokes);
        ASSERT_NE(open(std::nullopt), nullptr);
        EXPECT_EQ(number(), c.expected);
        EXPECT_EQ(m_window->windowTitle(), "Add a new Joke");
        EXPECT_FALSE(child<QPushButton>("deleteButton")->isVisible());
        // The window has to go before the next round puts another table under it and opens a new
        // one.
        delete m_window.data();
    }
}

TEST_F(JokeEditorTest, EditShowsTheJokeWithTrimmedTitleAndTypeName) {
    openJokes({{3, 4, "Word   ", "The text", "A memo"}});
    ASSERT_NE(open(3), nullptr);
    EXPECT_EQ(m_window->windowTitle(), "Updating a Joke");
    EXPECT_EQ(number(), "3");
    EXPECT_EQ(type()->currentText(), "Pun");
    EXPECT_EQ(title()->text(), "Word");
    EXPECT_EQ(text()->toPlainText(), "The text");
    EXPECT_EQ(memo()->toPlainText(), "A memo");
    EXPECT_TRUE(child<QPushButton>("deleteButton")->isVisible());
    // The pick list leaves out the "Reserved" entries and is sorted.
    EXPECT_EQ(type()->count(), 8);
    // With eight entries, positions 0 and 7 are the first and the last, so these two lines hold
    // both ends of the sorted list.
    EXPECT_EQ(type()->itemText(0), "Knock Knock");
    EXPECT_EQ(type()->itemText(7), "Story");
}

TEST_F(JokeEditorTest, UnknownTypeFailsTheSaveAndWritesNothing) {
    // Type number 30 has no name, so the editor shows "Unknown" for it. That word is no type name
    // either, and saving it unchanged has to fail instead of storing some other number.
    openJokes({{1, 30, "Odd", "x", ""}, {2, 1, "Fine", "y", ""}});
    ASSERT_NE(open(1), nullptr);
    EXPECT_EQ(type()->currentText(), "Unknown");
    title()->setText("Changed");
    m_window->command(command::kSave);
    EXPECT_EQ(messages(),
              std::vector<std::string>{"There is no joke type named 'Unknown'. Choose one from "
                                       "the list or add it in Options > Type Names."});
    EXPECT_TRUE(m_window->isVisible());  // still open, everything as typed
    EXPECT_EQ(title()->text(), "Changed");
    EXPECT_EQ(storedJokes()[0].title, "Odd");
    // A refused save must not even mark the database as modified.
    EXPECT_TRUE(m_database.isSaved());

    // The message quotes the name without its last blank: the text is trimmed before it is looked
    // up and reported.
    type()->setEditText("Otherd ");
    m_window->command(command::kSave);
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[1],
              "There is no joke type named 'Otherd'. Choose one from the list or add it in "
              "Options > Type Names.");
    EXPECT_EQ(storedJokes()[0].title, "Odd");
    // Blanks alone are empty after trimming and get a message of their own, not the one about an
    // unknown name.
    type()->setEditText("  ");
    m_window->command(command::kSave);
    EXPECT_EQ(messages().back(), "Please enter a type for this joke.");
}

// A blank after a type name (left by the completer, or typed) does not count.
TEST_F(JokeEditorTest, ATrailingBlankInTheTypeIsIgnored) {
    openJokes(jokesUpTo(1));
    ASSERT_NE(open(1), nullptr);
    type()->setEditText("Story ");
    m_window->command(command::kSave);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(storedJokes()[0].type, 7);
}

TEST_F(JokeEditorTest, TypeNamesMatchWithoutRegardToCase) {
    const struct {
        const char* typed;
        int type;
    } cases[] = {{"story", 7}, {"STORY", 7}, {"Story", 7}, {"knock knock", 0}, {"qUES & aNS", 5}};
    openJokes(jokesUpTo(1));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // On the first round no window is open yet, and deleting a null pointer does nothing.
        // Later rounds remove the window that the last save closed.
        delete m_window.data();
        ASSERT_NE(open(1), nullptr);
        type()->setEditText(QString::fromUtf8(c.typed));
        m_window->command(command::kSave);
        EXPECT_TRUE(messages().empty());
        EXPECT_FALSE(m_window->isVisible());  // saved at the first Save
        EXPECT_EQ(storedJokes()[0].type, c.type);
    }
}

TEST_F(JokeEditorTest, TypingANameLikeTheCompleterSavesAtTheFirstTry) {
    openJokes(jokesUpTo(1));
    ASSERT_NE(open(std::nullopt), nullptr);
    type()->setFocus();
    // Real key presses go through the combo box's completer, which setEditText passes by. Whatever
    // the completer leaves in the field has to be accepted by the first Save.
    QTest::keyClicks(type(), "story");
    title()->setText("Typed");
    m_window->command(command::kSave);
    EXPECT_TRUE(messages().empty());
    ASSERT_EQ(storedJokes().size(), 2u);
    EXPECT_EQ(storedJokes()[1].type, 7);
}

TEST_F(JokeEditorTest, SaveOfANewJokeAppendsItAndMarksTheDatabaseModified) {
    openJokes(jokesUpTo(2));
    ASSERT_NE(open(std::nullopt), nullptr);
    // The spy has to listen before Save is sent, because the editor emits closed while it handles
    // that command.
    QSignalSpy closed(m_window.data(), &JokeEditor::closed);
    type()->setEditText("Story");
    title()->setText("A new one");
    QTest::keyClicks(text(), "First");
    QTest::keyClick(text(), Qt::Key_Return);  // Enter is a new line, not a button
    QTest::keyClicks(text(), "second");
    EXPECT_TRUE(m_window->isVisible());
    memo()->setPlainText("m");
    m_window->command(command::kSave);
    EXPECT_EQ(closed.count(), 1);
    const std::vector<Joke> jokes = storedJokes();
    ASSERT_EQ(jokes.size(), 3u);
    // Two records give the new joke number 3. The text field keeps the Return as a single line
    // feed, and the save writes it as CR LF, the line end used in the table.
    EXPECT_EQ(jokes[2], (Joke{3, 7, "A new one", "First\r\nsecond", "m"}));
    // The joke is in the open table only; the user's file gets it when the database is saved.
    EXPECT_FALSE(m_database.isSaved());
    EXPECT_EQ(m_panes.texts[2], "3 of 3 recs");
}

// A character the database cannot hold is asked about before the save:
// Yes converts the database to Unicode and keeps it, No stores '?', Cancel
// goes back to the editor with nothing stored.
TEST_F(JokeEditorTest, ACharacterTheDatabaseCannotHoldAsksToConvertItToUnicode) {
    // Here stored is the record count after Save: 2 means that nothing was appended to the two
    // jokes, 3 that the new one was. The code page tells whether the table was converted, which
    // only Yes may do.
    const struct {
        platform::Answer answer;
        std::size_t stored;
        std::string title;
        int codePage;
    } cases[] = {
        {platform::Answer::Cancel, 2, "", xbase::kCodePage1252},
        {platform::Answer::No, 3, "Omega ?", xbase::kCodePage1252},
        {platform::Answer::Yes, 3, "Omega \u03A9", xbase::kCodePageUtf8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        openJokes(jokesUpTo(2));
        ASSERT_NE(open(std::nullopt), nullptr);
        type()->setEditText("Story");
        title()->setText(QString::fromUtf8("Omega \u03A9"));
        // Messages of earlier rounds are still recorded, so the round counts from here and expects
        // exactly one more.
        const std::size_t asked = m_prompts.messages().size();
        m_prompts.queueAnswer(c.answer);
        m_window->command(command::kSave);
        ASSERT_EQ(m_prompts.messages().size(), asked + 1);
        const platform::MessageRequest& question = m_prompts.messages().back();
        EXPECT_EQ(question.buttons, platform::Buttons::YesNoCancel);
        EXPECT_NE(question.text.find("\u03A9 (U+03A9)"), std::string::npos) << question.text;
        const std::vector<Joke> jokes = storedJokes();
        ASSERT_EQ(jokes.size(), c.stored);
        // After Cancel there is no third joke, and reading jokes[2] would run past the end.
        if (c.stored == 3) {
            EXPECT_EQ(jokes[2].title, c.title);
        }
        EXPECT_EQ(m_database.jokeTable()->codePage(), c.codePage);
        // After Yes or No the save has closed the window and m_window may be null by now. After
        // Cancel the editor is still open and is closed before its database is shut down.
        if (m_window) m_window->close();
        m_database.shutdown();
    }
}

// Append Database while a new joke is being typed numbers the appended
// jokes from the record count on, so the number the editor showed may be
// taken by the time it saves; two jokes of one number cannot both be
// reached from the list.
TEST_F(JokeEditorTest, NewJokeWhoseNumberWasTakenMeanwhileGetsTheNextFreeOne) {
    openJokes(jokesUpTo(2));
    ASSERT_NE(open(std::nullopt), nullptr);
    xbase::Table* table = m_database.jokeTable();
    const data::JokeFields& f = m_database.fields();
    // The record goes straight into the table, past the editor, which still shows 3 as the number
    // of its new joke.
    ASSERT_TRUE(data::appendJoke(*table, f, {3, 0, "Appended", "", ""}).ok());
    type()->setEditText("Story");
    title()->setText("Typed");
    m_window->command(command::kSave);
    const std::vector<Joke> jokes = storedJokes();
    ASSERT_EQ(jokes.size(), 4u);
    EXPECT_EQ(jokes[2].number, 3);
    EXPECT_EQ(jokes[2].title, "Appended");
    // The number is looked for again at the save: 3 is taken by now, so the typed joke gets 4 and
    // the appended one keeps its own.
    EXPECT_EQ(jokes[3].number, 4);
    EXPECT_EQ(jokes[3].title, "Typed");
}

TEST_F(JokeEditorTest, SaveOfAnEditedJokeWritesThatJokeAboveSixteenBits) {
    // 70000 less 65536 is 4464, so a number cut to 16 bits would find the first record and
    // overwrite the wrong joke.
    openJokes({{4464, 1, "Small", "s", ""}, {70000, 1, "Large", "l", ""}});
    ASSERT_NE(open(70000), nullptr);
    title()->setText("Large, changed");
    m_window->command(command::kSave);
    const std::vector<Joke> jokes = storedJokes();
    EXPECT_EQ(jokes[0].title, "Small");
    EXPECT_EQ(jokes[1].title, "Large, changed");
    EXPECT_EQ(jokes[1].number, 70000);
}

TEST_F(JokeEditorTest, MissingJokeOpensNoEditor) {
    openJokes(jokesUpTo(3));
    // The editor is not created at all: open returns null, and the one message names the missing
    // number.
    EXPECT_EQ(open(9), nullptr);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].find("#9"), std::string::npos);
}

TEST_F(JokeEditorTest, SaveOrDeleteOfAJokeThatWentMeanwhileChangesNothing) {
    openJokes(jokesUpTo(2));
    ASSERT_NE(open(2), nullptr);
    // A valid type lets the save get past the type check and on to the search for joke 2, which is
    // what has to fail here.
    type()->setEditText("Pun");
    // Joke 3 is now the second record, where joke 2 was. An editor that went by record position
    // would overwrite or delete it.
    openJokes(numberedJokes({1, 3}));  // another database, without joke 2
    m_window->command(command::kSave);
    m_window->command(command::kDelete);
    // Save and Delete each report the missing joke, and the window stays open with the typed
    // fields.
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_NE(messages()[0].find("#2"), std::string::npos);
    EXPECT_TRUE(m_window->isVisible());
    const std::vector<Joke> jokes = storedJokes();
    ASSERT_EQ(jokes.size(), 2u);
    EXPECT_EQ(jokes[0].title, "Joke 1");
    EXPECT_EQ(jokes[1].title, "Joke 3");
    EXPECT_TRUE(m_database.isSaved());
}

TEST_F(JokeEditorTest, DeleteRemovesTheJokeAtOnce) {
    openJokes(jokesUpTo(3));
    ASSERT_NE(open(2), nullptr);
    m_window->command(command::kDelete);
    const std::vector<Joke> jokes = storedJokes();
    ASSERT_EQ(jokes.size(), 2u);
    EXPECT_EQ(jokes[0].number, 1);
    EXPECT_EQ(jokes[1].number, 3);
    EXPECT_EQ(m_database.jokeTable()->recordCount(), 2);  // packed, not only marked
    EXPECT_EQ(m_panes.texts[2], "2 of 2 recs");
    // The user's file still holds joke 2 until the database is saved, so the deletion has to count
    // as a change.
    EXPECT_FALSE(m_database.isSaved());
    EXPECT_FALSE(m_window->isVisible());
}

TEST_F(JokeEditorTest, ExportAppendsUnderTheTargetsNextNumber) {
    // The target has 20 jokes, so the exported one has to become 21 there, whatever its number is
    // here.
    writeJokes(file("other.dbf"), jokesUpTo(20));
    openJokes(jokesUpTo(2));
    ASSERT_NE(open(1), nullptr);
    // The title is changed but not saved: the export takes what the fields show, not the stored
    // record.
    title()->setText("Exported, unsaved title");
    m_prompts.queueFile(file("other.dbf"));
    m_window->command(command::kExportToDatabase);
    EXPECT_TRUE(m_window->isVisible());
    // Exporting writes to the other table only, so the open database must not count as modified.
    EXPECT_TRUE(m_database.isSaved());
    EXPECT_TRUE(messages().empty());
    ASSERT_EQ(m_prompts.fileDialogs().size(), 1u);
    EXPECT_EQ(m_prompts.fileDialogs()[0].title, "Export to Database");
    EXPECT_TRUE(m_prompts.fileDialogs()[0].fileMustExist);

    xbase::Status status;
    auto other = m_engine.openTable(file("other.dbf"), &status);
    ASSERT_TRUE(other) << status.message();
    ASSERT_EQ(other->recordCount(), 21);
    const data::JokeFields f = data::lookUpFields(*other);
    // Records count from 1 and goRecord gives 0 on success, so this is the appended last record.
    ASSERT_EQ(other->goRecord(21), 0);
    EXPECT_EQ(other->readLong(f.numb), 21);
    EXPECT_EQ(other->readInt(f.type), 1);
    // A character field is filled up with blanks to its full width, so only the 23 characters of
    // the title are compared.
    EXPECT_EQ(other->readString(f.titl).substr(0, 23), "Exported, unsaved title");
}

TEST_F(JokeEditorTest, ExportToATableThatCannotBeOpened) {
    openJokes(jokesUpTo(1));
    ASSERT_NE(open(1), nullptr);
    m_prompts.queueFile(file("none.dbf"));
    m_window->command(command::kExportToDatabase);
    ASSERT_EQ(m_prompts.messages().size(), 1u);
    EXPECT_EQ(m_prompts.messages()[0].text, "File does not exist.");
    // The caption is the bare file name, without the folder that file() puts before it.
    EXPECT_EQ(m_prompts.messages()[0].caption, "none.dbf");
    EXPECT_EQ(m_prompts.messages()[0].icon, platform::Icon::Warning);
}

// An address list chosen by mistake got a blank record and the user no
// word: the export looks as done as a real one.
TEST_F(JokeEditorTest, ExportRefusesATableWithoutJokeFields) {
    openJokes(jokesUpTo(1));
    ASSERT_NE(open(1), nullptr);
    const std::string people = file("people.dbf");
    {
        // A numeric NUMB field alone does not make a joke table, so the editor has to refuse this
        // one.
        std::unique_ptr<xbase::Table> table =
            m_engine.createTable(people, {{"NAME", xbase::FieldType::Character, 20, 0},
                                          {"NUMB", xbase::FieldType::Numeric, 10, 0}});
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->beginAppend(), 0);
        table->blankRecord();
        table->assignString(table->fieldByName("NAME"), "Alice");
        ASSERT_EQ(table->commitAppend(), 0);
        // The table is closed before the export, so that its record is written and the editor can
        // open the file itself.
        ASSERT_TRUE(table->closeTable().ok());
    }
    m_prompts.queueFile(people);
    m_window->command(command::kExportToDatabase);
    ASSERT_EQ(m_prompts.messages().size(), 1u);
    EXPECT_NE(m_prompts.messages()[0].text.find("is not a joke database"), std::string::npos)
        << m_prompts.messages()[0].text;
    std::unique_ptr<xbase::Table> table = m_engine.openTable(people);
    ASSERT_NE(table, nullptr);
    // Only Alice is there: the check has to come before the append, or a blank second record would
    // be left behind.
    EXPECT_EQ(table->recordCount(), 1);
    EXPECT_TRUE(m_window->isVisible());
}

TEST_F(JokeEditorTest, ExportRefusesTheOpenDatabasesOwnWorkingCopy) {
    openJokes(jokesUpTo(2));
    ASSERT_NE(open(1), nullptr);
    // The open table is this working copy. Exporting into it would append a second copy of the
    // joke to the database being edited.
    m_prompts.queueFile(m_database.workingCopyPath());
    m_window->command(command::kExportToDatabase);
    ASSERT_EQ(m_prompts.messages().size(), 1u);
    EXPECT_EQ(m_prompts.messages()[0].caption, "Error");
    EXPECT_EQ(storedJokes().size(), 2u);
}

TEST_F(JokeEditorTest, ExportRefusesTheOpenDatabasesOwnSavedFile) {
    openJokes(jokesUpTo(2));
    ASSERT_NE(open(1), nullptr);
    m_prompts.queueFile(m_database.userDatabasePath());
    m_window->command(command::kExportToDatabase);
    ASSERT_EQ(m_prompts.messages().size(), 1u);
    EXPECT_EQ(m_prompts.messages()[0].caption, "Error");

    xbase::Status status;
    // The user's file is opened directly, because storedJokes reads the working copy and would not
    // show a record added here.
    auto saved = m_engine.openTable(m_database.userDatabasePath(), &status);
    ASSERT_TRUE(saved) << status.message();
    EXPECT_EQ(saved->recordCount(), 2);
}

TEST_F(JokeEditorTest, CharactersTheTableCannotHoldAreAskedAbout) {
    openJokes(jokesUpTo(1));
    ASSERT_NE(open(1), nullptr);
    title()->setText(
        QString::fromUtf8("Long \u017f and \u20ac"));  // the euro sign fits, long s does not
    m_prompts.queueAnswer(Answer::Cancel);
    m_window->command(command::kSave);
    ASSERT_EQ(m_prompts.messages().size(), 1u);
    EXPECT_NE(m_prompts.messages()[0].text.find("\u017f"), std::string::npos);
    EXPECT_TRUE(m_window->isVisible());
    // Cancel leaves the stored title as it was, and the window keeps the typed one for the next
    // Save.
    EXPECT_EQ(storedJokes()[0].title, "Joke 1");

    m_prompts.queueAnswer(Answer::Ok);
    m_window->command(command::kSave);
    EXPECT_EQ(storedJokes()[0].title, "Long ? and \u20ac");
}

TEST_F(JokeEditorTest, EveryCharacterOfTheFieldsIsStoredAsTyped) {
    // A non-breaking space (0xA0 in the table) must not become a plain blank.
    openJokes({{1, 1, "T", "a\u00a0b\r\nc", "m\u00a0"}});
    ASSERT_NE(open(1), nullptr);
    // The line end counts as one character in the field: a, the non-breaking space, b, the line
    // end and c make 5.
    EXPECT_EQ(text()->toPlainText().size(), 5);
    m_window->command(command::kSave);
    // The check reads the table, not the field: QPlainTextEdit::toPlainText gives a non-breaking
    // space back as a plain blank, so a save built on it would lose the character.
    EXPECT_EQ(storedJokes()[0].text, "a\u00a0b\r\nc");
    EXPECT_EQ(storedJokes()[0].memo, "m\u00a0");
}

TEST_F(JokeEditorTest, TitleTakesNoMoreThanTheTableHolds) {
    openJokes(jokesUpTo(1));
    ASSERT_NE(open(1), nullptr);
    title()->clear();
    // 300 keys are typed and 254 characters stay; the other 46 are dropped at the field, so the
    // save has nothing to cut.
    QTest::keyClicks(title(), QString(300, 'x'));
    EXPECT_EQ(title()->text().size(), 254);
}

TEST_F(JokeEditorTest, PrintsOnlyTheTextWithItsParityCredit) {
    openJokes({{1, 1, "Title", "0123456789", "memo"}});
    ASSERT_NE(open(1), nullptr);
    m_window->command(command::kPrint);
    const std::vector<std::string> lines = m_log.texts();
    // Two lines, the credit and the text: neither the title nor the memo is printed.
    ASSERT_EQ(lines.size(), 2u);
    // 10 characters: the phone side
    EXPECT_EQ(lines[0], print::creditLine(print::CreditSide::Phone, m_profile));
    EXPECT_EQ(lines[1], "0123456789");
}

TEST_F(JokeEditorTest, ClipboardCommandsActOnTheFocusedField) {
    openJokes(jokesUpTo(1));
    ASSERT_NE(open(1), nullptr);
    m_window->activateWindow();
    title()->setFocus();
    // The focus change has to be handled first, because the command acts on the field that holds
    // the focus.
    QApplication::processEvents();
    m_window->command(command::kSelectAll);
    EXPECT_EQ(title()->selectedText(), "Joke 1");
    m_window->command(command::kCut);
    EXPECT_EQ(title()->text(), "");
    text()->setFocus();
    QApplication::processEvents();
    m_window->command(command::kPaste);
    // The caret of a freshly opened text field stands at the start, so the cut title lands before
    // the old text.
    EXPECT_EQ(text()->toPlainText(), "Joke 1Text of joke 1");
}

// A menu opened from the keyboard gives the menu bar the keyboard focus
// (Alt+F, then Right to the Edit menu); Cut and Copy still follow the field
// the selection is in.
TEST_F(JokeEditorTest, EditMenuFromTheKeyboardOffersCutAndCopyOfTheSelection) {
    openJokes(jokesUpTo(1));
    ASSERT_NE(open(1), nullptr);
    m_window->activateWindow();
    title()->setFocus();
    title()->selectAll();
    QApplication::processEvents();
    // The first round has the title selected, the second has not, so Cut and Copy must be enabled
    // in the one and disabled in the other.
    for (const bool selected : {true, false}) {
        if (!selected) title()->deselect();
        QTest::keyClick(m_window, Qt::Key_F, Qt::AltModifier);
        QApplication::processEvents();
        auto* file = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(file, nullptr);
        QTest::keyClick(file, Qt::Key_Right);
        QApplication::processEvents();
        auto* edit = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(edit, nullptr);
        // If the Right key had not moved on, the popup would still be the File menu, and the key
        // sent to it below would mean something else.
        ASSERT_NE(edit, file);
        EXPECT_EQ(m_window->action(command::kCopy)->isEnabled(), selected) << selected;
        EXPECT_EQ(m_window->action(command::kCut)->isEnabled(), selected);
        if (selected) {
            // The clipboard is emptied first, so "Joke 1" can only come from this Copy.
            QApplication::clipboard()->clear();
            QTest::keyClick(edit, Qt::Key_C);  // Copy
        } else {
            QTest::keyClick(edit, Qt::Key_Escape);                              // the menu closes
            QTest::keyClick(m_window->findChild<QMenuBar*>(), Qt::Key_Escape);  // the bar lets go
        }
        QApplication::processEvents();
        // Whether the menu ran a command or was left with Esc, the focus has to return to the
        // title.
        EXPECT_EQ(QApplication::focusWidget(), title());
        if (selected) {
            EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "Joke 1");
        }
    }
}

TEST_F(JokeEditorTest, MenuItemsShowTheirKeysBesideTheirLabels) {
    openJokes(jokesUpTo(1));
    ASSERT_NE(open(1), nullptr);
    const struct {
        int id;
        const char* label;
        const char* key;
    } items[] = {
        {command::kCut, "Cu&t", "Ctrl+X"},
        {command::kCopy, "&Copy", "Ctrl+C"},
        {command::kPaste, "&Paste", "Ctrl+V"},
        {command::kSelectAll, "Select &All", "Ctrl+A"},
        {command::kCheckSpelling, "Check &Spelling", "Ctrl+K"},
        {command::kPrint, "&Print", "Ctrl+P"},  // the desktop's print key, as in the main window
    };
    for (const auto& item : items) {
        QAction* action = m_window->action(item.id);
        ASSERT_NE(action, nullptr) << item.id;
        EXPECT_EQ(action->text(), QString::fromUtf8(item.label));
        // The portable form reads "Ctrl+X" in any language and on any desktop; the native form may
        // differ.
        EXPECT_EQ(action->shortcut().toString(QKeySequence::PortableText),
                  QString::fromUtf8(item.key));
    }
}

TEST_F(JokeEditorTest, CheckSpellingHandsOverTitleTextAndMemo) {
    // This library exports SpellCheck alone, so the editor has to manage without the function that
    // sets a title.
    m_spellFolder = FAKE_SPELL_CHECK_ONLY_DIR;
    // The property sits on the application object and outlives a window, so calls left from before
    // are cleared.
    qApp->setProperty("spellCalls", QVariant());
    openJokes(jokesUpTo(1));
    ASSERT_NE(open(1), nullptr);
    m_window->command(command::kCheckSpelling);
    // The fields are handed over one by one in this order, each with its caret still at the start.
    EXPECT_EQ(qApp->property("spellCalls").toStringList(),
              (QStringList{"titleEdit@0", "textEdit@0", "memoEdit@0"}));
    EXPECT_EQ(messages().back(), "Spelling Check Complete");
}

TEST_F(JokeEditorTest, ClosingWithUnsavedFieldsIsAskedAbout) {
    openJokes(jokesUpTo(1));
    ASSERT_NE(open(1), nullptr);
    EXPECT_FALSE(m_window->hasUnsavedChanges());
    EXPECT_TRUE(m_window->queryClose());  // nothing to lose: no question
    EXPECT_TRUE(messages().empty());

    // One setter for each field, in the same order as the values in before; the loop pairs them by
    // index.
    const std::vector<std::function<void(const QString&)>> edits = {
        [this](const QString& s) { type()->setEditText(s); },
        [this](const QString& s) { title()->setText(s); },
        [this](const QString& s) { text()->setPlainText(s); },
        [this](const QString& s) { memo()->setPlainText(s); },
    };
    const JokeDraft opened = m_window->draft();
    const std::vector<QString> before = {opened.type, opened.title, opened.text, opened.memo};
    for (std::size_t i = 0; i < edits.size(); ++i) {
        edits[i](QStringLiteral("typed"));
        EXPECT_TRUE(m_window->hasUnsavedChanges()) << i;
        // Putting the old value back makes the editor unchanged again, so it must compare with the
        // contents at opening, not remember that something was typed.
        edits[i](before[i]);  // typed back as it was
        EXPECT_FALSE(m_window->hasUnsavedChanges()) << i;
    }

    title()->setText(QStringLiteral("Another title"));
    m_prompts.queueAnswer(Answer::No);
    EXPECT_FALSE(m_window->queryClose());
    m_prompts.queueAnswer(Answer::Yes);
    EXPECT_TRUE(m_window->queryClose());
    EXPECT_EQ(messages(),
              (std::vector<std::string>(2, "The joke in the editor is not saved.  Lose it?")));
    EXPECT_EQ(m_prompts.messages()[0].caption, "Warning");
    // No is the default, so a hasty Enter keeps the typed work.
    EXPECT_EQ(m_prompts.messages()[0].defaultAnswer, Answer::No);
}

TEST_F(JokeEditorTest, UntouchedNewJokeHasNothingToLose) {
    openJokes(jokesUpTo(2));
    ASSERT_NE(open(std::nullopt), nullptr);
    // What the editor fills in itself for a new joke, such as its number, does not count as typed
    // work.
    EXPECT_FALSE(m_window->hasUnsavedChanges());
    title()->setText(QStringLiteral("x"));
    EXPECT_TRUE(m_window->hasUnsavedChanges());
}

TEST_F(JokeEditorTest, CancelEscAndCtrlWWithTypedWorkAskFirst) {
    // Each entry closes the window in its own way. Ctrl+W is sent to the title field and not to
    // the window, so the field must not swallow it.
    const std::vector<std::pair<const char*, std::function<void(JokeEditor&)>>> ways = {
        {"Cancel", [this](JokeEditor&) { child<QPushButton>("cancelButton")->click(); }},
        {"Esc", [](JokeEditor& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
        {"Ctrl+W",
         [this](JokeEditor&) { QTest::keyClick(title(), Qt::Key_W, Qt::ControlModifier); }},
    };
    openJokes(jokesUpTo(1));
    for (const auto& [name, closeIt] : ways) {
        SCOPED_TRACE(name);
        delete m_window.data();
        ASSERT_NE(open(1), nullptr);
        m_window->activateWindow();
        // Keyboard shortcuts work only in the active window, so the test waits for it before it
        // sends any.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.data()));
        title()->setText("Not kept");
        m_prompts.queueAnswer(Answer::No);
        closeIt(*m_window);
        EXPECT_EQ(messages(),
                  std::vector<std::string>{"The joke in the editor is not saved.  Lose it?"});
        ASSERT_TRUE(m_window->isVisible());
        EXPECT_EQ(title()->text(), "Not kept");  // nothing lost

        m_prompts.queueAnswer(Answer::Yes);
        closeIt(*m_window);
        // A closed window may already be deleted, so null is tested before isVisible is called.
        EXPECT_TRUE(m_window.isNull() || !m_window->isVisible());
        EXPECT_EQ(storedJokes()[0].title, "Joke 1");
        EXPECT_TRUE(m_database.isSaved());
        // The next round expects exactly one message, so those of this round have to go.
        m_prompts.clearRecords();
    }
}

TEST_F(JokeEditorTest, CancelWithNothingTypedClosesWithoutAQuestion) {
    openJokes(jokesUpTo(1));
    ASSERT_NE(open(1), nullptr);
    QTest::keyClick(m_window.data(), Qt::Key_Escape);
    EXPECT_FALSE(m_window->isVisible());
    // No answer was queued, and none is needed: a question asked here would show up in this list.
    EXPECT_TRUE(messages().empty());
}

// The editor grows: the title widens, the text field widens and heightens,
// the memo heightens and the buttons stay under them; it never gets smaller
// than its layout. Its place and size come back at the next opening.
TEST_F(JokeEditorTest, GrowsWithItsFieldsAndOpensWhereItWasLeft) {
    openJokes(jokesUpTo(3));
    ASSERT_NE(open(2), nullptr);
    const QSize smallest = m_window->size();
    // The editor opens at its smallest size, so the 200 and 150 added below are all room for the
    // fields to share out.
    EXPECT_EQ(m_window->minimumSize(), smallest);
    QPushButton* save = child<QPushButton>("saveButton");
    const QRect titleBefore = title()->geometry();
    const QRect textBefore = text()->geometry();
    const QRect memoBefore = memo()->geometry();
    const QRect saveBefore = save->geometry();
    m_window->resize(smallest + QSize(200, 150));
    // The title takes the 200 in width and no height, the text takes both, the memo only the 150
    // in height, and the Save button keeps its size and moves down by 150.
    EXPECT_EQ(title()->geometry(), titleBefore.adjusted(0, 0, 200, 0));
    EXPECT_EQ(text()->geometry(), textBefore.adjusted(0, 0, 200, 150));
    EXPECT_EQ(memo()->geometry(), memoBefore.adjusted(0, 0, 0, 150));
    EXPECT_EQ(save->geometry(), saveBefore.translated(0, 150));
    EXPECT_TRUE(m_window->geometry().contains(save->geometry().translated(m_window->pos())));

    m_window->move(70, 60);
    // The place and size are kept with the window frame included, so the outer rectangle is the
    // one to compare, both in the profile and after the next opening.
    const QRect outer = m_window->frameGeometry();
    m_window->command(command::kClose);
    EXPECT_EQ(m_profile.getInt("EDITWIDTH", 0), outer.width());
    EXPECT_EQ(m_profile.getInt("EDITLEFT", 0), outer.left());
    ASSERT_NE(open(2), nullptr);
    EXPECT_EQ(m_window->frameGeometry(), outer);
}

}  // namespace
}  // namespace windows_test
