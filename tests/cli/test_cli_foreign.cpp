// Tables written by other programs: their code pages, records they marked
// deleted, fields wider than a joke database's, tables of another kind, and
// files that are damaged or no tables at all.
#include <cstdint>

#include "cli_fixture.h"

namespace cli_test {
namespace {

// Builds dBASE tables byte by byte, so that headers and records can hold what other programs
// write, and runs the commands on them. A list of Column and rows of plain strings go into
// foreignTable, whose bytes a test writes to a file and then lists, shows, tells, checks or
// appends. Results are judged by status, output and messages, and after an append by the target
// database too. Text goes in as raw bytes of the table's code page and is expected back as UTF-8.
struct Column {
    const char* name;
    char type;
    int width;
};

// A dBASE III table without memos, as another program writes it: the
// language driver byte names its code page; a row whose first value starts
// with '*' is marked deleted (the '*' is the flag, not part of the value).
std::string foreignTable(std::uint8_t languageDriver, const std::vector<Column>& columns,
                         const std::vector<std::vector<std::string>>& rows) {
    // Starts at 1 for the flag byte that precedes the fields of a record. With kJokeColumns that
    // makes 1 + 10 + 4 + 30 = 45.
    int recordLength = 1;
    for (const Column& column : columns) recordLength += column.width;
    // 32 bytes of fixed header, 32 for each column and 1 for the mark that ends them: 129 for
    // three columns. Readers find the first record by this number, so it must match the bytes
    // appended below.
    const int headerLength = 32 + 32 * static_cast<int>(columns.size()) + 1;
    std::string bytes(32, '\0');
    bytes[0] = '\x03';
    bytes[1] = 126;
    bytes[2] = 12;
    bytes[3] = 24;
    // The record count is stored low byte first, as are the two lengths after it. Records marked
    // deleted count too, since they still take up room in the file.
    for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<char>((rows.size() >> (8 * i)) & 0xFF);
    bytes[8] = static_cast<char>(headerLength & 0xFF);
    bytes[9] = static_cast<char>(headerLength >> 8);
    bytes[10] = static_cast<char>(recordLength & 0xFF);
    bytes[11] = static_cast<char>(recordLength >> 8);
    bytes[29] = static_cast<char>(languageDriver);
    for (const Column& column : columns) {
        std::string descriptor(32, '\0');
        // Takes out as many bytes as it puts in, so the descriptor stays 32 long and the rest of
        // the name field stays zero.
        descriptor.replace(0, std::string(column.name).size(), column.name);
        descriptor[11] = column.type;
        descriptor[16] = static_cast<char>(column.width);
        bytes += descriptor;
    }
    // The end mark of the column list, the last 1 in headerLength.
    bytes += '\x0D';
    for (const std::vector<std::string>& row : rows) {
        const bool deleted = !row.empty() && !row[0].empty() && row[0][0] == '*';
        bytes += deleted ? '*' : ' ';
        for (std::size_t i = 0; i < columns.size(); ++i) {
            std::string value = i < row.size() ? row[i] : "";
            // Without this the number field would hold "*1" in place of "1", and the value would
            // be a character longer than meant.
            if (i == 0 && deleted) value.erase(0, 1);
            const auto width = static_cast<std::size_t>(columns[i].width);
            // Numbers stand at the right of their field and text at the left, as dBASE stores
            // them.
            if (columns[i].type == 'N') {
                bytes += std::string(width - value.size(), ' ') + value;
            } else {
                bytes += value + std::string(width - value.size(), ' ');
            }
        }
    }
    // The end-of-file mark comes after the last record and is not part of any.
    bytes += '\x1A';
    return bytes;
}

// Has no TEXT or MEMO column, and the commands still take such a table for a joke database. A type
// of "0" is listed as "Knock Knock".
const std::vector<Column> kJokeColumns = {{"NUMB", 'N', 10}, {"TYPE", 'N', 4}, {"TITL", 'C', 30}};

// Exactly the one line the companion prints for a table of another kind.
std::string notAJokeDatabase(const std::string& path) {
    return "jestwell-cli: " + path +
           " is not a joke database (it has no NUMB, TYPE, TITL, TEXT and MEMO fields)\n";
}

TEST_F(CliTest, ForeignTablesAreReadThroughTheCodePageTheirHeaderNames) {
    struct Case {
        std::uint8_t driver;
        std::string bytes;
        std::string utf8;
    };
    // The rows for 0x65 and 0xC9 hold different bytes but expect the same text, as do those for
    // 0x01 and 0x00. Only the byte in the header can tell them apart, so a reader that ignored it
    // would fail.
    const Case cases[] = {
        {0x01, "caf\x82", "caf\xC3\xA9"},  // 437: café
        {0x65, "\x8F\xE0\xA8\xA2\xA5\xE2", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
        {0xC9, "\xCF\xF0\xE8\xE2\xE5\xF2", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
        {0x00, "caf\xE9", "caf\xC3\xA9"},  // no code page named: Windows-1252
        {0x1F, "P\xFD\xA1li\xE7 \xA7lu\x9Cou\x9Fk\xEC",
         "P\u0159\u00EDli\u0161 \u017Elu\u0165ou\u010Dk\u00FD"},
        {0x0F,
         "\x81"
         "ber",
         "\u00FCber"},                                                     // German OEM: 437
        {0x7B, "\x93\xFA\x96\x7B", "\u65E5\u672C"},                        // Shift-JIS
        {0x4D, "\xD6\xD0\xCE\xC4", "\u4E2D\u6587"},                        // GBK
        {0x7D, "\xF9\xEC\xE5\xED", "\u05E9\u05DC\u05D5\u05DD"},            // Hebrew
        {0x7E, "\xD3\xE1\xC7\xE3", "\u0633\u0644\u0627\u0645"},            // Arabic
        {0xCB, "\xC1\xE8\xDE\xED\xE1", "\u0391\u03B8\u03AE\u03BD\u03B1"},  // Greek
        {0x96, "\x8F\xF0\xE8\xE2\xE5\xF2", "\u041F\u0440\u0438\u0432\u0435\u0442"},  // Mac
        {0x98, "\xBA\xE1\xEC\xE8", "\u039A\u03B1\u03BB\u03B7"},                      // Mac Greek
        {0x68, "\x91lu\x9Fou\x87k\x98", "\u017Elu\u0165ou\u010Dk\u00FD"},            // Kamenický
        {0x69, "g\x91\x9El\x86", "g\u0119\u015Bl\u0105"},                            // Mazovia
    };
    for (const Case& c : cases) {
        // Without the cast the byte would be printed as a character, often an unreadable one.
        SCOPED_TRACE(static_cast<int>(c.driver));
        writeFile(file("foreign.dbf"), foreignTable(c.driver, kJokeColumns, {{"1", "0", c.bytes}}));
        const CliRun listed = cli({"list", file("foreign.dbf")});
        EXPECT_EQ(listed.status, 0) << listed.err;
        EXPECT_EQ(listed.out, "1\tKnock Knock\t" + c.utf8 + "\n");
        const CliRun shown = cli({"show", file("foreign.dbf"), "1"});
        // show is checked as well as list, so that both are known to convert the title.
        EXPECT_NE(shown.out.find("Title: " + c.utf8 + "\n"), std::string::npos) << shown.out;
    }
}

// Appended into a Windows-1252 joke database, text is converted; what
// Windows-1252 cannot hold is stored as '?' with a warning naming the record.
// A code page byte that names none known is read as Windows-1252, and said.
TEST_F(CliTest, AnUnknownCodePageByteIsReadAsWindows1252WithAWarning) {
    for (const std::uint8_t driver : {0x05, 0xFF}) {
        SCOPED_TRACE(static_cast<int>(driver));
        writeFile(file("odd.dbf"), foreignTable(driver, kJokeColumns, {{"1", "0", "caf\xE9"}}));
        const CliRun listed = cli({"list", file("odd.dbf")});
        EXPECT_EQ(listed.status, 0) << listed.err;
        EXPECT_EQ(listed.out, "1\tKnock Knock\tcaf\u00E9\n");
        char byte[8];
        // Two upper-case digits, as in the message: 5 gives "0x05". That takes four characters and
        // the closing zero, so eight bytes are enough.
        std::snprintf(byte, sizeof byte, "0x%02X", driver);
        EXPECT_EQ(listed.err, "jestwell-cli: warning: " + file("odd.dbf") + ": code page byte " +
                                  byte + " unknown: the text is read as Windows-1252\n");
    }
}

TEST_F(CliTest, AppendConvertsFromTheSourcesCodePageAndWarnsOfWhatIsLost) {
    const std::string target = threeJokes("cp1252");
    // Byte 0x82 is an accented letter that Windows-1252 has as well; 0xB3 is a line-drawing
    // character that it lacks, so only the second title loses something.
    writeFile(file("dos.dbf"), foreignTable(0x01, kJokeColumns,
                                            {{"1", "0", "caf\x82"}, {"2", "0", "box \xB3 line"}}));
    // With --lossy the append goes through in spite of the loss: status 0 and a warning.
    const CliRun appended = cli({"append", "--lossy", target, file("dos.dbf")});
    EXPECT_EQ(appended.status, 0) << appended.err;
    EXPECT_NE(appended.err.find("warning"), std::string::npos) << appended.err;
    // The warning counts records in the source, where the title is in record 2; in the target the
    // same joke is number 5.
    EXPECT_NE(appended.err.find("record 2"), std::string::npos) << appended.err;
    const CliRun listed = cli({"list", target, "--sort", "number"});
    // The numbers 1 and 2 of the source are taken in the target, so the new jokes follow on as 4
    // and 5.
    EXPECT_NE(listed.out.find("4\tKnock Knock\tcaf\xC3\xA9\n"), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("5\tKnock Knock\tbox ? line\n"), std::string::npos) << listed.out;
}

TEST_F(CliTest, RecordsMarkedDeletedAreGoneEverywhereAndCounted) {
    // The one live record lies between two marked ones, so skipping must work both before and
    // after it.
    writeFile(
        file("marked.dbf"),
        foreignTable(0x03, kJokeColumns,
                     {{"*1", "0", "gone one"}, {"2", "0", "kept"}, {"*3", "0", "gone three"}}));
    const CliRun listed = cli({"list", file("marked.dbf")});
    EXPECT_EQ(listed.out, "2\tKnock Knock\tkept\n");
    EXPECT_EQ(cli({"show", file("marked.dbf"), "3"}).status, 1);
    EXPECT_EQ(cli({"show", file("marked.dbf"), "2"}).status, 0);
    // If marked records could be drawn, one round might still hit the kept joke by luck; with
    // three equal chances, five in a row would do so once in 243.
    for (int i = 0; i < 5; ++i) {
        const CliRun told = cli({"tell", file("marked.dbf")});
        EXPECT_EQ(told.out.rfind("Joke #2: kept\n", 0), 0u) << told.out;
    }
    const CliRun checked = cli({"check", file("marked.dbf")});
    EXPECT_EQ(checked.status, 0) << checked.err;
    // check counts the records in the file, deleted ones included, while list and tell see only
    // the live one.
    EXPECT_NE(checked.out.find("3 records (2 marked deleted)"), std::string::npos) << checked.out;

    const std::string target = threeJokes();
    const CliRun appended = cli({"append", target, file("marked.dbf")});
    // One joke was appended, not three, and it takes number 4 after the target's three, not its
    // own 2.
    EXPECT_EQ(appended.out, "Appended 1 joke as numbers 4 to 4\n");

    writeFile(file("all.dbf"), foreignTable(0x03, kJokeColumns, {{"*1", "0", "gone"}}));
    // A table whose records are all marked has nothing to tell: that is a failure, with nothing on
    // standard output.
    const CliRun none = cli({"tell", file("all.dbf")});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
}

// TYPE 12345 in a wider field has no place in a joke database's TYPE N(4):
// stored as the nearest number it holds, never as asterisks, and said so.
TEST_F(CliTest, AWiderTypeIsStoredAsTheNearestNumberWithAWarning) {
    // Four columns hold 9999 at most and, as the minus sign takes one of them, -999 at least. So
    // 12345 becomes 9999, -55555 becomes -999, and 3 is kept without a warning.
    writeFile(
        file("wide.dbf"),
        foreignTable(0x03, {{"NUMB", 'N', 10}, {"TYPE", 'N', 6}, {"TITL", 'C', 20}},
                     {{"1", "3", "fits"}, {"2", "12345", "too wide"}, {"3", "-55555", "too low"}}));
    const std::string target = threeJokes();
    const CliRun appended = cli({"append", target, file("wide.dbf")});
    EXPECT_EQ(appended.status, 0) << appended.err;
    EXPECT_NE(appended.err.find("records 2, 3"), std::string::npos) << appended.err;
    EXPECT_NE(appended.err.find("12345"), std::string::npos) << appended.err;
    // Looks at the bytes of the table, because the listing shows names of types and not the
    // numbers stored. Asterisks are what dBASE programs write when a number does not fit.
    const std::string stored = readFile(target);
    EXPECT_EQ(stored.find("****"), std::string::npos);
    EXPECT_NE(stored.find("9999"), std::string::npos);
    EXPECT_NE(stored.find("-999"), std::string::npos);
}

TEST_F(CliTest, ATableOfAnotherKindIsNotAJokeDatabaseToEveryCommand) {
    const std::string people = file("people.dbf");
    // A sound table that merely has other fields, so the refusal must come from its columns and
    // not from damage.
    writeFile(people, foreignTable(0x03, {{"NAME", 'C', 20}, {"CITY", 'C', 20}},
                                   {{"Alice", "Paris"}, {"Bob", "Rome"}, {"Carol", "Oslo"}}));
    const std::string jokes = threeJokes();
    // In append the foreign table is the source, not the target, and the message must still name
    // that one.
    const std::vector<std::vector<std::string>> commands = {
        {"list", people},  {"show", people, "1"},     {"tell", people},
        {"check", people}, {"append", jokes, people},
    };
    for (const std::vector<std::string>& command : commands) {
        SCOPED_TRACE(command[0] + " " + command.back());
        const CliRun run = cli(command);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        // The whole of standard error is compared, so a second message after the first would fail
        // too.
        EXPECT_EQ(run.err, notAJokeDatabase(people));
    }
    EXPECT_EQ(cli({"list", jokes}).status, 0) << "the joke database is left as it was";
    EXPECT_TRUE(std::filesystem::is_empty(file("tmp"))) << "no working copy is left behind";
}

// What failed and why, in the terms of what the user named.
TEST_F(CliTest, MessagesSayWhatIsWrongWithTheFileNamed) {
    const std::string jokes = threeJokes();
    // Longer than the 32 bytes of a header, so it is refused for what it holds and not for being
    // too short.
    writeFile(file("damaged.dbf"), "not a table at all, but long enough to hold a header..");
    std::filesystem::create_directories(file("folder.dbf"));
    struct Case {
        std::vector<std::string> command;
        std::string said;
        std::string notSaid;
    };
    // A file or folder that is there must not be reported as one that does not exist, which is
    // what the third column guards against.
    const Case cases[] = {
        {{"append", jokes, file("damaged.dbf")}, "not a dBASE III or IV table", "does not exist"},
        {{"append", jokes, file("missing.dbf")}, "File does not exist.", ""},
        {{"list", file("folder.dbf")}, "is a folder", ""},
        {{"append", jokes, file("folder.dbf")}, "is a folder", "does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command[0] + " " + c.command.back());
        const CliRun run = cli(c.command);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        // An empty string is found at position 0 of any text, so without this test the rows that
        // forbid nothing would fail.
        if (!c.notSaid.empty()) {
            EXPECT_EQ(run.err.find(c.notSaid), std::string::npos) << run.err;
        }
    }
}

}  // namespace
}  // namespace cli_test
