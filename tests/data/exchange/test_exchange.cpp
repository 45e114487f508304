// Fortune files and CSV read into a table, and every export format read
// back: what goes out comes back as the same jokes.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "data/exchange/csv_file.h"
#include "data/exchange/exchange_import.h"
#include "data/exchange/export_command.h"
#include "data/exchange/fortune_file.h"
#include "data/exchange/joke_export.h"
#include "datalist_fixture.h"
#include "file_bytes.h"
#include "files/database_files.h"
#include "platform/strings.h"

namespace datalist_test {
namespace {

using test_support::readFile;
using test_support::writeFile;

using data::ExchangeFormat;
using data::ImportOutcome;

// The type numbers that the default type names give to Other, Pun and Story. The fixture loads
// those names from a fresh settings file, so a change to the defaults or their order breaks the
// expectations here: "STORY" in a CSV must come out as 7, and a fortune entry without a type as 3.
constexpr int kOther = 3;
constexpr int kPun = 4;
constexpr int kStory = 7;

// Runs imports and exports on the database that DataListTest holds open. The helpers work on
// in-memory bytes and whichever table is open at the time, so a test moves from one case to the
// next by opening another database with openJokes, and reads the outcome back with storedJokes.
class ExchangeTest : public DataListTest {
  protected:
    // Gives each test an empty jokes.dbf to import into. A test that needs jokes of its own opens
    // a further database, which then takes the place of this one.
    void SetUp() override { openJokes({}); }

    // Feeds bytes to the importer through a string stream. No path is involved, so a fortune text
    // is read here without an index file; importFile is tested apart for that. The jokes are added
    // to the open table, which is not emptied first.
    data::ImportResult importAs(ExchangeFormat format, const std::string& bytes,
                                const data::ImportOptions& options = {}) {
        std::istringstream in(bytes);
        return data::importStream(*m_database.jokeTable(), m_database.fields(), m_typeNames, format,
                                  in, options);
    }
    // A fortune file carries no types, so the type for its jokes has to come from the options.
    // Tests that do not care get Other.
    data::ImportResult importFortune(const std::string& bytes, int type = kOther) {
        data::ImportOptions options;
        options.type = type;
        return importAs(ExchangeFormat::Fortune, bytes, options);
    }
    // With the options left at their defaults the Number column is ignored and the jokes are
    // numbered in file order; set keepNumbers to have the column used.
    data::ImportResult importCsv(const std::string& bytes,
                                 const data::ImportOptions& options = {}) {
        return importAs(ExchangeFormat::Csv, bytes, options);
    }
    // A file the format cannot read: where it stops, what it says, and how
    // many jokes before the fault are kept.
    struct FaultyFile {
        // Serves as the label in failure messages and, with .dbf added, as the name of the case's
        // database. It must therefore be fit for a file name and differ between the cases of one
        // list.
        const char* name;
        std::string file;
        // Counted from 1 over the lines of the file, so header, blank and sep= lines count too.
        long line;
        // Only a part of the message: it is looked up with find, so the importer may say more
        // around it.
        const char* detail;
        long jokes;
    };
    // Opens an empty table for each case, so that the number of stored jokes afterwards is just
    // what the import kept before the fault. An import that stops does not take back the jokes it
    // has already added.
    void expectEachStopsAtItsFault(ExchangeFormat format, const std::vector<FaultyFile>& cases) {
        for (const FaultyFile& c : cases) {
            openJokes({}, std::string(c.name) + ".dbf");
            const data::ImportResult result = importAs(format, c.file);
            EXPECT_EQ(result.outcome, ImportOutcome::BadRecord) << c.name;
            EXPECT_EQ(result.line, c.line) << c.name;
            EXPECT_NE(result.detail.find(c.detail), std::string::npos)
                << c.name << ": " << result.detail;
            EXPECT_EQ(static_cast<long>(storedJokes().size()), c.jokes) << c.name;
            // The text made for the user must carry the same detail, not only the result's own
            // field.
            EXPECT_NE(data::importErrorText(result).find(c.detail), std::string::npos) << c.name;
        }
    }
    // Exports the open table with default options. The bytes replace whatever written held, and
    // the result tells what the format had to change or leave out.
    data::ExportResult exportAll(ExchangeFormat format, std::string& written) {
        std::ostringstream out;
        data::ExportResult result = data::exportJokes(*m_database.jokeTable(), m_database.fields(),
                                                      m_typeNames, format, out);
        written = out.str();
        return result;
    }
    // Exports the open jokes, then reads them into a fresh table.
    std::vector<Joke> roundTrip(ExchangeFormat format, const std::string& name) {
        // The export has to come first: openJokes replaces the open database, and the jokes to be
        // written would be gone. The import then runs with default options, so the jokes come back
        // numbered from 1 whatever numbers they had.
        std::string written;
        EXPECT_TRUE(exportAll(format, written).status.ok());
        openJokes({}, name + ".dbf");
        data::ImportResult result;
        // The tagged format has an import function of its own and does not pass through
        // importStream. What is left for the last branch is the fortune format, whose jokes come
        // back with type Other and with titles made from their texts.
        if (format == ExchangeFormat::Tagged) {
            std::istringstream in(written);
            result = data::importTaggedStream(*m_database.jokeTable(), m_database.fields(),
                                              m_typeNames, in);
        } else if (format == ExchangeFormat::Csv || format == ExchangeFormat::Json) {
            result = importAs(format, written);
        } else {
            result = importFortune(written);
        }
        EXPECT_EQ(result.outcome, ImportOutcome::Imported) << name;
        return storedJokes();
    }
};

TEST_F(ExchangeTest, FortuneEntriesBecomeJokesInFileOrder) {
    const data::ImportResult result = importFortune(
        "\n  Why?\nBecause.\n%\n%\n\n \n%\r\nCaf\xC3\xA9 \xE2\x98\x95\n%\nOld caf\xE9\n");
    EXPECT_EQ(result.outcome, ImportOutcome::Imported);
    EXPECT_EQ(result.jokesAdded, 3);
    // A character the table cannot hold, in the title and the text of the second entry.
    EXPECT_EQ(result.replacedCharacters, 2);
    EXPECT_EQ(result.replacedLines.first, (std::vector<long>{9}));
    // The title is the first line that is not blank, without its indent. The text keeps both the
    // blank first line and the indent, with its line ends turned into CR LF.
    EXPECT_EQ(storedJokes(), (std::vector<Joke>{
                                 {1, kOther, "Why?", "\r\n  Why?\r\nBecause.\r\n", ""},
                                 {2, kOther, "Caf\xC3\xA9 ?", "Caf\xC3\xA9 ?\r\n", ""},
                                 {3, kOther, "Old caf\xC3\xA9", "Old caf\xC3\xA9\r\n", ""},
                             }));
}

TEST_F(ExchangeTest, FortuneTitlesAreCutToTheField) {
    // Longer than the title field, so the title must be cut to kTitleWidth while the text keeps
    // its 300 characters.
    const std::string longLine(300, 'x');
    EXPECT_EQ(importFortune(longLine + "\n", kPun).outcome, ImportOutcome::Imported);
    const std::vector<Joke> jokes = storedJokes();
    ASSERT_EQ(jokes.size(), 1u);
    EXPECT_EQ(jokes[0].title, std::string(data::kTitleWidth, 'x'));
    EXPECT_EQ(jokes[0].text, longLine + "\r\n");
    EXPECT_EQ(jokes[0].type, kPun);
    // The table still holds the joke imported above. EmptyFile speaks of the file just read, which
    // has delimiters and a blank line but no entry.
    EXPECT_EQ(importFortune("%\n\n%\n").outcome, ImportOutcome::EmptyFile);
}

TEST_F(ExchangeTest, DefaultFortuneTypeIsOtherElseTheFirst) {
    EXPECT_EQ(data::defaultFortuneType(m_typeNames), kOther);
    // Other is found by its name and not by its number. With entry 3 renamed no type has that
    // name, and the default falls back to type 0.
    ASSERT_TRUE(m_profile.writeString("Type3", "Misc"));
    // The names were read when the fixture was built, so the changed setting has no effect until
    // they are loaded again.
    m_typeNames.loadTypeNames();
    EXPECT_EQ(data::defaultFortuneType(m_typeNames), 0);
}

TEST_F(ExchangeTest, CsvColumnsAreFoundByName) {
    // The header decides which field is which, so the order is free and the unknown Extra column
    // is skipped. The line break inside the quoted text belongs to the field and does not end the
    // record. The records end once in CR LF and once in LF, and the blank last line is no record.
    const data::ImportResult result = importCsv(
        "Title,Memo,Extra,Type,Number,Text\r\n"
        "First,\"seen, once\",x,Pun,99,\"Line 1\r\nLine 2\"\r\n"
        "Second,,y,No such type,7,plain\n"
        "\n");
    EXPECT_EQ(result.outcome, ImportOutcome::Imported);
    // The file's numbers 99 and 7 give way to 1 and 2, since keepNumbers is not set. A type name
    // that is not known is stored as type 0.
    EXPECT_EQ(storedJokes(), (std::vector<Joke>{
                                 {1, kPun, "First", "Line 1\r\nLine 2", "seen, once"},
                                 {2, 0, "Second", "plain", ""},
                             }));
}

TEST_F(ExchangeTest, CsvKeepsItsNumbersWhenAskedAndRefusesARepeatedOne) {
    data::ImportOptions keep;
    keep.keepNumbers = true;
    // The blanks around 12 are dropped before it is read as a number, and "pun" finds the type Pun
    // despite its case. The numbers need not rise: 12 comes before 3 and both are kept in record
    // order.
    const std::string sheet = "Number,Type,Title,Text\r\n 12 ,Pun,A,a\r\n3,pun,B,b\r\n";
    EXPECT_EQ(importCsv(sheet, keep).outcome, ImportOutcome::Imported);
    EXPECT_EQ(storedJokes(),
              (std::vector<Joke>{{12, kPun, "A", "a", ""}, {3, kPun, "B", "b", ""}}));
    struct {
        const char* name;
        std::string file;
        long line;
        const char* detail;
    } cases[] = {
        {"Repeated", sheet + "12,Pun,C,c\r\n", 4, "the number 12 is given to an earlier joke"},
        {"NoNumber", "Number,Type,Title,Text\r\nx1,Pun,A,a\r\n", 2, "\"x1\" is no joke number"},
        {"Zero", "Number,Type,Title,Text\r\n0,Pun,A,a\r\n", 2, "\"0\" is no joke number"},
        {"NoColumn", "Type,Title,Text\r\nPun,A,a\r\n", 1, "no Number column"},
    };
    for (const auto& c : cases) {
        // Starts from an empty table, so the jokes 12 and 3 stored above play no part in the case.
        openJokes({}, std::string(c.name) + ".dbf");
        const data::ImportResult result = importCsv(c.file, keep);
        EXPECT_EQ(result.outcome, ImportOutcome::BadRecord) << c.name;
        EXPECT_EQ(result.line, c.line) << c.name;
        EXPECT_NE(result.detail.find(c.detail), std::string::npos) << result.detail;
    }
}

TEST_F(ExchangeTest, UnknownTypeNamesAreNotedWithTheirLinesAndRecords) {
    const data::ImportResult result =
        importCsv("Type,Title,Text\r\nRiddle,A,a\r\nSTORY,B,b\r\nFable,C,c\r\n riddle,D,d\r\n");
    EXPECT_EQ(result.outcome, ImportOutcome::Imported);
    ASSERT_EQ(result.unknownTypes.size(), 2u);
    EXPECT_EQ(result.unknownTypes[0].name, "Riddle");
    EXPECT_EQ(result.unknownTypes[0].lines.first, (std::vector<long>{2, 5}));
    EXPECT_EQ(result.unknownTypes[0].records, (std::vector<long>{1, 4}));
    EXPECT_EQ(result.unknownTypes[1].name, "Fable");
    EXPECT_EQ(data::unknownTypeList(result.unknownTypes), "Riddle and Fable");
    std::vector<int> types;
    for (const Joke& joke : storedJokes()) types.push_back(joke.type);
    // Jokes with an unknown type name are imported as type 0 for the time being. The record
    // numbers in the result are what lets them be found again.
    EXPECT_EQ(types, (std::vector<int>{0, kStory, 0, 0}));

    std::string reason;
    // Adds the unknown names as new types and sets the type of the records noted for each. It must
    // run on the table that the result came from, before another is opened, because the record
    // numbers mean nothing elsewhere.
    ASSERT_TRUE(data::addUnknownTypeNames(*m_database.jokeTable(), m_database.fields(), m_typeNames,
                                          result, reason))
        << reason;
    types.clear();
    for (const Joke& joke : storedJokes()) types.push_back(joke.type);
    // Riddle becomes type 25 and Fable type 26, in the order in which they were first met. Records
    // 1 and 4 share type 25, and the joke of type Story is left as it was.
    EXPECT_EQ(types, (std::vector<int>{25, kStory, 26, 25}));
    EXPECT_EQ(m_typeNames.typeNameOf(26), "Fable");

    // --type: every joke that type, and no name is unknown.
    openJokes({}, "typed.dbf");
    data::ImportOptions typed;
    typed.type = kOther;
    const data::ImportResult all = importCsv("Type,Title,Text\r\nSaga,A,a\r\nPun,B,b\r\n", typed);
    EXPECT_TRUE(all.unknownTypes.empty());
    for (const Joke& joke : storedJokes()) EXPECT_EQ(joke.type, kOther);
}

// UTF-16 as bytes, little-endian or big-endian, each character one unit or a
// surrogate pair.
std::string utf16(std::u16string_view text, bool little) {
    // Starts with the byte order mark, FF FE for little-endian and FE FF for big-endian, from
    // which the reader learns the byte order.
    std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
    // Units are copied one by one without a look at surrogate pairs. The error cases need this: a
    // lone surrogate in the literal reaches the bytes unchanged.
    for (const char16_t unit : text) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        // The braces build a string of exactly two characters, so a zero byte is kept. For 'A',
        // which is 0x0041, this adds 41 00 or 00 41.
        bytes += little ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

TEST_F(ExchangeTest, CsvErrorsSayWhatAndWhere) {
    expectEachStopsAtItsFault(
        ExchangeFormat::Csv,
        {
            {"NoHeader", "1,Pun,T,x,\r\n", 1, "no Type, Title and Text columns in the header", 0},
            {"HeaderWithoutText", "Number,Type,Title\r\n", 1, "no Text column", 0},
            {"HeaderNamesTwice", "Type,Title,Text,type\r\n", 1, "two Type columns (fields 1 and 4)",
             0},
            {"MissingField", "Type,Title,Text\r\nPun,A,a\r\nPun,B\r\n", 3,
             "3 fields expected, 2 found", 1},
            {"ExtraField", "\r\nType;Title;Text\r\nPun;A;a;b\r\n", 3, "3 fields expected, 4 found",
             0},
            {"TextAfterQuote", "Type,Title,Text\r\nPun,\"A\"x,a\r\n", 2,
             "field 2: text after the closing quote", 0},
            {"QuoteNeverClosed", "Type,Title,Text\r\nPun,A,\"open\r\nstill\r\n", 2,
             "a quote opened in this record is never closed", 0},  // where the open record began
            {"AfterSepLine", "sep=;\r\nType;Title;Text\r\nPun;A\r\n", 3, "3 fields expected", 0},
            // UTF-16 that is not whole: a surrogate without its pair, an odd last byte.
            {"Utf16HighAlone", utf16(u"Type,Title,Text\r\nPun,A,a\r\nPun,B\xD83D,b\r\n", true), 3,
             "half a UTF-16 character", 1},
            {"Utf16LowAloneInAQuotedField",
             utf16(u"Type,Title,Text\r\nPun,A,\"a\r\n\xDC00\"\r\nPun,B,b\r\n", false), 3,
             "half a UTF-16 character", 0},
            {"Utf16CrOnly", utf16(u"Type,Title,Text\rPun,A,a\rPun,\xDC00,b\r", true), 3,
             "half a UTF-16 character", 1},
            {"Utf16OddLastByte", utf16(u"Type,Title,Text\r\nPun,A,a\r\n", true) + "x", 3,
             "half a UTF-16 character", 1},
        });
    // A header without records is not a fault: the outcome is EmptyFile rather than BadRecord.
    openJokes({}, "OnlyAHeader.dbf");
    EXPECT_EQ(importCsv("Type,Title,Text\r\n").outcome, ImportOutcome::EmptyFile);
}

TEST_F(ExchangeTest, CsvReadsWhatSpreadsheetsWrite) {
    // What each case below must give, whatever its separator, line ends or encoding. The line
    // break inside the first text comes out as CR LF even where the file has a single LF or CR
    // there.
    const std::vector<Joke> expected = {{1, kPun, "Caf\xC3\xA9, \"A\"", "one\r\ntwo", "m"},
                                        {2, kStory, "B \xF0\x9F\x90\x94", "b", ""}};
    // Inside a quoted field two quotes stand for one, so the title reads Café, "A" with its comma.
    // The memo of the second joke is an empty last field, which is why that line ends in a
    // separator.
    const std::string rows =
        "Pun;\"Caf\xC3\xA9, \"\"A\"\"\";\"one\ntwo\";m\n"
        "story;B \xF0\x9F\x90\x94;b;\n";
    // Replaces every semicolon, which works because none of the fields contains one.
    const auto withTabs = [](std::string text) {
        std::replace(text.begin(), text.end(), ';', '\t');
        return text;
    };
    // The hen lies beyond U+FFFF, so in this literal it is two units. The UTF-16 cases thereby
    // also check that a surrogate pair is joined into one character.
    const std::u16string wide =
        u"Type\tTitle\tText\tMemo\r\nPun\t\"Caf\u00e9, \"\"A\"\"\"\t\"one\r\ntwo\"\tm\r\n"
        u"Story\tB \U0001F414\tb\t\r\n";
    // The separator is taken from a sep= line if there is one and otherwise found from the file
    // itself, as the semicolon, comma and tab cases without such a line show. Header names match
    // without regard to case or surrounding blanks, also straight after a UTF-8 byte order mark.
    // CrOnly has no LF at all, so each CR outside quotes must end a record.
    struct {
        const char* name;
        std::string file;
    } cases[] = {
        {"Semicolons", "Type;Title;Text;Memo\n" + rows},
        {"SepLine", "sep=;\r\nType;Title;Text;Memo\r\n" + rows},
        {"SepLineOfATab", "sep=\t\r\nType\tTitle\tText\tMemo\r\n" + withTabs(rows)},
        {"Utf8Bom",
         "\xEF\xBB\xBF"
         " type ; TITLE;Text ;memo\n" +
             rows},
        {"CrOnly",
         "Type,Title,Text,Memo\rPun,\"Caf\xC3\xA9, \"\"A\"\"\",\"one\rtwo\",m\r"
         "Story,B \xF0\x9F\x90\x94,b,\r"},
        {"Utf16Le", utf16(wide, true)},
        {"Utf16Be", utf16(wide, false)},
    };
    for (const auto& c : cases) {
        openJokes({}, std::string(c.name) + ".dbf");
        const data::ImportResult result = importCsv(c.file);
        // The detail is printed with the name, since it says why an import stopped.
        EXPECT_EQ(result.outcome, ImportOutcome::Imported) << c.name << ": " << result.detail;
        std::vector<Joke> jokes = storedJokes();
        // The table holds Windows-1252: the hen is '?'.
        if (jokes.size() == 2) jokes[1].title = "B \xF0\x9F\x90\x94";
        EXPECT_EQ(jokes, expected) << c.name;
    }
}

TEST(CsvInput, DecodesUtf16AndMendsHalfCharacters) {
    // The byte strings with zeros in them are built with an explicit length, as a plain literal
    // would end at the first zero. The literal is split before "B" where it follows a hex escape,
    // because B would be read as one more hex digit. Half a character, be it a lone surrogate or
    // an odd last byte, becomes U+FFFD, which is EF BF BD in UTF-8. Without a byte order mark only
    // line ends may change, and the first one met decides: after an LF a lone CR is left alone.
    struct {
        const char* name;
        std::string bytes;
        std::string decoded;
    } cases[] = {
        {"PairAcrossTheEnd",
         std::string("\xFF\xFE"
                     "A\0\x3D\xD8",
                     6),
         "A\xEF\xBF\xBD"},
        {"LowAlone",
         std::string("\xFE\xFF\xDC\x00\x00"
                     "B",
                     6),
         "\xEF\xBF\xBD"
         "B"},
        {"OddByte",
         std::string("\xFF\xFE"
                     "A\0B",
                     5),
         "A\xEF\xBF\xBD"},
        {"NoMark", "a\rb\rc\r\n", "a\nb\nc\r\n"},  // CR alone first: every CR ends a line
        {"LfFirst", "a\nb\rc\r\n", "a\nb\rc\r\n"},
        {"Short", "x", "x"},
        {"Empty", "", ""},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.bytes);
        // The buffer reads from in and the stream below reads from the buffer, so the three must
        // be declared in this order and live equally long.
        data::CsvInputBuffer buffer(in);
        std::istream decoded(&buffer);
        // The inner parentheses are needed: without them this would declare a function called
        // text. Stream buffer iterators also hand over blanks and line ends, which formatted
        // reading would skip.
        const std::string text((std::istreambuf_iterator<char>(decoded)),
                               std::istreambuf_iterator<char>());
        EXPECT_EQ(text, c.decoded) << c.name;
    }
}

TEST_F(ExchangeTest, AnEntryOrRecordPastTheLimitStopsWithItsLine) {
    // Lines of 4 KiB up to past the limit, without a delimiter or a closing quote.
    const std::string line(4095, 'x');
    // Grown past the limit with whole lines of 4095 characters and a line end, 4096 bytes in all,
    // so that a line number can be worked out from a byte count.
    std::string endless;
    while (endless.size() <= data::kImportSectionLimit) endless += line + "\n";
    struct {
        const char* name;
        bool csv;
        std::string file;
        long line;
    } cases[] = {
        {"FortuneWithoutDelimiter", false, "First\n%\n" + endless, 2 + 4096},
        {"CsvQuoteNeverClosed", true, "Type,Title,Text\r\nPun,T,x\r\nPun,T,\"" + endless, 3},
    };
    for (const auto& c : cases) {
        openJokes({}, std::string(c.name) + ".dbf");
        const data::ImportResult result = c.csv ? importCsv(c.file) : importFortune(c.file);
        EXPECT_EQ(result.outcome, ImportOutcome::TooLong) << c.name;
        EXPECT_EQ(result.line, c.line) << c.name;
        EXPECT_EQ(result.jokesAdded, 1) << c.name;  // what came before stays
    }
}

// Jokes that test every format's corners: quotes, commas, tabs, blank lines,
// text without a last line end, an empty memo, a type out of range.
std::vector<Joke> awkwardJokes() {
    // The numbers 1, 2, 5 and 9 have gaps on purpose of the checks: a trip that keeps numbers
    // gives them back, one that does not gives 1 to 4. Both é and the euro sign exist in
    // Windows-1252, so no character is lost in the table and the jokes can be compared exactly.
    return {
        {1, kPun, "Commas, \"quotes\"", "He said \"hi\", then left.\r\n", "a\tb\r\n"},
        {2, kStory, "Blank lines", "\r\nOne\r\n\r\n\r\nTwo\r\n", ""},
        {5, 0, "No last line end", "Last", "memo without end"},
        {9, kOther, "Caf\xC3\xA9 \xE2\x82\xAC", "100%\r\n%%\r\n", "\\ backslash"},
    };
}

TEST_F(ExchangeTest, CsvGivesBackTheSameJokesNumberedInOrder) {
    openJokes(awkwardJokes(), "awkward.dbf");
    std::vector<Joke> expected = awkwardJokes();
    // An import without keepNumbers counts from 1 in file order, so 5 becomes 3 and 9 becomes 4;
    // everything else must be unchanged.
    for (std::size_t i = 0; i < expected.size(); ++i) expected[i].number = long(i) + 1;
    EXPECT_EQ(roundTrip(ExchangeFormat::Csv, "fromCsv"), expected);
}

TEST_F(ExchangeTest, JsonGivesBackTheSameJokesAndKeepsTheirNumbersWhenAsked) {
    openJokes(awkwardJokes(), "awkward.dbf");
    std::vector<Joke> expected = awkwardJokes();
    std::string written;
    // Written while awkward.dbf is still open, because the next openJokes takes its jokes away.
    ASSERT_TRUE(exportAll(ExchangeFormat::Json, written).status.ok());
    data::ImportOptions keep;
    keep.keepNumbers = true;
    openJokes({}, "kept.dbf");
    EXPECT_EQ(importAs(ExchangeFormat::Json, written, keep).outcome, ImportOutcome::Imported);
    EXPECT_EQ(storedJokes(), expected);
    for (std::size_t i = 0; i < expected.size(); ++i) expected[i].number = long(i) + 1;
    // This trip starts from kept.dbf, the table now open. It was just found equal to the awkward
    // jokes, so the same list serves once its numbers are counted anew.
    EXPECT_EQ(roundTrip(ExchangeFormat::Json, "fromJson"), expected);
}

TEST_F(ExchangeTest, JsonTakesTheObjectsOfListAndShowAndWhatOthersWrite) {
    struct {
        const char* name;
        std::string file;
        std::vector<Joke> jokes;
    } cases[] = {
        {"ListRows",
         "[{\"number\": 4, \"type\": \"Pun\", \"title\": \"A\"}]",
         {{1, kPun, "A", "", ""}}},
        {"OneObject",
         "{\"number\": 9, \"type\": \"story\", \"title\": \"B\", \"text\": \"x\\ny\\n\"}\n",
         {{1, kStory, "B", "x\r\ny\r\n", ""}}},
        // Pretty-printed with a byte order mark, escapes, nulls and members it does not know.
        {"Python",
         "\xEF\xBB\xBF[\n  {\n    \"title\": \"Caf\\u00e9 \\ud83d\\udc14\",\n"
         "    \"memo\": null, \"type\": \"Pun\", \"tags\": [1, {\"a\": [true]}],\n"
         "    \"text\": \"tab\\there\\r\\n\\\"q\\\" \\/\"\n  }\n]\n",
         {{1, kPun, "Caf\xC3\xA9 ?", "tab\there\r\n\"q\" /", ""}}},
        {"Empty", " [ ] ", {}},
    };
    for (const auto& c : cases) {
        openJokes({}, std::string(c.name) + ".dbf");
        const data::ImportResult result = importAs(ExchangeFormat::Json, c.file);
        // An array without jokes is valid JSON and counts as an empty file, not as a fault.
        EXPECT_EQ(result.outcome,
                  c.jokes.empty() ? ImportOutcome::EmptyFile : ImportOutcome::Imported)
            << c.name << ": " << result.detail;
        EXPECT_EQ(storedJokes(), c.jokes) << c.name;
    }
}

TEST_F(ExchangeTest, JsonErrorsSayWhatAndWhere) {
    // A member name the text ends after, also where it ends the first chunk read.
    const std::string endsAfterAName = "[{\"title\"";
    // Puts the end of the name on the last byte of a chunk of 65536. The short form has 9
    // characters, so 65536 - 9 = 65527 blanks remain; with the bracket before them and the 8
    // characters of {"title" after them the text has 1 + 65527 + 8 = 65536 bytes. The reader must
    // then find the end of the text when it asks for more, and not look past its chunk.
    const std::string endsAfterANameAtAChunksEnd =
        "[" + std::string(std::size_t{1} << 16, ' ').substr(endsAfterAName.size()) + "{\"title\"";
    expectEachStopsAtItsFault(
        ExchangeFormat::Json,
        {
            {"NotJson", "Type\nPun\n", 1,
             "an array of jokes ('[') or a joke ('{') expected, 'T' found", 0},
            {"MissingComma", "[{\"title\": \"A\"}\n{\"title\": \"B\"}]", 2,
             "a ',' or ']' expected, '{' found", 1},
            {"NotAnObject", "[{\"title\": \"A\"},\n\"B\"]", 2,
             "a joke (an object) expected, a string found", 1},
            {"WrongKind", "[\n{\"title\": 7}]", 2, "\"title\": a string expected, a number found",
             0},
            {"NoTitleOrText", "[{\"type\": \"Pun\"}]", 1, "without a \"title\" or a \"text\"", 0},
            {"NeverClosed", "[{\"title\": \"A\"},\n{\"title\": \"B", 2, "a string is never closed",
             1},
            {"ArrayNeverClosed", "[{\"title\": \"A\"}", 1,
             "a ',' or ']' expected, the end of the text found", 1},
            {"RawLineBreak", "[{\"title\": \"A\nB\"}]", 2, "a line break or control character", 0},
            {"LoneSurrogate", "[{\"title\": \"\\ud83d\"}]", 1, "half a character", 0},
            {"NotUtf8", "[{\"title\": \"caf\xE9\"}]", 1, "a string that is not UTF-8", 0},
            {"TrailingText", "{\"title\": \"A\"} x", 1, "the end of the text expected, 'x' found",
             1},
            {"TrailingComma", "[{\"title\": \"A\"},]", 1, "a joke ('{') expected, ']' found", 1},
            {"Deep", "[{\"title\": \"A\", \"x\": " + std::string(100, '[') + "}]", 1,
             "nested more than 64", 0},
            {"BadNumber", "[{\"title\": \"A\", \"number\": 01}]", 1,
             "a ',' or '}' expected, '1' found", 0},
            {"NoColon", "[{\"title\" 1}]", 1, "a ':' after the member name expected, '1' found", 0},
            {"EndsAfterAName", endsAfterAName, 1,
             "a ':' after the member name expected, the end of the text found", 0},
            {"EndsAfterANameAtAChunksEnd", endsAfterANameAtAChunksEnd, 1,
             "a ':' after the member name expected, the end of the text found", 0},
        });
    data::ImportOptions keep;
    keep.keepNumbers = true;
    // Faults that exist only when numbers are to be kept; a joke without a number is accepted
    // otherwise. The number must be a whole JSON number, so 2.5 and the string "3" are refused.
    for (const auto& [file, detail] : std::vector<std::pair<std::string, std::string>>{
             {"[{\"title\": \"A\"}]", "without a \"number\" to keep"},
             {"[{\"title\": \"A\", \"number\": 2.5}]", "\"number\": 2.5 is no joke number"},
             {"[{\"title\": \"A\", \"number\": \"3\"}]", "\"number\": a string is no joke number"},
             {"[{\"title\": \"A\", \"number\": 3}, {\"title\": \"B\", \"number\": 3}]",
              "the number 3 is given to an earlier joke"}}) {
        // The same name serves for each pass: openJokes writes the file anew without jokes, so the
        // number 3 is not left over from an earlier pass.
        openJokes({}, "numbers.dbf");
        const data::ImportResult result = importAs(ExchangeFormat::Json, file, keep);
        EXPECT_EQ(result.outcome, ImportOutcome::BadRecord) << file;
        EXPECT_NE(result.detail.find(detail), std::string::npos) << result.detail;
    }
}

TEST_F(ExchangeTest, TaggedGivesBackTheSameJokesWithEveryLineEnded) {
    openJokes(awkwardJokes(), "awkward.dbf");
    std::vector<Joke> expected = awkwardJokes();
    for (std::size_t i = 0; i < expected.size(); ++i) expected[i].number = long(i) + 1;
    // The format ends every line: a text without a last line end gets one.
    expected[2].text += "\r\n";
    // Empty memos stay empty; only a memo that has text gets the line end. That is why the first
    // two jokes need no change here: one memo already ends in CR LF and the other is empty.
    expected[2].memo += "\r\n";
    expected[3].memo += "\r\n";
    EXPECT_EQ(roundTrip(ExchangeFormat::Tagged, "fromTagged"), expected);
}

TEST_F(ExchangeTest, TaggedExportNamesJokesTheImportWouldReadOtherwise) {
    openJokes({{1, kPun, "Fine", "text\r\n", ""},
               {2, kPun, "Tag in text", "before\r\nMemo\r\nafter\r\n", ""},
               {3, kPun, "Tag in memo", "", "Type\r\n"}},
              "tags.dbf");
    std::string written;
    // A line of a text or memo that reads just like a tag would start a new field on import. Joke
    // 2 has such a line in its text and joke 3 in its memo, so the result names both; joke 1 has
    // none.
    EXPECT_EQ(exportAll(ExchangeFormat::Tagged, written).changed, (std::vector<long>{2, 3}));
}

TEST_F(ExchangeTest, FortuneExportWritesItsOwnIndexAndNamesWhatItChanged) {
    // The records are out of number order, so that the order of the export can be told from the
    // order of the table. Joke 2 has a memo but only blank lines as its text, and a fortune file
    // has a place for nothing but the text.
    openJokes({{3, kPun, "Three", "Three\r\n", ""},
               {1, kPun, "One", "One\r\n%\r\nstill one", ""},
               {2, kPun, "Empty", "\r\n \r\n", "memo only"},
               {4, kPun, "Four", "Four", ""}},
              "fortune.dbf");
    std::string written;
    const data::ExportResult result = exportAll(ExchangeFormat::Fortune, written);
    // In number order, every entry ended by a delimiter line.
    EXPECT_EQ(written, "One\n% \nstill one\n%\nThree\n%\nFour\n%\n");
    // The index in the result must match one built from the finished text, or its offsets would
    // point into the wrong places.
    EXPECT_EQ(result.fortuneIndex, data::fortuneIndex(written));
    EXPECT_EQ(result.jokesWritten, 3);
    // The line % inside joke 1 would have split it in two, so it is written with a blank after it
    // and the joke is named as changed. Joke 2 is named as left out instead.
    EXPECT_EQ(result.changed, (std::vector<long>{1}));
    EXPECT_EQ(result.leftOut, (std::vector<long>{2}));
    EXPECT_EQ(result.textsOnly, 3);  // of type Pun, which an import would not give them

    // Read back, the jokes follow the order of the file: One, Three, Four. The blank added after %
    // is not taken off again, and the text that had no last line end now has one.
    const std::vector<Joke> back = roundTrip(ExchangeFormat::Fortune, "fromFortune");
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0].text, "One\r\n% \r\nstill one\r\n");
    EXPECT_EQ(back[2].title, "Four");

    // A title, a memo or a type that the import would not give back is counted.
    openJokes({{1, kOther, "First", "First\r\n", ""},
               {2, kOther, "Own title", "Text\r\n", ""},
               {3, kOther, "Memo", "Memo\r\n", "noted"},
               {4, kPun, "Pun", "Pun\r\n", ""}},
              "texts.dbf");
    // Only the first joke would come back whole: its title is the first line of its text, it has
    // no memo and its type is Other. Each of the other three differs in one of these points and is
    // counted once.
    EXPECT_EQ(exportAll(ExchangeFormat::Fortune, written).textsOnly, 3);
}

TEST_F(ExchangeTest, AFortuneFileIsReadAsItsIndexSays) {
    // Only the ASCII letters are turned. The comma, the blank and the two UTF-8 bytes of é stay as
    // they are, so a rotated file remains valid UTF-8.
    EXPECT_EQ(data::rot13("Uryyb, Jbeyq! caf\xC3\xA9"), "Hello, World! pns\xC3\xA9");
    struct {
        const char* name;
        std::string text;
        char flags;      // strfile -x sets 0x4: rot13
        char delimiter;  // strfile -c names the delimiter lines' character
        const char* title;
        // The text of the second joke. Together with the first title it shows both where the file
        // was split and whether it was rotated.
        const char* last;
    } cases[] = {
        {"Rotated", "Gur raq\n%\nNabgure\n%\n", '\x04', '%', "The end", "Another\r\n"},
        {"Plain", "Gur raq\n%\nNabgure\n%\n", 0, '%', "Gur raq", "Nabgure\r\n"},
        {"HashLines", "One\n%\n#\nTwo\n#\n", 0, '#', "One", "Two\r\n"},
        {"RotatedHashLines", "Gur raq\n#\nNabgure\n", '\x04', '#', "The end", "Another\r\n"},
    };
    // The same words appear with and without the flag: "Gur raq" turns into "The end" only if the
    // index says so. In HashLines the % line is ordinary text of the first entry, since the index
    // names # as the delimiter. RotatedHashLines has no delimiter at its end, and the end of the
    // file closes the last entry.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = m_folder.file(c.name);
        writeFile(path, c.text);
        // fortuneIndex is given nothing but the text, so the flags and the delimiter of the case
        // are set in the header by hand. The flags are a big-endian 32-bit number in bytes 16 to
        // 19, which puts 0x4 in byte 19; the delimiter follows in byte 20.
        std::string dat = data::fortuneIndex(c.text);
        dat[19] = c.flags;
        dat[20] = c.delimiter;
        writeFile(path + ".dat", dat);
        openJokes({}, std::string(c.name) + ".dbf");
        // Reads by path and not from a stream, because the index is looked up beside the file
        // under the same name with .dat added.
        const data::ImportResult result =
            data::importFile(*m_database.jokeTable(), m_database.fields(), m_typeNames,
                             ExchangeFormat::Fortune, path);
        EXPECT_EQ(result.outcome, ImportOutcome::Imported);
        const std::vector<Joke> jokes = storedJokes();
        ASSERT_EQ(jokes.size(), 2u);
        EXPECT_EQ(jokes[0].title, c.title);
        EXPECT_EQ(jokes[1].text, c.last);
    }
    // Bytes that are no index: plain texts between lines of %.
    EXPECT_FALSE(data::fortuneIndexHeader("short").rotated);
    EXPECT_EQ(data::fortuneIndexHeader("short").delimiter, '%');
}

TEST_F(ExchangeTest, CsvForSpreadsheetsHasAMarkAndGuardsFormulasWhilePlainCsvStaysExact) {
    openJokes({{1, kPun, "=HYPERLINK(\"x\")", "+1\r\n", "@me"}, {2, kPun, "-", "fine", ""}},
              "formulas.dbf");
    std::string plain;
    ASSERT_TRUE(exportAll(ExchangeFormat::Csv, plain).status.ok());
    // A field is quoted when it holds a quote or a line break, and the quotes inside it are
    // doubled. The leading =, + and @ are written as they are, so that the file can be imported
    // again without a change.
    EXPECT_EQ(plain,
              "Number,Type,Title,Text,Memo\r\n1,Pun,\"=HYPERLINK(\"\"x\"\")\",\"+1\r\n\",@me\r\n"
              "2,Pun,-,fine,\r\n");
    // Called directly, as exportAll takes no options.
    std::ostringstream out;
    data::ExportOptions spreadsheet;
    spreadsheet.spreadsheet = true;
    ASSERT_TRUE(data::exportJokes(*m_database.jokeTable(), m_database.fields(), m_typeNames,
                                  ExchangeFormat::Csv, out, spreadsheet)
                    .status.ok());
    // The file begins with a UTF-8 byte order mark, and an apostrophe goes before a field that
    // starts with =, +, - or @, so that a spreadsheet takes it as text. It is part of the field
    // and stands inside the quotes where there are any. "fine" starts with none of these and gets
    // none.
    EXPECT_EQ(out.str(),
              "\xEF\xBB\xBFNumber,Type,Title,Text,Memo\r\n"
              "1,Pun,\"'=HYPERLINK(\"\"x\"\")\",\"'+1\r\n\",'@me\r\n2,Pun,'-,fine,\r\n");
}

TEST_F(ExchangeTest, EmptyTableExportsEmptyButWellFormedFiles) {
    // CSV keeps its header and JSON its brackets, which makes both readable without a single joke.
    // The tagged and fortune formats have nothing around their jokes, so for them no jokes means
    // no bytes.
    struct {
        ExchangeFormat format;
        const char* written;
    } cases[] = {
        {ExchangeFormat::Tagged, ""},
        {ExchangeFormat::Fortune, ""},
        {ExchangeFormat::Csv, "Number,Type,Title,Text,Memo\r\n"},
        {ExchangeFormat::Json, "[]\n"},
    };
    for (const auto& c : cases) {
        std::string written;
        const data::ExportResult result = exportAll(c.format, written);
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(result.jokesWritten, 0);
    }
}

// Import Text File: the filter chosen in the file dialog picks the format.
TEST_F(ExchangeTest, TheChosenFilterPicksTheImportFormat) {
    // Each file is readable in one format and has a first title of its own, so a wrong choice of
    // format shows in the title or the number of jokes.
    writeFile(m_folder.file("jokes.txt"), "Type\nPun\nTitle\nTagged\nText\nt\nMemo\n");
    writeFile(m_folder.file("fortunes"), "From a fortune\n%\nAnother\n");
    writeFile(m_folder.file("sheet.csv"), "Type,Title,Text\r\nStory,From a sheet,x\r\n");
    writeFile(m_folder.file("fortunes.txt"), "Fortune in a .txt\n%\nB\n");
    writeFile(m_folder.file("jokes.json"), "[{\"type\": \"Pun\", \"title\": \"From JSON\"}]\n");
    struct {
        const char* file;
        // The position of the chosen filter in the dialog: 0 tagged, 1 fortune, 2 CSV, 3 JSON and
        // 4 All Files; -1 stands for no filter. For the last two the extension decides, and
        // "fortunes", which has none, is read as a fortune file.
        int filter;
        const char* firstTitle;
        long jokes;
    } cases[] = {
        {"jokes.txt", 0, "Tagged", 1},
        {"fortunes", 1, "From a fortune", 2},
        {"fortunes.txt", 1, "Fortune in a .txt", 2},  // the filter, not the name, decides
        {"sheet.csv", 2, "From a sheet", 1},
        {"jokes.json", 3, "From JSON", 1},
        // All Files, or no dialog at all: the name decides.
        {"sheet.csv", 4, "From a sheet", 1},
        {"jokes.json", 4, "From JSON", 1},
        {"fortunes", -1, "From a fortune", 2},
        {"jokes.txt", 4, "Tagged", 1},
    };
    // Makes a new database name for each pass, new1.dbf and so on, so that no pass meets the
    // database of an earlier one.
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.filter));
        // Forgets the messages of the last pass, so that the check for no messages at the end
        // speaks of this one.
        m_prompts.clearRecords();
        m_database.setSaved(true);  // no question about the last case's jokes
        // The command takes two files, first the new database and then the file to import, and the
        // answers are handed out in the order they were queued. Swapped, the text file would be
        // taken for the database.
        m_prompts.queueFile(m_folder.file("new" + std::to_string(++i) + ".dbf"));
        m_prompts.queueFile(m_folder.file(c.file), c.filter);
        data::ImportCommandHooks hooks;
        const data::ImportResult result =
            data::importTextFileCommand(m_database, m_list, m_typeNames, m_prompts, hooks);
        EXPECT_EQ(result.outcome, ImportOutcome::Imported);
        const std::vector<Joke> jokes = storedJokes();
        ASSERT_EQ(static_cast<long>(jokes.size()), c.jokes);
        EXPECT_EQ(jokes[0].title, c.firstTitle);
        EXPECT_TRUE(m_prompts.messages().empty());
    }
}

// File > Export...: the filter chosen picks the format and the extension.
TEST_F(ExchangeTest, ExportWritesTheChosenFormatUnderItsExtension) {
    openJokes({{1, kPun, "T", "Text\r\n", ""}}, "one.dbf");
    // An extension is added when the typed name has none; filter 1 adds nothing, as fortune files
    // go without. With named.txt the name keeps .txt while the content is still CSV, so there the
    // filter alone decides the format.
    struct {
        int filter;
        const char* typed;
        const char* written;
        const char* starts;
    } cases[] = {
        {0, "tagged", "tagged.txt", "Type\nPun\nTitle\nT\n"},
        {1, "jokes", "jokes", "Text\n"},
        {2, "sheet", "sheet.csv", "Number,Type,Title,Text,Memo\r\n"},
        {3, "data", "data.json", "[\n{\"number\": 1"},
        {2, "named.txt", "named.txt", "Number,"},        // a typed extension stays
        {4, "calc", "calc.csv", "\xEF\xBB\xBFNumber,"},  // CSV for spreadsheets
        {-1, "plain", "plain.txt", "Type\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        m_prompts.queueFile(m_folder.file(c.typed), c.filter);
        EXPECT_EQ(data::exportCommand(m_database, m_typeNames, m_prompts),
                  data::ExportOutcome::Exported);
        // rfind with position 0 can match at the very start and nowhere else, so this asks whether
        // the file starts with the expected text.
        EXPECT_EQ(readFile(m_folder.file(c.written)).rfind(c.starts, 0), 0u);
    }
    ASSERT_FALSE(m_prompts.fileDialogs().empty());
    EXPECT_EQ(m_prompts.fileDialogs()[0].title, "Export");
    EXPECT_EQ(m_prompts.fileDialogs()[0].filters[1].description, "Fortune files");
    // The fortune export writes its index beside the file as jokes.dat, made from the same text
    // that went into jokes.
    EXPECT_EQ(readFile(m_folder.file("jokes.dat")), data::fortuneIndex("Text\n%\n"));
    // The fortune file alone says what it could not keep.
    ASSERT_EQ(m_prompts.messages().size(), 1u);
    // The joke is titled "T" while its text would give "Text", and its type is Pun, so the import
    // would not give it back whole. The messages were not cleared between the cases, so the count
    // of one covers all seven exports.
    EXPECT_NE(m_prompts.messages()[0].text.find("keeps only the texts: the titles, memos or types "
                                                "of one joke are not in it."),
              std::string::npos)
        << m_prompts.messages()[0].text;
}

TEST_F(ExchangeTest, ExportAsksBeforeReplacingAndWarnsOfChangedJokes) {
    // Joke 1 has a line that must be changed and joke 2 has no text, so one export gives rise to
    // both parts of the warning.
    openJokes({{1, kPun, "Split", "a\r\n%\r\nb\r\n", ""}, {2, kPun, "Empty", "", ""}}, "two.dbf");
    const std::string path = m_folder.file("old");
    writeFile(path, "keep me");
    // Answers the question whether to replace the file. Declined must leave the old bytes as they
    // were, and the default answer is No, so that a hasty key press does not replace anything.
    m_prompts.queueAnswer(platform::Answer::No);
    m_prompts.queueFile(path, 1);
    EXPECT_EQ(data::exportCommand(m_database, m_typeNames, m_prompts),
              data::ExportOutcome::Declined);
    EXPECT_EQ(readFile(path), "keep me");
    ASSERT_EQ(m_prompts.messages().size(), 1u);
    EXPECT_EQ(m_prompts.messages()[0].text,
              platform::loadString(platform::text::kFileAlreadyExists));
    EXPECT_EQ(m_prompts.messages()[0].defaultAnswer, platform::Answer::No);

    m_prompts.clearRecords();
    m_prompts.queueAnswer(platform::Answer::Yes);
    m_prompts.queueFile(path, 1);
    // A file of the user's that the copy written beside the target must
    // neither be nor take the place of.
    writeFile(path + ".part", "mine");
    // Taken after old.part was written, so that file belongs to both lists and its loss would
    // show.
    const std::set<std::string> before = test_support::namesIn(m_folder.path());
    EXPECT_EQ(data::exportCommand(m_database, m_typeNames, m_prompts),
              data::ExportOutcome::Exported);
    // The % inside joke 1 has its blank, the last % line ends the entry, and joke 2 has left no
    // trace.
    EXPECT_EQ(readFile(path), "a\n% \nb\n%\n");
    EXPECT_EQ(readFile(path + ".part"), "mine");
    std::set<std::string> after = test_support::namesIn(m_folder.path());
    // The index is the one new file to be expected. With it taken out the lists must be equal,
    // which shows that the copy used while writing was not left behind.
    after.erase("old.dat");
    EXPECT_EQ(after, before);
    // The first message is the question about replacing the file, the second the warning after the
    // export.
    ASSERT_EQ(m_prompts.messages().size(), 2u);
    const std::string warning = m_prompts.messages()[1].text;
    EXPECT_NE(warning.find("blank after it in joke 1."), std::string::npos) << warning;
    EXPECT_NE(warning.find("left out: joke 2."), std::string::npos) << warning;

    // The folder does not exist, so the file cannot be made. The messages of the export before are
    // still recorded, which is why the last one is looked at.
    m_prompts.queueFile(m_folder.file("no/such/folder/x"), 0);
    EXPECT_EQ(data::exportCommand(m_database, m_typeNames, m_prompts), data::ExportOutcome::Failed);
    EXPECT_EQ(m_prompts.messages().back().caption, "Error");
}

// The user's pair and the working copy are never written by an export, by
// any name: the user is told before anything is asked or written.
TEST_F(ExchangeTest, ExportRefusesTheDatabaseOwnFiles) {
    openJokes({{1, kPun, "T", "Text\r\n", "memo"}}, "own.dbf");
    // The bytes of both files together, so that a single comparison at the end covers the pair.
    const std::string userPair =
        readFile(m_folder.file("own.dbf")) + readFile(m_folder.file("own.dbt"));
    const std::string working = m_database.workingCopyPath();
    // "./own.dbt" names the user's file in another spelling, so comparing the paths as text would
    // not be enough. The working copy is a pair as well, and its .dbt is refused like its .dbf.
    for (const std::string& target : {m_folder.file("own.dbf"), m_folder.file("./own.dbt"), working,
                                      data::withExtension(working, "dbt")}) {
        SCOPED_TRACE(target);
        m_prompts.clearRecords();
        m_prompts.queueFile(target, 3);
        EXPECT_EQ(data::exportCommand(m_database, m_typeNames, m_prompts),
                  data::ExportOutcome::Failed);
        // One message means that the refusal came first: these files exist, and otherwise the
        // question about replacing them would have been recorded too.
        ASSERT_EQ(m_prompts.messages().size(), 1u);
        EXPECT_NE(m_prompts.messages()[0].text.find("database's own files"), std::string::npos);
    }
    EXPECT_EQ(readFile(m_folder.file("own.dbf")) + readFile(m_folder.file("own.dbt")), userPair);
    // The open database must still be usable. The memo is read as well because memos are kept in
    // the .dbt, the second file of the working copy.
    EXPECT_EQ(storedJokes().size(), 1u);
    EXPECT_EQ(storedJokes()[0].memo, "memo");
}

TEST(JokeNumbers, AreNamedUpToTenThenCounted) {
    EXPECT_EQ(data::describeJokeNumbers({7}), "joke 7");
    EXPECT_EQ(data::describeJokeNumbers({1, 2, 3}), "jokes 1, 2 and 3");
    // Twelve numbers are two more than are named, so the text lists 1 to 10 and counts the rest.
    // Up to ten, the last number is joined by "and" instead.
    std::vector<long> many;
    for (long n = 1; n <= 12; ++n) many.push_back(n);
    EXPECT_EQ(data::describeJokeNumbers(many), "jokes 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and 2 more");
}

}  // namespace
}  // namespace datalist_test
