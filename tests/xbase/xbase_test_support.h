// A scratch folder per test and small helpers to build tables and look at
// the bytes the engine wrote.
#pragma once

#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "scratch_folder.h"
#include "xbase/xbase.h"

namespace xbase::testing {

using test_support::ScratchFolder;

using test_support::readFile;
using test_support::writeFile;

// The six fields of a joke table.
inline std::vector<FieldDef> jokeFields() {
    // The names must match the strings appendJokes looks up, since it finds the fields by name and
    // not by position.
    return {
        {"NUMB", FieldType::Numeric, 10, 0}, {"TYPE", FieldType::Numeric, 4, 0},
        {"SUBJ", FieldType::Numeric, 4, 0},  {"TITL", FieldType::Character, 254, 0},
        {"TEXT", FieldType::Memo, 10, 0},    {"MEMO", FieldType::Memo, 10, 0},
    };
}

// There is no member for SUBJ; appendJokes writes 0 there for each joke.
struct Joke {
    long number;
    int type;
    std::string title;
    std::string text;
    std::string memo;
};

// Appends jokes through the usual sequence of calls.
inline void appendJokes(Table& table, const std::vector<Joke>& jokes) {
    // Looked up once before the loop, so the same pointers serve every appended record.
    const Field* numb = table.fieldByName("NUMB");
    const Field* type = table.fieldByName("TYPE");
    const Field* subj = table.fieldByName("SUBJ");
    const Field* titl = table.fieldByName("TITL");
    const Field* text = table.fieldByName("TEXT");
    const Field* memo = table.fieldByName("MEMO");
    for (const Joke& joke : jokes) {
        // A failed ASSERT returns from this function only: the remaining jokes are skipped, the
        // test is marked failed, and the caller carries on.
        ASSERT_EQ(table.beginAppend(), 0);
        table.recallRecord();
        table.blankRecord();
        table.assignLong(numb, joke.number);
        table.assignInt(type, joke.type);
        table.assignInt(subj, 0);
        table.assignString(titl, joke.title);
        table.assignMemo(text, joke.text);
        table.assignMemo(memo, joke.memo);
        ASSERT_EQ(table.commitAppend(), 0) << table.lastStatus().message();
    }
}

inline std::unique_ptr<Table> makeJokeTable(Engine& engine, const std::string& path,
                                            const std::vector<Joke>& jokes) {
    Status status;
    auto table = engine.createTable(path, jokeFields(), &status);
    // EXPECT rather than ASSERT, because ASSERT needs a function returning void. The null check
    // below therefore has to guard the dereference, and a failed creation hands null to the
    // caller.
    EXPECT_TRUE(table) << status.message();
    if (table) {
        appendJokes(*table, jokes);
    }
    return table;
}

// Strips spaces only, so "ab  " gives "ab", an all-space string gives "", and a trailing tab
// stays.
inline std::string trimRight(std::string text) {
    // The empty test comes first because back() on an empty string is undefined.
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

}  // namespace xbase::testing
