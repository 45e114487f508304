// duplicates, and --skip-duplicates of import and append, on real fortune
// files read in twice.
#include <algorithm>
#include <filesystem>

#include "cli_fixture.h"

namespace cli_test {
namespace {

// The system's own file, whose size differs between installations, so the expected counts are
// worked out from the first import.
const char* const kFortunes = "/usr/share/games/fortunes/fortunes";

std::size_t lineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST_F(CliTest, DuplicatesOfAFortuneFileAppendedToItself) {
    if (!std::filesystem::exists(kFortunes)) GTEST_SKIP() << kFortunes << " (fortunes-min)";
    const std::string db = file("fortunes.dbf");
    ASSERT_EQ(cli({"import", "--format", "fortune", kFortunes, db}).status, 0);
    // Kept for the end, where an import of the doubled file must give the very same list.
    const std::string imported = cli({"list", db}).out;
    const std::size_t jokes = lineCount(imported);
    // With only a few jokes the counts below would prove little.
    ASSERT_GT(jokes, 100u);
    // The database is both source and target, and the append must take in only the jokes that were
    // there at the start.
    ASSERT_EQ(cli({"append", db, db}).status, 0);

    // Each joke and its copy, the copy numbered jokes higher; lowest first.
    const CliRun exact = cli({"duplicates", db});
    ASSERT_EQ(exact.status, 0) << exact.err;
    // One group per joke holds only because no entry of the file is an exact copy of another.
    EXPECT_EQ(lineCount(exact.out), jokes);
    std::istringstream lines(exact.out);
    std::string line;
    long expectedFirst = 1;
    while (std::getline(lines, line)) {
        // With 400 jokes the lines would read "1 401", "2 402" and so on to "400 800".
        EXPECT_EQ(line, std::to_string(expectedFirst) + " " +
                            std::to_string(expectedFirst + static_cast<long>(jokes)));
        ++expectedFirst;
    }
    const CliRun json = cli({"duplicates", db, "--format", "json"});
    const std::string firstGroup = "[\n  [1, " + std::to_string(jokes + 1) + "],\n";
    EXPECT_EQ(json.out.substr(0, firstGroup.size()), firstGroup);

    // The fortune file has two entries a word apart: --near joins them, 90% alike.
    const CliRun near = cli({"duplicates", db, "--near"});
    ASSERT_EQ(near.status, 0) << near.err;
    // The two similar entries and their copies become one group of four instead of two pairs,
    // which makes one line less.
    EXPECT_EQ(lineCount(near.out), jokes - 1);
    EXPECT_NE(near.out.find(" (90% alike)\n"), std::string::npos) << near.out;
    const CliRun nearJson = cli({"duplicates", db, "--near", "--format", "json"});
    EXPECT_NE(nearJson.out.find("\"likeness\": 90}"), std::string::npos);

    // Left out as they come in, and counted.
    const CliRun again = cli({"append", "--skip-duplicates", db, db});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out,
              "Appended 0 jokes (" + std::to_string(2 * jokes) + " duplicates left out)\n");
    // A line with only a percent sign separates fortune entries, so it keeps the last entry of the
    // first copy apart from the first entry of the second.
    writeFile(file("twice"), readFile(kFortunes) + "%\n" + readFile(kFortunes));
    // The target is new here, so the duplicates have to be found among the incoming jokes
    // themselves.
    const CliRun once = cli(
        {"import", "--format", "fortune", "--skip-duplicates", file("twice"), file("once.dbf")});
    EXPECT_EQ(once.status, 0) << once.err;
    EXPECT_EQ(once.out, "Imported " + std::to_string(jokes) + " jokes into " + file("once.dbf") +
                            " (" + std::to_string(jokes) + " duplicates left out)\n");
    // The first of each pair is the one kept, in the original order.
    EXPECT_EQ(cli({"list", file("once.dbf")}).out, imported);
}

TEST_F(CliTest, DuplicatesUsage) {
    ASSERT_EQ(cli({"create", file("empty.dbf")}).status, 0);
    EXPECT_EQ(cli({"duplicates", file("empty.dbf")}).out, "");
    // Text output has nothing to print for an empty database, but JSON must still be a valid
    // document.
    EXPECT_EQ(cli({"duplicates", file("empty.dbf"), "--format", "json"}).out, "[]\n");
    // One value too low, one too high and one that is no number, all answered alike.
    for (const char* bad : {"49", "101", "x"}) {
        const CliRun run = cli({"duplicates", file("empty.dbf"), "--likeness", bad});
        EXPECT_EQ(run.status, 2) << bad;
        EXPECT_NE(run.err.find("--likeness takes a percentage"), std::string::npos);
    }
    // Wrong usage ends with status 2.
    EXPECT_EQ(cli({"duplicates", file("empty.dbf"), "--format", "csv"}).status, 2);
    EXPECT_EQ(cli({"duplicates"}).status, 2);
}

}  // namespace
}  // namespace cli_test
