/*
 * Gives a shell test a private folder for settings, temporary files, user state and, on request, a
 * sample database, with an application that runs on them. SetUp points TEMP and XDG_STATE_HOME
 * into that folder before the application exists. The first call of app() builds the application,
 * so settings that start-up has to see are written before it; start() then runs start-up. Unless
 * realJokeWindows is set, the entries that open joke windows are replaced with ones that record
 * fakes. The remaining helpers read the list and the status bar or move the selection.
 */
#include "shell_fixture.h"

#include <QDir>
#include <QListView>
#include <cstdlib>

#include "controls/status_bar.h"
#include "data/exchange/text_import.h"
#include "data/joke_record.h"
#include "data/type_names.h"
#include "shell/joke_list_model.h"
#include "shell/main_window.h"
#include "xbase/xbase.h"

namespace shell_test {

long makeSampleDatabase(const std::string& path) {
    // The type names come from a profile in a throw-away folder, so type names a test sets do not
    // change how the samples are imported.
    QTemporaryDir settingsDir;
    platform::Profile profile(settingsDir.filePath(QStringLiteral("vireve.ini")).toStdString());
    data::TypeNames typeNames(profile);
    typeNames.loadTypeNames();
    xbase::Engine engine;
    std::unique_ptr<xbase::Table> table = engine.createTable(path, data::jokeTableDefinition());
    if (!table) {
        return -1;
    }
    const data::ImportResult result =
        data::importTaggedText(*table, data::lookUpFields(*table), typeNames, JESTWELL_SAMPLES);
    // Closing comes before the outcome is looked at, so a failed close gives -1 even after a
    // complete import.
    if (!table->closeTable().ok()) return -1;
    return result.outcome == data::ImportOutcome::Imported ? result.jokesAdded : -1;
}

void ShellTest::SetUp() {
    ASSERT_TRUE(m_dir.isValid());
    QDir().mkpath(QString::fromStdString(path("tmp")));
    // An empty m_oldTemp records that TEMP was not set, and TearDown then removes it instead of
    // restoring it.
    if (const char* temp = std::getenv("TEMP")) {
        m_oldTemp = temp;
    }
    ::setenv("TEMP", path("tmp").c_str(), 1);
    // What the user was told and their favourites, kept in the test's folder.
    ::setenv("XDG_STATE_HOME", path("state").c_str(), 1);
}

void ShellTest::TearDown() {
    // The application goes first, while TEMP and XDG_STATE_HOME still point into the test's
    // folder.
    m_app.reset();
    ::unsetenv("XDG_STATE_HOME");
    if (m_oldTemp) {
        ::setenv("TEMP", m_oldTemp->c_str(), 1);
    } else {
        ::unsetenv("TEMP");
    }
}

std::string ShellTest::path(const std::string& name) const {
    return m_dir.filePath(QString::fromStdString(name)).toStdString();
}

void ShellTest::setting(const std::string& key, const std::string& value) {
    platform::Profile profile(settingsPath());
    ASSERT_TRUE(profile.writeString(key, value));
}

std::string ShellTest::settingValue(const std::string& key) const {
    return settings().getString(key, "<missing>", 295);
}

std::string ShellTest::sampleDatabase() {
    if (m_sample.empty()) {
        m_sample = path("jokes.dbf");
        // EXPECT and not ASSERT, since an ASSERT can return only from a void function.
        EXPECT_EQ(makeSampleDatabase(m_sample), 40);
    }
    return m_sample;
}

shell::Application& ShellTest::app() {
    if (!m_app) {
        m_app = std::make_unique<shell::Application>(settingsPath(), prompts);
        shell::PeerEntries& peers = m_app->peers();
        peers.fetchDefaultPrinter = {};  // no printing system in the tests
        // The print dialog of Print Jokes is confirmed as it opens, on what it shows.
        m_app->printerSetup().setPrintDialogRunner([this](QPrinter&, QWidget*, long long pages) {
            printDialogPages.push_back(pages);
            return true;
        });
        if (realJokeWindows) {
            return *m_app;
        }
        peers.openDisplayWindow = [this](shell::Application& a, std::optional<long> joke) {
            auto* w = new FakeJokeWindow(a.mainWindow(), QStringLiteral("Tell Me a Joke"), joke);
            w->show();
            displays.push_back(w);
            return w;
        };
        peers.openTimedDisplayWindow = [this](shell::Application& a) {
            // Goes through the entry replaced above, without a joke number, so timed windows are
            // recorded in displays too. The nested app() finds m_app already set and builds
            // nothing.
            return app().peers().openDisplayWindow(a, std::nullopt);
        };
        peers.openEditor = [this](shell::Application& a, std::optional<long> joke) {
            auto* w = new FakeJokeWindow(a.mainWindow(), QStringLiteral("Adding a Joke"), joke);
            w->show();
            editors.push_back(w);
            return w;
        };
    }
    return *m_app;
}

void ShellTest::start() {
    ASSERT_TRUE(app().startUp());
}

shell::MainWindow& ShellTest::window() {
    return *app().mainWindow();
}

std::vector<std::string> ShellTest::rows() {
    std::vector<std::string> out;
    shell::JokeListModel* model = window().jokeListModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        out.push_back(model->data(model->index(row), Qt::DisplayRole).toString().toStdString());
    }
    return out;
}

QString ShellTest::pane(int index) {
    controls::StatusBar* bar = controls::StatusBarFind(window().client());
    // A missing bar gives a text of its own, so it cannot pass for an empty pane.
    return bar ? bar->panes().text(index) : QStringLiteral("<no bar>");
}

void ShellTest::selectRow(int row) {
    QListView* list = window().jokeListView();
    list->setCurrentIndex(list->model()->index(row, 0));
}

}  // namespace shell_test
