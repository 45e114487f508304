#include "data/random_joke.h"

#include <algorithm>
#include <vector>

#include "data/joke_list.h"
#include "data/joke_record.h"

namespace data {

namespace {

// Draws tried before looking which numbers exist at all.
constexpr int kQuickDraws = 1000;

// The numbers of every record, for a table whose jokes all lie above its count.
std::vector<long> numbersThatExist(xbase::Table& table) {
    std::vector<long> numbers;
    const xbase::Field* numb = table.fieldByName("NUMB");
    if (numb == nullptr) return numbers;
    {
        const KeepRecord keep(table);
        for (int at = table.goTop(); at == 0; at = table.skipRecords(1)) {
            if (!table.isDeleted())
                numbers.push_back(table.readLong(numb));  // a deleted joke is gone
        }
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

long pickAmong(const std::vector<long>& numbers, const RandomDraw& draw) {
    return numbers[static_cast<std::size_t>(draw(static_cast<long>(numbers.size())))];
}

}  // namespace

std::optional<long> pickRandomJoke(xbase::Table& table, const RandomDraw& draw) {
    for (int i = 0; i < kQuickDraws; ++i) {
        const long records = table.recordCount();  // read again before each draw
        if (records <= 0) return std::nullopt;
        const long candidate = draw(records) + 1;
        if (drawnJokeExists(table, candidate)) return candidate;
    }

    const long records = table.recordCount();
    if (records <= 0) return std::nullopt;
    std::vector<long> inRange;
    for (long n = 1; n <= records; ++n) {
        if (jokeNumberExists(table, n)) inRange.push_back(n);
    }
    if (!inRange.empty()) return pickAmong(inRange, draw);

    // No joke has a number from 1 to the count: choose among those that exist.
    const std::vector<long> numbers = numbersThatExist(table);
    if (numbers.empty()) return std::nullopt;
    return pickAmong(numbers, draw);
}

}  // namespace data
