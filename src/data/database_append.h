// Append Database: every joke of another joke database copied into the open
// one under new numbers. Each new joke takes the first number above the
// previous one that no joke of the target has, starting above the target's
// record count; the look-ups go through the engine's NUMB index.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "xbase/xbase.h"

namespace platform {
class Prompts;
}

namespace data {

class DuplicateScreen;
class OpenDatabase;
class JokeList;
struct JokeFields;

enum class AppendOutcome {
    Appended,          // every joke of the source copied (none for an empty source)
    CannotOpen,        // "File does not exist."
    NotAJokeDatabase,  // none of the fields TITL, TEXT, MEMO: nothing appended
    Cancelled,         // the progress callback said stop; jokes before it stay
    WriteFailed,       // the engine refused a record
};

struct AppendResult {
    AppendOutcome outcome = AppendOutcome::Appended;
    long jokesAdded = 0;
    long firstNumber = 0;  // of the first joke added, 0 when none
    long lastNumber = 0;
    std::string detail;  // the engine's reason for CannotOpen and WriteFailed
    // Characters of the source the target cannot hold, stored as '?': how
    // many, and the source record of the first.
    long replacedCharacters = 0;
    long firstReplacedRecord = 0;
    std::u32string unstorable;  // those characters, each once
    // Source records whose TYPE the target's field is too narrow for: stored
    // as the nearest number it holds.
    std::vector<long> narrowedTypeRecords;
    long firstNarrowedType = 0;  // that record's TYPE as the source has it
    // Jokes left out as copies of one already there (DuplicateScreen).
    long duplicatesLeftOut = 0;
};

// The warning about what append could not store as the source has it, one
// sentence per kind; empty when everything was stored.
std::string appendWarningText(const AppendResult& result);

// Called now and then with the source records done, their count and the
// jokes added; returning false stops after the jokes added so far.
using AppendProgress = std::function<bool(long done, long total, long jokes)>;

// Copies the jokes of the table at sourcePath (opened directly and only
// read) into target. Records the source marks as deleted are not copied.
// With a duplicate screen that has learnt target's texts, a joke whose text
// target holds already, or an earlier joke of the source, is left out.
[[nodiscard]] AppendResult appendJokes(xbase::Engine& engine, xbase::Table& target,
                                       const JokeFields& fields, const std::string& sourcePath,
                                       const AppendProgress& progress = {},
                                       DuplicateScreen* duplicates = nullptr);

// The characters of the jokes of the table at sourcePath that target cannot
// hold, each once: none when target holds Unicode or the source's code page,
// or when the source does not open as a joke database (appendJokes says why).
std::u32string charactersTargetCannotHold(xbase::Engine& engine, const xbase::Table& target,
                                          const std::string& sourcePath);

// The first number above `after` that no joke of table has.
long nextFreeNumber(const xbase::Table& table, long after);

struct AppendCommandHooks {
    AppendProgress progress;              // may be empty
    std::function<void(bool busy)> busy;  // wait cursor on and off; may be empty
};

// Append Database (command 125): the file dialog, a question when the open
// database cannot hold characters of the source (Yes converts it to Unicode
// first, No stores '?', Cancel appends nothing), the append, "File does not
// exist." when the source cannot be opened, then the database marked modified
// and the list refreshed. Returns the append's result (Cancelled with nothing
// added when the user cancelled the dialog).
AppendResult appendDatabaseCommand(OpenDatabase& database, JokeList& list,
                                   platform::Prompts& prompts, const AppendCommandHooks& hooks);

}  // namespace data
