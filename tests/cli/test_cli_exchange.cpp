// The companion's exchange and joke commands: export and import in every
// format, add, delete, tell's options, the list's escapes and formats.
#include <filesystem>

#include "cli_fixture.h"

namespace cli_test {
namespace {

// Drives the companion as a user would, through cli and cliWithInput, and judges it by its exit
// status, its two output streams and the files it leaves. Most tests begin with threeJokes(),
// which leaves a database of jokes 1 to 3 whose titles, types and texts the expected strings spell
// out. Within a test the order of commands matters, since later expectations count on what earlier
// ones stored. Status 2 stands for a command line that is not accepted, status 1 for a command
// that was understood but failed.
class CliExchangeTest : public CliTest {
  protected:
    // Settings of their own: a default database and the default type names.
    void writeSettings(const std::string& lines) {
        // The fixture does not make this folder, and NoCommandWritesTheSettingsFile relies on its
        // absence, so it is created only for the tests that want settings.
        std::filesystem::create_directories(file("config/jestwell"));
        writeFile(file("config/jestwell/vireve.ini"), "[VIREVE]\n" + lines);
    }
};

TEST_F(CliExchangeTest, ExportedFormatsImportBackAsTheSameJokes) {
    const std::string db = threeJokes();
    // The listing of the source is taken once, before any export, as the yardstick for each
    // format.
    const std::string shown = cli({"list", db}).out;
    for (const char* format : {"tagged", "csv", "json", "fortune"}) {
        SCOPED_TRACE(format);
        const std::string exported = file(std::string("out.") + format);
        const CliRun run = cli({"export", "--format", format, db, exported});
        ASSERT_EQ(run.status, 0) << run.err;
        // A database name per format, so that no import can pass on what an earlier round left
        // behind.
        const std::string back = file(std::string("back-") + format + ".dbf");
        ASSERT_EQ(cli({"import", "--format", format, exported, back}).status, 0);
        // The std::string is needed: comparing two const char* with == would compare addresses,
        // not letters.
        if (std::string(format) == "fortune") {
            // Only the texts travel; titles are their first lines.
            EXPECT_EQ(cli({"list", back}).out,
                      "1\tOther\tA cat walks in.\n2\tOther\tOnce a dog.\n3\tOther\tNo animals.\n");
            EXPECT_TRUE(std::filesystem::exists(exported + ".dat"));
        } else {
            // The listing compares number, type and title of all the jokes; show adds the text and
            // memo, for joke 1, which has a text of two lines and a memo.
            EXPECT_EQ(cli({"list", back}).out, shown);
            EXPECT_EQ(cli({"show", back, "1"}).out, cli({"show", db, "1"}).out);
        }
    }
}

TEST_F(CliExchangeTest, DashReadsStandardInputAndWritesStandardOutput) {
    const std::string db = threeJokes();
    const CliRun csv = cli({"export", "--format=csv", db, "-"});
    ASSERT_EQ(csv.status, 0);
    // rfind with position 0 can match only at the very start, so this also proves that no message
    // comes before the data on standard output. The text is quoted because it holds a line break.
    EXPECT_EQ(csv.out.rfind("Number,Type,Title,Text,Memo\r\n1,Pun,The cat pun,\"A cat", 0), 0u)
        << csv.out;
    const CliRun imported =
        cliWithInput({"import", "--format", "csv", "-", file("piped.dbf")}, csv.out);
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(cli({"list", file("piped.dbf")}).out, cli({"list", db}).out);

    // Neither side names a format here, so the round trip works only while export and import share
    // the same default.
    const CliRun tagged = cli({"export", db, "-"});
    EXPECT_EQ(cliWithInput({"import", "-", file("tagged.dbf")}, tagged.out).status, 0);
    EXPECT_EQ(cli({"show", file("tagged.dbf"), "1"}).out, cli({"show", db, "1"}).out);

    // The fortune format carries no types, so --type gives one to all the jokes read. The "%" line
    // parts two jokes, and the last needs no "%" after it.
    const CliRun fortune =
        cliWithInput({"import", "--format", "fortune", "--type", "Story", "-", file("fortune.dbf")},
                     std::string("First\n%\nSecond\n"));
    EXPECT_EQ(fortune.status, 0) << fortune.err;
    EXPECT_EQ(cli({"list", file("fortune.dbf")}).out, "1\tStory\tFirst\n2\tStory\tSecond\n");
}

TEST_F(CliExchangeTest, ExportWarnsOfWhatAFortuneCannotHold) {
    // Joke 1 has a line of its text that is a lone "%", the mark that ends a fortune. Joke 2 has a
    // memo but no text at all, so a fortune has nothing to show for it.
    writeFile(file("odd.txt"),
              "Type\nPun\nTitle\nSplit\nText\nbefore\n%\nafter\nMemo\n"
              "Type\nPun\nTitle\nNo text\nText\nMemo\nonly a memo\n");
    ASSERT_EQ(cli({"import", file("odd.txt"), file("odd.dbf")}).status, 0);
    const CliRun run = cli({"export", "--format", "fortune", file("odd.dbf"), file("odd")});
    EXPECT_EQ(run.status, 0);
    // The inner "%" gains a trailing space, so that it no longer ends the fortune; the bare "%" at
    // the end does. Joke 2 adds no bytes.
    EXPECT_EQ(readFile(file("odd")), "before\n% \nafter\n%\n");
    EXPECT_NE(run.err.find("written as \"% \" in joke 1"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("joke 2 left out"), std::string::npos) << run.err;
    // The count is 1, not 2: joke 1 loses its title and type, while joke 2 was left out whole and
    // is reported on its own.
    EXPECT_NE(run.err.find("keeps only the texts: the titles, memos or types of 1 joke are"),
              std::string::npos)
        << run.err;
    // Warnings go to standard error, so standard output can be compared whole. It counts the jokes
    // written, not those read, and names both files.
    EXPECT_EQ(run.out, "Exported 1 joke to " + file("odd") + " and " + file("odd") + ".dat\n");
}

TEST_F(CliExchangeTest, ImportAndExportRefuseWhatTheyCannotDo) {
    const std::string db = threeJokes();
    // The rows with status 2 are refused for their options alone: the import with "xml" names an
    // input that does not exist, yet the complaint is about the format. The rows with status 1
    // have valid options and fail on what they name, such as an unknown type or a missing folder.
    struct {
        std::vector<std::string> arguments;
        int status;
        const char* says;
    } cases[] = {
        {{"export", "--format", "xml", db, file("x")}, 2, "--format takes"},
        {{"export", "--spreadsheet", "--format", "json", db, file("x")},
         2,
         "--spreadsheet is for --format csv"},
        {{"import", "--format", "xml", file("x"), file("x.dbf")}, 2, "--format takes"},
        {{"import", "--add-types", "--type", "Pun", file("three.txt"), file("x.dbf")},
         2,
         "exclude each other"},
        {{"import", "--keep-numbers", file("three.txt"), file("x.dbf")}, 2, "for csv and json"},
        {{"import", "--format", "fortune", "--type", "Sonnet", file("three.txt"), file("x.dbf")},
         1,
         "no joke type is named"},
        {{"export", db, file("no/such/folder/out.txt")}, 1, "could not be created"},
        {{"export", file("missing.dbf"), file("out.txt")}, 1, "missing.dbf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1]);
        const CliRun run = cli(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
    // All the import rows aim at x.dbf, so one look after the loop shows that no refused import
    // left a database behind.
    EXPECT_FALSE(std::filesystem::exists(file("x.dbf")));
}

// An export onto the database it reads would leave nothing of it: refused
// by whatever name or link leads there, with the database left whole.
TEST_F(CliExchangeTest, ExportRefusesTheDatabaseOwnFilesByAnyName) {
    const std::string db = threeJokes();
    const std::string memo = file("three.dbt");
    // A hard link is a second name for the same file with no target to follow, so comparing
    // resolved paths would miss it. The symbolic link below is the case that resolving does catch.
    std::filesystem::create_hard_link(memo, file("memo-link"));
    std::filesystem::create_symlink(db, file("table-link"));
    // Table and memo file are compared as one string, since damage to either would lose jokes.
    const std::string before = readFile(db) + readFile(memo);
    // The rows reach the table or the memo file by its plain path, by a path with "./" in it and
    // by both links. One names the database without its extension, so the guard has to compare the
    // files themselves, not the words typed.
    struct {
        std::vector<std::string> arguments;
    } cases[] = {
        {{"export", db, db}},
        {{"export", "--format", "json", db, memo}},
        {{"export", db, file("./three.dbf")}},
        {{"export", file("three"), file("memo-link")}},
        {{"export", db, file("table-link")}},
        {{"export", "--format", "fortune", db, file("three.dbf")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        const CliRun run = cli(c.arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("one of the database's own files"), std::string::npos) << run.err;
        // Checked in each round, so that a damaged database is blamed on the command that did it.
        EXPECT_EQ(readFile(db) + readFile(memo), before);
    }
    EXPECT_EQ(cli({"check", db}).status, 0);
}

// A pipe is written when a program reads it and refused at once when none
// does; a folder is no file to write.
TEST_F(CliExchangeTest, ExportToAPipeNeitherWaitsNorReplacesIt) {
    const std::string db = threeJokes();
    const std::string pipe = file("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Opening a pipe for writing normally blocks until someone opens it for reading. The status
    // alone would not tell a prompt refusal from a long wait, so the time is taken too; 20 seconds
    // leaves room for a slow machine.
    const auto started = std::chrono::steady_clock::now();
    CliRun run = cli({"export", db, pipe});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("a pipe that no program reads"), std::string::npos) << run.err;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));

    std::string received;
    std::thread reader([&] { received = readFile(pipe); });
    // The reader's open waits for a writer: keep the pipe open until it is in.
    const int keeper = ::open(pipe.c_str(), O_WRONLY);
    // The keeper's own open returned only once the reader was in, so this export is sure to find
    // one. While the keeper stays open, the reader cannot meet the end of the file too early.
    run = cli({"export", db, pipe});
    ::close(keeper);
    // The reader ends only when both the export and the keeper have closed the pipe, so a join
    // before the close would wait for ever. The thread writes `received`, which may be looked at
    // only after the join.
    reader.join();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(received.find("A dog story"), std::string::npos);
    // Writing to a temporary file and renaming it over the target would leave a regular file here.
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));

    run = cli({"export", db, file("config")});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("folder"), std::string::npos) << run.err;
}

TEST_F(CliExchangeTest, AddTakesTheNextFreeNumberAndDeleteRemovesIt) {
    const std::string db = threeJokes();
    const CliRun added =
        cliWithInput({"add", db, "--type", "Story", "--title", "Piped", "--text", "-"},
                     std::string("Line one\nLine two\n"));
    ASSERT_EQ(added.status, 0) << added.err;
    // Only the number goes to standard output, so a script can use it as it is. Numbers 1 to 3 are
    // taken, which makes this one 4.
    EXPECT_EQ(added.out, "4\n");
    writeFile(file("memo.txt"), "A note");
    // A value that starts with dashes still belongs to --title and is not taken for an option. The
    // joke gets no --text, which is no error: its text is empty in the JSON below.
    EXPECT_EQ(
        cli({"add", db, "--type=Pun", "--title", "-- dashes --", "--memo", file("memo.txt")}).out,
        "5\n");
    EXPECT_EQ(cli({"show", db, "4"}).out,
              "Number: 4\nType: Story\nTitle: Piped\nText:\nLine one\nLine two\nMemo:\n");
    EXPECT_EQ(cli({"show", db, "5", "--format", "json"}).out,
              "{\"number\": 5, \"type\": \"Pun\", \"title\": \"-- dashes --\", \"text\": \"\", "
              "\"memo\": \"A note\"}\n");

    const CliRun deleted = cli({"delete", db, "2"});
    EXPECT_EQ(deleted.status, 0) << deleted.err;
    // Number 2 stays a gap: the other jokes keep their numbers.
    EXPECT_EQ(cli({"list", db}).out,
              "1\tPun\tThe cat pun\n3\tPun\tAnother pun\n4\tStory\tPiped\n5\tPun\t-- dashes --\n");
    // Deleting the same number again is a failure, not a silent success.
    const CliRun missing = cli({"delete", db, "2"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("no joke has the number 2"), std::string::npos);
    // Packed: the deleted joke's record and memos are gone, the rest sound.
    EXPECT_NE(cli({"check", db}).out.find("4 records (0 marked deleted)"), std::string::npos);

    // A missing --type is a fault of the command line, hence 2; a type that does not exist or a
    // text file that is not there is found only on carrying it out, hence 1.
    EXPECT_EQ(cli({"add", db, "--title", "No type"}).status, 2);
    EXPECT_EQ(cli({"add", db, "--type", "Sonnet", "--title", "T"}).status, 1);
    EXPECT_EQ(cli({"add", db, "--type", "Pun", "--title", "T", "--text", file("none")}).status, 1);
}

// --text and --memo read as the import reads a joke's text: a regular file
// or standard input, no longer than the import lets a text be; anything
// else is refused before it is read, and the database stays as it was.
TEST_F(CliExchangeTest, AddReadsTextsAsTheImportDoes) {
    const std::string db = threeJokes();
    // Nobody ever writes to this pipe, so a command that tried to read it would hang.
    const std::string pipe = file("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string large = file("large.txt");  // sparse: no room taken on disk
    writeFile(large, "");
    // 100 << 20 is 104857600 bytes, which the message gives as 100.0 MB.
    std::filesystem::resize_file(large, 100 << 20);
    struct {
        const char* option;
        std::string path;
        const char* says;
    } cases[] = {
        {"--text", large,
         "the text is 100.0 MB, longer than a joke's text or memo may be (16.0 MB)"},
        {"--memo", file("config"), "only a text file can be read: it is a folder"},
        {"--text", "/dev/zero", "only a text file can be read: it is a device"},
        {"--text", pipe, "only a text file can be read"},
        {"--text", "-", "standard input: the text is longer than a joke's text or memo may be"},
    };
    // One byte too many: the limit of 16 << 20 is 16777216 bytes and this file holds 16777217. All
    // the rows get it as standard input, but only the one with "-" asks for it.
    writeFile(file("long-input"), std::string((16 << 20) + 1, 'x'));
    const std::string before = readFile(db) + readFile(file("three.dbt"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const CliRun run = cli({"add", db, "--type", "Pun", "--title", "T", c.option, c.path}, {},
                               file("long-input"));
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
    // The add either stores a whole joke or nothing: a record written before its text was refused
    // would show here.
    EXPECT_EQ(readFile(db) + readFile(file("three.dbt")), before);
}

TEST_F(CliExchangeTest, DoubleDashEndsTheOptions) {
    writeFile(file("--odd.txt"), "Type\nPun\nTitle\nT\nText\nx\nMemo\n");
    const CliRun run = cli({"import", "--", file("--odd.txt"), file("odd.dbf")});
    EXPECT_EQ(run.status, 0) << run.err;
    // After "--", even "--help" is a name.
    const CliRun named = cli({"show", "--", "--help", "1"});
    EXPECT_EQ(named.status, 1);
    EXPECT_NE(named.err.find("--help"), std::string::npos) << named.err;
}

TEST_F(CliExchangeTest, ListRowsKeepThreeColumnsAndComeAsCsvOrJson) {
    writeFile(file("tabs.txt"),
              "Type\nPun\nTitle\nTab\there, back\\slash\nText\nx\nMemo\n"
              "Type\nStory\nTitle\n\"Quoted\", too\nText\ny\nMemo\n");
    ASSERT_EQ(cli({"import", file("tabs.txt"), file("tabs.dbf")}).status, 0);
    // A tab in a title becomes the two characters \t and a backslash is doubled, so splitting a
    // row at its tabs gives three columns. Quotes need no escape here.
    EXPECT_EQ(cli({"list", file("tabs.dbf")}).out,
              "1\tPun\tTab\\there, back\\\\slash\n2\tStory\t\"Quoted\", too\n");
    // CSV keeps the tab and the backslash as they are. A comma or a quote makes it quote the field
    // and double the quotes inside.
    EXPECT_EQ(cli({"list", file("tabs.dbf"), "--format", "csv"}).out,
              "Number,Type,Title\r\n1,Pun,\"Tab\there, back\\slash\"\r\n"
              "2,Story,\"\"\"Quoted\"\", too\"\r\n");
    // The filter does not renumber: the only row left is still number 2.
    EXPECT_EQ(cli({"list", file("tabs.dbf"), "--format", "json", "--type", "Story"}).out,
              "[\n{\"number\": 2, \"type\": \"Story\", \"title\": \"\\\"Quoted\\\", too\"}\n]\n");
    // No match is still a valid, empty array, so a program reading it needs no special case.
    EXPECT_EQ(cli({"list", file("tabs.dbf"), "--format", "json", "--type", "Limerick"}).out,
              "[]\n");
    EXPECT_EQ(cli({"list", file("tabs.dbf"), "--format", "xml"}).status, 2);
}

TEST_F(CliExchangeTest, TellIsNarrowedAndShowsTypeAndMemo) {
    const std::string db = threeJokes();
    // Were the filter ignored and one of the three jokes drawn at random, a single round would
    // still pass one time in three; ten in a row would pass by luck once in 59049.
    for (int i = 0; i < 10; ++i) {
        const CliRun story = cli({"tell", db, "--type", "Story"});
        ASSERT_EQ(story.status, 0) << story.err;
        // Joke 2 has no memo, and tell then leaves out the heading, whereas show prints "Memo:"
        // even for an empty one.
        EXPECT_EQ(story.out, "Joke #2: A dog story\nType: Story\n\nOnce a dog.\n");
        EXPECT_EQ(cli({"tell", db, "--find", "memo=2020"}).out,
                  "Joke #1: The cat pun\nType: Pun\n\nA cat walks in.\nIt stays.\n\nMemo:\n"
                  "heard 2020\n");
        // "another" finds the title "Another pun", so case does not count. With --plain only the
        // text remains.
        EXPECT_EQ(cli({"tell", db, "--find", "title=another", "--plain"}).out, "No animals.\n");
    }
    // The database has jokes, just none of that type.
    const CliRun none = cli({"tell", db, "--type", "Limerick"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "jestwell-cli: no joke of the database is as asked\n");
}

TEST_F(CliExchangeTest, TellWithoutADatabaseUsesTheDefaultOne) {
    const std::string db = threeJokes();
    // This must run before writeSettings. With no database named and none set, the command line is
    // incomplete, hence 2 and not 1.
    const CliRun unset = cli({"tell"});
    EXPECT_EQ(unset.status, 2);
    EXPECT_NE(unset.err.find("no default database"), std::string::npos) << unset.err;
    writeSettings("OptDefDB=" + db + "\n");
    const CliRun run = cli({"tell", "--type", "Story", "--plain"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Once a dog.\n");
}

// Reading a collection must not change anyone's settings: a first run's
// default type names apply without being stored.
TEST_F(CliExchangeTest, NoCommandWritesTheSettingsFile) {
    const std::string db = threeJokes();
    // The first row spells out its type because bare braces have none; it settles the element type
    // for the rows after it.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"list", db, "--type", "Pun"},
          {"show", db, "1"},
          {"tell", db},
          {"check", db},
          {"export", db, file("e.txt")},
          {"add", db, "--type", "Pun", "--title", "T"}}) {
        SCOPED_TRACE(arguments[0]);
        EXPECT_EQ(cli(arguments).status, 0);
        // The whole folder must be absent, so even an empty one left behind would fail.
        EXPECT_FALSE(std::filesystem::exists(file("config/jestwell"))) << arguments[0];
    }
}

TEST_F(CliExchangeTest, HelpNamesEveryCommandAndFormat) {
    const std::string help = cli({"--help"}).out;
    for (const char* word :
         {"create", "import", "export", "append", "add", "delete", "list", "show", "tell", "check",
          "--version", "tagged", "fortune", "csv", "json", "--plain", "OptDefDB"}) {
        EXPECT_NE(help.find(word), std::string::npos) << word;
    }
    // A short word such as "add" may turn up inside a longer one. With the program's name before
    // it, only a real example line matches.
    for (const char* command : {"create", "import", "export", "append", "add", "delete", "list",
                                "show", "tell", "check"}) {
        EXPECT_NE(help.find(std::string("  jestwell-cli ") + command), std::string::npos)
            << "an example of " << command;
    }
}

}  // namespace
}  // namespace cli_test
