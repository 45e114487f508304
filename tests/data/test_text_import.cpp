/*
 * Tests the import of tagged text files on two levels: TextImportTest writes bytes to a file and
 * calls the importer directly, while ImportCommandTest runs the whole command with answers queued
 * for its dialogs. A block is a "Type" line and the type's name, a "Title" line and the title, a
 * "Text" line and the text's lines, then "Memo" and the notes. The tests compare the returned
 * result with the jokes read back from the table, since blocks finished before an error or a
 * cancel stay stored. ImportCommandTest also checks the messages, the panes and the saved mark.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "data/text_import.h"
#include "datalist_fixture.h"
#include "platform/strings.h"

namespace datalist_test {
namespace {

using data::ImportOutcome;

// Binary mode keeps line ends and encoded characters exactly as the test gives them; text mode on
// Windows would turn LF into CR LF. The stream closes on return, so the importer finds the
// complete file.
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary);
    file << bytes;
}

class TextImportTest : public DataListTest {
  protected:
    // A new, empty database to import into, as New Database leaves it.
    void SetUp() override { openJokes({}); }

    // Each call overwrites the same import.txt, but the jokes go into whatever database is open,
    // so a second call adds to the first one's jokes unless the test opens another.
    data::ImportResult importText(const std::string& bytes,
                                  const data::ImportProgress& progress = {}) {
        const std::string path = m_folder.file("import.txt");
        writeFile(path, bytes);
        return data::importTaggedText(*m_database.jokeTable(), m_database.fields(), m_typeNames,
                                      path, progress);
    }
};

TEST_F(TextImportTest, EightLineBlockBecomesJokeOne) {
    const data::ImportResult result = importText("Type\nPun\nTitle\nA\nText\nx\ny\nMemo\n");
    EXPECT_EQ(result.outcome, ImportOutcome::Imported);
    EXPECT_EQ(result.jokesAdded, 1);
    const std::vector<Joke> jokes = storedJokes();
    // This stops the test before the index below could reach past an empty list.
    ASSERT_EQ(jokes.size(), 1u);
    // The type is stored as the index of its name, 4 for "Pun". Each text line gets CR LF even
    // though the file has bare LF, and a "Memo" with nothing after it gives empty notes.
    EXPECT_EQ(jokes[0], (Joke{1, 4, "A", "x\r\ny\r\n", ""}));
}

TEST_F(TextImportTest, BlocksFollowEachOtherAndNumberFromOne) {
    // CR LF line ends, a type line that names no type, notes of two lines,
    // "Memo" inside notes and "Type" inside a text kept as lines, and a
    // last line without a line end.
    const data::ImportResult result = importText(
        "Type\r\nStory\r\nTitle\r\nFirst\r\nText\r\nType\r\nMemo\r\nn1\r\nMemo\r\n"
        "Type\r\nNo such type\r\nTitle\r\nSecond\r\nText\r\nMemo\r\nlast line");
    EXPECT_EQ(result.outcome, ImportOutcome::Imported);
    const std::vector<Joke> jokes = storedJokes();
    ASSERT_EQ(jokes.size(), 2u);
    EXPECT_EQ(jokes[0].number, 1);
    EXPECT_EQ(jokes[0].type, 7);
    // A "Type" line inside the text is ordinary text, because only "Memo" ends the text.
    EXPECT_EQ(jokes[0].text, "Type\r\n");
    // The first "Memo" ended the text, so the second is a line of the notes. The "Type" after it
    // ends the notes and opens the next joke.
    EXPECT_EQ(jokes[0].memo, "n1\r\nMemo\r\n");
    EXPECT_EQ(jokes[1].number, 2);
    // A type name that is not in the list does not stop the import; the joke gets type 0.
    EXPECT_EQ(jokes[1].type, 0);
    EXPECT_EQ(jokes[1].title, "Second");
    // "Memo" straight after "Text" means a text without lines, stored as an empty string and not
    // as a lone line end.
    EXPECT_EQ(jokes[1].text, "");
    // The file's last line has no line end, yet it is stored with CR LF like the others.
    EXPECT_EQ(jokes[1].memo, "last line\r\n");
}

// One faulty file and what must remain of it: keptJokes is the number of whole blocks before the
// fault.
struct FormatCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* file;
    ImportOutcome outcome;
    long keptJokes;
};

class ImportFormatErrors : public TextImportTest,
                           public ::testing::WithParamInterface<FormatCase> {};

TEST_P(ImportFormatErrors, StopAndKeepTheBlocksBefore) {
    const FormatCase& c = GetParam();
    const data::ImportResult result = importText(c.file);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.jokesAdded, c.keptJokes);
    // The table is counted as well as the result, so a half-read block that was stored but not
    // reported would show up.
    EXPECT_EQ(static_cast<long>(storedJokes().size()), c.keptJokes);
}

// A whole block with a text of one line and no notes. It ends in a line end, so copies can be
// joined: the next "Type" closes the empty notes of the one before.
constexpr const char* kGoodBlock = "Type\nPun\nTitle\nOk\nText\nt\nMemo\n";

// A file that ends among the lines before the text gives UnexpectedEnd, but a text that runs to
// the end without "Memo" gives BadFormat. Tags must match exactly, so "type" and "Type " with a
// blank are both refused. In the first case the lone "Type" after the good block already opens a
// second joke, whose name line is missing; the first joke is kept.
INSTANTIATE_TEST_SUITE_P(
    Files, ImportFormatErrors,
    ::testing::Values(FormatCase{"EndAfterTypeTag", "Type\nPun\nTitle\nOk\nText\nt\nMemo\nType\n",
                                 ImportOutcome::UnexpectedEnd, 1},
                      FormatCase{"EndAfterTitle", "Type\nPun\nTitle\nOk\n",
                                 ImportOutcome::UnexpectedEnd, 0},
                      FormatCase{"TextWithoutMemoTag",
                                 "Type\nPun\nTitle\nOk\nText\nt\nMemo\nType\nPun\n"
                                 "Title\nT\nText\nruns to the end\n",
                                 ImportOutcome::BadFormat, 1},
                      FormatCase{"FirstLineNotTypeTag", "type\nPun\nTitle\nOk\nText\nt\nMemo\n",
                                 ImportOutcome::BadFormat, 0},
                      FormatCase{"BlankAfterTag", "Type \nPun\nTitle\nOk\nText\nt\nMemo\n",
                                 ImportOutcome::BadFormat, 0},
                      FormatCase{"WrongTitleTag", "Type\nPun\nName\nOk\nText\nt\nMemo\n",
                                 ImportOutcome::BadFormat, 0},
                      FormatCase{"EmptyFirstLine", "\nType\nPun\n", ImportOutcome::BadFormat, 0},
                      FormatCase{"EmptyFile", "", ImportOutcome::EmptyFile, 0}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

TEST_F(TextImportTest, ErrorTextsAreTheProgramsOwn) {
    // No import is needed here, because the text is chosen from the outcome alone in these two
    // cases.
    data::ImportResult result;
    result.outcome = ImportOutcome::UnexpectedEnd;
    EXPECT_EQ(data::importErrorText(result), platform::loadString(15));
    result.outcome = ImportOutcome::BadFormat;
    EXPECT_EQ(data::importErrorText(result), platform::loadString(16));
    // Ties text 16 to its real wording; the comparisons above would also hold if both sides were
    // empty.
    EXPECT_NE(platform::loadString(16).find("Something is wrong"), std::string::npos);
}

TEST_F(TextImportTest, TextOfAnySizeIsStoredWhole) {
    // Each line has 40003 characters, and three of them with CR LF make a text of 120015 bytes,
    // well over 64 KB. The "end" at the tail shows a line that was cut or joined wrongly.
    std::string line(40000, 'a');
    line += "end";
    std::string file = "Type\nList\nTitle\nBig\nText\n";
    for (int i = 0; i < 3; ++i) file += line + "\n";
    file += "Memo\n" + line + "\n";
    EXPECT_EQ(importText(file).outcome, ImportOutcome::Imported);
    const std::vector<Joke> jokes = storedJokes();
    ASSERT_EQ(jokes.size(), 1u);
    EXPECT_EQ(jokes[0].text, line + "\r\n" + line + "\r\n" + line + "\r\n");
    EXPECT_EQ(jokes[0].memo, line + "\r\n");
}

TEST_F(TextImportTest, Utf8AndWindows1252FilesStoreWindows1252) {
    struct {
        const char* name;
        std::string file;
        std::string title;  // as the table holds it
        // Counts characters, not bytes: the snowman takes three bytes in UTF-8 but counts once,
        // and two of them in the notes count as 2.
        long replaced;
        long firstReplacedLine;
    } cases[] = {
        {"Utf8WithBom", "\xEF\xBB\xBFType\nPun\nTitle\nCaf\xC3\xA9 \xE2\x82\xAC\nText\nMemo\n",
         "Caf\xE9 \x80", 0, 0},
        {"Utf8", "Type\nPun\nTitle\nCaf\xC3\xA9\nText\nMemo\n", "Caf\xE9", 0, 0},
        {"Windows1252", "Type\nPun\nTitle\nCaf\xE9 \x80\nText\nMemo\n", "Caf\xE9 \x80", 0, 0},
        {"Unmappable", "Type\nPun\nTitle\nSnow \xE2\x98\x83\nText\nMemo\n", "Snow ?", 1, 4},
        {"UnmappableInTheNotes",
         "Type\nPun\nTitle\nT\nText\nx\ny\nMemo\nn\n\xE2\x98\x83 \xE2\x98\x83\n", "T", 2, 10},
        {"UnmappableInTheSecondJoke",
         "Type\nPun\nTitle\nT\nText\nx\nMemo\nType\nPun\nTitle\nU\nText\n\xE2\x98\x83\nMemo\n", "T",
         1, 13},
    };
    // The mark at the start of the first file must not become part of the "Type" tag, or the block
    // would be refused. In the Windows1252 case the byte E9 is followed by a blank, which is not
    // valid UTF-8, so the bytes are taken as they are.
    for (const auto& c : cases) {
        // Each case gets a database of its own; otherwise goTop below would find the first case's
        // joke every time.
        openJokes({}, std::string(c.name) + ".dbf");
        const data::ImportResult result = importText(c.file);
        EXPECT_EQ(result.outcome, ImportOutcome::Imported) << c.name;
        EXPECT_EQ(result.replacedCharacters, c.replaced) << c.name;
        EXPECT_EQ(result.firstReplacedLine, c.firstReplacedLine) << c.name;
        xbase::Table& table = *m_database.jokeTable();
        ASSERT_EQ(table.goTop(), 0) << c.name;
        // Character fields are padded with blanks to their full width, so the title is trimmed
        // before it is compared.
        EXPECT_EQ(trimmed(table.readString(m_database.fields().titl)), c.title) << c.name;
    }
}

// DOS editors end a text file with Ctrl+Z; a file read in text mode ends there.
TEST_F(TextImportTest, CtrlZEndsTheFileAsInTextMode) {
    const data::ImportResult result =
        importText("Type\r\nPun\r\nTitle\r\nA\r\nText\r\nx\r\nMemo\r\nnote\r\n\x1A");
    EXPECT_EQ(result.outcome, ImportOutcome::Imported);
    const std::vector<Joke> jokes = storedJokes();
    ASSERT_EQ(jokes.size(), 1u);
    EXPECT_EQ(jokes[0].text, "x\r\n");
    // The notes end after their one line; a Ctrl+Z taken as content would appear as a second line
    // here.
    EXPECT_EQ(jokes[0].memo, "note\r\n");
}

TEST_F(TextImportTest, CancelKeepsTheJokesStored) {
    std::string file;
    // A block has 30 bytes, so the file has 60000, enough for the importer to report more than
    // once before it is done.
    for (int i = 0; i < 2000; ++i) file += kGoodBlock;
    long reports = 0;
    // Returning false asks the importer to stop: the first report gets true and the second false.
    const data::ImportResult result = importText(file, [&](long long done, long long total, long) {
        EXPECT_LE(done, total);
        return ++reports < 2;
    });
    EXPECT_EQ(result.outcome, ImportOutcome::Cancelled);
    // Exactly two reports also shows that the importer does not call again after it was told to
    // stop.
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(result.jokesAdded, static_cast<long>(storedJokes().size()));
    // Some jokes must be stored and some left out. The exact number depends on how often the
    // importer reports, so it is not fixed here.
    EXPECT_GT(result.jokesAdded, 0);
    EXPECT_LT(result.jokesAdded, 2000);
}

TEST_F(TextImportTest, MissingFileCannotBeOpened) {
    const data::ImportResult result = data::importTaggedText(
        *m_database.jokeTable(), m_database.fields(), m_typeNames, m_folder.file("missing.txt"));
    EXPECT_EQ(result.outcome, ImportOutcome::CannotOpen);
}

// The whole command, as the File menu runs it.
class ImportCommandTest : public DataListTest {
  protected:
    // The explain hook answers in place of the explanation shown before the import; false means
    // the user cancelled there.
    data::ImportResult run(bool explainAnswer = true) {
        data::ImportCommandHooks hooks;
        hooks.explain = [=] { return explainAnswer; };
        return data::importTextFileCommand(m_database, m_list, m_typeNames, m_prompts, hooks);
    }
    // Only paths: a test that needs the text file must write it first. The base class has already
    // made m_folder when these are set.
    std::string m_newDatabase = m_folder.file("new.dbf");
    std::string m_textFile = m_folder.file("jokes.txt");
};

TEST_F(ImportCommandTest, ImportsIntoTheNewDatabaseAndMarksItModified) {
    // One operand has to be a std::string, because two character pointers cannot be added.
    writeFile(m_textFile, std::string(kGoodBlock) + kGoodBlock);
    // The answers are used in the order they are queued, and the command asks for the new database
    // before the text file.
    m_prompts.queueFile(m_newDatabase);
    m_prompts.queueFile(m_textFile);
    const data::ImportResult result = run();
    EXPECT_EQ(result.outcome, ImportOutcome::Imported);
    ASSERT_EQ(m_prompts.fileDialogs().size(), 2u);
    EXPECT_EQ(m_prompts.fileDialogs()[1].title, "Import from Text File");
    ASSERT_EQ(m_prompts.fileDialogs()[1].filters.size(), 2u);
    EXPECT_EQ(m_prompts.fileDialogs()[1].filters[0].pattern, "*.txt");
    EXPECT_TRUE(m_prompts.fileDialogs()[1].onlyRead);  // the file may be another user's
    EXPECT_FALSE(m_database.isSaved());
    EXPECT_EQ(m_panes.text(data::kPaneCounts), "2 of 2 recs");
    EXPECT_EQ(m_sink.rows, 2);
    EXPECT_TRUE(m_prompts.messages().empty());
}

TEST_F(ImportCommandTest, CharactersStoredAsQuestionMarksAreReported) {
    writeFile(m_textFile, "Type\nPun\nTitle\nSnow \xE2\x98\x83\nText\n\xE2\x98\x83\nMemo\n");
    m_prompts.queueFile(m_newDatabase);
    m_prompts.queueFile(m_textFile);
    EXPECT_EQ(run().outcome, ImportOutcome::Imported);
    ASSERT_EQ(m_prompts.messages().size(), 1u);
    EXPECT_EQ(m_prompts.messages()[0].caption, "Warning");
    EXPECT_NE(m_prompts.messages()[0].text.find("2 characters"), std::string::npos);
    EXPECT_NE(m_prompts.messages()[0].text.find("line 4"), std::string::npos);
    EXPECT_EQ(storedJokes().at(0).text, "?\r\n");
}

TEST_F(ImportCommandTest, CancelAtTheExplanationChangesNothing) {
    // No dialog answers are queued, because none may be asked for after this cancel.
    run(false);
    EXPECT_TRUE(m_prompts.fileDialogs().empty());
    EXPECT_FALSE(m_database.isOpen());
}

TEST_F(ImportCommandTest, CancelAtTheTextFileKeepsTheNewEmptyDatabase) {
    m_prompts.queueFile(m_newDatabase);
    // The database was created before this second dialog, so the cancel leaves it open, empty and
    // still marked as saved.
    m_prompts.queueCancel();
    run();
    EXPECT_TRUE(m_database.isOpen());
    EXPECT_TRUE(m_database.isSaved());
    EXPECT_EQ(m_database.jokeTable()->recordCount(), 0);
}

TEST_F(ImportCommandTest, FormatErrorShowsTextSixteenAndLeavesTheSavedMark) {
    // The first block is stored before the second runs out without its "Memo", which is why one
    // record remains at the end.
    writeFile(m_textFile, std::string(kGoodBlock) + "Type\nPun\nTitle\nT\nText\nno memo tag\n");
    m_prompts.queueFile(m_newDatabase);
    m_prompts.queueFile(m_textFile);
    EXPECT_EQ(run().outcome, ImportOutcome::BadFormat);
    ASSERT_EQ(m_prompts.messages().size(), 1u);
    EXPECT_EQ(m_prompts.messages()[0].caption, "Error");
    EXPECT_EQ(m_prompts.messages()[0].text, platform::loadString(16));
    EXPECT_TRUE(m_database.isSaved());
    EXPECT_EQ(m_database.jokeTable()->recordCount(), 1);
}

TEST_F(ImportCommandTest, UnreadableFileSaysFileDoesNotExist) {
    m_prompts.queueFile(m_newDatabase);
    // The dialog returns a path at which no file was written, so it is the import and not the
    // dialog that finds it missing.
    m_prompts.queueFileResult({true, m_folder.file("gone.txt"), false});
    EXPECT_EQ(run().outcome, ImportOutcome::CannotOpen);
    ASSERT_EQ(m_prompts.messages().size(), 1u);
    const platform::MessageRequest& box = m_prompts.messages()[0];
    EXPECT_EQ(box.text, "File does not exist.");
    // The text does not name the file, so the caption carries its path.
    EXPECT_EQ(box.caption, m_folder.file("gone.txt"));
    EXPECT_EQ(box.icon, platform::Icon::Warning);
    EXPECT_FALSE(box.ownedByMainWindow);
    EXPECT_FALSE(m_database.isSaved());
}

}  // namespace
}  // namespace datalist_test
