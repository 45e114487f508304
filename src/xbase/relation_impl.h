// The inside of a relation: its parsed filter and key, and the matching
// record numbers in key order.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "xbase/expression.h"
#include "xbase/filter_scan.h"
#include "xbase/table_impl.h"

namespace xbase {

class Relation::Impl {
  public:
    explicit Impl(Table::Impl& table);
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // The table was closed: from now on there are no rows.
    void detach() { m_table = nullptr; }
    // A pack removed records: newNumber[old] is each record's new number, 0
    // for a removed one.
    void renumber(const std::vector<std::uint32_t>& newNumber);

    Status setQuery(std::string_view filter);
    Status setSort(std::string_view key, bool ascending);

    int top();
    int skip(long n);
    int goRow(long row);
    long rowCount();
    const std::vector<std::uint32_t>& records() {
        refresh();
        return m_rows;
    }
    long row() const { return m_row; }
    const Table::Impl* table() const { return m_table; }

    // Relation::relationPrepareReads and relationReadRows (row_block.cpp).
    long prepareReads();
    Status readRows(long first, long count, std::string& bytes,
                    std::vector<std::uint32_t>& records) const;

  private:
    // Evaluates the filter and sorts when not done yet or when the table has
    // changed since.
    void refresh();
    void evaluate();
    // Brings the rows up to date with a few changed records; false when that
    // is not possible and the filter must be evaluated again.
    bool update(const std::vector<std::uint32_t>& changed);
    bool matches(std::uint32_t record);
    int position(long row);

    Table::Impl* m_table;
    std::unique_ptr<detail::Expression> m_filter;  // null: every record
    std::unique_ptr<detail::Expression> m_key;     // null: physical order
    bool m_ascending = true;
    Status m_filterStatus;  // a broken filter or key leaves the relation without rows
    Status m_keyStatus;
    bool m_evaluated = false;
    std::uint64_t m_version = 0;
    std::uint32_t m_recordsSeen =
        0;  // the table's record count when the rows were last brought up to date
    std::vector<std::uint32_t> m_rows;
    long m_row = -1;
    // The record the relation stood on has left the rows: it stands between
    // rows, just before m_row, so that a skip either way lands on a neighbour.
    // m_gapRecord is that record while it exists (0 once a pack removed it),
    // so that its place follows later changes and it is stood on again when it
    // matches again.
    bool m_betweenRows = false;
    std::uint32_t m_gapRecord = 0;
};

namespace detail {

// More threads than a filter scan takes: a sort does more work per record
// it reads.
ScanPlan defaultSortPlan();

// Sorts record numbers by a key computed from each record, ties in physical
// order. Keeps no key per row: rows are ordered by an 8-byte piece of their
// key at a time, and only rows that tie are looked at again, one piece further.
// A large sort reads the records on several threads, as a filter scan does.
// REQUIRES: the table's files change only after this returns.
void sortByKey(const Table::Impl& table, const Expression& key, bool ascending,
               std::vector<std::uint32_t>& rows, ScanPlan plan = defaultSortPlan());

// Whether record a comes before record b in that order (the same order as
// sortByKey: texts compared as if padded with NUL bytes, ties by record).
class KeyOrder {
  public:
    KeyOrder(const Table::Impl& table, const Expression* key, bool ascending);
    bool before(std::uint32_t a, std::uint32_t b);

  private:
    void keyOf(std::uint32_t record, std::string& text, double& number);

    const Table::Impl& m_table;
    const Expression* m_key;
    bool m_ascending;
    ReadBuffer m_fallback = ReadBuffer::jumping();
    std::string m_textA;
    std::string m_textB;
};

}  // namespace detail

}  // namespace xbase
