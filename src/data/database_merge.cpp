#include "data/database_merge.h"

#include <algorithm>
#include <map>
#include <set>

#include "data/joke_list.h"

namespace data {
namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

void mix(std::uint64_t& hash, const std::string& text) {
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= kFnvPrime;
    }
    // The length ends each field, so that "ab"+"c" differs from "a"+"bc".
    for (std::size_t size = text.size(), i = 0; i < sizeof size; ++i, size >>= 8) {
        hash ^= size & 0xFF;
        hash *= kFnvPrime;
    }
}

std::optional<std::uint64_t> digestOf(const JokeDigests& digests, long number) {
    const auto it =
        std::lower_bound(digests.begin(), digests.end(), std::make_pair(number, 0ull),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    if (it == digests.end() || it->first != number) return std::nullopt;
    return it->second;
}

std::optional<Joke> jokeNumbered(xbase::Table& table, const JokeFields& fields, long number) {
    if (!findJokeByNumber(table, number)) return std::nullopt;
    return readJoke(table, fields);
}

}  // namespace

std::uint64_t jokeDigest(const Joke& joke) {
    std::uint64_t hash = kFnvOffset;
    mix(hash, std::to_string(joke.type));
    mix(hash, joke.title);
    mix(hash, joke.text);
    mix(hash, joke.memo);
    return hash;
}

JokeDigests jokeDigests(xbase::Table& table, const JokeFields& fields) {
    JokeDigests digests;
    digests.reserve(static_cast<std::size_t>(std::max(0L, table.recordCount())));
    const KeepRecord keep(table);
    for (int at = table.goTop(); at == 0; at = table.skipRecords(1)) {
        if (table.isDeleted()) continue;
        const Joke joke = readJoke(table, fields);
        digests.emplace_back(joke.number, jokeDigest(joke));
    }
    std::sort(digests.begin(), digests.end());
    // A number twice (a table from elsewhere) counts once.
    digests.erase(std::unique(digests.begin(), digests.end(),
                              [](const auto& a, const auto& b) { return a.first == b.first; }),
                  digests.end());
    return digests;
}

OutsideVersion readOutsideVersion(xbase::Table& theirs, const JokeFields& fields,
                                  const JokeDigests& base) {
    OutsideVersion version;
    const KeepRecord keep(theirs);
    for (int at = theirs.goTop(); at == 0; at = theirs.skipRecords(1)) {
        if (theirs.isDeleted()) continue;
        Joke joke = readJoke(theirs, fields);
        const std::uint64_t digest = jokeDigest(joke);
        version.digests.emplace_back(joke.number, digest);
        if (digestOf(base, joke.number) != digest) version.changed[joke.number] = std::move(joke);
    }
    std::sort(version.digests.begin(), version.digests.end());
    version.digests.erase(
        std::unique(version.digests.begin(), version.digests.end(),
                    [](const auto& a, const auto& b) { return a.first == b.first; }),
        version.digests.end());
    return version;
}

MergeResult mergeOutsideChanges(xbase::Table& mine, const JokeFields& mineFields,
                                const OutsideVersion& theirs, const JokeDigests& base,
                                const ConflictQuestion& ask) {
    MergeResult result;
    const JokeDigests ours = jokeDigests(mine, mineFields);
    const JokeDigests& outside = theirs.digests;
    auto theirJoke = [&](long number) -> std::optional<Joke> {
        const auto it = theirs.changed.find(number);
        if (it == theirs.changed.end()) return std::nullopt;
        return it->second;
    };
    std::set<long> numbers;
    for (const JokeDigests* digests : {&base, &ours, &outside}) {
        for (const auto& [number, digest] : *digests) numbers.insert(number);
    }
    std::vector<long> takeTheirs;  // theirs written (or added) at its number
    std::vector<long> drop;        // ours deleted
    std::vector<long> move;        // ours moved to a new number, theirs then taken
    for (const long number : numbers) {
        const auto b = digestOf(base, number);
        const auto m = digestOf(ours, number);
        const auto t = digestOf(outside, number);
        if (t == m) continue;  // the same on both sides, or gone from both
        if (t == b) continue;  // untouched outside: ours stays
        if (m == b) {          // untouched here: the outside's way
            (t ? takeTheirs : drop).push_back(number);
            continue;
        }
        if (!b && m && t) {  // added on both sides under one number
            move.push_back(number);
            continue;
        }
        MergeConflict conflict{number, m ? jokeNumbered(mine, mineFields, number) : std::nullopt,
                               t ? theirJoke(number) : std::nullopt};
        const ConflictChoice choice = ask ? ask(conflict) : ConflictChoice::KeepBoth;
        if (choice == ConflictChoice::KeepMine) continue;
        if (!t) {
            // Deleted outside: keeping both is keeping ours.
            if (choice == ConflictChoice::KeepTheirs) drop.push_back(number);
        } else if (!m || choice == ConflictChoice::KeepTheirs) {
            takeTheirs.push_back(number);
        } else {
            move.push_back(number);
        }
    }

    // Free numbers above every number either side uses.
    long next = 1;
    for (const JokeDigests* digests : {&ours, &outside}) {
        if (!digests->empty()) next = std::max(next, digests->back().first + 1);
    }
    auto refused = [&](const std::string& why) {
        result.ok = false;
        result.reason = why;
        return result;
    };
    for (const long number : move) {
        if (!findJokeByNumber(mine, number)) continue;
        Joke joke = readJoke(mine, mineFields);
        joke.number = next++;
        if (const JokeWrite written = writeJoke(mine, mineFields, joke); !written.ok())
            return refused(written.status.message());
        result.moved.emplace_back(number, joke.number);
        takeTheirs.push_back(number);
    }
    bool deleted = false;
    for (const long number : drop) {
        if (!findJokeByNumber(mine, number)) continue;
        if (mine.deleteRecord() != 0) return refused(mine.lastStatus().message());
        deleted = true;
        ++result.fromOutside;
    }
    if (deleted && (mine.packTable() != 0 || mine.compressMemo() != 0))
        return refused(mine.lastStatus().message());
    for (const long number : takeTheirs) {
        const std::optional<Joke> joke = theirJoke(number);
        if (!joke) continue;
        const JokeWrite written = findJokeByNumber(mine, number)
                                      ? writeJoke(mine, mineFields, *joke)
                                      : appendJoke(mine, mineFields, *joke);
        if (!written.ok()) return refused(written.status.message());
        ++result.fromOutside;
    }
    return result;
}

}  // namespace data
