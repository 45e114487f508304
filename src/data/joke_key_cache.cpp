/*
 * Keeps a key and a live flag for each record of one table by replaying the changes that the table
 * reports. The replay first shifts both arrays to follow appended and removed records and gathers
 * the written ones in m_stale; only then are those read again. When the replay does not fit, or a
 * read fails, every record is read instead. m_keys and m_live must stay equally long, with record
 * n at index n - 1.
 */
#include "data/joke_key_cache.h"

#include <algorithm>

#include "data/joke_record.h"

namespace data {

void JokeKeyCache::update(xbase::Table& table, const JokeFields& fields) {
    // Taken before the reads: one that writes the table's changed current
    // record as it moves comes after it, and is read at the next update.
    const std::uint64_t version = table.changeCount();
    if (m_table == &table && m_version == version) return;
    const KeepRecord keep(table);
    std::vector<xbase::RecordChange> changes;
    // The order matters: follow() needs the list that changesSince() fills, and the sizes can be
    // compared only after the replay. A replay that fails midway leaves the arrays half changed,
    // which readAll() makes good by filling them anew.
    const bool followed = m_table == &table && table.changesSince(m_version, changes) &&
                          follow(changes) &&
                          m_keys.size() == static_cast<std::size_t>(table.recordCount());
    if (!followed) return readAll(table, fields);
    // A record written several times is read once, and in rising order: 7, 3, 7 becomes 3, 7.
    std::sort(m_stale.begin(), m_stale.end());
    m_stale.erase(std::unique(m_stale.begin(), m_stale.end()), m_stale.end());
    for (const long record : m_stale) {
        if (!read(table, fields, record)) return readAll(table, fields);
    }
    m_stale.clear();
    m_version = version;
}

void JokeKeyCache::readAll(xbase::Table& table, const JokeFields& fields) {
    m_table = &table;
    m_version = table.changeCount();
    const long records = table.recordCount();
    // A negative count would turn into a huge size, so it is taken as 0.
    m_keys.assign(static_cast<std::size_t>(std::max(0L, records)), 0);
    m_live.assign(m_keys.size(), false);
    m_stale.clear();
    // A record that cannot be read counts as no joke.
    for (long record = 1; record <= records; ++record)
        static_cast<void>(read(table, fields, record));
}

// Each record number holds for the moment of its change, so the changes are applied strictly in
// order and the size is taken anew at each step.
bool JokeKeyCache::follow(const std::vector<xbase::RecordChange>& changes) {
    m_stale.clear();
    std::vector<long> removed;
    for (std::size_t i = 0; i < changes.size();) {
        const long size = static_cast<long>(m_keys.size());
        if (changes[i].kind == xbase::RecordChange::Kind::Written) {
            const long record = changes[i++].record;
            // Only the number just past the end can be an append; a higher one means that the
            // cache has lost step with the table.
            if (record < 1 || record > size + 1) return false;
            if (record == size + 1) {  // appended
                m_keys.push_back(0);
                m_live.push_back(false);
            }
            m_stale.push_back(record);
            continue;
        }
        // Removals falling in number are all numbered as before the first of
        // them: one step takes them out.
        removed.clear();
        // Removals of 9, 5 and 2 form one run. After 2 a removal of 5 starts another, because that
        // 5 was numbered when record 2 was already gone.
        while (i < changes.size() && changes[i].kind == xbase::RecordChange::Kind::Removed &&
               (removed.empty() || changes[i].record < removed.back())) {
            removed.push_back(changes[i++].record);
        }
        // The run falls, so its last number is the smallest and its first the largest; these two
        // tests cover them all.
        if (removed.back() < 1 || removed.front() > size) return false;
        std::reverse(removed.begin(), removed.end());
        remove(removed);
    }
    return true;
}

// Closes the gaps in one pass. With records 2 and 4 of five removed, the old records 3 and 5
// become 2 and 3.
void JokeKeyCache::remove(const std::vector<long>& removed) {
    auto out = static_cast<std::size_t>(removed.front() - 1);
    std::size_t next = 0;
    for (std::size_t in = out; in < m_keys.size(); ++in) {
        if (next < removed.size() && static_cast<long>(in) + 1 == removed[next]) {
            ++next;
            continue;
        }
        m_keys[out] = m_keys[in];
        m_live[out] = m_live[in];
        ++out;
    }
    m_keys.resize(out);
    m_live.resize(out);
    // The records waiting to be read move down with the others; removed ones go.
    std::size_t kept = 0;
    for (const long record : m_stale) {
        // The distance to this position is the number of removed records below this one: with 2
        // and 4 removed, record 5 becomes 3.
        const auto below = std::lower_bound(removed.begin(), removed.end(), record);
        if (below != removed.end() && *below == record) continue;
        m_stale[kept++] = record - static_cast<long>(below - removed.begin());
    }
    m_stale.resize(kept);
}

bool JokeKeyCache::read(xbase::Table& table, const JokeFields& fields, long record) {
    if (table.goRecord(record) != 0) return false;
    const auto at = static_cast<std::size_t>(record - 1);
    // m_live alone tells whether a key counts; the 0 stored for a deleted record is only a filler.
    m_live[at] = !table.isDeleted();
    m_keys[at] = m_live[at] ? jokeKeyOf(table, fields) : 0;
    return true;
}

}  // namespace data
