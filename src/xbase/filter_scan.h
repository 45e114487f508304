// Finding the records a filter holds for by reading every record: the work
// behind a relation whose filter no index answers. A large table is cut into
// consecutive ranges that are read at the same time, each by its own copy of
// the filter (a parsed filter keeps scratch text in its nodes, so one copy
// cannot serve two threads).
#pragma once

#include <cstdint>
#include <vector>

#include "xbase/expression.h"
#include "xbase/table_impl.h"

namespace xbase::detail {

struct ScanPlan {
    unsigned threads = 1;              // at most this many ranges
    std::uint32_t leastPerThread = 1;  // records; fewer are not worth a thread
};

// Enough threads to be bound by memory rather than by one core, on tables
// where starting them costs little next to the reading.
ScanPlan defaultScanPlan();

// The records 1..recordCount() not marked deleted for which the filter
// holds (every one for a null filter), in physical order.
// REQUIRES: the filter was compiled against this table's fields, and the
// table's files change only after this returns.
void scanMatching(const Table::Impl& table, const Expression* filter,
                  std::vector<std::uint32_t>& rows, ScanPlan plan = defaultScanPlan());

}  // namespace xbase::detail
