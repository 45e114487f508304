#include "data/random_joke.h"

#include <algorithm>
#include <vector>

#include "data/joke_list.h"

namespace data {

namespace {

// Draws tried before looking which numbers the draws can reach at all.
constexpr int kQuickDraws = 1000;
// Further draws once a reachable number is known to exist; every 15-bit value
// comes up long before this, so the last step below only guards a poor draw.
constexpr int kPatientDraws = 200000;

long candidateOf(int r, long records) {
    return static_cast<long>(r) % records + 1;
}

// The numbers of every record, for a table whose jokes all lie out of reach.
std::vector<long> numbersThatExist(xbase::Table& table) {
    std::vector<long> numbers;
    const xbase::Field* numb = table.fieldByName("NUMB");
    if (numb == nullptr) return numbers;
    const long before = table.currentRecord();
    for (int at = table.goTop(); at == 0; at = table.skipRecords(1)) {
        numbers.push_back(table.readLong(numb));
    }
    if (before > 0) table.goRecord(before);
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

// A uniform index below size from two 15-bit draws (size may pass 32768).
std::size_t indexBelow(std::size_t size, const RandomDraw& draw) {
    const unsigned long wide = static_cast<unsigned long>(draw() & 0x7fff) << 15 |
                               static_cast<unsigned long>(draw() & 0x7fff);
    return static_cast<std::size_t>(wide % size);
}

}  // namespace

std::optional<long> pickRandomJoke(xbase::Table& table, const RandomDraw& draw) {
    for (int i = 0; i < kQuickDraws; ++i) {
        const long records = table.recordCount();  // read again before each draw
        if (records <= 0) return std::nullopt;
        const long candidate = candidateOf(draw() & 0x7fff, records);
        if (jokeNumberExists(table, candidate)) return candidate;
    }

    const long records = table.recordCount();
    if (records <= 0) return std::nullopt;
    const long reach = std::min(records, 32768L);
    std::vector<long> reachable;
    for (long n = 1; n <= reach; ++n) {
        if (jokeNumberExists(table, n)) reachable.push_back(n);
    }
    if (!reachable.empty()) {
        for (int i = 0; i < kPatientDraws; ++i) {
            const long candidate = candidateOf(draw() & 0x7fff, records);
            if (std::binary_search(reachable.begin(), reachable.end(), candidate)) return candidate;
        }
        return reachable[indexBelow(reachable.size(), draw)];
    }

    // No joke has a number the draws can reach: choose among those that exist.
    const std::vector<long> numbers = numbersThatExist(table);
    if (numbers.empty()) return std::nullopt;
    return numbers[indexBelow(numbers.size(), draw)];
}

}  // namespace data
