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

using Joke = data::Joke;

// Writes a joke database with these jokes, in this order (SUBJ 0, as import
// and append write it), in Windows-1252 unless told otherwise.
inline void writeJokes(const std::string& dbfPath, const std::vector<Joke>& jokes,
                       xbase::TextEncoding encoding = xbase::TextEncoding::Windows1252) {
    xbase::Engine engine;
    xbase::Status status;
    std::unique_ptr<xbase::Table> table = data::createJokeTable(engine, dbfPath, encoding, &status);
    ASSERT_TRUE(table) << status.message();
    const data::JokeFields fields = data::lookUpFields(*table);
    for (const Joke& joke : jokes) {
        const data::JokeWrite written = data::appendJoke(*table, fields, joke, data::Subject::Zero);
        ASSERT_TRUE(written.ok()) << written.status.message();
    }
    ASSERT_TRUE(table->closeTable().ok());
}

// The jokes of a table, in record order.
inline std::vector<Joke> jokesOf(xbase::Table& table, const data::JokeFields& fields) {
    std::vector<Joke> jokes;
    for (int at = table.goTop(); at == 0; at = table.skipRecords(1))
        jokes.push_back(data::readJoke(table, fields));
    return jokes;
}

}  // namespace jokes_test

namespace data {
// How a failed comparison shows a joke.
inline std::ostream& operator<<(std::ostream& out, const Joke& joke) {
    return out << "{" << joke.number << ", " << joke.type << ", \"" << joke.title << "\", \""
               << joke.text << "\", \"" << joke.memo << "\"}";
}
}  // namespace data
