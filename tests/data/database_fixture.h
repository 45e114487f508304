// What the open database tests share: an engine, scripted prompts, status
// panes and list hooks that record what they were told, and small joke
// databases made on disk.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "checked_prompts.h"
#include "data/joke_record.h"
#include "data/open_database.h"
#include "data_scratch_folder.h"
#include "platform/scripted_prompts.h"
#include "xbase/xbase.h"

namespace data_test {

// The program's texts that opening and saving show.
inline constexpr const char* kText19 = "Unable to create the temporary file!";
// Asked before the unsaved changes of jokes.dbf would go.
inline constexpr const char* kSaveJokesQuestion = "Save the changes to jokes.dbf before closing?";
inline constexpr const char* kText28 =
    "Unable to open file.  Perhaps it is missing, marked read-only, or already open.";
inline constexpr const char* kText30 = "Databases cannot have an extension other than .dbf";

using Strings = std::vector<std::string>;

class RecordingPanes : public platform::StatusPanes {
  public:
    void setPaneText(int pane, const std::string& text) override { texts[pane] = text; }
    std::map<int, std::string> texts;
};

class RecordingHooks : public data::ListHooks {
  public:
    explicit RecordingHooks(const data::OpenDatabase& database) : m_database(database) {}
    void clearTextCriteria() override { calls.push_back("clear"); }
    void discardListRelation() override {
        // The relation must go while the table it runs over is still there.
        calls.push_back(m_database.isOpen() ? "discard" : "discard-closed");
    }
    void markStaleAndRefresh() override { calls.push_back("refresh"); }
    long countListedJokes() override {
        return m_database.isOpen() ? m_database.jokeTable()->recordCount() - hiddenRows : 0;
    }
    std::vector<std::string> calls;
    long hiddenRows = 0;

  private:
    const data::OpenDatabase& m_database;
};

inline std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// A joke database at path (.dbf and .dbt) with one joke per title, numbered from 1.
inline void makeJokeDatabase(xbase::Engine& engine, const std::string& path,
                             const std::vector<std::string>& titles) {
    auto table = engine.createTable(path, data::jokeTableDefinition());
    ASSERT_TRUE(table) << path;
    const data::JokeFields fields = data::lookUpFields(*table);
    long number = 1;
    for (const std::string& title : titles) {
        const data::Joke joke{number++, 4, title, "The text of " + title + "\r\n", ""};
        ASSERT_TRUE(data::appendJoke(*table, fields, joke, data::Subject::Zero).ok()) << path;
    }
    ASSERT_TRUE(table->closeTable().ok()) << path;
}

// The titles of every record, in the table's own order; a marker when it does not open.
inline std::vector<std::string> titlesIn(xbase::Engine& engine, const std::string& path) {
    auto table = engine.openTable(path);
    if (!table) return {"<does not open>"};
    const data::JokeFields fields = data::lookUpFields(*table);
    std::vector<std::string> titles;
    for (int at = table->goTop(); at == 0; at = table->skipRecords(1)) {
        titles.push_back(trimmed(table->readString(fields.titl)));
    }
    return titles;  // only read: the table closes with its handle
}

inline void appendJoke(xbase::Table& table, const data::JokeFields& fields, long number,
                       const std::string& title, const std::string& text = "added\r\n") {
    ASSERT_TRUE(data::appendJoke(table, fields, {number, 0, title, text, ""}).ok());
}

class OpenDatabaseFixture : public ::testing::Test {
  protected:
    OpenDatabaseFixture() : m_database(m_engine, m_prompts, m_panes), m_hooks(m_database) {
        m_database.setListHooks(&m_hooks);
    }
    ~OpenDatabaseFixture() override {
        m_database.shutdown();
        m_database.setListHooks(nullptr);
    }

    std::string dbPath(const std::string& name) const { return m_folder / name; }
    // A database of three jokes, "One", "Two", "Three", at name.dbf.
    std::string makeThree(const std::string& name = "jokes.dbf") {
        const std::string path = dbPath(name);
        makeJokeDatabase(m_engine, path, {"One", "Two", "Three"});
        return path;
    }
    std::string workingDbt() const {
        std::string path = m_database.workingCopyPath();
        data::replaceExtension(path, "dbt");
        return path;
    }
    std::vector<std::string> texts() const { return m_prompts.messageTexts(); }
    // Each message's first paragraph: the program's text, without the file
    // and the reason that follow it.
    std::vector<std::string> headlines() const {
        std::vector<std::string> lines = texts();
        for (std::string& line : lines) line = line.substr(0, line.find("\n\n"));
        return lines;
    }

    ScratchFolder m_folder;
    xbase::Engine m_engine;
    test_support::CheckedPrompts m_prompts;
    RecordingPanes m_panes;
    data::OpenDatabase m_database;
    RecordingHooks m_hooks;
};

}  // namespace data_test
