// Rows of a relation read in blocks, without moving the table: the reading
// behind a listing of many rows built on several threads.
#include <algorithm>

#include "xbase/field_codec.h"
#include "xbase/relation_impl.h"

namespace xbase {

std::string_view RowBlock::rawField(long i, const Field* field) const {
    const int at = m_table == nullptr ? -1 : m_table->indexOf(field);
    if (at < 0) {
        return {};
    }
    const detail::FieldLayout& layout = m_table->m_header.fields[at];
    return std::string_view(m_bytes.data() + index(i) * m_recordLength + 1 + layout.offset,
                            static_cast<std::size_t>(layout.def.width));
}

long RowBlock::readLong(long i, const Field* field) const {
    const std::string_view raw = rawField(i, field);
    return raw.empty() ? 0 : detail::fieldLong(field->type(), raw);
}

int RowBlock::readInt(long i, const Field* field) const {
    return detail::clampedInt(readLong(i, field));
}

std::string_view RowBlock::readText(long i, const Field* field) const {
    if (field == nullptr || field->type() == FieldType::Memo) {
        return {};
    }
    return rawField(i, field);
}

long Relation::Impl::prepareReads() {
    refresh();
    if (m_table == nullptr) {
        return 0;
    }
    // Rows in the table's own order are read ahead through each reader's
    // buffer; rows in any other order jump about the file, which costs a read
    // per row unless the file is in memory.
    if (std::is_sorted(m_rows.begin(), m_rows.end())) {
        m_table->m_dbf.prepareWhole();
    } else {
        m_table->m_dbf.holdWhole();
    }
    return static_cast<long>(m_rows.size());
}

Status Relation::Impl::readRows(long first, long count, std::string& bytes,
                                std::vector<std::uint32_t>& records) const {
    bytes.clear();
    records.clear();
    if (m_table == nullptr) {
        return Status::refused("The table of this relation is closed");
    }
    const auto size = static_cast<long>(m_rows.size());
    // The rows of [first, first + count) that exist, for any first and count:
    // first + count is only formed where it cannot overflow.
    const long begin = std::clamp(first, 0L, size);
    long end = begin;
    if (count > 0) {
        const long last = first < 0 ? first + count : (count > size - first ? size : first + count);
        end = std::clamp(last, begin, size);
    }
    const std::size_t length = m_table->m_header.recordLength;
    bytes.reserve(static_cast<std::size_t>(end - begin) * length);
    records.reserve(static_cast<std::size_t>(end - begin));
    // A buffer of this call's own: readers on other threads share nothing.
    detail::ReadBuffer buffer;
    constexpr long kAhead = 16;
    for (long row = begin; row < end; ++row) {
        if (row + kAhead < end) {
            m_table->prefetchRecord(m_rows[static_cast<std::size_t>(row + kAhead)]);
        }
        const std::uint32_t record = m_rows[static_cast<std::size_t>(row)];
        const std::string_view read = m_table->recordBytes(record, buffer);
        if (read.size() != length) {
            return Status::ioError("Cannot read record " + std::to_string(record) + " of " +
                                   m_table->m_path);
        }
        bytes.append(read.data(), read.size());
        records.push_back(record);
    }
    return Status();
}

long Relation::relationPrepareReads() {
    return m_impl->prepareReads();
}

Status Relation::relationReadRows(long first, long count, RowBlock& block) const {
    block.m_table = m_impl->table();
    block.m_recordLength = block.m_table == nullptr ? 0 : block.m_table->m_header.recordLength;
    return m_impl->readRows(first, count, block.m_bytes, block.m_records);
}

}  // namespace xbase
