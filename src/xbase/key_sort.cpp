#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <exception>
#include <memory>
#include <thread>

#include "xbase/relation_impl.h"

namespace xbase::detail {

namespace {

// 12 bytes per row while sorting, beside the 4 of the row list itself.
struct SortEntry {
    std::uint32_t high;
    std::uint32_t low;
    std::uint32_t record;
};

// A type rather than a function, so that std::sort compares inline.
struct EntryLess {
    bool operator()(const SortEntry& a, const SortEntry& b) const {
        if (a.high != b.high) {
            return a.high < b.high;
        }
        if (a.low != b.low) {
            return a.low < b.low;
        }
        return a.record < b.record;
    }
};

bool samePiece(const SortEntry& a, const SortEntry& b) {
    return a.high == b.high && a.low == b.low;
}

void setPiece(SortEntry& entry, std::uint64_t piece, bool ascending) {
    if (!ascending) {
        piece = ~piece;
    }
    entry.high = static_cast<std::uint32_t>(piece >> 32);
    entry.low = static_cast<std::uint32_t>(piece);
}

// Doubles mapped to integers of the same order.
std::uint64_t orderedBits(double value) {
    if (value == 0) {
        value = 0;  // -0 sorts with 0
    }
    const auto bits = std::bit_cast<std::uint64_t>(value);
    return (bits & 0x8000000000000000ull) != 0 ? ~bits : bits | 0x8000000000000000ull;
}

// Bytes [8 * depth, 8 * depth + 8) of a text, big-endian, zero past its end.
std::uint64_t textPiece(std::string_view text, std::size_t depth, bool& hasBytes) {
    const std::size_t start = depth * 8;
    hasBytes = text.size() > start;
    std::uint64_t piece = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        piece <<= 8;
        if (start + i < text.size()) {
            piece |= static_cast<unsigned char>(text[start + i]);
        }
    }
    return piece;
}

// How many rows ahead the sort asks for the records it reads next.
constexpr std::size_t kAhead = 16;

// Rows [begin, end) of the sort, ordered up to piece `depth` - 1.
struct Range {
    std::size_t begin;
    std::size_t end;
    std::size_t depth;
};

void sortByPiece(std::vector<SortEntry>& entries, std::size_t begin, std::size_t end) {
    std::sort(entries.begin() + static_cast<std::ptrdiff_t>(begin),
              entries.begin() + static_cast<std::ptrdiff_t>(end), EntryLess{});
}

// The runs of rows in a sorted range whose pieces tie: each is ordered by
// its next piece.
void findTies(const std::vector<SortEntry>& entries, Range range, std::vector<Range>& ties) {
    std::size_t runStart = range.begin;
    for (std::size_t i = range.begin + 1; i <= range.end; ++i) {
        if (i == range.end || !samePiece(entries[i], entries[runStart])) {
            if (i - runStart > 1) {
                ties.push_back(Range{runStart, i, range.depth + 1});
            }
            runStart = i;
        }
    }
}

// Computes pieces of the key and orders ranges of rows by them: one per
// thread, each with its own copy of the key (a parsed expression keeps
// scratch text in its nodes) and its own reading buffer.
class PieceSorter {
  public:
    // `alone`: the only sorter, on the thread that may change the table, so
    // that its reading may decide to hold the file.
    PieceSorter(const Table::Impl& table, const Expression& key, bool ascending, bool alone)
        : m_table(table),
          m_key(key),
          m_ascending(ascending),
          m_fallback(alone ? ReadBuffer::jumping() : ReadBuffer()) {
        m_context.memo = &table.m_memo;
    }

    bool exact() const { return m_key.type() != ValueType::Text; }

    // Fills in piece `depth` of rows [begin, end); false when every key
    // there is shorter than that.
    bool computePieces(std::vector<SortEntry>& entries, std::size_t begin, std::size_t end,
                       std::size_t depth) {
        bool anyBytes = false;
        for (std::size_t i = begin; i < end; ++i) {
            // Past the first depth the rows are in no order of the file's.
            if (i + kAhead < end) {
                m_table.prefetchRecord(entries[i + kAhead].record);
            }
            anyBytes = computePiece(entries[i], depth) || anyBytes;
        }
        return anyBytes;
    }

    // Orders a range whose piece range.depth - 1 is known and the same in
    // every row, by the rest of the key.
    void sortTies(std::vector<SortEntry>& entries, Range tied) {
        std::vector<Range> pending{tied};
        while (!pending.empty()) {
            const Range range = pending.back();
            pending.pop_back();
            const bool anyBytes = computePieces(entries, range.begin, range.end, range.depth);
            sortByPiece(entries, range.begin, range.end);
            if (anyBytes) {
                findTies(entries, range, pending);
            }
        }
    }

    // Orders each run of rows in [begin, end) whose piece depth - 1 ties by
    // the rest of its key. No run crosses either end.
    void sortTiesIn(std::vector<SortEntry>& entries, std::size_t begin, std::size_t end,
                    std::size_t depth) {
        std::size_t runStart = begin;
        for (std::size_t i = begin + 1; i <= end; ++i) {
            if (i == end || !samePiece(entries[i], entries[runStart])) {
                if (i - runStart > 1) {
                    sortTies(entries, Range{runStart, i, depth});
                }
                runStart = i;
            }
        }
    }

  private:
    // Fills in the piece of the key at this depth; false when the key is
    // shorter than that.
    bool computePiece(SortEntry& entry, std::size_t depth) {
        const std::string_view bytes = m_table.recordBytes(entry.record, m_fallback);
        if (bytes.size() != m_table.m_header.recordLength) {
            setPiece(entry, 0, m_ascending);
            return false;
        }
        m_context.record = bytes.data();
        switch (m_key.type()) {
            case ValueType::Number:
                setPiece(entry, orderedBits(m_key.number(m_context)), m_ascending);
                return false;
            case ValueType::Logical:
                setPiece(entry, m_key.logical(m_context) ? 1 : 0, m_ascending);
                return false;
            case ValueType::Text:
                break;
        }
        bool hasBytes = false;
        setPiece(entry,
                 textPiece(m_key.root().textPrefix(m_context, (depth + 1) * 8), depth, hasBytes),
                 m_ascending);
        return hasBytes;
    }

    const Table::Impl& m_table;
    const Expression& m_key;
    bool m_ascending;
    EvalContext m_context;
    ReadBuffer m_fallback;
};

// The sorters of the threads that share one sort: the first with the
// caller's key, every other one with its own copy of it.
class SortCrew {
  public:
    SortCrew(const Table::Impl& table, const Expression& key, bool ascending, unsigned threads) {
        m_sorters.push_back(std::make_unique<PieceSorter>(table, key, ascending, threads == 1));
        for (unsigned i = 1; i < threads; ++i) {
            std::unique_ptr<Expression> copy;
            if (!Expression::compile(key.source(), table.m_header.fields, copy, table.textCase())
                     .ok()) {
                break;  // fewer threads
            }
            m_sorters.push_back(std::make_unique<PieceSorter>(table, *copy, ascending, false));
            m_keys.push_back(std::move(copy));
        }
    }

    std::size_t size() const { return m_sorters.size(); }
    bool exact() const { return m_sorters.front()->exact(); }

    // Calls task(sorter, i) for every i in [0, count), the i shared out
    // among the threads as each becomes free.
    template <class Task>
    void run(std::size_t count, const Task& task) {
        std::atomic<std::size_t> next{0};
        std::vector<std::exception_ptr> failures(m_sorters.size());
        auto work = [&](std::size_t who) {
            try {
                for (std::size_t i = next++; i < count; i = next++) {
                    task(*m_sorters[who], i);
                }
            } catch (...) {
                failures[who] = std::current_exception();
            }
        };
        std::vector<std::thread> threads;
        for (std::size_t who = 1; who < m_sorters.size() && who < count; ++who) {
            try {
                threads.emplace_back(work, who);
            } catch (...) {
                break;  // no more threads to be had: the rest is done here
            }
        }
        work(0);
        for (std::thread& thread : threads) {
            thread.join();
        }
        for (const std::exception_ptr& failure : failures) {
            if (failure) {
                std::rethrow_exception(failure);
            }
        }
    }

  private:
    std::vector<std::unique_ptr<Expression>> m_keys;
    std::vector<std::unique_ptr<PieceSorter>> m_sorters;
};

// The rows put in order of the kBucketBits bits of their pieces that follow
// the bits every piece shares (a prefix all keys have in common, such as the
// blanks before a small number), in place (an American flag sort): `bounds`
// says where the rows of each value begin, so that every bucket can be
// sorted on its own. Rows whose pieces tie share a bucket.
constexpr unsigned kBucketBits = 16;

std::uint64_t pieceOf(const SortEntry& entry) {
    return std::uint64_t{entry.high} << 32 | entry.low;
}

// How many of the leading bits of the pieces every row shares: 64 when all tie.
int sharedBits(const std::vector<SortEntry>& entries) {
    const std::uint64_t first = pieceOf(entries.front());
    std::uint64_t differ = 0;
    for (const SortEntry& entry : entries) {
        differ |= pieceOf(entry) ^ first;
    }
    return std::countl_zero(differ);
}

std::vector<std::uint32_t> spreadIntoBuckets(std::vector<SortEntry>& entries, int shared) {
    constexpr std::size_t kBuckets = std::size_t{1} << kBucketBits;
    auto bucketOf = [shared](const SortEntry& entry) {
        return static_cast<std::uint32_t>((pieceOf(entry) << shared) >> (64 - kBucketBits));
    };
    std::vector<std::uint32_t> bounds(kBuckets + 1, 0);
    for (const SortEntry& entry : entries) {
        ++bounds[bucketOf(entry) + 1];
    }
    for (std::size_t bucket = 0; bucket < kBuckets; ++bucket) {
        bounds[bucket + 1] += bounds[bucket];
    }
    std::vector<std::uint32_t> next(bounds.begin(), bounds.end() - 1);
    for (std::size_t bucket = 0; bucket < kBuckets; ++bucket) {
        while (next[bucket] < bounds[bucket + 1]) {
            SortEntry& entry = entries[next[bucket]];
            const std::uint32_t home = bucketOf(entry);
            if (home == bucket) {
                ++next[bucket];
            } else {
                std::swap(entry, entries[next[home]++]);
            }
        }
    }
    return bounds;
}

}  // namespace

ScanPlan defaultSortPlan() {
    constexpr unsigned kMostSortThreads = 8;
    ScanPlan plan = defaultScanPlan();
    plan.threads = std::min(std::max(1u, std::thread::hardware_concurrency()), kMostSortThreads);
    return plan;
}

void sortByKey(const Table::Impl& table, const Expression& key, bool ascending,
               std::vector<std::uint32_t>& rows, ScanPlan plan) {
    if (rows.size() < 2) {
        return;
    }
    std::vector<SortEntry> entries(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        entries[i].record = rows[i];
    }
    const std::size_t fit = rows.size() / std::max<std::uint32_t>(1, plan.leastPerThread);
    const auto threads =
        static_cast<unsigned>(std::clamp<std::size_t>(fit, 1, std::max(1u, plan.threads)));
    if (threads > 1) {
        // Mapped or held now, the files are only read while the threads run.
        // Rows that tie on texts are read out of order by every thread; a
        // number or logical key is read only in order, in slices.
        if (key.type() == ValueType::Text) {
            table.m_dbf.holdWhole();
        } else {
            table.m_dbf.prepareWhole();
        }
        if (key.readsMemos() && table.m_memo.isOpen()) {
            table.m_memo.file().prepareWhole();
        }
    }
    SortCrew crew(table, key, ascending, threads);
    // Piece `depth` of every row, in slices read at the same time; whether
    // any key is that long.
    const std::size_t slices = crew.size();
    auto computeAll = [&](std::size_t depth) {
        std::vector<char> sliceHasBytes(slices, 0);
        crew.run(slices, [&](PieceSorter& sorter, std::size_t slice) {
            sliceHasBytes[slice] =
                sorter.computePieces(entries, entries.size() * slice / slices,
                                     entries.size() * (slice + 1) / slices, depth);
        });
        return std::find(sliceHasBytes.begin(), sliceHasBytes.end(), 1) != sliceHasBytes.end();
    };
    std::size_t depth = 0;
    bool anyBytes = computeAll(depth);
    // With the whole key compared, ties are equal keys, kept in record order.
    if (crew.exact() && std::is_sorted(entries.begin(), entries.end(), EntryLess{})) {
        return;  // the rows are in order already, as numbers are in a table numbered in order
    }
    int shared = sharedBits(entries);
    // A piece that every key shares orders nothing: the rows are spread by
    // the first piece in which they differ.
    while (slices > 1 && !crew.exact() && anyBytes && shared == 64) {
        anyBytes = computeAll(++depth);
        shared = sharedBits(entries);
    }
    const bool tiesGoOn = !crew.exact() && anyBytes;
    if (slices == 1 || shared == 64) {
        sortByPiece(entries, 0, entries.size());
        if (tiesGoOn) {
            crew.run(1, [&](PieceSorter& sorter, std::size_t) {
                sorter.sortTiesIn(entries, 0, entries.size(), depth + 1);
            });
        }
    } else {
        const std::vector<std::uint32_t> bounds = spreadIntoBuckets(entries, shared);
        crew.run(bounds.size() - 1, [&](PieceSorter& sorter, std::size_t bucket) {
            sortByPiece(entries, bounds[bucket], bounds[bucket + 1]);
            if (tiesGoOn) {
                sorter.sortTiesIn(entries, bounds[bucket], bounds[bucket + 1], depth + 1);
            }
        });
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i] = entries[i].record;
    }
}

}  // namespace xbase::detail

namespace xbase::detail {

KeyOrder::KeyOrder(const Table::Impl& table, const Expression* key, bool ascending)
    : m_table(table), m_key(key), m_ascending(ascending) {}

void KeyOrder::keyOf(std::uint32_t record, std::string& text, double& number) {
    const std::string_view bytes = m_table.recordBytes(record, m_fallback);
    text.clear();
    number = 0;
    if (bytes.size() != m_table.m_header.recordLength) {
        return;
    }
    EvalContext context;
    context.memo = &m_table.m_memo;
    context.record = bytes.data();
    switch (m_key->type()) {
        case ValueType::Number:
            number = m_key->number(context);
            return;
        case ValueType::Logical:
            number = m_key->logical(context) ? 1 : 0;
            return;
        case ValueType::Text: {
            const std::string_view value = m_key->text(context);
            text.assign(value.data(), value.size());
            return;
        }
    }
}

bool KeyOrder::before(std::uint32_t a, std::uint32_t b) {
    if (m_key == nullptr) {
        return a < b;
    }
    double numberA = 0;
    double numberB = 0;
    keyOf(a, m_textA, numberA);
    keyOf(b, m_textB, numberB);
    int order = 0;
    if (m_key->type() == ValueType::Text) {
        // As sortByKey sees texts: padded with NUL bytes to the same length.
        const std::size_t common = std::min(m_textA.size(), m_textB.size());
        order = std::memcmp(m_textA.data(), m_textB.data(), common);
        if (order == 0) {
            const std::string& longer = m_textA.size() > common ? m_textA : m_textB;
            const bool tail = longer.find_first_not_of('\0', common) != std::string::npos;
            order = !tail ? 0 : (&longer == &m_textA ? 1 : -1);
        }
    } else {
        order = numberA < numberB ? -1 : numberB < numberA ? 1 : 0;
    }
    if (!m_ascending) {
        order = -order;
    }
    return order != 0 ? order < 0 : a < b;
}

}  // namespace xbase::detail
