// The key of every joke of a table, kept from one look to the next: after a
// change only the records the table names as changed (table.changesSince)
// are read again, so that the told count or the list of favourites after
// one joke was edited, added or deleted costs no pass over the titles and
// texts of a large table.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/joke_state.h"
#include "xbase/xbase.h"

namespace data {

class JokeKeyCache {
  public:
    // Brings the keys up to what table holds now: reads the records changed
    // since the last update, or every record when the keys are of another
    // table or the table no longer knows what changed. The table is left on
    // its record.
    void update(xbase::Table& table, const JokeFields& fields);

    // Calls visit(key) with the key of each record not marked deleted, in
    // record order, as of the last update; gives their number.
    template <typename Visit>
    long forEachLiveKey(Visit visit) const {
        long live = 0;
        for (std::size_t i = 0; i < m_keys.size(); ++i) {
            if (!m_live[i]) continue;
            ++live;
            visit(m_keys[i]);
        }
        return live;
    }

    // The key of a record not marked deleted, as of the last update; none
    // for another record.
    std::optional<JokeKey> keyOf(long record) const {
        const auto at = static_cast<std::size_t>(record - 1);
        if (record < 1 || at >= m_keys.size() || !m_live[at]) return std::nullopt;
        return m_keys[at];
    }

  private:
    void readAll(xbase::Table& table, const JokeFields& fields);
    // Follows changes in m_keys and m_live; the records to read again go to
    // m_stale. False when they do not fit what the cache holds.
    bool follow(const std::vector<xbase::RecordChange>& changes);
    // REQUIRES: removed rising, each a record of the cache.
    void remove(const std::vector<long>& removed);
    bool read(xbase::Table& table, const JokeFields& fields, long record);

    std::vector<JokeKey> m_keys;  // by record, from record 1
    std::vector<bool> m_live;     // not marked deleted
    std::vector<long> m_stale;    // records to read again
    const xbase::Table* m_table = nullptr;
    std::uint64_t m_version = 0;  // the table's change count the keys hold for
};

}  // namespace data
