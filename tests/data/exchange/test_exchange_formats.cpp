// The exchange formats on their own: CSV records, JSON strings and tagged
// blocks, written and read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/exchange/csv_file.h"
#include "data/exchange/json_text.h"
#include "data/exchange/tagged_export.h"

namespace {

using data::CsvReader;
using data::CsvRecord;

// A comma, a quote, a line break or a blank at the ends puts the field in quotes, and quotes
// inside it are doubled. Empty fields stay bare, so three of them give two commas, and UTF-8 bytes
// pass unchanged.
TEST(CsvRecord, QuotesOnlyWhatNeedsIt) {
    struct {
        CsvRecord fields;
        const char* written;
    } cases[] = {
        {{"1", "Pun", "Plain"}, "1,Pun,Plain\r\n"},
        {{"a,b"}, "\"a,b\"\r\n"},
        {{"say \"hi\""}, "\"say \"\"hi\"\"\"\r\n"},
        {{"two\r\nlines"}, "\"two\r\nlines\"\r\n"},
        {{"lf\nonly"}, "\"lf\nonly\"\r\n"},
        {{" padded "}, "\" padded \"\r\n"},
        {{"", "", ""}, ",,\r\n"},
        {{"caf\xC3\xA9"}, "caf\xC3\xA9\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(data::csvRecord(c.fields), c.written);
}

// The apostrophe goes in front when the field begins with =, +, - or @, or with a tab or line
// break before the =. Even a plain -2 gets one, while a=1 does not because its sign is not first.
TEST(CsvRecord, SpreadsheetFieldsThatWouldRunAsFormulasBecomeText) {
    struct {
        const char* field;
        const char* shown;
    } cases[] = {
        {"=1+1", "'=1+1"},      {"+cmd", "'+cmd"},     {"-2", "'-2"},  {"@SUM(A1)", "'@SUM(A1)"},
        {"\t=x", "'\t=x"},      {"\r\n=x", "'\r\n=x"}, {"a=1", "a=1"}, {"", ""},
        {"'quoted", "'quoted"},
    };
    for (const auto& c : cases) EXPECT_EQ(data::spreadsheetField(c.field), c.shown) << c.field;
}

// Feeds the lines of text (split at LF, a CR before it dropped, as the file
// reader gives them) and collects the records.
std::vector<CsvRecord> readCsv(const std::string& text, CsvReader::Read* last = nullptr,
                               CsvReader* reader = nullptr) {
    // Used when the caller passes no reader. A test that asks for recordLine() or openQuote()
    // afterwards must pass its own, since this one is gone on return.
    CsvReader own;
    CsvReader& r = reader != nullptr ? *reader : own;
    std::vector<CsvRecord> records;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        // The reader never sees the line ends, so it has to put them back itself inside a quoted
        // field.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        CsvRecord record;
        const CsvReader::Read read = r.addLine(line, record);
        // Overwritten for each line, so the caller is left with the result of the last line fed.
        // Empty text leaves it untouched.
        if (last != nullptr) *last = read;
        if (read == CsvReader::Read::Record) records.push_back(record);
        // Stopping here keeps the failing result in last and the failing record's line in the
        // reader.
        if (read == CsvReader::Read::BadQuote) break;
        at = end + 1;
    }
    return records;
}

TEST(CsvReader, ReadsWhatTheWriterWritesAndWhatSpreadsheetsWrite) {
    const std::vector<CsvRecord> records = {
        {"Number", "Type", "Title", "Text", "Memo"},
        {"1", "Pun", "A, B and \"C\"", "Line one\r\nLine two\r\n", ""},
        {"2", "", " blank ", "\r\n\r\n", "x\"\"y"},
    };
    std::string file;
    for (const CsvRecord& record : records) file += data::csvRecord(record);
    // Holds only because the fields above break their lines with CR LF: the reader joins the lines
    // of a quoted field with that, whatever the file had.
    EXPECT_EQ(readCsv(file), records);

    // LF only between records and inside fields, a quote in an unquoted field.
    CsvReader reader;
    EXPECT_EQ(readCsv("a,\"b\nc\",d\"e\nf,g", nullptr, &reader),
              (std::vector<CsvRecord>{{"a", "b\r\nc", "d\"e"}, {"f", "g"}}));
    EXPECT_EQ(reader.recordLine(), 3);
}

TEST(CsvReader, ReportsAQuoteLeftOpenAndTextAfterAClosingQuote) {
    CsvReader::Read last{};
    CsvReader open;
    readCsv("a,\"never\nclosed", &last, &open);
    // An open quote is no error to addLine, which just asks for more. Whoever feeds the lines must
    // check openQuote() after the last one.
    EXPECT_EQ(last, CsvReader::Read::More);
    EXPECT_TRUE(open.openQuote());

    CsvReader stray;
    // The record before the bad line is still delivered; only the second line fails.
    EXPECT_TRUE(readCsv("ok\n\"quoted\"tail,x\n", &last, &stray).size() == 1);
    EXPECT_EQ(last, CsvReader::Read::BadQuote);
    EXPECT_EQ(stray.recordLine(), 2);
}

TEST(JsonString, EscapesQuotesBackslashesAndControlCharacters) {
    EXPECT_EQ(data::jsonString("plain"), "\"plain\"");
    EXPECT_EQ(data::jsonString("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(data::jsonString("l1\r\nl2\tx"), "\"l1\\r\\nl2\\tx\"");
    EXPECT_EQ(data::jsonString(std::string("\x01\x1f\x7f", 3)), "\"\\u0001\\u001f\x7f\"");
    EXPECT_EQ(data::jsonString("\xE2\x82\xAC"), "\"\xE2\x82\xAC\"");  // UTF-8 stays as it is
    // Values go in as given, so a string must already have passed through jsonString, while the
    // bare 7 comes out as a number.
    EXPECT_EQ(data::jsonObject({{"number", "7"}, {"title", data::jsonString("T")}}),
              "{\"number\": 7, \"title\": \"T\"}");
}

TEST(TaggedBlock, WritesTheTagsAndLinesTheImportReads) {
    const data::TaggedBlock block =
        data::taggedBlock("Pun", "A title", "One\r\nTwo\r\n", "Heard\r\nin 2020");
    // CR LF becomes LF, and the memo's last line gains the line end it lacked.
    EXPECT_EQ(block.bytes, "Type\nPun\nTitle\nA title\nText\nOne\nTwo\nMemo\nHeard\nin 2020\n");
    EXPECT_FALSE(block.readsBackDifferently);
    // Type and title take one line even when empty, whereas an empty text or memo adds no line at
    // all.
    EXPECT_EQ(data::taggedBlock("", "", "", "").bytes, "Type\n\nTitle\n\nText\nMemo\n");
}

TEST(TaggedBlock, ReportsWhatTheImportWouldReadOtherwise) {
    struct {
        const char* title;
        const char* text;
        const char* memo;
        bool differs;
    } cases[] = {
        {"T", "Memo\r\n", "", true},  // the text would end at this line
        {"T", "", "Type\r\n", true},  // the memo would end and a joke begin
        {"Two\r\nlines", "", "", true},
        {"T", "Memos\r\n Memo\r\n", "Type: pun\r\nText\r\n", false},
    };
    // Only a whole line equal to the tag that ends the field matters: "Memos", " Memo" and "Type:
    // pun" pass, and so does "Text" inside a memo. A title must fit on one line.
    for (const auto& c : cases) {
        EXPECT_EQ(data::taggedBlock("Pun", c.title, c.text, c.memo).readsBackDifferently, c.differs)
            << c.title << "|" << c.text << "|" << c.memo;
    }
}

}  // namespace
