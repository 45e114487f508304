#include "data/database_merge.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string_view>
#include <thread>

#include "data/joke_list.h"
#include "data/table_text.h"
#include "platform/code_page.h"

namespace data {
namespace {

// A digest takes each field's bytes eight at a time, in two lanes that
// alternate (so that their multiplications overlap), and ends the field with
// its length, so that "ab"+"c" differs from "a"+"bc". Every step is a
// bijection of its lane: texts of one length that differ in one place never
// give the same lane.
class DigestBuilder {
  public:
    void addNumber(std::uint64_t number) {
        m_a = step(m_a, number);
        m_b = step(m_b, 0);
    }
    // Gives whether the text was ASCII alone, known on the way.
    bool addText(std::string_view text) {
        const char* at = text.data();
        std::size_t left = text.size();
        std::uint64_t high = 0;
        for (; left >= 16; at += 16, left -= 16) {
            const std::uint64_t first = word(at);
            const std::uint64_t second = word(at + 8);
            high |= first | second;
            m_a = step(m_a, first);
            m_b = step(m_b, second);
        }
        if (left >= 8) {
            const std::uint64_t first = word(at);
            high |= first;
            m_a = step(m_a, first);
            at += 8;
            left -= 8;
        }
        std::uint64_t tail = 0;
        if (left > 0) std::memcpy(&tail, at, left);
        high |= tail;
        m_b = step(m_b, tail);
        m_a = step(m_a, text.size());
        return (high & 0x8080808080808080ull) == 0;
    }
    std::uint64_t value() const { return step(step(m_a, m_b), kEnd); }

  private:
    static constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    static constexpr std::uint64_t kEnd = 0xD6E8FEB86659FD93ull;
    static std::uint64_t word(const char* at) {
        std::uint64_t value;
        std::memcpy(&value, at, sizeof value);
        return value;
    }
    static std::uint64_t step(std::uint64_t lane, std::uint64_t value) {
        lane = (lane ^ value) * kMultiplier;
        return lane ^ (lane >> 29);
    }
    std::uint64_t m_a = 0x243F6A8885A308D3ull;
    std::uint64_t m_b = 0x13198A2E03707344ull;
};

// The digest of the joke on a table's current record, the one jokeDigest
// gives for what readJoke reads there, without building the joke: the text
// and the memo are hashed where the table holds them when they read as
// their own bytes (ASCII, or valid UTF-8 in a UTF-8 table), as nearly all
// do; only the others are converted first.
class RecordDigest {
  public:
    RecordDigest(const xbase::Table& table, const JokeFields& fields)
        : m_table(table),
          m_fields(fields),
          m_utf8(table.codePage() == xbase::kCodePageUtf8),
          m_asciiReadsAsItself(asciiReadsAsItself(table)) {}

    std::uint64_t current() {
        readJokeHeading(m_table, m_fields, m_joke);
        DigestBuilder digest;
        digest.addNumber(static_cast<std::uint64_t>(m_joke.type));
        digest.addText(m_joke.title);
        addStored(digest, m_fields.text);
        addStored(digest, m_fields.memo);
        return digest.value();
    }

  private:
    static bool asciiReadsAsItself(const xbase::Table& table) {
        std::string ascii(0x80, '\0');
        for (std::size_t c = 0; c < ascii.size(); ++c) ascii[c] = static_cast<char>(c);
        return fromTableText(&table, ascii) == ascii;
    }
    void addStored(DigestBuilder& digest, const xbase::Field* field) {
        const std::string_view stored = storedText(m_table, field, m_spare);
        const DigestBuilder before = digest;
        if (digest.addText(stored) && m_asciiReadsAsItself) return;
        if (m_utf8 && platform::isValidUtf8(stored)) return;
        digest = before;
        digest.addText(fromTableText(&m_table, stored));
    }

    const xbase::Table& m_table;
    const JokeFields& m_fields;
    const bool m_utf8;
    const bool m_asciiReadsAsItself;
    Joke m_joke;          // the heading, its strings kept from record to record
    std::string m_spare;  // a text field that is no memo
};

// By number; a number twice (a table from elsewhere) counts once.
void sortDigests(JokeDigests& digests) {
    std::sort(digests.begin(), digests.end());
    digests.erase(std::unique(digests.begin(), digests.end(),
                              [](const auto& a, const auto& b) { return a.first == b.first; }),
                  digests.end());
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
    DigestBuilder digest;
    digest.addNumber(static_cast<std::uint64_t>(joke.type));
    digest.addText(joke.title);
    digest.addText(joke.text);
    digest.addText(joke.memo);
    return digest.value();
}

JokeDigests jokeDigests(xbase::Table& table, const JokeFields& fields) {
    JokeDigests digests;
    digests.reserve(static_cast<std::size_t>(std::max(0L, table.recordCount())));
    const KeepRecord keep(table);
    RecordDigest record(table, fields);
    for (int at = table.goTop(); at == 0; at = table.skipRecords(1)) {
        if (table.isDeleted()) continue;
        digests.emplace_back(table.readLong(fields.numb), record.current());
    }
    sortDigests(digests);
    return digests;
}

std::optional<JokeDigests> jokeDigestsOfFile(const xbase::Engine& engine, const std::string& path,
                                             xbase::Sharing sharing, long leastPerThread) {
    // A million jokes take a third of a second on one core.
    constexpr unsigned kMostThreads = 8;
    xbase::Engine opener = engine;
    const std::unique_ptr<xbase::Table> first = opener.openTable(path, nullptr, sharing);
    if (!first || !holdsJokes(lookUpFields(*first))) return std::nullopt;
    const long records = first->recordCount();
    const auto threads = static_cast<unsigned>(std::clamp<long>(
        records / std::max(1L, leastPerThread), 1,
        std::min(kMostThreads, std::max(1u, std::thread::hardware_concurrency()))));
    std::vector<JokeDigests> parts(threads);
    std::vector<char> failed(threads, 0);
    // Part k reads the records from k * records / threads + 1 on.
    auto readPart = [&](unsigned k, xbase::Table& table) {
        const long from = static_cast<long>(k) * records / threads + 1;
        const long to = static_cast<long>(k + 1) * records / threads;
        const JokeFields fields = lookUpFields(table);
        RecordDigest record(table, fields);
        JokeDigests& digests = parts[k];
        digests.reserve(static_cast<std::size_t>(to - from + 1));
        for (long at = from; at <= to; ++at) {
            if (table.goRecord(at) != 0) {
                failed[k] = 1;
                return;
            }
            if (table.isDeleted()) continue;
            digests.emplace_back(table.readLong(fields.numb), record.current());
        }
    };
    std::vector<std::thread> helpers;
    helpers.reserve(threads);
    for (unsigned k = 1; k < threads; ++k) {
        try {
            helpers.emplace_back([&, k] {
                xbase::Engine own = engine;
                const std::unique_ptr<xbase::Table> table = own.openTable(path, nullptr, sharing);
                if (table) {
                    readPart(k, *table);
                } else {
                    failed[k] = 1;
                }
            });
        } catch (...) {
            failed[k] = 1;  // no thread to be had: read here below
        }
    }
    readPart(0, *first);
    for (std::thread& helper : helpers) helper.join();
    for (unsigned k = 1; k < threads; ++k) {
        if (failed[k]) {
            parts[k].clear();
            failed[k] = 0;
            readPart(k, *first);
        }
    }
    if (std::find(failed.begin(), failed.end(), 1) != failed.end()) return std::nullopt;
    JokeDigests digests;
    digests.reserve(static_cast<std::size_t>(records));
    for (const JokeDigests& part : parts) digests.insert(digests.end(), part.begin(), part.end());
    sortDigests(digests);
    return digests;
}

OutsideVersion readOutsideVersion(xbase::Table& theirs, const JokeFields& fields,
                                  const JokeDigests& base) {
    OutsideVersion version;
    const KeepRecord keep(theirs);
    RecordDigest record(theirs, fields);
    for (int at = theirs.goTop(); at == 0; at = theirs.skipRecords(1)) {
        if (theirs.isDeleted()) continue;
        const long number = theirs.readLong(fields.numb);
        const std::uint64_t digest = record.current();
        version.digests.emplace_back(number, digest);
        if (digestOf(base, number) != digest) version.changed[number] = readJoke(theirs, fields);
    }
    sortDigests(version.digests);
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
