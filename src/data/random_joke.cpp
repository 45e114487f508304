#include "data/random_joke.h"

#include <vector>

namespace data {

namespace {

// Draws tried before the qualifying records are listed. Each costs a record
// read; a pick among a handful of qualifying records in a large table costs
// one pass over the table instead.
constexpr int kQuickDraws = 64;

// Moves the table onto candidate i (0-based) of those drawn among; false
// when there is no live record there.
using GoToCandidate = std::function<bool(long i)>;

// Uniform over the candidates that qualify: a draw that hits one is as likely
// for each, and the fallback chooses among all of them alike.
std::optional<long> pickAmong(xbase::Table& table, long candidates, const GoToCandidate& goTo,
                              const RandomDraw& draw, const JokeTest& accepts) {
    if (candidates <= 0) return std::nullopt;
    const long before = table.currentRecord();
    const auto qualifies = [&](long i) { return goTo(i) && (!accepts || accepts(table)); };
    for (int tries = 0; tries < kQuickDraws; ++tries) {
        if (qualifies(draw(candidates))) return table.currentRecord();
    }
    std::vector<long> records;
    for (long i = 0; i < candidates; ++i) {
        if (qualifies(i)) records.push_back(table.currentRecord());
    }
    if (records.empty()) {
        if (before > 0) static_cast<void>(table.goRecord(before));
        return std::nullopt;
    }
    const long record = records[static_cast<std::size_t>(draw(static_cast<long>(records.size())))];
    if (table.goRecord(record) != 0) return std::nullopt;
    return record;
}

}  // namespace

std::optional<long> pickRandomRecord(xbase::Table& table, const RandomDraw& draw,
                                     const JokeTest& accepts) {
    const auto goTo = [&table](long i) { return table.goRecord(i + 1) == 0 && !table.isDeleted(); };
    return pickAmong(table, table.recordCount(), goTo, draw, accepts);
}

std::optional<long> pickRandomRecord(xbase::Relation& relation, xbase::Table& table,
                                     const RandomDraw& draw, const JokeTest& accepts) {
    const auto goTo = [&relation](long i) { return relation.relationGoRow(i) == 0; };
    return pickAmong(table, relation.relationRowCount(), goTo, draw, accepts);
}

}  // namespace data
