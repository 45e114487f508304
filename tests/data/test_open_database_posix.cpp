// Opening and saving where the POSIX system plays a part: a FIFO, symbolic
// links, file modes, and a disk that fills up (a file size limit).
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <system_error>

#include "data/open_database.h"
#include "database_fixture.h"

namespace {

using data_test::kText19;
using data_test::kText28;
using data_test::namesIn;
using data_test::OpenDatabaseFixture;
using data_test::readFile;
using data_test::Strings;
using data_test::titlesIn;

class OpenDatabaseOnPosixTest : public OpenDatabaseFixture {};

// Writes beyond `bytes` fail (as on a full disk) while the object lives.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

  private:
    rlimit m_old{};
    void (*m_oldHandler)(int);
};

// A name that is no plain file, such as a FIFO, is refused at once: reading
// it would wait for a writer, and the program with it.
TEST_F(OpenDatabaseOnPosixTest, AFifoNamedLikeADatabaseIsRefusedWithoutWaiting) {
    makeThree();
    ASSERT_EQ(::mkfifo((m_folder / "pipe.dbf").c_str(), 0600), 0);
    std::filesystem::copy_file(m_folder / "jokes.dbt", m_folder / "pipe.dbt");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(10);  // ends a child that waits
        const bool refused = !m_database.openDatabase(m_folder / "pipe.dbf") &&
                             headlines() == Strings{kText28} && namesIn(m_folder.temp).empty();
        ::_exit(refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the open waited for a writer of the FIFO";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(OpenDatabaseOnPosixTest, SaveThroughALinkReplacesTheFileItNames) {
    const std::string real = makeThree("real.dbf");
    std::filesystem::create_symlink(real, m_folder / "link.dbf");
    std::filesystem::create_symlink(m_folder / "real.dbt", m_folder / "link.dbt");
    ASSERT_TRUE(m_database.openDatabase(m_folder / "link.dbf"));
    data_test::appendJoke(*m_database.jokeTable(), m_database.fields(), 4, "Four");

    EXPECT_TRUE(m_database.saveDatabaseCommand());
    EXPECT_TRUE(std::filesystem::is_symlink(m_folder / "link.dbf"));
    EXPECT_TRUE(std::filesystem::is_symlink(m_folder / "link.dbt"));
    EXPECT_EQ(titlesIn(m_engine, real).size(), 4u);
}

// Adds jokes with long texts, so that the working copy's .dbt is far larger
// than its .dbf, and gives a file size limit between the two: the engine's
// own writes to the .dbf still fit, a copy of the .dbt does not.
rlim_t growMemoFile(data::OpenDatabase& database, const std::string& workingDbt) {
    for (long n = 4; n < 40; ++n) {
        data_test::appendJoke(*database.jokeTable(), database.fields(), n, "More",
                              std::string(3000, 'x'));
    }
    database.setSaved(false);
    const auto dbf = std::filesystem::file_size(database.workingCopyPath());
    const auto dbt = std::filesystem::file_size(workingDbt);
    EXPECT_LT(dbf + 8192, dbt);
    return dbf + 4096;
}

// A Save that runs out of room half-way must leave the user's pair exactly
// as it was, and work must go on in the working copy, still marked modified.
TEST_F(OpenDatabaseOnPosixTest, AFailedSaveLeavesTheUsersFilesAsTheyWere) {
    const std::string user = makeThree();
    ASSERT_TRUE(m_database.openDatabase(user));
    const rlim_t room = growMemoFile(m_database, workingDbt());
    const std::string dbf = readFile(user);
    const std::string dbt = readFile(m_folder / "jokes.dbt");

    bool saved = false;
    {
        FileSizeLimit limit(room);
        saved = m_database.saveDatabaseCommand();
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(headlines(), Strings{kText19});
    EXPECT_EQ(readFile(user), dbf);
    EXPECT_EQ(readFile(m_folder / "jokes.dbt"), dbt);
    EXPECT_EQ(namesIn(m_folder.path()), (std::set<std::string>{"jokes.dbf", "jokes.dbt", "temp"}));

    ASSERT_TRUE(m_database.isOpen());
    EXPECT_EQ(m_database.jokeTable()->recordCount(), 39);
    EXPECT_FALSE(m_database.isSaved());
    EXPECT_EQ(m_panes.texts[1], "Modified");

    // Once there is room again, Save works.
    EXPECT_TRUE(m_database.saveDatabaseCommand());
    EXPECT_EQ(titlesIn(m_engine, user).size(), 39u);
}

// A change the engine still holds must reach the working copy before Save
// copies it; when it cannot (the temporary folder's disk is full), Save must
// not report the database saved.
TEST_F(OpenDatabaseOnPosixTest, SaveStopsWhenTheLastChangeCannotReachTheWorkingCopy) {
    const std::string user = makeThree();
    ASSERT_TRUE(m_database.openDatabase(user));
    const std::string dbf = readFile(user);
    const std::string dbt = readFile(m_folder / "jokes.dbt");
    xbase::Table& table = *m_database.jokeTable();
    ASSERT_EQ(table.goTop(), 0);
    table.assignMemo(m_database.fields().text, std::string(20000, 'y'));
    m_database.setSaved(false);

    bool saved = false;
    {
        FileSizeLimit limit(std::filesystem::file_size(workingDbt()));
        saved = m_database.saveDatabaseCommand();
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(headlines(), Strings{kText19});
    // The system's reason follows the program's text.
    EXPECT_NE(texts().at(0).find("Cannot write"), std::string::npos) << texts().at(0);
    EXPECT_EQ(readFile(user), dbf);
    EXPECT_EQ(readFile(m_folder / "jokes.dbt"), dbt);
    EXPECT_TRUE(m_database.isOpen());
    EXPECT_FALSE(m_database.isSaved());
}

TEST_F(OpenDatabaseOnPosixTest, AFailedSaveIntoAFolderThatRefusesNewFilesChangesNothing) {
    if (::geteuid() == 0) GTEST_SKIP() << "folder permissions do not bind root";
    const std::string user = makeThree();
    ASSERT_TRUE(m_database.openDatabase(user));
    m_database.setSaved(false);
    const std::string dbf = readFile(user);
    ::chmod(m_folder.path().c_str(), 0500);
    EXPECT_FALSE(m_database.saveDatabaseCommand());
    ::chmod(m_folder.path().c_str(), 0700);
    EXPECT_EQ(headlines(), Strings{kText19});
    EXPECT_EQ(readFile(user), dbf);
    EXPECT_TRUE(m_database.isOpen());
    EXPECT_FALSE(m_database.isSaved());
}

TEST_F(OpenDatabaseOnPosixTest, AFailedSaveAsStaysWithTheOldNameAndKeepsTheChanges) {
    const std::string user = makeThree();
    const std::string other = dbPath("other.dbf");
    data_test::makeJokeDatabase(m_engine, other, {"Old"});
    const std::string otherDbf = readFile(other);
    const std::string otherDbt = readFile(m_folder / "other.dbt");
    ASSERT_TRUE(m_database.openDatabase(user));
    const rlim_t room = growMemoFile(m_database, workingDbt());
    const std::string working = m_database.workingCopyPath();

    m_prompts.queueFile(other);
    bool saved = false;
    {
        FileSizeLimit limit(room);
        saved = m_database.saveDatabaseAsCommand();
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(headlines(), Strings{kText19});
    // The files that were there are untouched, and not opened in place of the changes.
    EXPECT_EQ(readFile(other), otherDbf);
    EXPECT_EQ(readFile(m_folder / "other.dbt"), otherDbt);
    EXPECT_EQ(m_database.userDatabasePath(), user);
    EXPECT_EQ(m_database.workingCopyPath(), working);
    ASSERT_TRUE(m_database.isOpen());
    EXPECT_EQ(m_database.jokeTable()->recordCount(), 39);
    EXPECT_FALSE(m_database.isSaved());
}

// A failed copy says which file and why, not only that something failed.
TEST_F(OpenDatabaseOnPosixTest, CopyFailuresNameTheFileAndTheReason) {
    const std::string user = makeThree();
    const std::string missing = m_folder / "moved-away.dbf";
    EXPECT_FALSE(m_database.openDatabase(missing));
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0], std::string(kText28) + "\n\n" + missing + ": there is no such file.");

    m_prompts.clearRecords();
    ASSERT_TRUE(m_database.openDatabase(user));
    const std::string nowhere = m_folder / "no-such-folder/saved.dbf";
    m_prompts.queueFile(nowhere);
    EXPECT_FALSE(m_database.saveDatabaseAsCommand());
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(headlines(), Strings{kText19});
    EXPECT_NE(texts()[0].find(m_folder / "no-such-folder/saved.dbt"), std::string::npos)
        << texts()[0];
    EXPECT_NE(texts()[0].find("does not exist"), std::string::npos) << texts()[0];

    m_prompts.clearRecords();
    const rlim_t room = growMemoFile(m_database, workingDbt());
    {
        FileSizeLimit limit(room);
        EXPECT_FALSE(m_database.saveDatabaseCommand());
    }
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_NE(texts()[0].find(m_folder / "jokes.dbt"), std::string::npos) << texts()[0];
    EXPECT_NE(texts()[0].find(std::generic_category().message(EFBIG)), std::string::npos)
        << texts()[0];
}

// A new database that cannot be written says why, from the engine, and
// opens nothing: not whatever an earlier file of that name held.
TEST_F(OpenDatabaseOnPosixTest, NewDatabaseThatCannotBeWrittenSaysWhyAndOpensNothing) {
    const std::string fresh = m_folder / "fresh.dbf";
    m_prompts.queueFile(fresh);
    bool created = true;
    {
        FileSizeLimit limit(16);  // less than a table's header
        created = m_database.newDatabaseCommand();
    }
    EXPECT_FALSE(created);
    EXPECT_FALSE(m_database.isOpen());
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(headlines(), Strings{kText19});
    EXPECT_NE(texts()[0].find("Cannot write " + (m_folder / "fresh.db")), std::string::npos)
        << texts()[0];
    EXPECT_NE(texts()[0].find(std::generic_category().message(EFBIG)), std::string::npos)
        << texts()[0];
}

}  // namespace
