// Record numbers by the value of one numeric field, kept up to date by the
// table as records are appended, written and packed, so that "FIELD = n"
// needs no scan.
//
// A sorted array of (value, record) answers by binary search; changes go to a
// small unsorted side list that is merged in once it grows, so a run of
// appends in any order costs little. A removed entry is marked dead in place
// and dropped at the next merge.
#pragma once

#include <cstdint>
#include <vector>

namespace xbase::detail {

class NumberIndex {
  public:
    void clear();
    void reserve(std::size_t records) { m_sorted.reserve(records); }
    // For building: entries in any order, then finishBuild().
    void addForBuild(double value, std::uint32_t record) {
        m_sorted.push_back(Entry{value, record});
    }
    void finishBuild();

    void insert(double value, std::uint32_t record);
    void remove(double value, std::uint32_t record);

    // After records were removed: newNumber[old] is a record's new number, 0
    // for a removed one. Numbers only move down, so the order stays.
    void renumber(const std::vector<std::uint32_t>& newNumber);

    // The records holding `value`, ascending.
    void find(double value, std::vector<std::uint32_t>& out) const;

  private:
    struct Entry {
        double value;
        std::uint32_t record;  // kDead bit set when removed
    };
    static constexpr std::uint32_t kDead = 0x80000000u;
    static bool less(const Entry& a, const Entry& b) {
        return a.value < b.value ||
               (a.value == b.value && (a.record & ~kDead) < (b.record & ~kDead));
    }
    void merge();

    std::vector<Entry> m_sorted;
    std::vector<Entry> m_pending;
    std::size_t m_dead = 0;
};

}  // namespace xbase::detail
