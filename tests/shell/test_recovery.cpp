// Work that must not be lost in the program: the work a program left
// unsaved when it ended without saving comes back at the next start.
#include <QListView>
#include <filesystem>

#include "data/command_ids.h"
#include "data/joke_record.h"
#include "shell/application.h"
#include "shell/joke_list_model.h"
#include "shell/main_window.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

class RecoveryTest : public ShellTest {
  protected:
    // A program that added a joke to database and ended without saving:
    // its working copy's lock went with it, its files and record stayed.
    void leaveWork(const std::string& database) {
        xbase::Engine engine;
        platform::ScriptedPrompts quiet;
        shell::StatusRelay panes;
        data::OpenDatabase program(engine, quiet, panes);
        ASSERT_TRUE(program.openDatabase(database));
        ASSERT_TRUE(
            data::appendJoke(*program.jokeTable(), program.fields(), {41, 0, "Left behind", "", ""})
                .ok());
        program.setSaved(false);
    }
};

TEST_F(RecoveryTest, TheNextStartOffersTheWorkAndEnterOpensItUnsaved) {
    const std::string database = sampleDatabase();
    setting("OptDefDB", path("other.dbf"));  // Recover opens the left work instead
    leaveWork(database);
    const auto before = std::filesystem::last_write_time(database);
    prompts.pressEnter();
    start();
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].buttonTexts[0], "&Recover");
    ASSERT_TRUE(app().database().isOpen());
    EXPECT_EQ(app().database().userDatabasePath(), database);
    EXPECT_EQ(pane(0), QString::fromStdString(database));
    EXPECT_EQ(pane(1), QStringLiteral("Modified"));
    EXPECT_EQ(pane(2), QStringLiteral("41 of 41 recs"));
    EXPECT_EQ(rows().size(), 41u);
    EXPECT_EQ(std::filesystem::last_write_time(database), before);
    EXPECT_EQ(settingValue("RecentDB1"), database);

    // Exit with Enter saves it.
    window().command(command::kExit);
    EXPECT_TRUE(app().isShutDown());
    xbase::Engine engine;
    auto table = engine.openTable(database);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->recordCount(), 41);
}

}  // namespace
}  // namespace shell_test
