// Joke databases made inside a test: the jokes to write and the writer,
// shared by the tests of every layer that needs a real joke table on disk.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "data/joke_record.h"
#include "xbase/xbase.h"

namespace jokes_test {

struct Joke {
    long number;
    int type = 0;
    std::string title;
    std::string text;  // Windows-1252, line breaks CR LF
    std::string memo;

    friend bool operator==(const Joke&, const Joke&) = default;
    // How a failed comparison shows it.
    friend std::ostream& operator<<(std::ostream& out, const Joke& joke) {
        return out << "{" << joke.number << ", " << joke.type << ", \"" << joke.title << "\", \""
                   << joke.text << "\", \"" << joke.memo << "\"}";
    }
};

// Writes a joke database with these jokes, in this order (SUBJ 0, as import
// and append write it).
inline void writeJokes(const std::string& dbfPath, const std::vector<Joke>& jokes) {
    xbase::Engine engine;
    xbase::Status status;
    std::unique_ptr<xbase::Table> table =
        engine.createTable(dbfPath, data::jokeTableDefinition(), &status);
    ASSERT_TRUE(table) << status.message();
    const data::JokeFields fields = data::lookUpFields(*table);
    for (const Joke& joke : jokes) {
        ASSERT_EQ(table->beginAppend(), 0);
        table->recallRecord();
        table->blankRecord();
        table->assignLong(fields.numb, joke.number);
        table->assignInt(fields.type, joke.type);
        table->assignInt(fields.subj, 0);
        table->assignString(fields.titl, joke.title);
        table->assignMemo(fields.text, joke.text);
        table->assignMemo(fields.memo, joke.memo);
        ASSERT_EQ(table->commitAppend(), 0);
    }
    ASSERT_TRUE(table->closeTable().ok());
}

}  // namespace jokes_test
