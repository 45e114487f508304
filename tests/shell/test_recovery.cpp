// Work that must not be lost in the program: the work a program left
// unsaved when it ended without saving comes back at the next start, and
// Undo brings back what was deleted by mistake.
#include <QAction>
#include <QDialog>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "data/backups.h"
#include "data/command_ids.h"
#include "data/joke_record.h"
#include "data/joke_store.h"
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

// A joke deleted by mistake: Ctrl+Z brings it back with its number, text and
// memo; the menu names the step; the list and its counts follow.
TEST_F(RecoveryTest, UndoBringsBackADeletedJokeAndRedoDeletesItAgain) {
    setting("OptDefDB", sampleDatabase());
    start();
    shell::MainWindow& w = window();
    data::OpenDatabase& database = app().database();
    const data::Joke joke = *data::findJoke(database, 12);
    ASSERT_TRUE(
        data::replaceJoke(database, {12, joke.type, joke.title, joke.text, "kept memo"}).ok());
    ASSERT_TRUE(data::deleteJoke(database, 12).ok());
    database.setSaved(false);
    app().jokeList().markStaleAndRefresh();
    EXPECT_EQ(pane(2), QStringLiteral("39 of 39 recs"));

    QMenu* edit = w.menuBar()->actions()[1]->menu();
    ASSERT_NE(edit, nullptr);
    w.initMenu();
    EXPECT_EQ(w.action(command::kUndo)->text(), QStringLiteral("&Undo Delete Joke 12"));
    EXPECT_TRUE(w.action(command::kUndo)->isEnabled());
    EXPECT_EQ(w.action(command::kRedo)->text(), QStringLiteral("&Redo"));
    EXPECT_FALSE(w.action(command::kRedo)->isEnabled());
    emit edit->aboutToHide();  // the keys reach the commands between menus

    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(w.jokeListView(), Qt::Key_Z, Qt::ControlModifier);
    const std::optional<data::Joke> back = data::findJoke(database, 12);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->title, joke.title);
    EXPECT_EQ(back->text, joke.text);
    EXPECT_EQ(back->memo, "kept memo");
    EXPECT_EQ(pane(2), QStringLiteral("40 of 40 recs"));
    EXPECT_EQ(rows().size(), 40u);
    EXPECT_EQ(pane(1), QStringLiteral("Modified"));

    QTest::keyClick(w.jokeListView(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_FALSE(data::findJoke(database, 12));
    EXPECT_EQ(pane(2), QStringLiteral("39 of 39 recs"));
    QTest::keyClick(w.jokeListView(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(w.jokeListView(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(data::findJoke(database, 12));
}

// The program and the companion at one database, the companion run as a user
// runs it, with the program's settings and data folders.
class TwoProgramsTest : public RecoveryTest {
  protected:
    int companion(const std::string& arguments, const std::string& input = {}) {
        const std::string command =
            "XDG_CONFIG_HOME='" + path("config") + "' XDG_DATA_HOME='" +
            std::string(std::getenv("XDG_DATA_HOME")) + "' TEMP='" + path("tmp") + "' '" +
            JESTWELL_CLI + "' " + arguments +
            (input.empty() ? "" : " --text - <<'EOF'\n" + input + "\nEOF\n") + " >/dev/null 2>&1";
        return std::system(command.c_str());
    }
    std::vector<std::string> titles(const std::string& database) {
        xbase::Engine engine;
        auto table = engine.openTable(database);
        const data::JokeFields fields = data::lookUpFields(*table);
        std::vector<std::string> out;
        for (int at = table->goTop(); at == 0; at = table->skipRecords(1)) {
            out.push_back(data::readJoke(*table, fields).title);
        }
        return out;
    }
};

TEST_F(TwoProgramsTest, BothAddAJokeAndBothAreInTheDatabaseAfterSaveWithTheDefaultAnswers) {
    const std::string database = sampleDatabase();
    setting("OptDefDB", database);
    start();
    ASSERT_TRUE(data::addJoke(app().database(), {41, 0, "From the program", "", ""}).ok());
    app().database().setSaved(false);
    ASSERT_EQ(companion("add '" + database + "' --type Pun --title 'From the companion'", "x"), 0);

    prompts.pressEnter();
    window().command(command::kSaveDatabase);
    const std::vector<std::string> saved = titles(database);
    ASSERT_EQ(saved.size(), 42u);
    EXPECT_NE(std::find(saved.begin(), saved.end(), "From the program"), saved.end());
    EXPECT_NE(std::find(saved.begin(), saved.end(), "From the companion"), saved.end());
    EXPECT_TRUE(app().database().isSaved());
    EXPECT_EQ(pane(2), QStringLiteral("42 of 42 recs"));
    // The companion took 41 too: the program's joke moved on, and the user was told.
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_NE(prompts.messages()[0].text.find("Joke 41 is now joke 42."), std::string::npos);
}

// A joke edited in the program and deleted by the companion is asked about;
// while the question shows, a reader of the database is answered at once.
TEST_F(TwoProgramsTest, AReaderRunDuringTheProgramsSaveQuestionIsAnsweredWithoutWaiting) {
    const std::string database = sampleDatabase();
    setting("OptDefDB", database);
    start();
    data::Joke joke = *data::findJoke(app().database(), 5);
    joke.title = "Edited in the program";
    ASSERT_TRUE(data::replaceJoke(app().database(), joke).ok());
    app().database().setSaved(false);
    ASSERT_EQ(companion("delete '" + database + "' 5"), 0);

    std::chrono::milliseconds readerTook{-1};
    int readerStatus = -1;
    prompts.setOnMessage([&](const platform::MessageRequest&) {
        if (readerStatus != -1) return;
        const auto started = std::chrono::steady_clock::now();
        readerStatus = companion("list '" + database + "'");
        readerTook = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - started);
    });
    prompts.pressEnter();
    window().command(command::kSaveDatabase);
    EXPECT_EQ(readerStatus, 0);
    // A database held by the program would keep the companion waiting for
    // its 30 seconds and then fail; a process start on a loaded machine
    // takes far less than half of that.
    EXPECT_GE(readerTook.count(), 0);
    EXPECT_LT(readerTook.count(), 15000);
    ASSERT_GE(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].buttonTexts[2], "Keep &Both");
    // Keeping both keeps the program's edit, since the companion's side is a deletion.
    const std::vector<std::string> saved = titles(database);
    EXPECT_NE(std::find(saved.begin(), saved.end(), "Edited in the program"), saved.end());
    EXPECT_EQ(saved.size(), 40u);
}

// Without unsaved changes, what the companion writes shows at once: the
// database is read again, the selected joke stays selected, and the status
// bar says so.
TEST_F(TwoProgramsTest, WithoutUnsavedChangesTheProgramReloadsKeepingTheSelectedJoke) {
    const std::string database = sampleDatabase();
    setting("OptDefDB", database);
    start();
    selectRow(6);
    std::string text;
    ASSERT_TRUE(window().jokeListModel()->rowText(6, text));
    ASSERT_EQ(companion("add '" + database + "' --type Pun --title 'From the companion'", "x"), 0);

    EXPECT_TRUE(QTest::qWaitFor([&] { return rows().size() == 41u; }, 5000));
    EXPECT_EQ(pane(1), QStringLiteral("Reloaded"));
    EXPECT_EQ(pane(2), QStringLiteral("41 of 41 recs"));
    std::string after;
    ASSERT_GE(window().selectedRow(), 0);
    ASSERT_TRUE(window().jokeListModel()->rowText(window().selectedRow(), after));
    EXPECT_EQ(after, text);
    EXPECT_TRUE(prompts.messages().empty());
    EXPECT_FALSE(window().checkOutsideChanges()) << "read once";

    // With unsaved changes nothing is read again: Save merges.
    app().database().setSaved(false);
    ASSERT_EQ(companion("delete '" + database + "' 1"), 0);
    EXPECT_FALSE(window().checkOutsideChanges());
    EXPECT_EQ(rows().size(), 41u);
}

// A second copy of the program on a database another copy has open says so
// once, without waiting for an answer, and works on.
TEST_F(TwoProgramsTest, ASecondCopyOnTheSameDatabaseSaysSoOnceWithoutBlocking) {
    const std::string database = sampleDatabase();
    xbase::Engine engine;
    platform::ScriptedPrompts quiet;
    shell::StatusRelay panes;
    data::OpenDatabase first(engine, quiet, panes);
    ASSERT_TRUE(first.openDatabase(database));

    setting("OptDefDB", database);
    start();
    auto* notice = window().findChild<QMessageBox*>(QStringLiteral("openElsewhereNotice"));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_FALSE(notice->isModal());
    EXPECT_EQ(notice->text().left(36), QStringLiteral("jokes.dbf is open in another Jestwel"));
    EXPECT_TRUE(prompts.messages().empty());
    notice->close();
    QCoreApplication::processEvents();
    window().command(command::kSaveDatabase);  // works on, and is told no more
    window().openFile(database);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window().findChild<QMessageBox*>(QStringLiteral("openElsewhereNotice")), nullptr);
    first.shutdown();
}

// File > Restore Backup lists the versions Save kept and puts the chosen one
// back; the current version is kept first, so the restore can be undone.
TEST_F(RecoveryTest, RestoreBackupPutsAVersionBackAndKeepsTheCurrentOne) {
    const std::string database = sampleDatabase();
    setting("OptDefDB", database);
    start();
    shell::MainWindow& w = window();
    for (long number : {41L, 42L}) {
        ASSERT_TRUE(data::addJoke(app().database(), {number, 0, "Saved", "", ""}).ok());
        app().database().setSaved(false);
        w.command(command::kSaveDatabase);
    }
    std::vector<int> shownRows;
    w.setModalRunner([&](QDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("backupList"));
        shownRows.push_back(list != nullptr ? list->count() : -1);
        if (list == nullptr || list->count() < 2) return int(QDialog::Rejected);
        EXPECT_TRUE(list->item(0)->text().contains(QStringLiteral("41 jokes")));
        EXPECT_TRUE(list->item(1)->text().contains(QStringLiteral("40 jokes")));
        list->setCurrentRow(1);  // the version before both saves
        return int(QDialog::Accepted);
    });
    w.command(command::kRestoreBackup);
    EXPECT_EQ(shownRows, std::vector<int>{2});
    EXPECT_EQ(rows().size(), 40u);
    EXPECT_EQ(pane(2), QStringLiteral("40 of 40 recs"));
    EXPECT_TRUE(app().database().isSaved());
    // The version restored over is the newest backup now.
    const std::vector<data::Backup> backups = data::listBackups(database);
    ASSERT_EQ(backups.size(), 3u);
    EXPECT_EQ(backups[0].jokes, 42);
}

}  // namespace
}  // namespace shell_test
