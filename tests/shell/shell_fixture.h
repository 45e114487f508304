// A settings folder, a temporary folder and a sample database of their own
// for each test, and an application started on them with scripted prompts.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "checked_prompts.h"
#include "fake_windows.h"
#include "platform/profile.h"
#include "platform/scripted_prompts.h"
#include "shell/application.h"

namespace shell_test {

// The bundled sample collection imported into a new database at path; the
// number of jokes stored.
long makeSampleDatabase(const std::string& path);

class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    std::string path(const std::string& name) const;
    std::string settingsPath() const { return path("config/jestwell/vireve.ini"); }
    platform::Profile settings() const { return platform::Profile(settingsPath()); }
    void setting(const std::string& key, const std::string& value);
    std::string settingValue(const std::string& key) const;
    // The sample database, made once per test; its .dbf path.
    std::string sampleDatabase();

    // Creates the application with fake joke windows; start() runs start-up.
    shell::Application& app();
    void start();
    shell::MainWindow& window();

    // The rows the list shows now, as text.
    std::vector<std::string> rows();
    QString pane(int index);
    void selectRow(int row);

    // Set before app() to keep the program's own joke windows.
    bool realJokeWindows = false;
    test_support::CheckedPrompts prompts;
    std::vector<FakeJokeWindow*> displays;
    std::vector<FakeJokeWindow*> editors;
    // The page counts the print dialog was opened with.
    std::vector<long long> printDialogPages;

  private:
    QTemporaryDir m_dir;
    std::optional<std::string> m_oldTemp;
    std::string m_sample;
    std::unique_ptr<shell::Application> m_app;
};

}  // namespace shell_test
