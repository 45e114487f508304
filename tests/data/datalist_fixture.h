// Small joke databases made inside a test, and an open database with its
// joke list wired as the program wires them, for the list, import and
// append tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "checked_prompts.h"
#include "data/joke_list.h"
#include "data/joke_record.h"
#include "data/open_database.h"
#include "data/type_names.h"
#include "joke_tables.h"
#include "platform/profile.h"
#include "platform/scripted_prompts.h"
#include "platform/status_panes.h"
#include "scoped_env.h"
#include "scratch_folder.h"
#include "xbase/xbase.h"

namespace datalist_test {

using jokes_test::Joke;
using jokes_test::writeJokes;

class RecordingPanes : public platform::StatusPanes {
  public:
    void setPaneText(int pane, const std::string& text) override {
        m_texts[pane] = text;
        ++m_writes[pane];
    }
    std::string text(int pane) const {
        auto it = m_texts.find(pane);
        return it == m_texts.end() ? std::string() : it->second;
    }
    int writes(int pane) const {
        auto it = m_writes.find(pane);
        return it == m_writes.end() ? 0 : it->second;
    }

  private:
    std::map<int, std::string> m_texts;
    std::map<int, int> m_writes;
};

class RecordingSink : public data::JokeListSink {
  public:
    void jokeListReset(long rowCount) override {
        rows = rowCount;
        ++resets;
    }
    long rows = -1;
    int resets = 0;
};

// A fresh folder, removed with everything in it at the end.
using TempFolder = test_support::ScratchFolder;

// Jokes numbered 1..count, titled "Joke <n>".
inline std::vector<Joke> numberedJokes(long count) {
    std::vector<Joke> jokes;
    for (long n = 1; n <= count; ++n) {
        jokes.push_back({n, static_cast<int>(n % 8), "Joke " + std::to_string(n),
                         "Text of joke " + std::to_string(n) + "\r\n", ""});
    }
    return jokes;
}

inline std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The program's wiring of the open database and the joke list, on files in a
// temporary folder and a settings file of its own with the default type names.
class DataListTest : public ::testing::Test {
  protected:
    DataListTest()
        : m_temp("TEMP", m_folder.path()),
          m_data("XDG_DATA_HOME", m_folder.file("data")),
          m_profile(m_folder.file("vireve.ini")),
          m_typeNames(m_profile),
          m_database(m_engine, m_prompts, m_panes),
          m_list(m_database, m_typeNames) {
        m_typeNames.loadTypeNames();
        m_database.setListHooks(&m_list);
        m_list.setStatusPanes(&m_panes);
        m_list.setSink(&m_sink);
    }
    ~DataListTest() override {
        m_database.shutdown();
        m_database.setListHooks(nullptr);
    }

    // Writes the jokes as name.dbf and opens it as the program does.
    void openJokes(const std::vector<Joke>& jokes, const std::string& name = "jokes.dbf",
                   xbase::TextEncoding encoding = xbase::TextEncoding::Windows1252) {
        writeJokes(m_folder.file(name), jokes, encoding);
        ASSERT_TRUE(m_database.openDatabase(m_folder.file(name)));
        ASSERT_TRUE(m_database.isOpen());
    }

    std::vector<std::string> allRows() {
        std::vector<std::string> rows;
        std::string row;
        for (long n = 0; m_list.jokeListRow(n, row); ++n) rows.push_back(row);
        return rows;
    }
    std::vector<long> listedNumbers() {
        std::vector<long> numbers;
        for (const std::string& row : allRows()) numbers.push_back(std::atol(row.c_str()));
        return numbers;
    }

    // The jokes of the open table, in record order.
    std::vector<Joke> storedJokes() {
        return jokes_test::jokesOf(*m_database.jokeTable(), m_database.fields());
    }

    TempFolder m_folder;
    test_support::ScopedEnv m_temp;  // working copies go to the scratch folder
    test_support::ScopedEnv m_data;  // and backups
    platform::Profile m_profile;
    data::TypeNames m_typeNames;
    xbase::Engine m_engine;
    test_support::CheckedPrompts m_prompts;
    RecordingPanes m_panes;
    RecordingSink m_sink;
    data::OpenDatabase m_database;
    data::JokeList m_list;
};

}  // namespace datalist_test
