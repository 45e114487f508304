#include <algorithm>
#include <bit>
#include <cstring>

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

class KeySorter {
  public:
    KeySorter(const Table::Impl& table, const Expression& key, bool ascending)
        : m_table(table), m_key(key), m_ascending(ascending) {
        m_context.memo = &table.m_memo;
    }

    void sort(std::vector<std::uint32_t>& rows) {
        std::vector<SortEntry> entries(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            entries[i].record = rows[i];
        }
        const bool exact = m_key.type() != ValueType::Text;
        struct Range {
            std::size_t begin;
            std::size_t end;
            std::size_t depth;
        };
        std::vector<Range> pending{{0, entries.size(), 0}};
        while (!pending.empty()) {
            const Range range = pending.back();
            pending.pop_back();
            bool anyBytes = false;
            for (std::size_t i = range.begin; i < range.end; ++i) {
                // Past the first depth the rows are in no order of the file's.
                if (i + kAhead < range.end) {
                    m_table.prefetchRecord(entries[i + kAhead].record);
                }
                anyBytes = computePiece(entries[i], range.depth) || anyBytes;
            }
            auto first = entries.begin() + static_cast<std::ptrdiff_t>(range.begin);
            auto last = entries.begin() + static_cast<std::ptrdiff_t>(range.end);
            std::sort(first, last, EntryLess{});
            if (exact || !anyBytes) {
                continue;  // the whole key is compared: ties are equal keys, kept in record order
            }
            // Rows whose pieces tie are ordered by their next piece.
            std::size_t runStart = range.begin;
            for (std::size_t i = range.begin + 1; i <= range.end; ++i) {
                if (i == range.end || !samePiece(entries[i], entries[runStart])) {
                    if (i - runStart > 1) {
                        pending.push_back(Range{runStart, i, range.depth + 1});
                    }
                    runStart = i;
                }
            }
        }
        for (std::size_t i = 0; i < rows.size(); ++i) {
            rows[i] = entries[i].record;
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
    std::string m_fallback;
};

}  // namespace

void sortByKey(const Table::Impl& table, const Expression& key, bool ascending,
               std::vector<std::uint32_t>& rows) {
    KeySorter(table, key, ascending).sort(rows);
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
