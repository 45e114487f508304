/*
 * Finds record numbers by numeric value. A build puts entries straight into the main array, so
 * finishBuild must run before the first lookup, removal or merge, which rely on its order.
 * Afterwards insertions wait in the pending list and removals from the array flag entries, until a
 * merge folds both into a fresh array.
 */
#include "xbase/number_index.h"

#include <algorithm>

namespace xbase::detail {

namespace {

// Past this many unsorted entries a lookup would cost more than a merge.
constexpr std::size_t kPendingLimit = 2048;

}  // namespace

void NumberIndex::clear() {
    m_sorted.clear();
    m_sorted.shrink_to_fit();
    m_pending.clear();
    m_dead = 0;
}

void NumberIndex::finishBuild() {
    // A table numbered in record order, as import and append number it, is
    // in order already: one look instead of a sort of a million entries.
    const auto inOrder = [](const Entry& a, const Entry& b) { return less(a, b); };
    if (!std::is_sorted(m_sorted.begin(), m_sorted.end(), inOrder)) {
        std::sort(m_sorted.begin(), m_sorted.end(), inOrder);
    }
}

void NumberIndex::insert(double value, std::uint32_t record) {
    m_pending.push_back(Entry{value, record});
    if (m_pending.size() >= kPendingLimit) {
        merge();
    }
}

void NumberIndex::remove(double value, std::uint32_t record) {
    // An entry still pending is dropped at once; the last one fills its gap, as this list has no
    // order.
    for (std::size_t i = 0; i < m_pending.size(); ++i) {
        if (m_pending[i].value == value && m_pending[i].record == record) {
            m_pending[i] = m_pending.back();
            m_pending.pop_back();
            return;
        }
    }
    const Entry key{value, record};
    // The comparison ignores the dead bit, so flagged entries keep their place in the order. The
    // record test below fails on them, so a second removal is not counted twice.
    auto at = std::lower_bound(m_sorted.begin(), m_sorted.end(), key, less);
    if (at != m_sorted.end() && at->value == value && at->record == record) {
        at->record |= kDead;
        ++m_dead;
        // With 100000 entries the limit is 25000 + 2048, so the 27049th dead one triggers the
        // merge.
        if (m_dead > m_sorted.size() / 4 + kPendingLimit) {
            merge();
        }
    }
}

void NumberIndex::merge() {
    std::sort(m_pending.begin(), m_pending.end(), less);
    std::vector<Entry> merged;
    merged.reserve(m_sorted.size() - m_dead + m_pending.size());
    auto a = m_sorted.begin();
    auto b = m_pending.begin();
    while (a != m_sorted.end() || b != m_pending.end()) {
        // Dead entries are skipped before any comparison and do not reach the new array.
        if (a != m_sorted.end() && (a->record & kDead) != 0) {
            ++a;
            continue;
        }
        if (b == m_pending.end() || (a != m_sorted.end() && less(*a, *b))) {
            merged.push_back(*a++);
        } else {
            merged.push_back(*b++);
        }
    }
    m_sorted.swap(merged);
    m_pending.clear();
    m_dead = 0;
}

void NumberIndex::renumber(const std::vector<std::uint32_t>& newNumber) {
    // Merging first leaves one list without dead bits, so each record can serve as an index below.
    merge();
    std::size_t out = 0;
    for (const Entry& entry : m_sorted) {
        const std::uint32_t now = entry.record < newNumber.size() ? newNumber[entry.record] : 0;
        if (now != 0) {
            // Compacts in place: the write position never passes the entry being read.
            m_sorted[out++] = Entry{entry.value, now};
        }
    }
    m_sorted.resize(out);
}

void NumberIndex::find(double value, std::vector<std::uint32_t>& out) const {
    out.clear();
    auto at = std::lower_bound(m_sorted.begin(), m_sorted.end(), value,
                               [](const Entry& entry, double v) { return entry.value < v; });
    for (; at != m_sorted.end() && at->value == value; ++at) {
        if ((at->record & kDead) == 0) {
            out.push_back(at->record);
        }
    }
    const std::size_t fromSorted = out.size();
    for (const Entry& entry : m_pending) {
        if (entry.value == value) {
            out.push_back(entry.record);
        }
    }
    // Matches from the array already ascend by record; a pending 7 after 4 and 9 needs the sort.
    if (out.size() > fromSorted) {
        std::sort(out.begin(), out.end());
    }
}

}  // namespace xbase::detail
