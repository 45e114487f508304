/*
 * Drives the tagged text import at three depths: the parser on a file or stream, the wording of
 * its results, and the whole menu command with scripted dialogs. A block of Type, Title, Text and
 * Memo lines goes in as bytes; the tests then check the returned result and read the jokes back
 * from the table. Both suites build on one fixture that supplies the temporary folder, database,
 * type names and prompts. Dialog answers are queued before the command runs and are used up in
 * order, so a test must queue the new database before the text file.
 */
#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <sys/stat.h>  // mkfifo
#endif

#include <fstream>
#include <istream>
#include <streambuf>
#include <string>
#include <vector>

#include "data/exchange/text_import.h"
#include "datalist_fixture.h"
#include "file_bytes.h"
#include "platform/strings.h"

namespace datalist_test {
namespace {

using data::ImportOutcome;

using test_support::writeFile;

// Builds a failed result by hand, so that the wording of an error can be checked for a chosen line
// without running an import that stops there.
data::ImportResult stoppedAt(ImportOutcome outcome, long line) {
    data::ImportResult result;
    result.outcome = outcome;
    result.line = line;
    return result;
}

// Starts with an open, empty database because the import functions take a reference to a joke
// table and do not create one themselves. The command tests further down use their own fixture,
// which starts with none open.
class TextImportTest : public DataListTest {
  protected:
    // A new, empty database to import into, as New Database leaves it.
    void SetUp() override { openJokes({}); }

    // Writes the bytes to one fixed file name and imports that file, so a second call replaces the
    // first input. The table is not emptied in between: a test that imports several files calls
    // openJokes first for each, or the jokes would add up and jokes[0] would belong to an earlier
    // case.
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
    ASSERT_EQ(jokes.size(), 1u);
    // The fields are number, type, title, text and notes. "Pun" is type 4, and the LF of each text
    // line is stored as CR LF. "Memo" as the last line gives empty notes, not an error.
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
    // Inside a text only "Memo" ends the section, so a line "Type" there is content. Inside notes
    // it is the other way round: "Memo" is content and the next "Type" starts a new block.
    EXPECT_EQ(jokes[0].text, "Type\r\n");
    EXPECT_EQ(jokes[0].memo, "n1\r\nMemo\r\n");
    EXPECT_EQ(jokes[1].number, 2);
    // An unknown type name does not stop the import at this level: the joke is stored as type 0
    // and its block is otherwise read as usual.
    EXPECT_EQ(jokes[1].type, 0);
    EXPECT_EQ(jokes[1].title, "Second");
    EXPECT_EQ(jokes[1].text, "");
    // The last line has no line end in the file but gets CR LF like the others, so stored text has
    // the same form however the file ends.
    EXPECT_EQ(jokes[1].memo, "last line\r\n");
}

// One malformed file and what should be left of it. The name becomes part of the test's name, so
// it must be unique and made of letters and digits, as GoogleTest requires.
struct FormatCase {
    const char* name;
    const char* file;
    ImportOutcome outcome;
    long keptJokes;
};

class ImportFormatErrors : public TextImportTest,
                           public ::testing::WithParamInterface<FormatCase> {};

// Checks the count in the result and the rows in the table separately, since a joke counted but
// not stored, or stored but not counted, would satisfy one of them alone.
TEST_P(ImportFormatErrors, StopAndKeepTheBlocksBefore) {
    const FormatCase& c = GetParam();
    const data::ImportResult result = importText(c.file);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.jokesAdded, c.keptJokes);
    EXPECT_EQ(static_cast<long>(storedJokes().size()), c.keptJokes);
}

// Seven lines and 30 bytes. Other tests rely on this: the endless text case adds its seven lines
// to the expected line number, and the cancel test needs enough bytes for a second progress
// report.
constexpr const char* kGoodBlock = "Type\nPun\nTitle\nOk\nText\nt\nMemo\n";

// The outcome depends on where the file ends. After a tag or a title, with a required line still
// to come, it is UnexpectedEnd; inside a text that no "Memo" closes it is BadFormat. Tags must
// match exactly, so "type" and "Type " with a blank are refused too. Where a good block comes
// first, one joke is kept.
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
    data::ImportResult result;
    result.outcome = ImportOutcome::UnexpectedEnd;
    EXPECT_EQ(data::importErrorText(result), platform::loadString(15));
    result.outcome = ImportOutcome::BadFormat;
    EXPECT_EQ(data::importErrorText(result), platform::loadString(16));
    // Comparing with loadString alone would also pass if the strings failed to load and both sides
    // were equally wrong, so a piece of the real wording is checked as well.
    EXPECT_NE(platform::loadString(16).find("Something is wrong"), std::string::npos);
}

// Each line is 40,003 bytes, and three of them with CR LF make a text of 120,015 bytes, more than
// a 16-bit length can hold. The "end" at the close of each line shows up a cut that a run of equal
// letters would hide.
TEST_F(TextImportTest, TextOfAnySizeIsStoredWhole) {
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

// Expected values are UTF-8 whatever the file used, as that is how jokes are read back. When
// adding cases, mind that a \x escape takes in every hex digit after it: a letter from a to f or a
// digit right behind one needs a split string literal.
TEST_F(TextImportTest, EachLineIsUtf8OrWindows1252OnItsOwn) {
    struct {
        const char* name;
        std::string file;
        std::string title;  // as read back
        std::string text;
        long replaced;
        std::vector<long> replacedLines;
    } cases[] = {
        {"Utf8WithBom",
         "\xEF\xBB\xBFType\nPun\nTitle\nCaf\xC3\xA9 \xE2\x82\xAC\nText\nMemo\n",
         "Caf\xC3\xA9 \xE2\x82\xAC",
         "",
         0,
         {}},
        {"Utf8", "Type\nPun\nTitle\nCaf\xC3\xA9\nText\nMemo\n", "Caf\xC3\xA9", "", 0, {}},
        {"Windows1252",
         "Type\nPun\nTitle\nCaf\xE9 \x80\nText\nMemo\n",
         "Caf\xC3\xA9 \xE2\x82\xAC",
         "",
         0,
         {}},
        // One old line spoils neither the UTF-8 title nor the text line after it.
        {"Mixed",
         "Type\nPun\nTitle\nCaf\xC3\xA9\nText\nna\xEFve\nr\xC3\xA9sum\xC3\xA9\nMemo\n",
         "Caf\xC3\xA9",
         "na\xC3\xAFve\r\nr\xC3\xA9sum\xC3\xA9\r\n",
         0,
         {}},
        {"Unmappable", "Type\nPun\nTitle\nSnow \xE2\x98\x83\nText\nMemo\n", "Snow ?", "", 1, {4}},
        {"UnmappableInTheNotes",
         "Type\nPun\nTitle\nT\nText\nx\ny\nMemo\nn\n\xE2\x98\x83 \xE2\x98\x83\n",
         "T",
         "x\r\ny\r\n",
         2,
         {10}},
        {"UnmappableInTheSecondJoke",
         "Type\nPun\nTitle\nT\nText\nx\nMemo\nType\nPun\nTitle\nU\nText\n\xE2\x98\x83\nMemo\n",
         "T",
         "x\r\n",
         1,
         {13}},
    };
    for (const auto& c : cases) {
        // A database of its own for each case, so that jokes[0] is the first joke of this file.
        openJokes({}, std::string(c.name) + ".dbf");
        const data::ImportResult result = importText(c.file);
        EXPECT_EQ(result.outcome, ImportOutcome::Imported) << c.name;
        EXPECT_EQ(result.replacedCharacters, c.replaced) << c.name;
        // Here first is the list of the first noted line numbers, not half of a pair.
        EXPECT_EQ(result.replacedLines.first, c.replacedLines) << c.name;
        const std::vector<Joke> jokes = storedJokes();
        // An ASSERT, because jokes[0] below must not be read from an empty vector. It ends the
        // whole test, so later cases do not run.
        ASSERT_FALSE(jokes.empty()) << c.name;
        EXPECT_EQ(trimmed(jokes[0].title), c.title) << c.name;
        EXPECT_EQ(jokes[0].text, c.text) << c.name;
    }
}

TEST_F(TextImportTest, TypeLinesMatchTheNamesAsWritten) {
    // Names that Windows-1252 cannot hold match too: the comparison is not
    // made on table text.
    ASSERT_TRUE(m_profile.writeString("Type3", "\xE7\xAC\x91\xE8\xAF\x9D"));
    ASSERT_TRUE(m_profile.writeString("Type5", "Caf\xC3\xA9"));
    // The names were written to the profile behind the back of m_typeNames, so they must be loaded
    // again before the import can match them.
    m_typeNames.loadTypeNames();
    const data::ImportResult result = importText(
        "Type\n\xE7\xAC\x91\xE8\xAF\x9D\nTitle\nA\nText\nMemo\n"
        "Type\nCaf\xE9\nTitle\nB\nText\nMemo\n");
    EXPECT_EQ(result.outcome, ImportOutcome::Imported);
    // A type line is stored as a number, not as text, so characters the table cannot hold cost
    // nothing here and are not counted as replaced.
    EXPECT_EQ(result.replacedCharacters, 0);
    const std::vector<Joke> jokes = storedJokes();
    ASSERT_EQ(jokes.size(), 2u);
    EXPECT_EQ(jokes[0].type, 3);
    EXPECT_EQ(jokes[1].type, 5);  // a Windows-1252 line names the same type
}

TEST_F(TextImportTest, LongTitlesAreCutAndTheirLinesNoted) {
    const std::string longTitle(300, 't');
    std::string file;
    for (int i = 0; i < 7; ++i) {
        file +=
            "Type\nPun\nTitle\n" + (i == 1 ? std::string("short") : longTitle) + "\nText\nMemo\n";
    }
    const data::ImportResult result = importText(file);
    EXPECT_EQ(result.outcome, ImportOutcome::Imported);
    EXPECT_EQ(result.cutTitles.count, 6);
    EXPECT_EQ(result.cutTitles.first, (std::vector<long>{4, 16, 22, 28, 34}));
    EXPECT_EQ(trimmed(storedJokes().at(0).title), std::string(data::kTitleWidth, 't'));
    const std::string warning = data::importWarningText(result);
    EXPECT_NE(warning.find("6 titles longer than the 254 characters"), std::string::npos)
        << warning;
    EXPECT_NE(warning.find("on 6 lines, the first of them 4, 16, 22, 28 and 34"), std::string::npos)
        << warning;
}

TEST(ImportNotedLines, NameHowManyAndTheFirstFew) {
    struct {
        std::vector<long> lines;
        const char* text;
    } cases[] = {
        {{4}, "on line 4"},
        {{4, 4, 4}, "on line 4"},  // several characters of one line
        {{4, 9}, "on lines 4 and 9"},
        {{4, 9, 12, 20, 31}, "on lines 4, 9, 12, 20 and 31"},
        {{4, 9, 12, 20, 31, 40, 40, 52}, "on 7 lines, the first of them 4, 9, 12, 20 and 31"},
    };
    for (const auto& c : cases) {
        data::NotedLines noted;
        // The numbers are added in rising order, as an import that reads from top to bottom meets
        // them.
        for (long line : c.lines) noted.add(line);
        EXPECT_EQ(data::describeLines(noted), c.text);
    }
}

// The mark is the byte 0x1A. At the very end, single or repeated, it is dropped without becoming
// part of the notes. Anywhere else the import stops and names the line.
TEST_F(TextImportTest, EndMarkEndsTheFileOnlyAsItsLastBytes) {
    const std::string block = "Type\r\nPun\r\nTitle\r\nA\r\nText\r\nx\r\nMemo\r\nnote\r\n";
    struct {
        const char* name;
        std::string file;
        ImportOutcome outcome;
        long jokes;
        long line;
    } cases[] = {
        // DOS editors put one after the last line; CP/M padded its last record.
        {"LastByte", block + "\x1A", ImportOutcome::Imported, 1, 0},
        {"Padding", block + "\x1A\x1A\x1A", ImportOutcome::Imported, 1, 0},
        {"InTheLastLine", "Type\nPun\nTitle\nA\nText\nx\nMemo\nnote\x1A", ImportOutcome::Imported,
         1, 0},
        // Anywhere else the rest of the file would be lost without a word.
        {"BeforeABlock", block + "\x1A" + block, ImportOutcome::StrayEndMark, 0, 9},
        {"InsideAText", block + "Type\nPun\nTitle\nB\nText\nx\x1Ay\nMemo\n",
         ImportOutcome::StrayEndMark, 1, 14},
    };
    for (const auto& c : cases) {
        openJokes({}, std::string(c.name) + ".dbf");
        const data::ImportResult result = importText(c.file);
        EXPECT_EQ(result.outcome, c.outcome) << c.name;
        EXPECT_EQ(result.line, c.line) << c.name;
        const std::vector<Joke> jokes = storedJokes();
        ASSERT_EQ(static_cast<long>(jokes.size()), c.jokes) << c.name;
        if (c.jokes > 0) {
            EXPECT_EQ(jokes[0].memo, "note\r\n") << c.name;
        }
    }
    EXPECT_NE(data::importErrorText(stoppedAt(ImportOutcome::StrayEndMark, 9)).find("Line 9"),
              std::string::npos);
}

TEST_F(TextImportTest, CancelKeepsTheJokesStored) {
    std::string file;
    // 60,000 bytes, enough for the second progress report to come while blocks are still waiting.
    // With a much smaller file the import could finish before it can be cancelled.
    for (int i = 0; i < 2000; ++i) file += kGoodBlock;
    long reports = 0;
    const data::ImportResult result = importText(file, [&](long long done, long long total, long) {
        EXPECT_LE(done, total);
        // The first report returns true and the import goes on; the second returns false and
        // cancels it. That reports is still 2 afterwards shows that the callback is not called
        // again once it has said stop.
        return ++reports < 2;
    });
    EXPECT_EQ(result.outcome, ImportOutcome::Cancelled);
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(result.jokesAdded, static_cast<long>(storedJokes().size()));
    // Strictly between none and all: the cancel came in the middle, and the jokes stored up to
    // then were not taken back.
    EXPECT_GT(result.jokesAdded, 0);
    EXPECT_LT(result.jokesAdded, 2000);
}

// Bytes without end: a pattern said once, then another repeated for ever.
class EndlessStreamBuffer : public std::streambuf {
  public:
    // The read pointers lead into this object's own strings, so these must not change later. With
    // an empty first string the read area is empty and the first read goes straight to underflow.
    EndlessStreamBuffer(std::string once, std::string repeated)
        : m_once(std::move(once)), m_repeated(std::move(repeated)) {
        setg(m_once.data(), m_once.data(), m_once.data() + m_once.size());
    }

  protected:
    // Called when the read area is used up; it rewinds to the start of the repeated string and
    // never reports an end, so the reader must stop by itself. The repeated string must not be
    // empty. to_int_type keeps a byte 0xFF from being taken for the end of the stream.
    int_type underflow() override {
        setg(m_repeated.data(), m_repeated.data(), m_repeated.data() + m_repeated.size());
        return traits_type::to_int_type(m_repeated[0]);
    }

  private:
    std::string m_once;
    std::string m_repeated;
};

TEST_F(TextImportTest, EndlessInputStopsAtALimitWithItsLine) {
    struct {
        const char* name;
        std::string once;
        std::string repeated;
        long line;
    } cases[] = {
        {"LineWithoutEnd", "", std::string(4096, 'a'), 1},
        {"EndlessText", std::string(kGoodBlock) + "Type\nPun\nTitle\nT\nText\n",
         std::string(4095, 'x') + "\n", 7 + 5 + long(data::kImportSectionLimit / 4097) + 1},
    };
    for (const auto& c : cases) {
        openJokes({}, std::string(c.name) + ".dbf");
        EndlessStreamBuffer buffer(c.once, c.repeated);
        std::istream in(&buffer);
        const data::ImportResult result =
            data::importTaggedStream(*m_database.jokeTable(), m_database.fields(), m_typeNames, in);
        EXPECT_EQ(result.outcome, ImportOutcome::TooLong) << c.name;
        EXPECT_EQ(result.line, c.line) << c.name;
        EXPECT_EQ(result.jokesAdded, static_cast<long>(storedJokes().size())) << c.name;
    }
    EXPECT_NE(data::importErrorText(stoppedAt(ImportOutcome::TooLong, 3)).find("Line 3"),
              std::string::npos);
}

TEST_F(TextImportTest, OnlyARegularFileIsRead) {
    struct Case {
        std::string path;
        ImportOutcome outcome;
    };
    std::vector<Case> cases = {
        {m_folder.file("missing.txt"), ImportOutcome::CannotOpen},
        {m_folder.path(), ImportOutcome::NotAFile},
    };
#if !defined(_WIN32)
    // A pipe and a device, as POSIX systems have them.
    const std::string fifo = m_folder.file("pipe.txt");
    // The pipe must exist before the import runs, or its case would end as CannotOpen like the
    // missing file.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    cases.push_back({"/dev/zero", ImportOutcome::NotAFile});  // never ends
    cases.push_back({fifo, ImportOutcome::NotAFile});  // no writer: an open would wait for ever
#endif
    for (const Case& c : cases) {
        const data::ImportResult result = data::importTaggedText(
            *m_database.jokeTable(), m_database.fields(), m_typeNames, c.path);
        EXPECT_EQ(result.outcome, c.outcome) << c.path;
        EXPECT_FALSE(data::importErrorText(result).empty()) << c.path;
    }
}

#if !defined(_WIN32)
TEST_F(TextImportTest, ADeviceReadAsAStreamStopsAtTheLineLimit) {
    std::ifstream zeros("/dev/zero", std::ios::binary);
    ASSERT_TRUE(zeros);
    const data::ImportResult result =
        data::importTaggedStream(*m_database.jokeTable(), m_database.fields(), m_typeNames, zeros);
    EXPECT_EQ(result.outcome, ImportOutcome::TooLong);
    EXPECT_EQ(result.line, 1);
}
#endif

// The whole command, as the File menu runs it.
class ImportCommandTest : public DataListTest {
  protected:
    // Runs the command with the explanation answered by the argument. Everything else comes from
    // m_prompts, so files and answers must be queued before this call.
    data::ImportResult run(bool explainAnswer = true) {
        data::ImportCommandHooks hooks;
        hooks.explain = [=] { return explainAnswer; };
        return data::importTextFileCommand(m_database, m_list, m_typeNames, m_prompts, hooks);
    }
    // These initialisers use m_folder, which is ready because the base class is constructed first.
    // They only name the files; a test creates the text file itself if it needs one.
    std::string m_newDatabase = m_folder.file("new.dbf");
    std::string m_textFile = m_folder.file("jokes.txt");
};

TEST_F(ImportCommandTest, ImportsIntoTheNewDatabaseAndMarksItModified) {
    writeFile(m_textFile, std::string(kGoodBlock) + kGoodBlock);
    m_prompts.queueFile(m_newDatabase);
    m_prompts.queueFile(m_textFile);
    const data::ImportResult result = run();
    EXPECT_EQ(result.outcome, ImportOutcome::Imported);
    ASSERT_EQ(m_prompts.fileDialogs().size(), 2u);
    EXPECT_EQ(m_prompts.fileDialogs()[1].title, "Import from Text File");
    ASSERT_EQ(m_prompts.fileDialogs()[1].filters.size(), 5u);
    EXPECT_EQ(m_prompts.fileDialogs()[1].filters[0].pattern, "*.txt");
    EXPECT_EQ(m_prompts.fileDialogs()[1].filters[1].description, "Fortune files");
    EXPECT_TRUE(m_prompts.fileDialogs()[1].onlyRead);  // the file may be another user's
    EXPECT_FALSE(m_database.isSaved());
    EXPECT_EQ(m_panes.text(data::kPaneCounts), "2 of 2 recs");
    EXPECT_EQ(m_sink.rows, 2);
    EXPECT_TRUE(m_prompts.messages().empty());
}

TEST_F(ImportCommandTest, AUnicodeDatabaseHoldsEveryCharacter) {
    writeFile(m_textFile, "Type\nPun\nTitle\nSnow \xE2\x98\x83\nText\n\xE2\x98\x83\nMemo\n");
    m_prompts.queueFile(m_newDatabase);
    m_prompts.queueFile(m_textFile);
    // Queued without a second argument, the new database is a Unicode one, so the same snowmen
    // that raise a question in the next test are stored without any message.
    EXPECT_EQ(run().outcome, ImportOutcome::Imported);
    EXPECT_TRUE(m_prompts.messages().empty());
    EXPECT_EQ(storedJokes().at(0).title, "Snow \xE2\x98\x83");
    EXPECT_EQ(storedJokes().at(0).text, "\xE2\x98\x83\r\n");
}

// A Windows-1252 database cannot hold the snowman: the program asks before it
// stores a question mark. Yes imports again into a Unicode database, No keeps
// the question marks and says how many, Cancel leaves nothing of the new
// database and reopens the one open before.
TEST_F(ImportCommandTest, CharactersTheNewDatabaseCannotHoldAreAskedAbout) {
    const std::string old = m_folder.file("old.dbf");
    writeJokes(old, {{1, 1, "Kept", "the user's joke", ""}});
    writeFile(m_textFile, "Type\nPun\nTitle\nSnow \xE2\x98\x83\nText\n\xE2\x98\x83\nMemo\n");
    const struct {
        platform::Answer answer;
        const char* title;  // of the joke open afterwards
        std::size_t boxes;  // the question, and the warning after No
    } cases[] = {
        {platform::Answer::Yes, "Snow \xE2\x98\x83", 1},
        {platform::Answer::No, "Snow ?", 2},
        {platform::Answer::Cancel, "Kept", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Opens the old database in each round, which gives Cancel something to return to and lets
        // go of the new database of the round before.
        ASSERT_TRUE(m_database.openDatabase(old));
        m_prompts.clearRecords();
        m_prompts.queueFile(m_newDatabase, 1);  // a Windows-1252 database
        m_prompts.queueFile(m_textFile);
        m_prompts.queueAnswer(c.answer);
        const ImportOutcome outcome = run().outcome;
        ASSERT_EQ(m_prompts.messages().size(), c.boxes);
        const platform::MessageRequest& question = m_prompts.messages()[0];
        EXPECT_EQ(question.buttons, platform::Buttons::YesNoCancel);
        EXPECT_EQ(question.defaultAnswer, platform::Answer::Yes);
        EXPECT_NE(question.text.find("\xE2\x98\x83 (U+2603) (on lines 4 and 6)"), std::string::npos)
            << question.text;
        EXPECT_EQ(storedJokes().at(0).title, c.title);
        if (c.answer == platform::Answer::Cancel) {
            EXPECT_EQ(outcome, ImportOutcome::Cancelled);
            EXPECT_EQ(m_database.userDatabasePath(), old);
            EXPECT_FALSE(std::filesystem::exists(m_newDatabase));
            continue;
        }
        EXPECT_EQ(outcome, ImportOutcome::Imported);
        // After Yes the file has been imported a second time. One record shows that the first
        // attempt left no joke beside it.
        EXPECT_EQ(m_database.jokeTable()->recordCount(), 1);
        EXPECT_FALSE(m_database.isSaved());
        EXPECT_EQ(m_database.jokeTable()->codePage() == xbase::kCodePageUtf8,
                  c.answer == platform::Answer::Yes);
        if (c.answer == platform::Answer::No) {
            // Counts occurrences, not different characters: one snowman in the title and one in
            // the text make 2.
            EXPECT_NE(m_prompts.messages()[1].text.find("2 characters"), std::string::npos);
        }
        // Saved, the user's files hold what the working copy holds.
        ASSERT_TRUE(m_database.saveDatabaseCommand());
        std::unique_ptr<xbase::Table> saved = m_engine.openTable(m_newDatabase);
        ASSERT_TRUE(saved);
        EXPECT_EQ(jokes_test::jokesOf(*saved, data::lookUpFields(*saved)).at(0).title, c.title);
        // Closes the table before its files are deleted, as Windows does not let an open file go.
        // The next round creates the same names again.
        saved.reset();
        m_database.setSaved(true);
        std::filesystem::remove(m_newDatabase);
        std::filesystem::remove(m_folder.file("new.dbt"));
    }
}

TEST_F(ImportCommandTest, CancelAtTheExplanationChangesNothing) {
    run(false);
    EXPECT_TRUE(m_prompts.fileDialogs().empty());
    EXPECT_FALSE(m_database.isOpen());
}

TEST_F(ImportCommandTest, CancelAtTheTextFileKeepsTheNewEmptyDatabase) {
    m_prompts.queueFile(m_newDatabase);
    m_prompts.queueCancel();
    run();
    EXPECT_TRUE(m_database.isOpen());
    // No joke was stored, so there is nothing to save. Cancelling here keeps the new database,
    // unlike an import that fails before its first joke.
    EXPECT_TRUE(m_database.isSaved());
    EXPECT_EQ(m_database.jokeTable()->recordCount(), 0);
}

// The blocks before the error stay in the working copy: they are listed and
// marked modified, so that Exit asks before they are thrown away.
TEST_F(ImportCommandTest, FormatErrorShowsTextSixteenAndListsWhatWasImported) {
    writeFile(m_textFile, std::string(kGoodBlock) + "Type\nPun\nTitle\nT\nText\nno memo tag\n");
    m_prompts.queueFile(m_newDatabase);
    m_prompts.queueFile(m_textFile);
    EXPECT_EQ(run().outcome, ImportOutcome::BadFormat);
    ASSERT_EQ(m_prompts.messages().size(), 1u);
    EXPECT_EQ(m_prompts.messages()[0].caption, "Error");
    EXPECT_EQ(m_prompts.messages()[0].text, platform::loadString(16));
    EXPECT_FALSE(m_database.isSaved());
    EXPECT_EQ(m_database.jokeTable()->recordCount(), 1);
    EXPECT_EQ(m_panes.text(data::kPaneCounts), "1 of 1 recs");
    EXPECT_EQ(m_sink.rows, 1);
}

// An import that fails before it stores a joke leaves nothing behind: the
// new database's files are gone and the database open before is open again,
// with its list; with none open before, none is open.
TEST_F(ImportCommandTest, ErrorBeforeAnyJokeRemovesTheNewDatabaseAndReopensTheOldOne) {
    const std::string old = m_folder.file("old.dbf");
    writeJokes(old, {{1, 1, "Kept", "the user's joke", ""}});
    writeFile(m_textFile, "Title\n");
    // The round without a database has to come first, since the second one opens the old database
    // and leaves it open.
    for (const bool withOld : {false, true}) {
        SCOPED_TRACE(withOld ? "a database was open" : "none was open");
        if (withOld) {
            ASSERT_TRUE(m_database.openDatabase(old));
        }
        m_prompts.queueFile(m_newDatabase);
        m_prompts.queueFile(m_textFile);
        EXPECT_EQ(run().outcome, ImportOutcome::BadFormat);
        EXPECT_EQ(m_prompts.messageTexts().size(), 1u);  // the format error
        EXPECT_FALSE(std::filesystem::exists(m_newDatabase));
        EXPECT_FALSE(std::filesystem::exists(m_folder.file("new.dbt")));
        ASSERT_EQ(m_database.isOpen(), withOld);
        if (withOld) {
            EXPECT_EQ(m_database.userDatabasePath(), old);
            EXPECT_TRUE(m_database.isSaved());
            EXPECT_EQ(storedJokes().at(0).title, "Kept");
            EXPECT_EQ(m_panes.text(data::kPanePath), old);
            EXPECT_EQ(m_panes.text(data::kPaneCounts), "1 of 1 recs");
        } else {
            EXPECT_EQ(m_panes.text(data::kPanePath), "");
        }
        // Clears the recorded messages, or the second round would count the error of the first as
        // well.
        m_prompts.clearRecords();
    }
}

#if !defined(_WIN32)
// Nobody writes to the pipe, so an attempt to open it for reading would wait for ever. That the
// test returns at all shows that the command refuses it beforehand.
TEST_F(ImportCommandTest, APipeIsRefusedWithItsName) {
    ASSERT_EQ(::mkfifo(m_textFile.c_str(), 0600), 0);
    m_prompts.queueFile(m_newDatabase);
    m_prompts.queueFile(m_textFile);
    EXPECT_EQ(run().outcome, ImportOutcome::NotAFile);
    ASSERT_EQ(m_prompts.messages().size(), 1u);
    EXPECT_EQ(m_prompts.messages()[0].caption, "Error");
    EXPECT_NE(m_prompts.messages()[0].text.find(m_textFile), std::string::npos);
    EXPECT_NE(m_prompts.messages()[0].text.find("pipe"), std::string::npos);
}
#endif

TEST_F(ImportCommandTest, UnreadableFileSaysFileDoesNotExist) {
    m_prompts.queueFile(m_newDatabase);
    m_prompts.queueFileResult({true, m_folder.file("gone.txt"), false});
    EXPECT_EQ(run().outcome, ImportOutcome::CannotOpen);
    ASSERT_EQ(m_prompts.messages().size(), 1u);
    const platform::MessageRequest& box = m_prompts.messages()[0];
    EXPECT_EQ(box.text, "File does not exist.");
    // The path goes into the caption and the text stays fixed, the reverse of the pipe's message,
    // which has the path in its text.
    EXPECT_EQ(box.caption, m_folder.file("gone.txt"));
    EXPECT_EQ(box.icon, platform::Icon::Warning);
    EXPECT_FALSE(box.ownedByMainWindow);
    EXPECT_FALSE(m_database.isOpen());  // nothing left of the new database
}

// Type names the type names do not have: the program offers to add them.
TEST_F(ImportCommandTest, UnknownTypeNamesAreOfferedAndAddedOrLeftAsTypeZero) {
    writeFile(m_textFile,
              "Type\nRiddle\nTitle\nA\nText\nMemo\n"
              "Type\nPUN\nTitle\nB\nText\nMemo\n"
              "Type\nFable\nTitle\nC\nText\nMemo\n"
              "Type\nriddle\nTitle\nD\nText\nMemo\n");
    // No must come before Yes: once added, Riddle and Fable are known and the question would not
    // be asked again.
    for (const platform::Answer answer : {platform::Answer::No, platform::Answer::Yes}) {
        SCOPED_TRACE(answer == platform::Answer::Yes ? "Yes" : "No");
        m_prompts.clearRecords();
        // The import of the round before left the database marked modified. Marking it saved keeps
        // unsaved jokes from adding a question to the single message expected below.
        m_database.setSaved(true);
        m_prompts.queueFile(m_folder.file(answer == platform::Answer::Yes ? "y.dbf" : "n.dbf"));
        m_prompts.queueFile(m_textFile);
        m_prompts.queueAnswer(answer);
        const data::ImportResult result = run();
        EXPECT_EQ(result.outcome, ImportOutcome::Imported);
        ASSERT_EQ(m_prompts.messages().size(), 1u);
        EXPECT_EQ(m_prompts.messages()[0].buttons, platform::Buttons::YesNo);
        // Riddle and riddle are one name, shown as first written, but both jokes count: 3 with
        // Fable. PUN matches Pun and is not listed. Type 0 is the one named Knock Knock.
        EXPECT_EQ(m_prompts.messages()[0].text,
                  "Add the type names Riddle and Fable?\n\nThey are not among the type names. "
                  "Jokes of the file with these types: 3. No stores them as Knock Knock.");
        std::vector<int> types;
        for (const Joke& joke : storedJokes()) types.push_back(joke.type);
        if (answer == platform::Answer::No) {
            EXPECT_EQ(types, (std::vector<int>{0, 4, 0, 0}));
            EXPECT_EQ(m_typeNames.count(), 25);
        } else {
            // The 25 existing names are numbered 0 to 24, so the new ones become 25 and 26 in the
            // order of the file, and NumTypes rises to 27. The fourth joke, "riddle", shares
            // number 25 with the first.
            EXPECT_EQ(types, (std::vector<int>{25, 4, 26, 25}));
            EXPECT_EQ(m_typeNames.name(25), "Riddle");
            EXPECT_EQ(m_profile.getString("Type26", "", 256), "Fable");
            EXPECT_EQ(m_profile.getString("NumTypes", "", 16), "27");
        }
    }
    // Known now, in any letter case: nothing to ask.
    m_prompts.clearRecords();
    m_database.setSaved(true);
    m_prompts.queueFile(m_folder.file("again.dbf"));
    m_prompts.queueFile(m_textFile);
    EXPECT_EQ(run().outcome, ImportOutcome::Imported);
    EXPECT_TRUE(m_prompts.messages().empty());

    // One name and one joke are asked about as one.
    writeFile(m_textFile, "Type\nEnigma\nTitle\nE\nText\nMemo\n");
    m_database.setSaved(true);
    m_prompts.queueFile(m_folder.file("one.dbf"));
    m_prompts.queueFile(m_textFile);
    m_prompts.queueAnswer(platform::Answer::No);
    EXPECT_EQ(run().outcome, ImportOutcome::Imported);
    ASSERT_EQ(m_prompts.messages().size(), 1u);
    EXPECT_EQ(m_prompts.messages()[0].text,
              "Add the type name Enigma?\n\nIt is not among the type names. Jokes of the file "
              "with this type: 1. No stores them as Knock Knock.");
}

}  // namespace
}  // namespace datalist_test
