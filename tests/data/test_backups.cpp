// The backups a Save keeps of the version it replaces.
#include <filesystem>

#include "data/backups.h"
#include "database_fixture.h"
#include "files/database_files.h"

namespace {

using data_test::OpenDatabaseFixture;
using data_test::Strings;
using data_test::titlesIn;

class BackupTest : public OpenDatabaseFixture {
  protected:
    void SetUp() override {
        m_user = makeThree();
        ASSERT_TRUE(m_database.openDatabase(m_user));
    }
    void addAndSave(long number) {
        data_test::appendJoke(*m_database.jokeTable(), m_database.fields(), number, "Added");
        m_database.setSaved(false);
        ASSERT_TRUE(m_database.saveDatabaseCommand());
    }
    std::string m_user;
};

// The replaced files themselves become the backup: no copy of a large database.
TEST_F(BackupTest, SaveKeepsTheReplacedVersionAsASecondNameOfItsFiles) {
    [[maybe_unused]] const data::FileIdentity before =
        data::identifyFile(m_user);  // not on Windows
    addAndSave(4);
    const std::vector<data::Backup> backups = data::listBackups(m_user);
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(backups[0].jokes, 3);
    EXPECT_EQ(titlesIn(m_engine, backups[0].dbf), (Strings{"One", "Two", "Three"}));
    EXPECT_EQ(titlesIn(m_engine, m_user), (Strings{"One", "Two", "Three", "Added"}));
#if !defined(_WIN32)
    const data::FileIdentity kept = data::identifyFile(backups[0].dbf);
    EXPECT_EQ(kept.device, before.device);
    EXPECT_EQ(kept.file, before.file);
#endif
    EXPECT_EQ(std::filesystem::path(data::backupFolder(m_user)).parent_path().filename(),
              "backups");
    EXPECT_TRUE(texts().empty());
}

TEST_F(BackupTest, TheNumberKeptFollowsTheSettingAndZeroKeepsNone) {
    int kept = 2;
    m_database.setBackupsKept([&] { return kept; });
    for (long number = 4; number < 8; ++number) addAndSave(number);
    const std::vector<data::Backup> backups = data::listBackups(m_user);
    ASSERT_EQ(backups.size(), 2u);
    EXPECT_EQ(backups[0].jokes, 6);
    EXPECT_EQ(backups[1].jokes, 5);
    kept = 0;
    addAndSave(8);
    EXPECT_EQ(data::listBackups(m_user).size(), 2u);
}

// A backup that cannot be made never stops a Save; the user is told, once
// the database is free again.
TEST_F(BackupTest, ABackupThatCannotBeMadeIsReportedAndTheSaveGoesOn) {
    const std::filesystem::path folder = data::backupFolder(m_user);
    std::filesystem::create_directories(folder.parent_path());
    data_test::writeFile(folder.string(), "a file where the folder belongs");
    m_prompts.setOnMessage([&](const platform::MessageRequest&) {
        // Asked with the lock free: another program may take it meanwhile.
        data::LockOutcome outcome = data::LockOutcome::Busy;
        EXPECT_TRUE(data::DatabaseLock::acquire(m_user, data::LockMode::Exclusive,
                                                std::chrono::milliseconds(0), nullptr, outcome));
    });
    addAndSave(4);
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0].rfind("No backup of jokes.dbf was kept (", 0), 0u) << texts()[0];
    EXPECT_EQ(m_prompts.messages()[0].caption, "Warning");
    EXPECT_TRUE(m_database.isSaved());
    EXPECT_EQ(titlesIn(m_engine, m_user).size(), 4u);
}

}  // namespace
