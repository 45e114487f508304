// Small joke databases made inside a test, opened as the program opens
// them, and the context the joke windows work with: scripted prompts, a
// recording printer, a scripted random draw and a settings file of their own.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "checked_prompts.h"
#include "data/joke_list.h"
#include "data/joke_record.h"
#include "data/joke_telling.h"
#include "data/open_database.h"
#include "data/type_names.h"
#include "joke_tables.h"
#include "joke_windows/joke_window_context.h"
#include "platform/profile.h"
#include "platform/scripted_prompts.h"
#include "platform/status_panes.h"
#include "print/print_job.h"
#include "recording_print_device.h"
#include "xbase/xbase.h"

namespace windows_test {

using jokes_test::Joke;
using jokes_test::writeJokes;

inline std::vector<Joke> numberedJokes(std::initializer_list<long> numbers) {
    std::vector<Joke> jokes;
    for (long n : numbers)
        jokes.push_back(
            {n, 1, "Joke " + std::to_string(n), "Text of joke " + std::to_string(n), ""});
    return jokes;
}

inline std::vector<Joke> jokesUpTo(long count) {
    std::vector<Joke> jokes;
    for (long n = 1; n <= count; ++n)
        jokes.push_back(
            {n, 1, "Joke " + std::to_string(n), "Text of joke " + std::to_string(n), ""});
    return jokes;
}

class Panes : public platform::StatusPanes {
  public:
    void setPaneText(int pane, const std::string& text) override { texts[pane] = text; }
    std::map<int, std::string> texts;
};

class WindowTest : public ::testing::Test {
  protected:
    WindowTest()
        : m_profile(m_folder.filePath("vireve.ini").toStdString()),
          m_typeNames(m_profile),
          m_database(m_engine, m_prompts, m_panes),
          m_list(m_database, m_typeNames),
          m_printers(m_log),
          m_job(m_printers, m_abortUi, m_prompts) {
        qputenv("TEMP", QFile::encodeName(m_folder.path()));
        // What the user was told and their favourites, kept in the test's folder.
        qputenv("XDG_STATE_HOME", QFile::encodeName(m_folder.filePath("state")));
        m_typeNames.loadTypeNames();
        m_database.setListHooks(&m_list);
        m_list.setStatusPanes(&m_panes);
    }
    ~WindowTest() override {
        m_database.shutdown();
        m_database.setListHooks(nullptr);
        qunsetenv("TEMP");
        qunsetenv("XDG_STATE_HOME");
    }

    std::string file(const char* name) const { return m_folder.filePath(name).toStdString(); }

    void openJokes(const std::vector<Joke>& jokes) {
        writeJokes(file("jokes.dbf"), jokes);
        ASSERT_TRUE(m_database.openDatabase(file("jokes.dbf")));
        ASSERT_TRUE(m_database.isOpen());
    }

    joke_windows::JokeWindowContext context() {
        return {m_engine,
                m_database,
                m_jokeState,
                m_list,
                m_typeNames,
                m_profile,
                m_prompts,
                m_job,
                m_printers,
                [this](long count) {
                    if (m_draws.empty()) return 0L;
                    const long r = m_draws.front();
                    m_draws.pop_front();
                    return r % count;
                },
                m_spellFolder};
    }

    // The jokes of the open table, in record order.
    std::vector<Joke> storedJokes() {
        return jokes_test::jokesOf(*m_database.jokeTable(), m_database.fields());
    }

    QTemporaryDir m_folder;
    platform::Profile m_profile;
    data::TypeNames m_typeNames;
    xbase::Engine m_engine;
    test_support::CheckedPrompts m_prompts;
    Panes m_panes;
    data::OpenDatabase m_database;
    data::JokeList m_list;
    data::OpenJokeState m_jokeState{m_database};
    print_test::DeviceLog m_log;
    print_test::FakePrinters m_printers;
    print_test::ScriptedAbortUi m_abortUi;
    print::PrintJob m_job;
    std::deque<long> m_draws;
    std::string m_spellFolder;
};

// A fixture over one joke window of type Window (opened with Window::open),
// deleted at the end of the test if it is still there.
template <typename Window>
class JokeWindowTest : public WindowTest {
  protected:
    ~JokeWindowTest() override { delete m_window.data(); }

    Window* open(std::optional<long> number) {
        m_window = Window::open(context(), number, nullptr);
        return m_window;
    }
    template <typename T>
    T* child(const char* name) {
        T* w = m_window->template findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    QPointer<Window> m_window;
};

}  // namespace windows_test
