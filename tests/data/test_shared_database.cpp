// The program's Open and Save beside other programs at the same database:
// the database lock, the merge of what another program saved meanwhile,
// and a save that another program left half done.
#include <chrono>
#include <filesystem>

#include "data/data_texts.h"
#include "database_fixture.h"
#include "files/database_files.h"

namespace {

using namespace std::chrono_literals;
using data_test::namesIn;
using data_test::OpenDatabaseFixture;
using data_test::titlesIn;
using platform::Answer;
using Strings = std::vector<std::string>;
using Names = std::set<std::string>;

class SharedDatabaseTest : public OpenDatabaseFixture {
  protected:
    // Another program appends a joke to the user's files, as the companion does.
    void appendElsewhere(const std::string& user, const std::string& title) {
        xbase::Engine engine;
        auto table = engine.openTable(user);
        ASSERT_TRUE(table);
        data_test::appendJoke(*table, data::lookUpFields(*table), 90, title);
        ASSERT_TRUE(table->closeTable().ok());
    }
    // The working copy gets a joke, as the editor gives it.
    void editHere(const std::string& title) {
        data_test::appendJoke(*m_database.jokeTable(), m_database.fields(), 4, title);
        m_database.setSaved(false);
    }
};

// Both programs added a joke: after Save both are in the database, ours
// under the next free number when the other took its number, and the user
// is told; nothing is asked.
TEST_F(SharedDatabaseTest, SaveKeepsTheJokesAnotherProgramAddedMeanwhile) {
    const std::string user = makeThree();
    ASSERT_TRUE(m_database.openDatabase(user));
    editHere("Mine");
    appendElsewhere(user, "Theirs");

    EXPECT_TRUE(m_database.saveDatabaseCommand());
    EXPECT_EQ(titlesIn(m_engine, user), (Strings{"One", "Two", "Three", "Mine", "Theirs"}));
    EXPECT_TRUE(m_database.isSaved());
    EXPECT_TRUE(texts().empty()) << "joke 90 took no number of ours";

    // Files this program wrote itself are no change by another one.
    editHere("Again");
    EXPECT_TRUE(m_database.saveDatabaseCommand());
    EXPECT_TRUE(texts().empty());
}

TEST_F(SharedDatabaseTest, SaveAndOpenWaitForAnotherProgramAndThenSayItIsInUse) {
    const std::string user = makeThree();
    ASSERT_TRUE(m_database.openDatabase(user));
    editHere("Mine");
    m_database.setDatabaseWait(100ms);
    data::LockOutcome locked;
    auto other = data::DatabaseLock::acquire(user, data::LockMode::Exclusive, 0ms, nullptr, locked);
    ASSERT_TRUE(other);

    EXPECT_FALSE(m_database.saveDatabaseCommand());
    EXPECT_EQ(texts(), Strings{data::texts::databaseInUse(user)});
    EXPECT_EQ(titlesIn(m_engine, user), (Strings{"One", "Two", "Three"}));
    EXPECT_FALSE(m_database.isSaved());
    EXPECT_TRUE(m_database.isOpen());

    const std::string second = makeThree("second.dbf");
    auto alsoHeld =
        data::DatabaseLock::acquire(second, data::LockMode::Exclusive, 0ms, nullptr, locked);
    m_prompts.queueAnswer(Answer::Discard);
    EXPECT_FALSE(m_database.openDatabase(second));
    EXPECT_EQ(texts().back(), data::texts::databaseInUse(second));

    // Once the other program is done, both go ahead.
    alsoHeld.reset();
    other.reset();
    ASSERT_TRUE(m_database.openDatabase(user));
    editHere("Mine");
    EXPECT_TRUE(m_database.saveDatabaseCommand());
    EXPECT_EQ(titlesIn(m_engine, user), (Strings{"One", "Two", "Three", "Mine"}));
}

TEST_F(SharedDatabaseTest, OpenFinishesASaveThatWasStoppedBetweenTheRenames) {
    const std::string user = makeThree();
    const std::string other = dbPath("other.dbf");
    data_test::makeJokeDatabase(m_engine, other, {"New one", "New two"});
    {
        data::LockOutcome locked;
        auto held =
            data::DatabaseLock::acquire(user, data::LockMode::Exclusive, 0ms, nullptr, locked);
        data::PairReplacement replacement(user, dbPath("jokes.dbt"));
        ASSERT_EQ(replacement.reserve(), data::CopyOutcome::Copied);
        ASSERT_EQ(replacement.fill("dbt", dbPath("other.dbt")), data::CopyOutcome::Copied);
        ASSERT_EQ(replacement.fill("dbf", other), data::CopyOutcome::Copied);
        replacement.setStepHook(
            [](data::ReplacementStep step) { return step != data::ReplacementStep::MemoRenamed; });
        ASSERT_EQ(replacement.commit(), data::CommitOutcome::CompletedAtNextOpen);
    }
    ASSERT_TRUE(m_database.openDatabase(user));
    xbase::Table& table = *m_database.jokeTable();
    ASSERT_EQ(table.recordCount(), 2);
    ASSERT_EQ(table.goTop(), 0);
    EXPECT_EQ(table.memoString(m_database.fields().text), "The text of New one\r\n");
    EXPECT_EQ(namesIn(m_folder.path()),
              (Names{"jokes.dbf", "jokes.dbt", "other.dbf", "other.dbt", "temp"}));
}

}  // namespace
