// Working copies in the temporary folder: their numbering, how they are
// made, and the start-up clean-up that must spare the copies of programs
// that are still running.
#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>

#include "child_program.h"
#include "data/working_copy_recovery.h"
#include "database_fixture.h"
#include "files/database_files.h"

namespace {

using data_test::exists;
using data_test::namesIn;
using data_test::OpenDatabaseFixture;
using data_test::readFile;
using data_test::writeFile;
using platform::Answer;
using Names = std::set<std::string>;

class WorkingCopyTest : public OpenDatabaseFixture {};

TEST_F(WorkingCopyTest, NumbersAreTheFirstForWhichNeitherFileExists) {
    struct Case {
        const char* what;
        Names present;
        int expected;
    };
    const Case cases[] = {
        {"empty folder", {}, 0},
        {"a .dbf and another number's .dbt", {"jwl0.dbf", "jwl1.dbt"}, 2},
        {"only a .dbt", {"jwl0.dbt"}, 1},
        {"gaps are filled", {"jwl0.dbf", "jwl2.dbf"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(m_folder.temp);
        std::filesystem::create_directory(m_folder.temp);
        for (const std::string& name : c.present) writeFile(m_folder.inTemp(name), "old");
        // A database of its own each time, which lets its copy go at the end:
        // Windows removes no folder with a file held in it.
        data::OpenDatabase database(m_engine, m_prompts, m_panes);
        const std::optional<std::string> path = database.makeWorkingCopyName();
        ASSERT_TRUE(path);
        EXPECT_EQ(*path, m_folder.inTemp("jwl" + std::to_string(c.expected) + ".dbt"));
        // What was there is untouched.
        for (const std::string& name : c.present) {
            EXPECT_EQ(readFile(m_folder.inTemp(name)), "old");
        }
    }
}

#if !defined(_WIN32)
// The POSIX way: the system's folder, links, locks and other programs as
// processes (Windows' own locks: the database file tests).
TEST_F(WorkingCopyTest, TheFolderIsTempThenTmpThenTmpdirThenTheSystemsNeverTheCurrentFolder) {
    const std::string tmp = m_folder / "tmp";
    std::filesystem::create_directory(tmp);
    ::setenv("TMP", tmp.c_str(), 1);
    EXPECT_EQ(data::workingCopyFolder(), m_folder.temp);
    ::unsetenv("TEMP");
    EXPECT_EQ(data::workingCopyFolder(), tmp);

    // Started from a desktop entry: none of them set, the current folder the
    // user's home.
    ::unsetenv("TMP");
    const char* tmpdir = std::getenv("TMPDIR");
    const std::string savedTmpdir = tmpdir != nullptr ? tmpdir : "";
    ::unsetenv("TMPDIR");
    ASSERT_EQ(::chdir(m_folder.path().c_str()), 0);
    const std::string user = makeThree();
    ASSERT_TRUE(m_database.openDatabase(user));
    // Other programs' copies may take the first numbers there.
    EXPECT_EQ(m_database.workingCopyPath().rfind("/tmp/jwl", 0), 0u)
        << m_database.workingCopyPath();
    EXPECT_FALSE(exists(m_folder / "jwl0.dbf"));
    m_database.shutdown();
    if (tmpdir != nullptr) ::setenv("TMPDIR", savedTmpdir.c_str(), 1);
}

TEST_F(WorkingCopyTest, ANameTakenByALinkIsSkippedAndTheLinkNeverFollowed) {
    const std::string victim = m_folder / "victim";
    writeFile(victim, "precious");
    std::filesystem::create_symlink(victim, m_folder.temp + "/jwl0.dbt");
    std::filesystem::create_symlink(m_folder / "nowhere", m_folder.temp + "/jwl1.dbf");

    const std::string user = makeThree();
    ASSERT_TRUE(m_database.openDatabase(user));
    EXPECT_EQ(m_database.workingCopyPath(), m_folder.temp + "/jwl2.dbf");
    EXPECT_EQ(readFile(victim), "precious");
    EXPECT_FALSE(exists(m_folder / "nowhere"));
}

TEST_F(WorkingCopyTest, AnOpenWorkingCopyIsLockedAgainstEveryOtherOpenOfIt) {
    const std::string user = makeThree();
    ASSERT_TRUE(m_database.openDatabase(user));
    for (const std::string& path : {m_database.workingCopyPath(), workingDbt()}) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0) << path;
        ::close(fd);
    }
}

TEST_F(WorkingCopyTest, CleanUpSparesTheCopyOfAnotherRunningProgram) {
    const std::string user = makeThree();
    // Another running program has its database open: its working copy is jwl0.
    data_test::ChildProgram other([&] {
        // Kept alive until the child ends, like a running program's state.
        static xbase::Engine engine;
        static platform::ScriptedPrompts prompts;
        static data_test::RecordingPanes panes;
        static data::OpenDatabase* database = new data::OpenDatabase(engine, prompts, panes);
        return database->openDatabase(user);
    });
    ASSERT_TRUE(other.ready());
    ASSERT_TRUE(exists(m_folder.temp + "/jwl0.dbf"));

    // A copy left by an earlier run, and a file of someone else's that only looks alike.
    writeFile(m_folder.temp + "/jwl7.dbf", "stale");
    writeFile(m_folder.temp + "/jwl7.dbt", "stale");
    writeFile(m_folder.temp + "/jwlnotes.dbf", "mine");

    // Without unsaved changes in it, the stale copy goes without a question.
    EXPECT_FALSE(data::offerLeftWork(m_prompts, m_folder.temp));
    EXPECT_TRUE(m_prompts.messages().empty());
    EXPECT_EQ(namesIn(m_folder.temp), (Names{"jwl0.dbf", "jwl0.dbt", "jwlnotes.dbf"}));

    // Once that program is gone without cleaning up, its copy is stale.
    other.end();
    EXPECT_FALSE(data::offerLeftWork(m_prompts, m_folder.temp));
    EXPECT_TRUE(m_prompts.messages().empty());
    EXPECT_EQ(namesIn(m_folder.temp), (Names{"jwlnotes.dbf"}));
}

// A program making working copies while another program's clean-up runs
// beside it: the clean-up may see a copy in the instant between its creation
// and its lock, and must then neither delete it nor let it be used.
TEST_F(WorkingCopyTest, CleanUpRacingNewWorkingCopiesNeverTakesAHeldOne) {
    const std::string marker = m_folder / "marker";
    writeFile(marker, "mine");
    const pid_t maker = ::fork();
    if (maker == 0) {
        int lost = 0;
        for (int i = 0; i < 1500; ++i) {
            auto copy = data::WorkingCopy::create(m_folder.temp);
            if (!copy) ::_exit(3);
            for (const char* extension : {"dbf", "dbt"}) {
                if (copy->fill(extension, marker) != data::CopyOutcome::Copied ||
                    readFile(copy->path(extension)) != "mine") {
                    ++lost;
                }
            }
            copy->remove();
        }
        ::_exit(lost == 0 ? 0 : 1);
    }
    ASSERT_GT(maker, 0);
    int status = 0;
    long sweeps = 0;
    while (::waitpid(maker, &status, WNOHANG) == 0) {
        for (const std::string& path : data::findStaleWorkingCopies(m_folder.temp)) {
            data::deleteStaleWorkingCopy(path);
        }
        ++sweeps;
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "after " << sweeps << " sweeps";
    EXPECT_TRUE(namesIn(m_folder.temp).empty());
}

#endif

TEST_F(WorkingCopyTest, CleanUpSparesThisProgramsOwnCopyAndMakesNoNumberTwice) {
    const std::string user = makeThree();
    ASSERT_TRUE(m_database.openDatabase(user));
    m_database.setSaved(false);  // unsaved work of a running program
    EXPECT_FALSE(data::offerLeftWork(m_prompts, m_folder.temp));
    EXPECT_TRUE(m_prompts.messages().empty());
    EXPECT_TRUE(exists(m_database.workingCopyPath()));

    // A second program of this user opens the same database beside it.
    data_test::RecordingPanes panes;
    data::OpenDatabase second(m_engine, m_prompts, panes);
    ASSERT_TRUE(second.openDatabase(user));
    EXPECT_EQ(second.workingCopyPath(), m_folder.inTemp("jwl1.dbf"));
    second.shutdown();
    EXPECT_TRUE(exists(m_database.workingCopyPath()));
    EXPECT_FALSE(exists(m_folder.inTemp("jwl1.dbf")));
}

TEST_F(WorkingCopyTest, DeleteDatabaseFileSwitchesTheLastThreeCharacters) {
    writeFile(m_folder / "jokes.dbt", "memo");
    const std::string path = m_folder / "jokes.dbf";
    EXPECT_TRUE(data::deleteDatabaseFile(path, "dbt"));
    EXPECT_EQ(path, m_folder / "jokes.dbf");
    EXPECT_FALSE(exists(m_folder / "jokes.dbt"));
    EXPECT_FALSE(data::deleteDatabaseFile(path, "dbt"));
}

}  // namespace
