// The versions a database's replacements keep: every change the companion
// writes keeps the version it replaces, backups lists them and restore walks
// back through them.
#include "cli_fixture.h"

namespace cli_test {
namespace {

// Both helpers read the program's printed output, so these tests rest on its layout: one line per
// backup and one line per joke.
class BackupsTest : public CliTest {
  protected:
    // The jokes of each listed backup, newest first.
    std::vector<std::string> backupJokes(const std::string& database) {
        const CliRun run = cli({"backups", database});
        // An ASSERT would not compile in a function that returns a value, so a failed run is
        // recorded and the parsing goes on.
        EXPECT_EQ(run.status, 0) << run.err;
        std::vector<std::string> jokes;
        std::istringstream lines(run.out);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::string place, date, time, count;
            // The joke count is the fourth word, after the place, date and time. A shorter line
            // leaves it empty, which then fails the comparison in the test.
            words >> place >> date >> time >> count;
            jokes.push_back(count);
        }
        return jokes;
    }
    int titles(const std::string& database) {
        const std::string out = cli({"list", database}).out;
        return static_cast<int>(std::count(out.begin(), out.end(), '\n'));
    }
};

TEST_F(BackupsTest, ThreeWritesLeaveThreeBackupsAndRestoreWalksBackThroughThem) {
    const std::string database = file("jokes.dbf");
    ASSERT_EQ(cli({"create", database}).status, 0);
    // Creating a database replaces nothing, so there is no backup yet.
    EXPECT_EQ(cli({"backups", database}).out, "No backups of " + database + "\n");
    for (const char* title : {"One", "Two", "Three"}) {
        const CliRun added = cliWithInput(
            {"add", database, "--type", "Pun", "--title", title, "--text", "-"}, "text\n");
        ASSERT_EQ(added.status, 0) << added.err;
    }
    // Each add keeps the version before it, with 0, 1 and then 2 jokes. The current version with 3
    // is no backup and is not listed.
    EXPECT_EQ(backupJokes(database), (std::vector<std::string>{"2", "1", "0"}));
    // Never beside the user's files: in the data folder, a folder per database.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file("data/jestwell/backups")),
                            std::filesystem::directory_iterator()),
              1);

    // Each restore also keeps the version it replaces, so the first one puts the 3 joke version on
    // top of the list. Simply taking the newest backup would bring that back the second time; the
    // walk has to go on to the next older one.
    for (const int expected : {2, 1, 0}) {
        SCOPED_TRACE(expected);
        const CliRun restored = cli({"restore", database});
        ASSERT_EQ(restored.status, 0) << restored.err;
        EXPECT_NE(restored.out.find("Restored " + database + " from the backup of "),
                  std::string::npos);
        EXPECT_EQ(titles(database), expected);
    }
    const CliRun none = cli({"restore", database});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "jestwell-cli: jokes.dbf has no older backup to restore.\n");
    EXPECT_EQ(titles(database), 0);

    // Each restore kept the version it replaced: restore 1 undoes the last.
    EXPECT_EQ(backupJokes(database).size(), 6u);
    // Three adds and three restores make six. The last restore replaced the version with 1 joke,
    // so that one is now number 1.
    ASSERT_EQ(cli({"restore", database, "1"}).status, 0);
    EXPECT_EQ(titles(database), 1);
    EXPECT_EQ(cli({"restore", database, "99"}).err,
              "jestwell-cli: jokes.dbf has no backup number 99.\n");
}

TEST_F(BackupsTest, TheSettingSetsHowManyAreKeptAndZeroKeepsNone) {
    const std::string database = file("jokes.dbf");
    ASSERT_EQ(cli({"create", database}).status, 0);
    std::filesystem::create_directories(file("config/jestwell"));
    writeFile(file("config/jestwell/vireve.ini"), "[VIREVE]\nOptBackups=2\n");
    // The four adds replace versions with 0, 1, 2 and 3 jokes. With two kept, the older two drop
    // out and 3 and 2 remain.
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(
            cliWithInput({"add", database, "--type", "Pun", "--title", "T", "--text", "-"}, "x\n")
                .status,
            0);
    }
    EXPECT_EQ(backupJokes(database), (std::vector<std::string>{"3", "2"}));
    writeFile(file("config/jestwell/vireve.ini"), "[VIREVE]\nOptBackups=0\n");
    ASSERT_EQ(cli({"delete", database, "1"}).status, 0);
    // The delete replaced a version with 4 jokes, which is not kept. Zero also leaves the two
    // earlier backups where they are.
    EXPECT_EQ(backupJokes(database), (std::vector<std::string>{"3", "2"}));
}

// A backup that cannot be made never stops the change: it is reported.
TEST_F(BackupsTest, ABackupThatCannotBeMadeIsReportedAndTheChangeIsMade) {
    const std::string database = file("jokes.dbf");
    ASSERT_EQ(cli({"create", database}).status, 0);
    // A plain file under this name means that no folder for backups can be made below it.
    writeFile(file("data"), "a file where the data folder belongs");
    const CliRun added =
        cliWithInput({"add", database, "--type", "Pun", "--title", "T", "--text", "-"}, "x\n");
    EXPECT_EQ(added.status, 0);
    EXPECT_NE(added.err.find("jestwell-cli: warning: No backup of jokes.dbf was kept"),
              std::string::npos)
        << added.err;
    // The warning and status 0 alone would not show that the joke was really written.
    EXPECT_EQ(titles(database), 1);
}

}  // namespace
}  // namespace cli_test
