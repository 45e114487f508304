// Undo and redo of the changes to the open database's jokes.
#include "data/database_append.h"
#include "data/joke_list.h"
#include "data/joke_store.h"
#include "data/type_names.h"
#include "data/undo_history.h"
#include "database_fixture.h"
#include "platform/profile.h"

namespace {

using data_test::OpenDatabaseFixture;
using data_test::Strings;

// Each test starts on a freshly opened database of three jokes. The undo() and redo() helpers
// share m_reason, which a failed assertion can print.
class UndoTest : public OpenDatabaseFixture {
  protected:
    void SetUp() override { ASSERT_TRUE(m_database.openDatabase(makeThree())); }
    // Every joke of the working copy by number: "number title|text|memo".
    Strings jokes() {
        Strings out;
        // Looking jokes up by number gives the list in number order, wherever an undo puts a
        // record back in the table. The limit must stay above the highest number a test uses, now
        // 108, or that joke would be missing from the snapshots.
        for (long n = 1; n <= 300; ++n) {
            if (const auto joke = data::findJoke(m_database, n)) {
                out.push_back(std::to_string(n) + " " + joke->title + "|" + joke->text + "|" +
                              joke->memo);
            }
        }
        return out;
    }
    bool undo() { return m_database.history().undo(m_database, m_reason); }
    bool redo() { return m_database.history().redo(m_database, m_reason); }
    std::string m_reason;
};

TEST_F(UndoTest, EachStepComesBackWithItsNumberTextAndMemoAndGoesAgainOnRedo) {
    data::UndoHistory& history = m_database.history();
    EXPECT_FALSE(history.canUndo());
    const Strings start = jokes();
    ASSERT_TRUE(data::replaceJoke(m_database, {2, 4, "Two", "edited\r\n", "a memo"}).ok());
    const Strings edited = jokes();
    ASSERT_TRUE(data::addJoke(m_database, {7, 1, "Seven", "new\r\n", "its memo"}).ok());
    const Strings added = jokes();
    // Deletes the joke edited above, so its undo must bring back the edited text and memo, not the
    // first ones. Three jokes, one added and one deleted leave three.
    ASSERT_TRUE(data::deleteJoke(m_database, 2).ok());
    const Strings deleted = jokes();
    ASSERT_EQ(deleted.size(), 3u);

    // Latest step first, each with the snapshot taken just before it was made.
    const struct {
        std::string name;
        Strings before;
    } steps[] = {{"Delete Joke 2", added}, {"Add Joke 7", edited}, {"Edit Joke 2", start}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(history.undoName(), step.name);
        // Set again in each round, so that the check after the undo shows that this undo itself
        // cleared the mark.
        m_database.setSaved(true);
        ASSERT_TRUE(undo()) << m_reason;
        EXPECT_EQ(jokes(), step.before);
        EXPECT_FALSE(m_database.isSaved());
        EXPECT_EQ(history.redoName(), step.name);
    }
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(undo());

    ASSERT_TRUE(redo());
    ASSERT_TRUE(redo());
    ASSERT_TRUE(redo());
    EXPECT_EQ(jokes(), deleted);
    EXPECT_FALSE(history.canRedo());
    // Counted in the table as well, because jokes() finds one joke for a number and would not show
    // a second record with it.
    EXPECT_EQ(m_database.jokeTable()->recordCount(), 3);

    // A new step after an undo: what was undone cannot be redone any more.
    ASSERT_TRUE(undo());
    ASSERT_TRUE(data::addJoke(m_database, {9, 1, "Nine", "", ""}).ok());
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.undoName(), "Add Joke 9");
}

TEST_F(UndoTest, KeepsTheLastHundredStepsAndForgetsThemForAnotherDatabase) {
    // Numbers 4 to 108 make 105 steps, five more than the history keeps.
    for (long n = 4; n < 4 + 105; ++n) {
        ASSERT_TRUE(data::addJoke(m_database, {n, 1, "Joke", "", ""}).ok());
    }
    int undone = 0;
    while (undo()) ++undone;
    EXPECT_EQ(undone, 100);
    EXPECT_EQ(m_database.jokeTable()->recordCount(), 8);  // three and the five forgotten steps

    // The added and undone jokes leave the database unsaved, so opening another one asks first.
    m_prompts.queueAnswer(platform::Answer::Discard);
    ASSERT_TRUE(m_database.openDatabase(makeThree("other.dbf")));
    EXPECT_FALSE(m_database.history().canUndo());
    // Before the other database was opened, all hundred undone steps could still be redone.
    EXPECT_FALSE(m_database.history().canRedo());
}

TEST_F(UndoTest, AnAppendIsOneStepThatTakesAllItsJokesBackAndAddsTheSameAgain) {
    const std::string other = dbPath("more.dbf");
    data_test::makeJokeDatabase(m_engine, other, {"Four", "Five"});
    // Leaves two jokes, so the two appended make four, and puts an older step beneath the append.
    ASSERT_TRUE(data::deleteJoke(m_database, 1).ok());
    const Strings before = jokes();
    // Queued before the command runs, which asks for the file to append.
    m_prompts.queueFile(other);
    platform::Profile profile(m_folder / "vireve.ini");
    data::TypeNames names(profile);
    data::JokeList list(m_database, names);
    data::appendDatabaseCommand(m_database, list, m_prompts, {});
    const Strings appended = jokes();
    ASSERT_EQ(appended.size(), 4u);
    EXPECT_EQ(m_database.history().undoName(), "Append Database");

    ASSERT_TRUE(undo()) << m_reason;
    EXPECT_EQ(jokes(), before);
    ASSERT_TRUE(redo()) << m_reason;
    // The snapshots hold the numbers too, so the redo must give the jokes the same ones again.
    EXPECT_EQ(jokes(), appended);
    // Under the append, the deletion before it.
    ASSERT_TRUE(undo());
    ASSERT_TRUE(undo());
    EXPECT_EQ(jokes().front().substr(0, 5), "1 One");
}

}  // namespace
