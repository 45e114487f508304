// Removing deleted records (pack) and unreferenced memo blocks (compress).
//
// Both work in place, so that the files keep their identity (and any lock a
// caller holds on them), and move data only towards the start of the file:
// every byte is read before anything is written over it.
#include <algorithm>
#include <cstring>

#include "xbase/field_codec.h"
#include "xbase/relation_impl.h"
#include "xbase/table_impl.h"

namespace xbase {

namespace {

constexpr std::size_t kChunkBytes = 1 << 20;

}  // namespace

Status Table::Impl::pack() {
    if (Status s = flushCurrent(); !s.ok()) {
        return s;
    }
    dropAppend();
    if (m_dbf.readOnly()) {
        return Status::refused(m_path + " is read-only");
    }
    const std::uint32_t count = m_header.recordCount;
    const std::size_t length = m_header.recordLength;
    const std::uint32_t perChunk =
        static_cast<std::uint32_t>(std::max<std::size_t>(1, kChunkBytes / length));
    std::string chunk;
    std::uint32_t kept = 0;
    std::vector<std::uint32_t> removed;
    // The new number of every record, for the indexes and relations (only when there are some).
    std::vector<std::uint32_t> newNumber(m_indexes.empty() && m_relations.empty() ? 0 : count + 1,
                                         0);
    for (std::uint32_t first = 1; first <= count; first += perChunk) {
        const std::uint32_t n = std::min(perChunk, count - first + 1);
        chunk.resize(static_cast<std::size_t>(n) * length);
        if (Status s = m_dbf.readAt(recordOffset(first), chunk.data(), chunk.size()); !s.ok()) {
            return s;
        }
        std::size_t out = 0;
        for (std::uint32_t i = 0; i < n; ++i) {
            const char* record = chunk.data() + static_cast<std::size_t>(i) * length;
            if (record[0] == detail::kDeletedFlag) {
                removed.push_back(first + i);
                continue;
            }
            if (!newNumber.empty()) {
                newNumber[first + i] = kept + static_cast<std::uint32_t>(out / length) + 1;
            }
            if (out != static_cast<std::size_t>(i) * length) {
                std::memmove(chunk.data() + out, record, length);
            }
            out += length;
        }
        const std::uint32_t keptHere = static_cast<std::uint32_t>(out / length);
        // Records before the first deleted one stay where they are.
        if (out > 0 && (kept + 1 != first || keptHere != n)) {
            if (Status s = m_dbf.writeAt(recordOffset(kept + 1), chunk.data(), out); !s.ok()) {
                return s;
            }
        }
        kept += keptHere;
    }
    m_current = 0;
    if (kept != count) {
        // Record numbers have moved down over the removed ones.
        for (auto& [field, index] : m_indexes) {
            index.renumber(newNumber);
        }
        for (Relation::Impl* relation : m_relations) {
            relation->renumber(newNumber);
        }
        // Every record number after the first removed one has changed.
        recordsRemoved(removed);
        m_header.recordCount = kept;
        if (Status s = writeHeaderPrefix(); !s.ok()) {
            return s;
        }
        const char end = detail::kEndOfFile;
        const std::uint64_t at = m_header.headerLength + static_cast<std::uint64_t>(kept) * length;
        if (Status s = m_dbf.writeAt(at, &end, 1); !s.ok()) {
            return s;
        }
        if (Status s = m_dbf.truncate(at + 1); !s.ok()) {
            return s;
        }
    }
    if (kept > 0) {
        return loadRecord(1);
    }
    goNowhere();
    return Status();
}

namespace {

struct MemoRef {
    std::uint32_t block;
    std::uint32_t record;
    std::uint32_t field;
    std::uint32_t newBlock;
};

// Copies ranges of a file towards its start. Ranges that continue the
// previous one are gathered and copied in one read and one write; since every
// target lies at or below its source and sources come in rising order, each
// piece is read before anything is written over it.
class MoveBatch {
  public:
    explicit MoveBatch(detail::File& file) : m_file(file) {}

    Status move(std::uint64_t from, std::uint64_t to, std::uint64_t length) {
        if (m_length > 0 && from == m_from + m_length && to == m_to + m_length &&
            m_length + length <= kChunkBytes * 4) {
            m_length += length;
            return Status();
        }
        if (Status s = flush(); !s.ok()) {
            return s;
        }
        m_from = from;
        m_to = to;
        m_length = length;
        return Status();
    }

    Status flush() {
        if (m_length == 0) {
            return Status();
        }
        m_buffer.resize(static_cast<std::size_t>(m_length));
        Status s = m_file.readAt(m_from, m_buffer.data(), m_buffer.size());
        if (s.ok()) {
            s = m_file.writeAt(m_to, m_buffer.data(), m_buffer.size());
        }
        m_length = 0;
        return s;
    }

  private:
    detail::File& m_file;
    std::uint64_t m_from = 0;
    std::uint64_t m_to = 0;
    std::uint64_t m_length = 0;
    std::string m_buffer;
};

}  // namespace

Status Table::Impl::compress() {
    if (!m_memo.isOpen() || m_memoFields.empty()) {
        return Status();
    }
    if (Status s = flushCurrent(); !s.ok()) {
        return s;
    }
    dropAppend();
    if (m_dbf.readOnly() || m_memo.file().readOnly()) {
        return Status::refused(m_path + " is read-only");
    }
    const std::uint32_t count = m_header.recordCount;
    const std::size_t length = m_header.recordLength;
    const std::uint32_t perChunk =
        static_cast<std::uint32_t>(std::max<std::size_t>(1, kChunkBytes / length));

    // Every memo that a record points to.
    std::vector<MemoRef> refs;
    std::string chunk;
    for (std::uint32_t first = 1; first <= count; first += perChunk) {
        const std::uint32_t n = std::min(perChunk, count - first + 1);
        chunk.resize(static_cast<std::size_t>(n) * length);
        if (Status s = m_dbf.readAt(recordOffset(first), chunk.data(), chunk.size()); !s.ok()) {
            return s;
        }
        for (std::uint32_t i = 0; i < n; ++i) {
            const char* record = chunk.data() + static_cast<std::size_t>(i) * length;
            for (int field : m_memoFields) {
                const detail::FieldLayout& layout = m_header.fields[field];
                const std::string_view raw(record + 1 + layout.offset,
                                           static_cast<std::size_t>(layout.def.width));
                if (detail::isBlank(raw)) {
                    continue;
                }
                refs.push_back(MemoRef{detail::parseBlockNumber(raw), first + i,
                                       static_cast<std::uint32_t>(field), 0});
            }
        }
    }

    // Move the memos down over the gaps, in the order they lie in the file.
    std::sort(refs.begin(), refs.end(), [](const MemoRef& a, const MemoRef& b) {
        return a.block < b.block || (a.block == b.block && a.record < b.record);
    });
    const std::uint32_t blockSize = m_memo.blockSize();
    const std::uint64_t fileSize = m_memo.file().size();
    std::uint32_t next = 1;
    detail::ReadBuffer text;
    // Memos that lie one after the other move together, in large pieces.
    MoveBatch batch(m_memo.file());
    // The blocks of the memos gathered so far that overlap one another (a
    // reference into another memo's blocks, written by another program): they
    // move as one piece, so that each stays whole.
    std::uint64_t pieceStart = 0;
    std::uint64_t pieceEnd = 0;
    std::uint32_t pieceTarget = 0;
    const auto movePiece = [&]() -> Status {
        if (pieceEnd == pieceStart) {
            return Status();
        }
        const std::uint64_t from = pieceStart * blockSize;
        const std::uint64_t bytes =
            std::min<std::uint64_t>((pieceEnd - pieceStart) * blockSize, fileSize - from);
        next = pieceTarget + static_cast<std::uint32_t>(pieceEnd - pieceStart);
        const std::uint64_t to = static_cast<std::uint64_t>(pieceTarget) * blockSize;
        pieceStart = pieceEnd = 0;
        return to == from ? Status() : batch.move(from, to, bytes);
    };
    for (std::size_t i = 0; i < refs.size();) {
        std::size_t j = i;
        while (j < refs.size() && refs[j].block == refs[i].block) {
            ++j;
        }
        const std::uint32_t block = refs[i].block;
        const std::string_view memo = m_memo.read(block, text);
        std::uint32_t target = 0;
        if (!memo.empty()) {
            const std::uint64_t span = m_memo.spanFor(memo.size()) / blockSize;
            if (block >= pieceEnd) {
                if (Status s = movePiece(); !s.ok()) {
                    return s;
                }
                pieceStart = block;
                pieceEnd = block + span;
                pieceTarget = next;
            } else {
                pieceEnd = std::max<std::uint64_t>(pieceEnd, block + span);
            }
            target = pieceTarget + static_cast<std::uint32_t>(block - pieceStart);
        }
        // A memo that cannot be read (damaged) is dropped: it read as empty.
        for (std::size_t k = i; k < j; ++k) {
            refs[k].newBlock = target;
        }
        i = j;
    }
    if (Status s = movePiece(); !s.ok()) {
        return s;
    }
    if (Status s = batch.flush(); !s.ok()) {
        return s;
    }
    const std::uint64_t end = static_cast<std::uint64_t>(next) * blockSize;
    if (end < fileSize) {
        if (Status s = m_memo.file().truncate(end); !s.ok()) {
            return s;
        }
    }
    if (Status s = m_memo.writeNextFree(next); !s.ok()) {
        return s;
    }

    // Point the records at the memos' new places.
    refs.erase(std::remove_if(refs.begin(), refs.end(),
                              [](const MemoRef& r) { return r.newBlock == r.block; }),
               refs.end());
    std::sort(refs.begin(), refs.end(),
              [](const MemoRef& a, const MemoRef& b) { return a.record < b.record; });
    for (std::size_t i = 0; i < refs.size();) {
        const std::uint32_t first = refs[i].record;
        const std::uint32_t n = std::min(perChunk, count - first + 1);
        chunk.resize(static_cast<std::size_t>(n) * length);
        if (Status s = m_dbf.readAt(recordOffset(first), chunk.data(), chunk.size()); !s.ok()) {
            return s;
        }
        std::uint32_t last = first;
        for (; i < refs.size() && refs[i].record < first + n; ++i) {
            const detail::FieldLayout& layout = m_header.fields[refs[i].field];
            char* raw = chunk.data() + static_cast<std::size_t>(refs[i].record - first) * length +
                        1 + layout.offset;
            detail::formatBlockNumber(refs[i].newBlock, layout.def.width, raw);
            last = refs[i].record;
        }
        const std::size_t used = static_cast<std::size_t>(last - first + 1) * length;
        if (Status s = m_dbf.writeAt(recordOffset(first), chunk.data(), used); !s.ok()) {
            return s;
        }
    }
    if (m_current != 0) {
        return loadRecord(m_current);
    }
    return Status();
}

}  // namespace xbase
