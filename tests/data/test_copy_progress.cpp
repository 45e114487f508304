// The progress Open, Save and Save As tell while they copy the database.
#include <filesystem>

#include "data/open_database.h"
#include "database_fixture.h"

namespace {

using data::DatabaseCopy;
using data_test::namesIn;
using data_test::readFile;
using data_test::titlesIn;

class RecordingProgress : public data::CopyProgressHooks {
  public:
    struct Copy {
        DatabaseCopy kind;
        long long total;
        std::vector<long long> done;
        bool ended = false;
    };
    std::vector<Copy> copies;
    // The first update at or beyond this asks to stop; -1 never, kAtTotal
    // at the last one.
    static constexpr long long kAtTotal = -2;
    long long stopAt = -1;

    void begin(DatabaseCopy kind, long long total) override { copies.push_back({kind, total, {}}); }
    bool update(long long done) override {
        copies.back().done.push_back(done);
        if (stopAt == kAtTotal) return done < copies.back().total;
        return stopAt < 0 || done < stopAt;
    }
    void end() override { copies.back().ended = true; }
};

class CopyProgressTest : public data_test::OpenDatabaseFixture {
  protected:
    CopyProgressTest() { m_database.setCopyProgress(&m_progress); }
    ~CopyProgressTest() override { m_database.setCopyProgress(nullptr); }

    long long pairSize(const std::string& dbf) const {
        return static_cast<long long>(std::filesystem::file_size(dbf) +
                                      std::filesystem::file_size(withDbt(dbf)));
    }
    static std::string withDbt(std::string path) {
        data::replaceExtension(path, "dbt");
        return path;
    }
    // Each copy told from its start, rising, to its total, then ended.
    static void expectComplete(const RecordingProgress::Copy& copy, DatabaseCopy kind,
                               long long total) {
        EXPECT_EQ(copy.kind, kind);
        EXPECT_EQ(copy.total, total);
        ASSERT_FALSE(copy.done.empty());
        EXPECT_TRUE(std::is_sorted(copy.done.begin(), copy.done.end()));
        EXPECT_GT(copy.done.front(), 0);
        EXPECT_EQ(copy.done.back(), total);
        EXPECT_TRUE(copy.ended);
    }

    RecordingProgress m_progress;
};

TEST_F(CopyProgressTest, OpenSaveAndSaveAsTellEachCopyUpToTheSizeOfThePair) {
    const std::string user = makeThree();
    ASSERT_TRUE(m_database.openDatabase(user));
    ASSERT_EQ(m_progress.copies.size(), 1u);
    // Both files copied at once, told as one sum.
    expectComplete(m_progress.copies[0], DatabaseCopy::Opening, pairSize(user));

    data_test::appendJoke(*m_database.jokeTable(), m_database.fields(), 4, "Four",
                          std::string(5000, 'x'));
    m_database.setSaved(false);
    ASSERT_TRUE(m_database.saveDatabaseCommand());
    ASSERT_EQ(m_progress.copies.size(), 2u);
    expectComplete(m_progress.copies[1], DatabaseCopy::Saving, pairSize(user));

    m_prompts.queueFile(m_folder / "copy.dbf");
    ASSERT_TRUE(m_database.saveDatabaseAsCommand());
    ASSERT_EQ(m_progress.copies.size(), 4u);
    expectComplete(m_progress.copies[2], DatabaseCopy::Saving, pairSize(m_folder / "copy.dbf"));
    expectComplete(m_progress.copies[3], DatabaseCopy::Opening, pairSize(m_folder / "copy.dbf"));
    EXPECT_TRUE(texts().empty());
}

// Stop during a Save: nothing of the user's files changes, nothing staged
// stays beside them, no error is shown, and the changes stay in the working
// copy, still marked modified, for the next Save.
TEST_F(CopyProgressTest, AStoppedSaveLeavesTheUsersFilesAsTheyWere) {
    const std::string user = makeThree();
    ASSERT_TRUE(m_database.openDatabase(user));
    data_test::appendJoke(*m_database.jokeTable(), m_database.fields(), 4, "Four");
    m_database.setSaved(false);
    const std::string dbf = readFile(user);
    const std::string dbt = readFile(withDbt(user));

    for (const long long stopAt : {1LL, RecordingProgress::kAtTotal}) {
        SCOPED_TRACE(stopAt);
        m_progress.stopAt = stopAt;
        EXPECT_FALSE(m_database.saveDatabaseCommand());
        EXPECT_TRUE(m_progress.copies.back().ended);
        EXPECT_TRUE(texts().empty());
        EXPECT_EQ(readFile(user), dbf);
        EXPECT_EQ(readFile(withDbt(user)), dbt);
        EXPECT_EQ(namesIn(m_folder.path()),
                  (std::set<std::string>{"jokes.dbf", "jokes.dbt", "temp"}));
        ASSERT_TRUE(m_database.isOpen());
        EXPECT_FALSE(m_database.isSaved());
        EXPECT_EQ(m_database.jokeTable()->recordCount(), 4);
    }

    m_progress.stopAt = -1;
    EXPECT_TRUE(m_database.saveDatabaseCommand());
    EXPECT_EQ(titlesIn(m_engine, user).size(), 4u);
}

TEST_F(CopyProgressTest, AStoppedOpenOpensNothingAndSaysNothing) {
    const std::string user = makeThree();
    m_progress.stopAt = 1;
    EXPECT_FALSE(m_database.openDatabase(user));
    EXPECT_FALSE(m_database.isOpen());
    EXPECT_TRUE(m_progress.copies.back().ended);
    EXPECT_TRUE(texts().empty());
    EXPECT_TRUE(namesIn(m_folder.temp).empty());  // the working copy went with it
}

}  // namespace
