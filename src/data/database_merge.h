// A Save over a database that another program changed since this one read
// it keeps both sides' work, joke by joke, against the database as it was
// read (kept as one digest per joke number): jokes added outside are kept,
// and a joke of ours that took the same number moves to the next free one;
// jokes changed or deleted outside and untouched here follow the outside;
// jokes changed here and untouched outside keep our version; only a joke
// changed on both sides needs a question (keep mine, keep theirs, keep
// both; keeping both moves ours to a new number).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/joke_record.h"

namespace data {

// One digest per joke number, sorted by number: the jokes of a table as
// they were at one moment, for telling later which of them changed. Digests
// are never stored: they may differ from one build of the program to the next.
using JokeDigests = std::vector<std::pair<long, std::uint64_t>>;
JokeDigests jokeDigests(xbase::Table& table, const JokeFields& fields);
std::uint64_t jokeDigest(const Joke& joke);
// The same for the table at path, read by up to eight threads at once, each
// through a handle of its own and given leastPerThread records or more; none
// when the table does not open or holds no jokes. REQUIRES: no one writes the
// table's files meanwhile.
inline constexpr long kLeastDigestsPerThread = 50000;
std::optional<JokeDigests> jokeDigestsOfFile(const xbase::Engine& engine, const std::string& path,
                                             xbase::Sharing sharing,
                                             long leastPerThread = kLeastDigestsPerThread);

// A joke changed on both sides; mine or theirs is none where that side deleted it.
struct MergeConflict {
    long number = 0;
    std::optional<Joke> mine;
    std::optional<Joke> theirs;
};
enum class ConflictChoice { KeepMine, KeepTheirs, KeepBoth };
using ConflictQuestion = std::function<ConflictChoice(const MergeConflict&)>;

struct MergeResult {
    bool ok = true;
    std::string reason;                        // why the table refused, when not ok
    std::vector<std::pair<long, long>> moved;  // our jokes renumbered: from, to
    long fromOutside = 0;                      // jokes added, changed or deleted as outside
};

// The other program's version of the database, as far as a merge needs it:
// a digest of every joke, and the jokes that differ from base in full. Read
// at once, so that no lock is held while the user answers.
struct OutsideVersion {
    JokeDigests digests;
    std::map<long, Joke> changed;
};
OutsideVersion readOutsideVersion(xbase::Table& theirs, const JokeFields& fields,
                                  const JokeDigests& base);

// Brings into mine (the working copy) what changed from base to theirs, as
// the header says; ask is called for each joke changed on both sides.
MergeResult mergeOutsideChanges(xbase::Table& mine, const JokeFields& mineFields,
                                const OutsideVersion& theirs, const JokeDigests& base,
                                const ConflictQuestion& ask);

}  // namespace data
