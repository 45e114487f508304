// The work a program leaves unsaved when it ends without saving: the record
// beside its working copy, and the next start that offers it back.
#include <chrono>
#include <filesystem>
#include <optional>

#include "child_program.h"
#include "data/joke_store.h"
#include "data/working_copy_record.h"
#include "data/working_copy_recovery.h"
#include "database_fixture.h"
#include "files/database_files.h"

namespace {

using data_test::exists;
using data_test::namesIn;
using data_test::OpenDatabaseFixture;
using data_test::readFile;
using data_test::Strings;
using data_test::titlesIn;
using data_test::writeFile;
using platform::Answer;
using Names = std::set<std::string>;

class RecoveryTest : public OpenDatabaseFixture {
  protected:
    // A program that opened user, added joke 4 "Four" and ended without
    // saving or cleaning up (its working copy's lock died with it).
    void leaveWork(const std::string& user, const std::string& title = "Four") {
        data_test::RecordingPanes panes;
        platform::ScriptedPrompts prompts;
        data::OpenDatabase program(m_engine, prompts, panes);
        ASSERT_TRUE(program.openDatabase(user));
        data_test::appendJoke(*program.jokeTable(), program.fields(), 4, title);
        program.setSaved(false);
    }
    std::string recoveryText(const std::string& name) const {
        return "Jestwell was closed without saving the changes to " + name + " (last change " +
               data::lastChangeText(std::chrono::system_clock::now(),
                                    std::chrono::system_clock::now()) +
               "). Recover them?";
    }
};

TEST(WorkingCopyRecord, ReadsBackWhatItWroteAndRefusesWhatItDidNot) {
    data::WorkingCopyRecord record;
    record.database = "/home/me/odd%0A name\nwith a line break.dbf";
    record.opened.dbf = {true, 2049, 77, 4096, 1735689600123456789};
    record.opened.dbt = {false, 0, 0, 0, 0};
    const std::string text = data::workingCopyRecordText(record);
    const std::optional<data::WorkingCopyRecord> back = data::parseWorkingCopyRecord(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->database, record.database);
    EXPECT_EQ(back->opened, record.opened);

    const std::string cases[] = {
        "",
        "something else\n",
        text.substr(0, text.find("dbt=")),  // cut short
        "jestwell working copy 1\ndatabase=%zz\ndbf=1 1 1 1 1\ndbt=1 1 1 1 1\n",
        "jestwell working copy 1\ndatabase=/a.dbf\ndbf=1 x 1 1 1\ndbt=1 1 1 1 1\n",
    };
    for (const std::string& bad : cases) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(data::parseWorkingCopyRecord(bad));
    }
}

TEST(WorkingCopyRecord, LastChangeShowsTheTimeTodayAndTheDateOnAnotherDay) {
    const auto now = std::chrono::system_clock::now();
    const std::string today = data::lastChangeText(now, now);
    ASSERT_EQ(today.size(), 5u);
    EXPECT_EQ(today[2], ':');
    const std::string earlier = data::lastChangeText(now - std::chrono::hours(24 * 3), now);
    ASSERT_EQ(earlier.size(), 16u);
    EXPECT_EQ(earlier.substr(11), data::lastChangeText(now - std::chrono::hours(24 * 3),
                                                       now - std::chrono::hours(24 * 3)));
}

// The record exists exactly while the working copy holds unsaved changes.
TEST_F(RecoveryTest, TheRecordFollowsTheSavedMark) {
    const std::string user = makeThree();
    ASSERT_TRUE(m_database.openDatabase(user));
    const std::string record = data::workingCopyRecordPath(m_database.workingCopyPath());
    EXPECT_FALSE(exists(record));

    data_test::appendJoke(*m_database.jokeTable(), m_database.fields(), 4, "Four");
    m_database.setSaved(false);
    ASSERT_TRUE(exists(record));
    const auto read = data::readWorkingCopyRecord(m_database.workingCopyPath());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->database, user);
    EXPECT_EQ(read->opened, data::identifyPair(user, data::withExtension(user, "dbt")));
#if !defined(_WIN32)
    EXPECT_EQ(std::filesystem::status(record).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
#endif

    ASSERT_TRUE(m_database.saveDatabaseCommand());
    EXPECT_FALSE(exists(record));
    m_database.setSaved(false);
    EXPECT_TRUE(exists(record));
    // Discarded for another database: the record goes before the copy.
    const std::string other = makeThree("other.dbf");
    m_prompts.queueAnswer(Answer::Discard);
    ASSERT_TRUE(m_database.openDatabase(other));
    EXPECT_EQ(namesIn(m_folder.temp), (Names{"jwl0.dbf", "jwl0.dbt"}));
}

#if !defined(_WIN32)
// A program killed with unsaved work: the next start offers it back, and
// Enter at every question brings it back as that database, still unsaved,
// the user's files untouched until Save.
TEST_F(RecoveryTest, AKilledProgramsWorkComesBackWithTheDefaultAnswers) {
    const std::string user = makeThree();
    const std::string before = readFile(user);
    {
        data_test::ChildProgram killed([&] {
            static xbase::Engine engine;
            static platform::ScriptedPrompts prompts;
            static data_test::RecordingPanes panes;
            static data::OpenDatabase* program = new data::OpenDatabase(engine, prompts, panes);
            if (!program->openDatabase(user)) return false;
            if (!data::appendJoke(*program->jokeTable(), program->fields(),
                                  {4, 0, "Four", "typed before the crash\r\n", "a memo"})
                     .ok())
                return false;
            program->setSaved(false);
            return true;
        });
        ASSERT_TRUE(killed.ready());
        // While it runs, its copy is its own: nothing is offered or touched.
        EXPECT_FALSE(data::offerLeftWork(m_prompts, m_folder.temp));
        EXPECT_TRUE(m_prompts.messages().empty());
        EXPECT_EQ(namesIn(m_folder.temp), (Names{"jwl0.dbf", "jwl0.dbt", "jwl0.rec"}));
    }

    m_prompts.pressEnter();
    const std::optional<data::LeftWork> work = data::offerLeftWork(m_prompts, m_folder.temp);
    ASSERT_TRUE(work);
    ASSERT_EQ(m_prompts.messages().size(), 1u);
    const platform::MessageRequest& asked = m_prompts.messages()[0];
    EXPECT_EQ(asked.text, recoveryText("jokes.dbf"));
    EXPECT_EQ(asked.buttons, platform::Buttons::YesNoCancel);
    EXPECT_EQ(asked.buttonTexts, (Strings{"&Recover", "&Discard", "&Later"}));
    EXPECT_EQ(asked.defaultAnswer, Answer::Yes);
    EXPECT_FALSE(asked.ownedByMainWindow);

    ASSERT_TRUE(m_database.recoverLeftWork(*work));
    EXPECT_TRUE(m_database.isOpen());
    EXPECT_FALSE(m_database.isSaved());
    EXPECT_EQ(m_panes.texts[data::kPaneModified], "Modified");
    EXPECT_EQ(m_database.userDatabasePath(), user);
    EXPECT_EQ(m_panes.texts[data::kPanePath], user);
    EXPECT_EQ(m_database.jokeTable()->recordCount(), 4);
    EXPECT_EQ(readFile(user), before);
    // The left copy gave way to this program's own, which keeps a record.
    EXPECT_EQ(namesIn(m_folder.temp), (Names{"jwl1.dbf", "jwl1.dbt", "jwl1.rec"}));

    ASSERT_TRUE(m_database.saveDatabaseCommand());
    EXPECT_EQ(titlesIn(m_engine, user), (Strings{"One", "Two", "Three", "Four"}));
    const auto table = m_engine.openTable(user);
    ASSERT_TRUE(table);
    const data::JokeFields fields = data::lookUpFields(*table);
    ASSERT_EQ(table->goRecord(4), 0);
    EXPECT_EQ(table->readString(fields.memo), "a memo");
    EXPECT_EQ(namesIn(m_folder.temp), (Names{"jwl1.dbf", "jwl1.dbt"}));
}
#endif

// Discard deletes, Later keeps for the next start; a copy without changes,
// one whose database is gone and a record without its copy go unasked.
TEST_F(RecoveryTest, DiscardDeletesLaterKeepsAndWhatHoldsNoWorkGoesUnasked) {
    const std::string first = makeThree("first.dbf");
    const std::string second = makeThree("second.dbf");
    const std::string gone = makeThree("gone.dbf");
    leaveWork(first);   // jwl0
    leaveWork(second);  // jwl1
    leaveWork(gone);    // jwl2
    std::filesystem::remove(gone);
    writeFile(m_folder.inTemp("jwl3.dbf"), "no record: nothing unsaved");
    writeFile(m_folder.inTemp("jwl3.dbt"), "");
    writeFile(m_folder.inTemp("jwl9.rec"), "a record whose copy is gone");

    m_prompts.queueAnswer(Answer::No);      // Discard first.dbf's work
    m_prompts.queueAnswer(Answer::Cancel);  // Later for second.dbf's
    EXPECT_FALSE(data::offerLeftWork(m_prompts, m_folder.temp));
    EXPECT_EQ(texts(), (Strings{recoveryText("first.dbf"), recoveryText("second.dbf")}));
    EXPECT_EQ(namesIn(m_folder.temp), (Names{"jwl1.dbf", "jwl1.dbt", "jwl1.rec"}));

    // Later means the next start asks again.
    m_prompts.clearRecords();
    m_prompts.queueAnswer(Answer::Yes);
    const std::optional<data::LeftWork> work = data::offerLeftWork(m_prompts, m_folder.temp);
    ASSERT_TRUE(work);
    EXPECT_EQ(work->record.database, second);
    EXPECT_EQ(titlesIn(m_engine, second), (Strings{"One", "Two", "Three"}));
}

// Recovered work, and another program's change to the database before or
// after the recovery: Save merges the two joke by joke against the version
// the lost session had opened (the files themselves, or the backup the
// change kept of them), so that neither change is asked about or moved.
TEST_F(RecoveryTest, SaveMergesAnotherProgramsChangeAsIfNothingHadEnded) {
    const auto changeElsewhere = [this](const std::string& user) {
        data_test::RecordingPanes panes;
        platform::ScriptedPrompts prompts;
        data::OpenDatabase other(m_engine, prompts, panes);
        ASSERT_TRUE(other.openDatabase(user));
        data::Joke joke = *data::findJoke(other, 1);
        joke.title = "One, theirs";
        ASSERT_TRUE(data::replaceJoke(other, joke).ok());
        other.setSaved(false);
        ASSERT_TRUE(other.saveDatabaseCommand());  // keeps a backup of what it replaced
        other.shutdown();
    };
    for (const bool beforeRecovery : {true, false}) {
        SCOPED_TRACE(beforeRecovery ? "changed before the recovery" : "changed after it");
        m_database.shutdown();
        m_prompts.clearRecords();
        const std::string user = makeThree(beforeRecovery ? "before.dbf" : "after.dbf");
        leaveWork(user);  // joke 4, unsaved
        if (beforeRecovery) changeElsewhere(user);
        m_prompts.pressEnter();
        const std::optional<data::LeftWork> work = data::offerLeftWork(m_prompts, m_folder.temp);
        ASSERT_TRUE(work);
        ASSERT_TRUE(m_database.recoverLeftWork(*work));
        if (!beforeRecovery) changeElsewhere(user);
        ASSERT_TRUE(m_database.saveDatabaseCommand());
        EXPECT_EQ(titlesIn(m_engine, user), (Strings{"One, theirs", "Two", "Three", "Four"}));
        EXPECT_EQ(m_prompts.messages().size(), 1u) << "only the recovery is asked about";
    }
}

}  // namespace
