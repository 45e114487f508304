#include "data/random_joke.h"

#include <vector>

namespace data {

namespace {

// Draws tried before the qualifying jokes are listed. Each costs a record
// read; a pick among a handful of qualifying jokes in a large table costs
// one pass over the table instead.
constexpr int kQuickDraws = 64;

}  // namespace

long JokePool::candidates() const {
    return m_relation != nullptr ? m_relation->relationRowCount() : m_table.recordCount();
}

bool JokePool::goTo(long i) const {
    if (m_relation != nullptr) return m_relation->relationGoRow(i) == 0;
    return m_table.goRecord(i + 1) == 0 && !m_table.isDeleted();
}

bool JokePool::qualifies(long i, const JokeTest& accepts) const {
    return goTo(i) && (!accepts || accepts(m_table));
}

// Uniform over the jokes that qualify: a draw that hits one is as likely for
// each, and the fallback chooses among all of them alike.
std::optional<long> JokePool::pick(const RandomDraw& draw, const JokeTest& accepts) const {
    const long count = candidates();
    if (count <= 0) return std::nullopt;
    const long before = m_table.currentRecord();
    for (int tries = 0; tries < kQuickDraws; ++tries) {
        if (qualifies(draw(count), accepts)) return m_table.currentRecord();
    }
    std::vector<long> records;
    forEach(accepts, [&] { records.push_back(m_table.currentRecord()); });
    if (records.empty()) {
        if (before > 0) static_cast<void>(m_table.goRecord(before));
        return std::nullopt;
    }
    const long record = records[static_cast<std::size_t>(draw(static_cast<long>(records.size())))];
    if (m_table.goRecord(record) != 0) return std::nullopt;
    return record;
}

long JokePool::forEach(const JokeTest& accepts, const std::function<void()>& visit) const {
    const long before = m_table.currentRecord();
    const long count = candidates();
    long passed = 0;
    for (long i = 0; i < count; ++i) {
        if (!qualifies(i, accepts)) continue;
        ++passed;
        if (visit) visit();
    }
    if (before > 0 && m_table.currentRecord() != before)
        static_cast<void>(m_table.goRecord(before));
    return passed;
}

}  // namespace data
