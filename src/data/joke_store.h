// The jokes of the open database one at a time, by number, as the editor
// and the display window use them: read one, add one, write one back,
// delete one; and add one to another joke database. Nothing here shows a
// message or marks the database modified: the caller does, from the result.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/joke_record.h"

namespace data {

class OpenDatabase;

enum class StoreOutcome {
    Stored,            // written, or deleted
    NoDatabase,        // no database is open
    JokeGone,          // no joke has the number any more
    CannotOpen,        // the other database could not be opened (reason says why)
    NotAJokeDatabase,  // the other table has none of the fields of a joke
    Refused,           // the engine refused the write (reason says why)
};

struct StoreResult {
    StoreOutcome outcome = StoreOutcome::Stored;
    long number = 0;     // the number the joke was stored under
    std::string reason;  // the engine's reason for CannotOpen and Refused
    bool ok() const { return outcome == StoreOutcome::Stored; }
};

// The joke with that number; none when no joke has it or no database is open.
// The table is left on its record.
std::optional<Joke> findJoke(OpenDatabase& database, long number);
bool hasJoke(const OpenDatabase& database, long number);

// The highest joke number from 1 up to below number; none when no joke has
// one (a shown number of 1 or less, even a negative one that a foreign
// table may hold, has nothing below it). The table stays on its record.
std::optional<long> nearestJokeBelow(OpenDatabase& database, long number);

// Writes the current record's changes, if any. A record that cannot be
// written keeps its changes, and the reason, for the next write.
void writeCurrentRecord(OpenDatabase& database);

// The first number above the record count that no joke has; 1 with no
// database open.
long nextFreeNumber(const OpenDatabase& database);

// The characters of joke that the open database cannot hold.
std::u32string unstorableCharacters(const OpenDatabase& database, const Joke& joke);

// Adds joke under its number, or under the next free number when a joke has
// taken it meanwhile. SUBJ stays blank.
[[nodiscard]] StoreResult addJoke(OpenDatabase& database, const Joke& joke);
// Writes joke over the joke of the same number.
[[nodiscard]] StoreResult replaceJoke(OpenDatabase& database, const Joke& joke);
// Deletes the joke with that number and packs the table and its memos.
[[nodiscard]] StoreResult deleteJoke(OpenDatabase& database, long number);
[[nodiscard]] StoreResult deleteJoke(xbase::Table& table, long number);
// Deletes the jokes with those numbers as deleteJoke does, packing once, as
// one step of the undo history. Numbers no joke has are passed over:
// JokeGone when none has one.
[[nodiscard]] StoreResult deleteJokes(OpenDatabase& database, const std::vector<long>& numbers);

// Adds joke to the joke database at path under that database's next free
// number, opened and closed again through engine.
[[nodiscard]] StoreResult addJokeToDatabase(xbase::Engine& engine, const std::string& path,
                                            Joke joke);

}  // namespace data
