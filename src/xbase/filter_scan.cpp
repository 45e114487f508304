#include "xbase/filter_scan.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <thread>

namespace xbase::detail {

namespace {

// Past four threads the reading is bound by memory, not by the search.
constexpr unsigned kMostThreads = 4;
constexpr std::uint32_t kLeastPerThread = 32 * 1024;

void scanRange(const Table::Impl& table, const Expression* filter, std::uint32_t first,
               std::uint32_t last, std::vector<std::uint32_t>& rows) {
    ReadBuffer fallback;
    EvalContext context;
    context.memo = &table.m_memo;
    const std::size_t length = table.m_header.recordLength;
    for (std::uint32_t record = first; record <= last; ++record) {
        const std::string_view bytes = table.recordBytes(record, fallback);
        if (bytes.size() != length || bytes[0] == kDeletedFlag) {
            continue;
        }
        context.record = bytes.data();
        if (filter == nullptr || filter->logical(context)) {
            rows.push_back(record);
        }
    }
}

struct Part {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    std::unique_ptr<Expression> ownFilter;  // null: the caller's filter
    std::vector<std::uint32_t> rows;
    std::exception_ptr failure;
};

void runPart(const Table::Impl& table, const Expression* filter, Part& part) {
    try {
        scanRange(table, part.ownFilter ? part.ownFilter.get() : filter, part.first, part.last,
                  part.rows);
    } catch (...) {
        part.failure = std::current_exception();
    }
}

}  // namespace

ScanPlan defaultScanPlan() {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return ScanPlan{std::min(cores, kMostThreads), kLeastPerThread};
}

void scanMatching(const Table::Impl& table, const Expression* filter,
                  std::vector<std::uint32_t>& rows, ScanPlan plan) {
    rows.clear();
    const std::uint32_t count = table.recordCount();
    const std::uint32_t fit = count / std::max<std::uint32_t>(1, plan.leastPerThread);
    const unsigned parts = std::clamp<std::uint32_t>(fit, 1, std::max(1u, plan.threads));
    if (parts == 1) {
        scanRange(table, filter, 1, count, rows);
        rows.shrink_to_fit();
        return;
    }
    // Mapped or held now, the files are only read while the threads run:
    // views of the mapping or the held copy, or reads into each thread's buffers.
    table.m_dbf.prepareWhole();
    if (filter != nullptr && filter->readsMemos() && table.m_memo.isOpen()) {
        table.m_memo.file().prepareWhole();
    }
    std::vector<Part> work(parts);
    for (unsigned i = 0; i < parts; ++i) {
        Part& part = work[i];
        part.first = static_cast<std::uint32_t>(std::uint64_t{count} * i / parts) + 1;
        part.last = static_cast<std::uint32_t>(std::uint64_t{count} * (i + 1) / parts);
        // The first part is read here with the caller's filter; every other
        // one gets its own, from the source that compiled against these fields.
        if (i > 0 && filter != nullptr &&
            !Expression::compile(filter->source(), table.m_header.fields, part.ownFilter,
                                 table.textCase())
                 .ok()) {
            return scanMatching(table, filter, rows, ScanPlan{});
        }
    }
    std::vector<std::thread> threads;
    threads.reserve(parts - 1);
    for (unsigned i = 1; i < parts; ++i) {
        Part& part = work[i];
        try {
            threads.emplace_back([&table, filter, &part] { runPart(table, filter, part); });
        } catch (...) {
            runPart(table, filter, part);  // no thread to be had: read it here
        }
    }
    runPart(table, filter, work[0]);
    for (std::thread& thread : threads) {
        thread.join();
    }
    std::size_t total = 0;
    for (const Part& part : work) {
        if (part.failure) {
            std::rethrow_exception(part.failure);
        }
        total += part.rows.size();
    }
    rows.reserve(total);
    for (Part& part : work) {
        rows.insert(rows.end(), part.rows.begin(), part.rows.end());
        std::vector<std::uint32_t>().swap(part.rows);
    }
}

}  // namespace xbase::detail
