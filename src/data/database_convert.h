// Rewriting a joke table in another text encoding: every joke, as it reads,
// into a new table, so that a Windows-1252 collection becomes a Unicode one
// (or back, for dBASE programs without Unicode).
#pragma once

#include <string>

#include "data/joke_record.h"
#include "xbase/xbase.h"

namespace data {

struct ConvertResult {
    xbase::Status status;  // the engine's reason when a joke was refused
    long jokesCopied = 0;
    // Characters the new table cannot hold, each once, and the number of
    // jokes that have them; with lossy they were stored as '?'.
    std::u32string unstorable;
    long jokesWithUnstorable = 0;
    long firstUnstorableNumber = 0;
};

// Copies every joke of source (records marked deleted left out) into target,
// an empty joke table, in record order, numbers, types and texts as they
// are. Without lossy nothing is copied when a character has no place in
// target: the result names the characters.
ConvertResult convertJokes(const xbase::Table& source, xbase::Table& target, bool lossy);

// The name of a table's text encoding for the user: "UTF-8",
// "Windows-1252", "code page 866".
std::string encodingName(const xbase::Table& table);

}  // namespace data
