// jestwell-cli run as a user runs it: real files, exit status, the texts on
// standard output and standard error.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <random>
#include <thread>

#include "cli/terminal_output.h"
#include "cli_fixture.h"

namespace cli_test {

// A wrong command line ends with status 2 and a single line on standard error, while the other
// tests expect 1 for a command that was understood but failed. No x.dbf exists here, so the cases
// that name it also show that the arguments are judged before the database is opened.
TEST_F(CliTest, UsageAndWrongUsage) {
    const CliRun help = cli({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* command : {"create", "import", "append", "list", "show", "tell", "check"}) {
        EXPECT_NE(help.out.find(command), std::string::npos) << command;
    }
    const CliRun version = cli({"--version"});
    EXPECT_EQ(version.status, 0);
    // The version macro must expand to a string literal, as it is joined to its neighbours when
    // compiled.
    EXPECT_EQ(version.out, "jestwell-cli " JESTWELL_PROJECT_VERSION "\n");
    struct {
        std::vector<std::string> arguments;
        int status;
    } cases[] = {
        {{}, 2},
        {{"frobnicate"}, 2},
        {{"list"}, 2},
        {{"show", "x.dbf"}, 2},
        {{"list", "x.dbf", "--colour", "red"}, 2},
        {{"list", "x.dbf", "--sort", "size"}, 2},
        {{"list", "x.dbf", "--find", "nothing"}, 2},
        {{"list", "x.dbf", "--find"}, 2},
    };
    for (const auto& c : cases) {
        const CliRun run = cli(c.arguments);
        EXPECT_EQ(run.status, c.status) << (c.arguments.empty() ? "" : c.arguments[0]);
        EXPECT_NE(run.err.find("jestwell-cli: "), std::string::npos);
        // The first line end must also be the last character, so exactly one line is written. An
        // empty text would pass as well, because npos equals 0 - 1 in size_t; the prefix check
        // above rules that out.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    }
}

TEST_F(CliTest, CreateMakesAnEmptyDatabaseAndRefusesToOverwrite) {
    EXPECT_EQ(cli({"create", file("new")}).status, 0);
    EXPECT_TRUE(std::filesystem::exists(file("new.dbf")));
    EXPECT_TRUE(std::filesystem::exists(file("new.dbt")));
    EXPECT_EQ(cli({"list", file("new.dbf")}).out, "");

    const CliRun again = cli({"create", file("new.dbf")});
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.err.find("already exists"), std::string::npos);
    // With --force the same call that was just refused replaces the existing pair.
    EXPECT_EQ(cli({"create", file("new.dbf"), "--force"}).status, 0);

    // A wrong extension is refused outright: new.txt neither appears under its own name nor fails
    // as a usage error (status 1, not 2).
    const CliRun wrong = cli({"create", file("new.txt")});
    EXPECT_EQ(wrong.status, 1);
    EXPECT_NE(wrong.err.find("Databases cannot have an extension other than .dbf"),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(file("new.txt")));
    // A name in capitals keeps them for both files; one in mixed case keeps
    // its own name, beside the memo file the engine pairs with it.
    for (const auto& [dbf, dbt] : {std::pair{"CAPS.DBF", "CAPS.DBT"}, {"Mixed.Dbf", "Mixed.dbt"}}) {
        SCOPED_TRACE(dbf);
        const CliRun created = cli({"create", file(dbf)});
        EXPECT_EQ(created.status, 0);
        EXPECT_EQ(created.out, "Created " + file(dbf) + "\n");
        EXPECT_TRUE(std::filesystem::exists(file(dbf)));
        EXPECT_TRUE(std::filesystem::exists(file(dbt)));
        // The check opens the memo file too, so it fails if the engine looks for the .dbt under
        // another spelling than the one created.
        EXPECT_EQ(cli({"check", file(dbf)}).status, 0);
    }
    // No working copy is left behind.
    EXPECT_TRUE(std::filesystem::is_empty(file("tmp")));
}

TEST_F(CliTest, ImportListsShowsAndChecks) {
    const std::string db = threeJokes();
    EXPECT_EQ(cli({"list", db}).out,
              "1\tPun\tThe cat pun\n2\tStory\tA dog story\n3\tPun\tAnother pun\n");
    // The first column is the joke's own number, not its place in the list, so it moves with its
    // row. "A dog story" precedes "Another pun" because a space sorts before 'n'.
    EXPECT_EQ(cli({"list", db, "--sort", "title"}).out,
              "2\tStory\tA dog story\n3\tPun\tAnother pun\n1\tPun\tThe cat pun\n");
    // Several --find options widen the search: joke 1 matches only the first ("A cat walks in.",
    // in either case) and joke 2 only the second. If both had to hold, nothing would be listed.
    EXPECT_EQ(cli({"list", db, "--find", "joke=CAT", "--find", "title=dog"}).out,
              "1\tPun\tThe cat pun\n2\tStory\tA dog story\n");
    // A type narrows what --find gives. All three texts contain an 'a' ("Once a dog." included),
    // and the type alone drops joke 2.
    EXPECT_EQ(cli({"list", db, "--find", "joke=a", "--type", "Pun"}).out,
              "1\tPun\tThe cat pun\n3\tPun\tAnother pun\n");
    // Only the first '=' ends the option's name; the second separates the field from the text
    // sought.
    EXPECT_EQ(cli({"list", db, "--find=memo=2020"}).out, "1\tPun\tThe cat pun\n");

    const CliRun unknownType = cli({"list", db, "--type", "Sonnet"});
    EXPECT_EQ(unknownType.status, 1);
    // A text that no literal can hold is refused, never made part of the filter.
    const CliRun unquotable = cli({"list", db, "--find", "joke=a'b\"c]"});
    EXPECT_EQ(unquotable.status, 1);
    EXPECT_EQ(unquotable.out, "");

    const CliRun show = cli({"show", db, "1"});
    EXPECT_EQ(show.status, 0);
    EXPECT_EQ(show.out,
              "Number: 1\nType: Pun\nTitle: The cat pun\nText:\nA cat walks in.\nIt stays.\n"
              "Memo:\nheard 2020\n");
    // A number that no joke has and a word that is no number both end with status 1. A number left
    // out altogether is wrong usage, status 2.
    EXPECT_EQ(cli({"show", db, "7"}).status, 1);
    EXPECT_EQ(cli({"show", db, "seven"}).status, 1);

    const CliRun check = cli({"check", db});
    EXPECT_EQ(check.status, 0);
    EXPECT_NE(check.out.find("3 records"), std::string::npos);
}

TEST_F(CliTest, ImportErrorsGoToStandardErrorAndWriteNothing) {
    writeFile(file("bad.txt"), "Type\nPun\nTitle\nT\nText\nno memo tag\n");
    const CliRun bad = cli({"import", file("bad.txt"), file("bad.dbf")});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("Something is wrong with the format of this imported file."),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(file("bad.dbf")));

    // This file ends where the name of the type should follow, which has its own message, unlike
    // the wrong tag above.
    writeFile(file("short.txt"), "Type\n");
    const CliRun shortFile = cli({"import", file("short.txt"), file("short.dbf")});
    EXPECT_EQ(shortFile.status, 1);
    EXPECT_NE(shortFile.err.find("Unexpectedly reached the end of the imported file."),
              std::string::npos);

    EXPECT_EQ(cli({"import", file("none.txt"), file("none.dbf")}).status, 1);
    // cli() points TEMP at this folder, so it would show a working copy left by any of the three
    // failed imports.
    EXPECT_TRUE(std::filesystem::is_empty(file("tmp")));
}

TEST_F(CliTest, AppendNumbersAboveTheTarget) {
    const std::string db = threeJokes();
    // The database is appended to itself. The command must stop after the three jokes it held at
    // the start, and not go on to read those it is adding.
    const CliRun run = cli({"append", db, db});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("Appended 3 jokes as numbers 4 to 6"), std::string::npos);
    const CliRun list = cli({"list", db});
    // The search for a line end starts at the last character but one, to pass over the final one,
    // and so finds the start of the last line. With a single line rfind gives npos, and npos + 1
    // is 0: the whole text.
    EXPECT_EQ(list.out.substr(list.out.rfind('\n', list.out.size() - 2) + 1),
              "6\tPun\tAnother pun\n");
    EXPECT_EQ(cli({"append", db, file("missing.dbf")}).status, 1);
    EXPECT_EQ(cli({"check", db}).status, 0);
}

// `create new` makes new.dbf; the other commands take the same short name.
TEST_F(CliTest, EveryCommandTakesTheNameWithoutItsExtension) {
    threeJokes();
    const std::string shortName = file("three");
    struct Case {
        std::vector<std::string> arguments;
        const char* expectedOut;  // the start of standard output
    };
    for (const Case& c : {Case{{"list", shortName}, "1\tPun\tThe cat pun\n"},
                          Case{{"show", shortName, "2"}, "Number: 2\n"},
                          Case{{"tell", shortName}, "Joke #"}, Case{{"check", shortName}, ""},
                          Case{{"append", shortName, shortName}, "Appended 3 jokes"}}) {
        SCOPED_TRACE(c.arguments[0]);
        const CliRun run = cli(c.arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        // rfind from position 0 can match only at the very start, so this is a prefix test. The
        // empty text given for "check" matches any output and leaves the status to decide.
        EXPECT_EQ(run.out.rfind(c.expectedOut, 0), 0u) << run.out;
    }
    EXPECT_FALSE(std::filesystem::exists(shortName));
    EXPECT_EQ(cli({"list", file("three.dbf")}).out.substr(0, 2), "1\t");
    // A file that really has no extension is still opened by its own name.
    std::filesystem::copy_file(file("three.dbf"), file("plain"));
    // The memo file of a table without an extension is the same name with .dbt added, so both
    // files are copied under the new name.
    std::filesystem::copy_file(file("three.dbt"), file("plain.dbt"));
    const CliRun plain = cli({"check", file("plain")});
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.out.rfind(file("plain") + ": sound", 0), 0u) << plain.out;
}

// Output lost on a full disk must not pass for an answer in a script.
TEST_F(CliTest, OutputThatCannotBeWrittenIsAFailure) {
    const std::string db = threeJokes();
    // /dev/full opens like any file but refuses each write with "no space left". As output is
    // buffered, the loss may show only when it is flushed at the end, after the command's own work
    // went well. run.out is of no use here: cli() reads the file "out", which still holds what an
    // earlier run wrote.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"list", db},
                                                      {"show", db, "1"},
                                                      {"tell", db},
                                                      {"check", db},
                                                      {"--help"},
                                                      {"--version"}}) {
        SCOPED_TRACE(arguments[0]);
        const CliRun run = cli(arguments, "/dev/full");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "jestwell-cli: the output could not be written\n");
    }
    // A change is in before its report is written: a lost report says so.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"add", db, "--type", "Pun", "--title", "Four"},
          {"delete", db, "1"},
          {"create", file("new.dbf")}}) {
        SCOPED_TRACE(arguments[0]);
        const CliRun run = cli(arguments, "/dev/full");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err,
                  "jestwell-cli: the change is made, but its report could not be written\n");
    }
    // The changes stand despite status 1: the new joke took number 4 while joke 1 was still there,
    // and deleting joke 1 left the other numbers as they were.
    EXPECT_EQ(cli({"list", db}).out, "2\tStory\tA dog story\n3\tPun\tAnother pun\n4\tPun\tFour\n");
    EXPECT_TRUE(std::filesystem::exists(file("new.dbf")));
}

TEST_F(CliTest, TellPicksAJoke) {
    const std::string db = threeJokes();
    // Any of the three jokes may be picked, so only the form is tested: the heading, and a blank
    // line somewhere after it.
    const CliRun run = cli({"tell", db});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("Joke #", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("\n\n"), std::string::npos);

    cli({"create", file("empty.dbf")});
    const CliRun empty = cli({"tell", file("empty.dbf")});
    EXPECT_EQ(empty.status, 1);
    EXPECT_NE(empty.err.find("There are no records in the database."), std::string::npos);
}

TEST_F(CliTest, CheckReportsADamagedDatabase) {
    const std::string dbf = readFile(threeJokes());
    const std::string dbt = readFile(file("three.dbt"));
    std::string lostMemo = dbt;
    // Four bytes are replaced by four, so the file keeps its length and the other memos stay where
    // the records point.
    lostMemo.replace(512, 4, 4, '\0');  // the header of the first memo's block (joke 1's text)
    std::string noise = dbt;            // a .dbt of random bytes beside the sound .dbf
    // The seed is fixed and the standard defines this generator's sequence, so the noise is the
    // same on every run and platform.
    std::mt19937 random(3);
    for (char& c : noise) c = static_cast<char>(random());
    struct Damage {
        std::string name;
        std::string dbf;
        std::string dbt;
        std::string told;
    };
    for (const Damage& damage : {Damage{"cut", dbf.substr(0, 40), dbt, "cut.dbf"},
                                 Damage{"memo", dbf, lostMemo, "the memo TEXT of record 1"},
                                 Damage{"noise", dbf, noise, "the memo TEXT of record 1"}}) {
        SCOPED_TRACE(damage.name);
        writeFile(file(damage.name + ".dbf"), damage.dbf);
        writeFile(file(damage.name + ".dbt"), damage.dbt);
        const CliRun run = cli({"check", file(damage.name + ".dbf")});
        EXPECT_EQ(run.status, 1);
        // A damaged database gives nothing on standard output, so a script that reads only that
        // cannot take part of a report for a good one.
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(file(damage.name + ".dbf")), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(damage.told), std::string::npos) << run.err;
    }
}

// The standard output of the companion run on a terminal of its own (a
// pseudo-terminal), as it reached the terminal: line ends as the terminal
// writes them (CR LF) turned back into LF.
std::string onTerminal(const std::vector<std::string>& arguments, const std::string& config) {
    // O_NOCTTY keeps the test program from taking this terminal as its controlling one. grantpt
    // and unlockpt must both succeed before the other side can be opened. If there is no terminal,
    // the text returned matches no expectation and the test fails.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return "no terminal";
    const std::string slave = ::ptsname(master);
    const pid_t child = ::fork();
    // The child leaves its session and puts the terminal on standard output only; standard error
    // stays the test's own. Should execv fail, _exit ends the child at once, without running the
    // test program's exit handlers or flushing its copied buffers a second time.
    if (child == 0) {
        ::setsid();
        const int terminal = ::open(slave.c_str(), O_RDWR);
        ::dup2(terminal, STDOUT_FILENO);
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(JESTWELL_CLI)};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        // execv finds the end of the arguments by this null pointer. The others point into strings
        // that outlive the call.
        argv.push_back(nullptr);
        ::execv(JESTWELL_CLI, argv.data());
        ::_exit(127);
    }
    std::string out;
    char chunk[4096];
    // Reading comes before waitpid: a child whose output fills the terminal's buffer would wait
    // for a reader while the parent waited for its exit. The parent never opens the child's side
    // itself, so the end of the child ends the loop; ten seconds of silence end it too.
    for (;;) {
        pollfd ready{master, POLLIN, 0};
        if (::poll(&ready, 1, 10000) <= 0) break;
        const ssize_t n = ::read(master, chunk, sizeof chunk);
        if (n <= 0) break;  // EIO once the child has closed the terminal
        out.append(chunk, static_cast<std::size_t>(n));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(master);
    // Erasing the CR leaves the LF at the same position, so the search goes on from there without
    // skipping anything.
    for (std::size_t at = out.find("\r\n"); at != std::string::npos; at = out.find("\r\n", at))
        out.erase(at, 1);
    return out;
}

// A joke's control sequences (a window title, a cleared screen) act when
// written to a terminal: there they are shown escaped, to a pipe or a file
// they go as stored.
TEST_F(CliTest, ControlSequencesOfAJokeAreEscapedOnATerminalOnly) {
    const std::string db = threeJokes();
    writeFile(file("sequences.txt"), "Hi\x1B]0;owned\x07 there\x1B[2J\tend\n");
    // The later steps rely on this joke being number 4, the next after the three, hence ASSERT.
    // The title carries a sequence as well, since list prints titles and show prints both.
    ASSERT_EQ(cli({"add", db, "--type", "Pun", "--title", "Clear\x1B[2J", "--text",
                   file("sequences.txt")})
                  .status,
              0);
    const std::string config = file("config");
    // Each control becomes visible characters, so the byte 0x1B is printed as the four characters
    // \x1B. The tab and the line ends do the layout and stay as they are.
    EXPECT_EQ(onTerminal({"show", db, "4"}, config),
              "Number: 4\nType: Pun\nTitle: Clear\\x1B[2J\nText:\nHi\\x1B]0;owned\\x07 "
              "there\\x1B[2J\tend\nMemo:\n");
    EXPECT_NE(onTerminal({"list", db}, config).find("4\tPun\tClear\\x1B[2J\n"), std::string::npos);
    // The filter leaves one joke to pick from, which makes the random choice certain.
    EXPECT_NE(onTerminal({"tell", db, "--find", "title=Clear"}, config).find("Hi\\x1B]0;owned"),
              std::string::npos);
    EXPECT_NE(cli({"show", db, "4"}).out.find("Hi\x1B]0;owned\x07 there\x1B[2J\tend\n"),
              std::string::npos);
}

TEST(TerminalOutput, EscapesControlsEvenWhenTheirBytesComeApart) {
    // U+009B is a control written as two bytes in UTF-8, C2 9B, and is escaped as one character.
    // C2 A0 starts with the same byte but is a no-break space, so the lead byte alone decides
    // nothing. The literal is split before "2J" because the compiler would read the 2 as a further
    // hex digit of \x9B.
    EXPECT_EQ(cli::withControlsEscaped("a\x1B[1mb\tc\nd\x7F\r\xC2\x9B"
                                       "2J \xC2\xA0\xC3\xA9"),
              "a\\x1B[1mb\tc\nd\\x7F\\x0D\\u009B2J \xC2\xA0\xC3\xA9");
    std::ostringstream target;
    {
        // The inner block destroys the buffer before the target is examined, since a byte held
        // back is written out only then.
        cli::ControlEscapingBuffer escaping(*target.rdbuf());
        std::ostream out(&escaping);
        // The flush falls between the two bytes of U+009B: C2 must be held back until 9B shows
        // what it belongs to. The last C2 never gets its second byte and comes out unchanged.
        out << "x\xC2" << std::flush << "\x9B"
            << "y\xC2";
    }
    EXPECT_EQ(target.str(), "x\\u009By\xC2");
}

// A table grown sparse to claim 2^31 records: every command says it is
// damaged at once, and a change copies nothing (the copy would be written
// out whole, zeros and all, until the disk is full).
TEST_F(CliTest, ATableClaimingRecordsItNeverHeldIsDamagedForEveryCommand) {
    std::string dbf = readFile(threeJokes());
    // The header keeps its own length in bytes 8 and 9 and the record length in bytes 10 and 11,
    // low byte first. The casts matter where char is signed: a byte of 0xC1 would otherwise count
    // as -63 instead of 193.
    const std::size_t headerLength =
        static_cast<unsigned char>(dbf[8]) + 256u * static_cast<unsigned char>(dbf[9]);
    const std::size_t recordLength =
        static_cast<unsigned char>(dbf[10]) + 256u * static_cast<unsigned char>(dbf[11]);
    constexpr std::uint64_t kClaim = 1ull << 31;
    // Bytes 4 to 7 hold the record count, low byte first: 00 00 00 80 is 0x80000000, or
    // 2147483648, one more than a signed 32-bit number can hold.
    dbf[4] = dbf[5] = dbf[6] = '\0';
    dbf[7] = '\x80';
    writeFile(file("three.dbf"), dbf);
    std::error_code grown;
    // The file grows to just the length its header claims, so comparing the two finds nothing
    // wrong. With records of 100 bytes that is about 215 GB, nearly all of it a hole that takes no
    // disk space; a file system that refuses such a length skips the test.
    std::filesystem::resize_file(file("three.dbf"), headerLength + kClaim * recordLength, grown);
    if (grown) GTEST_SKIP() << "no sparse file of that size here: " << grown.message();
    const std::string db = file("three.dbf");
    ASSERT_EQ(cli({"create", file("other.dbf")}).status, 0);
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"show", db, "1"},
                                                      {"tell", db},
                                                      {"list", db},
                                                      {"check", db},
                                                      {"export", db, "-"},
                                                      {"delete", db, "1"},
                                                      {"add", db, "--type", "Pun", "--title", "T"},
                                                      {"append", file("other.dbf"), db}}) {
        SCOPED_TRACE(arguments[0]);
        const CliRun run = cli(arguments);
        EXPECT_EQ(run.status, 1);
        // The record named is the last one claimed. It lies in the hole and reads as zeros, which
        // no written record does, so one look at the end is enough and the two thousand million
        // records need not be read.
        EXPECT_NE(run.err.find("is damaged: record 2147483648 of the 2147483648 it claims"),
                  std::string::npos)
            << run.err;
    }
    // Names starting with .jwl- may stay only when they are lock files; any other would be a copy
    // begun for a change that was then refused.
    for (const std::string& name : test_support::namesIn(m_folder.path()))
        EXPECT_TRUE(name.rfind(".jwl-", 0) != 0 || name.find(".lock") != std::string::npos) << name;
}

// A device or a pipe named as the file to import could hand over endless
// bytes or none ever: refused at once. Standard input is read when asked
// for with "-", and endless bytes there stop at the line limit. Either way
// the run ends and leaves no working copy behind.
TEST_F(CliTest, ImportFromDevicesAndPipesEndsAndLeavesNoWorkingCopy) {
    // Nothing ever writes to this pipe, so merely opening it to read would block for good. The
    // command has to look at what kind of file it is first.
    ASSERT_EQ(::mkfifo(file("jokes.pipe").c_str(), 0600), 0);
    writeFile(file("good.txt"), "Type\nPun\nTitle\nT\nText\nx\nMemo\n");
    struct {
        std::string source;
        std::string input;
        int status;
        const char* told;
    } cases[] = {
        {file("jokes.pipe"), "", 1, "pipe"},
        {"/dev/zero", "", 1, "device"},
        {"-", "/dev/zero", 1, "-:1: Line 1 "},
        {"-", file("good.txt"), 0, ""},
    };
    int made = 0;
    for (const auto& c : cases) {
        // Each case has a target of its own, so whether the file exists afterwards tells of this
        // run alone.
        const std::string target = file("from-stream" + std::to_string(made++) + ".dbf");
        const CliRun run = cli({"import", c.source, target}, {}, c.input);
        EXPECT_EQ(run.status, c.status) << c.source << " " << run.err;
        // The empty text of the last case is found in any output, so there only the status and the
        // target count.
        EXPECT_NE(run.err.find(c.told), std::string::npos) << run.err;
        EXPECT_EQ(std::filesystem::exists(target), c.status == 0) << c.source;
        EXPECT_TRUE(std::filesystem::is_empty(file("tmp"))) << c.source;
    }
}

// Only UTF-8 reaches the terminal. A settings file carried over from Windows
// holds Windows-1252 names: they match the UTF-8 type lines of an import and
// print as UTF-8.
TEST_F(CliTest, OnlyUtf8ReachesTheTerminal) {
    std::filesystem::create_directories(file("config/jestwell"));
    // 0xE9 is é in Windows-1252 but no valid UTF-8 on its own; the import below writes the same
    // letter as C3 A9. The folder is the one cli() gives as XDG_CONFIG_HOME.
    writeFile(file("config/jestwell/vireve.ini"),
              "[VIREVE]\r\nNumTypes=3\r\nType0=Undefined\r\nType1=Pun\r\nType2=Caf\xE9\r");
    writeFile(file("cafe.txt"), "Type\nCaf\xC3\xA9\nTitle\nT\nText\nx\nMemo\n");
    ASSERT_EQ(cli({"import", file("cafe.txt"), file("cafe.dbf")}).status, 0);
    const CliRun show = cli({"show", file("cafe.dbf"), "1"});
    EXPECT_EQ(show.status, 0);
    EXPECT_NE(show.out.find("Type: Caf\xC3\xA9\n"), std::string::npos) << show.out;

    // A file name in another encoding is quoted as UTF-8 in the message.
    const CliRun missing = cli({"import", file("caf\xE9.txt"), file("none.dbf")});
    EXPECT_EQ(missing.status, 1);
    // The lone byte E9 cannot be decoded, so U+FFFD (EF BF BD) stands in its place and the rest of
    // the name stays readable.
    EXPECT_NE(missing.err.find("caf\xEF\xBF\xBD.txt"), std::string::npos) << missing.err;
}

TEST_F(CliTest, ImportWarningsNameTheirLines) {
    const std::string longTitle(300, 't');
    writeFile(file("warned.txt"), "Type\nPun\nTitle\n" + longTitle +
                                      "\nText\nSnow \xE2\x98\x83\nMemo\n"
                                      "Type\nPun\nTitle\n" +
                                      longTitle + "\nText\nMemo\n");
    const CliRun run = cli({"import", "--database-encoding", "cp1252", "--lossy",
                            file("warned.txt"), file("warned.dbf")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(
        run.err.find(file("warned.txt") +
                     ":6: warning: 1 character that a joke database cannot hold stored as '?'"),
        std::string::npos)
        << run.err;
    // Cuts of the same kind are gathered into one warning that lists their lines, instead of one
    // warning for each title.
    EXPECT_NE(run.err.find(file("warned.txt") +
                           ": warning: 2 titles longer than 254 characters cut on lines 4 and 11"),
              std::string::npos)
        << run.err;
}

// A change is made on one copy beside the database, whatever TEMP and the
// current folder are: nothing lands in the folder a script started from.
TEST_F(CliTest, AChangeIsMadeBesideTheDatabaseNeverInTheCurrentOrTemporaryFolder) {
    std::filesystem::create_directories(file("start"));
    std::filesystem::create_directories(file("system-tmp"));
    std::filesystem::create_directories(file("db"));
    writeFile(file("one.txt"), "Type\nPun\nTitle\nT\nText\nx\nMemo\n");
    ASSERT_EQ(cli({"import", file("one.txt"), file("one.dbf")}).status, 0);
    // The order matters: import creates db/jokes.dbf with joke 1, and append then adds a second
    // joke to it.
    for (const char* command : {"import", "append"}) {
        SCOPED_TRACE(command);
        const bool import = std::string(command) == "import";
        const std::string target = quoted(file("db/jokes.dbf"));
        const std::string arguments = import ? quoted(file("one.txt")) + " " + target
                                             : target + " " + quoted(file("one.dbf"));
        // The command is put together here because cli() always sets TEMP and cannot change the
        // folder. With TEMP and TMP removed, TMPDIR names the temporary folder, so a copy made
        // there would be seen.
        const std::string run = "cd " + quoted(file("start")) +
                                " && env -u TEMP -u TMP TMPDIR=" + quoted(file("system-tmp")) +
                                " XDG_CONFIG_HOME=" + quoted(file("config")) + " " +
                                quoted(JESTWELL_CLI) + " " + command + " " + arguments +
                                " >/dev/null 2>&1";
        EXPECT_EQ(std::system(run.c_str()), 0);
        EXPECT_TRUE(std::filesystem::is_empty(file("start")));
        EXPECT_TRUE(std::filesystem::is_empty(file("system-tmp")));
        EXPECT_EQ(readFile(file("db/jokes.dbt")).empty(), false);
    }
    EXPECT_EQ(cli({"list", file("db/jokes.dbf")}).out, "1\tPun\tT\n2\tPun\tT\n");
    int names = 0;
    // The iterator gives hidden names too, so a forgotten working copy or lock file would raise
    // the count above the .dbf and its .dbt.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(file("db"))) {
        ++names;
    }
    EXPECT_EQ(names, 2) << "only the pair is left";
}

}  // namespace cli_test
