// The files around a database as the companion meets them: a memo file
// that is a link, a record of a stopped change that another user left or
// that cannot be read, a folder the user may not write.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "cli_fixture.h"
#include "files/database_files.h"

namespace {

namespace fs = std::filesystem;
using cli_test::CliTest;
using cli_test::readFile;
using cli_test::writeFile;

// The tests put their own files where the program keeps its hidden ones, so the helper learns the
// hidden name from a real lock and no test has to spell the naming rule.
class CliDatabaseFilesTest : public CliTest {
  protected:
    // The hidden file beside the database with this suffix (".commit").
    std::string besideDatabase(const std::string& dbf, const std::string& suffix) {
        // The lock file shows the name: held, it is there.
        data::LockOutcome outcome;
        // The lock stays in this variable until the function returns, so its file is there during
        // the search. By the time a test runs the program, the lock has been let go.
        auto lock = data::DatabaseLock::acquire(dbf, data::LockMode::Shared,
                                                std::chrono::milliseconds(0), nullptr, outcome);
        EXPECT_TRUE(lock);
        // The first lock file found is taken, so the folder may hold the lock of one database
        // only.
        for (const auto& entry : fs::directory_iterator(fs::path(dbf).parent_path())) {
            const std::string name = entry.path().filename().string();
            // The name must be longer than the suffix, so something is left to build on: "a.lock"
            // gives "a" and then "a.commit".
            if (name.size() > 5 && name.compare(name.size() - 5, 5, ".lock") == 0) {
                return (entry.path().parent_path() / (name.substr(0, name.size() - 5) + suffix))
                    .string();
            }
        }
        ADD_FAILURE() << "no lock file";
        return {};
    }
};

TEST_F(CliDatabaseFilesTest, AMemoFileThatIsALinkIsReplacedWhereItLeadsOrTheChangeRefused) {
    const std::string dbf = threeJokes();
    const std::string dbt = file("three.dbt");
    // The one joke has a memo, so an import that goes through changes the memo file too.
    writeFile(file("one.txt"), "Type\nPun\nTitle\nOnly one\nText\nThe one joke.\nMemo\nnote\n");
    struct Case {
        const char* what;
        std::string realMemo;
        bool replaced;
    };
    fs::create_directories(file("elsewhere"));
    for (const Case& c : {Case{"a link beside the table", file("memo-of-three.dbt"), true},
                          Case{"a link into another folder", file("elsewhere/memo.dbt"), false}}) {
        SCOPED_TRACE(c.what);
        // Each round starts again from three jokes, since the first round leaves one joke in the
        // table.
        ASSERT_EQ(cli({"import", "--force", file("three.txt"), dbf}).status, 0);
        // The real memo file moves away and a link takes its name, so the table still finds its
        // memo through the link.
        fs::rename(dbt, c.realMemo);
        fs::create_symlink(c.realMemo, dbt);
        const std::string memoBefore = readFile(c.realMemo);

        const cli_test::CliRun run = cli({"import", "--force", file("one.txt"), dbf});
        EXPECT_EQ(run.status, c.replaced ? 0 : 1) << run.err;
        // This looks at the link itself and does not follow it, so it would notice a plain file
        // put in the link's place.
        EXPECT_TRUE(fs::is_symlink(dbt));
        if (c.replaced) {
            EXPECT_NE(readFile(c.realMemo), memoBefore);
        } else {
            EXPECT_NE(run.err.find("link into another folder"), std::string::npos) << run.err;
            EXPECT_EQ(readFile(c.realMemo), memoBefore);
        }
        // Table and memo must still fit together either way: 1 record after the replacement, the
        // old 3 after the refusal.
        const cli_test::CliRun check = cli({"check", dbf});
        EXPECT_EQ(check.status, 0) << check.err;
        EXPECT_NE(check.out.find(c.replaced ? "1 record" : "3 records"), std::string::npos)
            << check.out;
        // Removing the link leaves its target alone. The real file then gets its old name back, so
        // the next round's import meets a plain memo file.
        fs::remove(dbt);
        fs::rename(c.realMemo, dbt);
    }
}

TEST_F(CliDatabaseFilesTest, AStoppedChangesRecordThatCannotBeActedOnIsNamedAndRepairSetsItAside) {
    const std::string dbf = threeJokes();
    const std::string record = besideDatabase(dbf, ".commit");
    struct Case {
        const char* what;
        bool anotherUser;
        const char* said;
    };
    for (const Case& c : {Case{"damaged", false, "is damaged"},
                          Case{"another user's", true, "belongs to nobody"}}) {
        SCOPED_TRACE(c.what);
        // Without root only this case is passed over; the damaged record is still tried.
        if (c.anotherUser && ::geteuid() != 0) continue;  // only root gives a file away
        // The content is the same in both cases, yet the second expects the owner to be named, so
        // ownership has to be reported ahead of the damage.
        writeFile(record, "not a record\n");
        if (c.anotherUser) {
            // The message is expected to say "nobody", so the system must know user 65534 by that
            // name.
            ASSERT_EQ(::chown(record.c_str(), 65534, 65534), 0);
        }

        // Even a command that only reads stops here, and its message must give both the record's
        // path and the command that helps.
        const cli_test::CliRun refused = cli({"list", dbf});
        EXPECT_EQ(refused.status, 1);
        EXPECT_NE(refused.err.find(record), std::string::npos) << refused.err;
        EXPECT_NE(refused.err.find(c.said), std::string::npos) << refused.err;
        EXPECT_NE(refused.err.find("jestwell-cli check --repair"), std::string::npos);

        const cli_test::CliRun repaired = cli({"check", "--repair", dbf});
        EXPECT_EQ(repaired.status, 0) << repaired.err;
        EXPECT_NE(repaired.out.find("set the record of a change stopped half-way aside"),
                  std::string::npos)
            << repaired.out;
        EXPECT_NE(repaired.out.find("sound, 3 records"), std::string::npos) << repaired.out;
        // Set aside means gone from the name the program looks at, so the list that follows works
        // again.
        EXPECT_FALSE(fs::exists(record));
        EXPECT_EQ(cli({"list", dbf}).status, 0);
    }
}

TEST_F(CliDatabaseFilesTest, AWriterThatMayNotWriteTheDatabaseSaysWhy) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes every file";
    threeJokes();
    fs::create_directories(file("kept"));
    // The database gets a folder of its own, so taking away write permission does not touch the
    // other files of the test.
    const std::string dbf = file("kept/three.dbf");
    fs::copy_file(file("three.dbf"), dbf);
    fs::copy_file(file("three.dbt"), file("kept/three.dbt"));
    // A folder needs the execute bit to be entered, so the table in it can still be read while no
    // new file can be made there.
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec;
    struct Case {
        const char* what;
        std::string path;  // made read-only
        const char* said;
    };
    // In the second case the folder is writable and the table alone is not, so the refusal must
    // come from the table's own permissions.
    for (const Case& c :
         {Case{"a folder", file("kept"), " cannot be written: its folder cannot take new files ("},
          Case{"the table", dbf, " cannot be written: Permission denied"}}) {
        SCOPED_TRACE(c.what);
        fs::permissions(c.path, readOnly);
        const cli_test::CliRun run = cli({"delete", dbf, "1"});
        // Write permission comes back before the checks, so the next case starts with a writable
        // folder.
        fs::permissions(c.path, fs::perms::owner_all);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(dbf + c.said), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("Permission denied"), std::string::npos) << run.err;
    }
}

}  // namespace
