// What a joke collection holds, counted in one pass over its table: the
// jokes, how many of each type, how many have a memo, and for the user how
// many are favourites and how many were told.
#pragma once

#include <string>
#include <vector>

#include "data/joke_record.h"
#include "data/joke_state.h"

namespace data {

class TypeNames;

struct CollectionStats {
    struct TypeCount {
        int type = 0;  // the TYPE value
        long jokes = 0;
    };
    long jokes = 0;                // live records
    std::vector<TypeCount> types;  // by type value, only types that have jokes
    long withMemo = 0;             // a memo of more than blanks
    long favourites = 0;
    long told = 0;
    long notTold() const { return jokes - told; }
};

// Reads every joke of table; the table is left where it stood.
CollectionStats collectStats(xbase::Table& table, const JokeFields& fields, const JokeState& state);

// The counts as lines for the terminal ("Jokes: 3", "  Pun: 2", ...).
std::string statsText(const CollectionStats& stats, const TypeNames& types);
// The counts as one JSON object: {"jokes", "types": [{"type", "jokes"}...],
// "withMemo", "favourites", "told", "notTold"}.
std::string statsJson(const CollectionStats& stats, const TypeNames& types);

}  // namespace data
