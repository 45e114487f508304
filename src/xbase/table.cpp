// The public table operations over Table::Impl.
#include <cstring>

#include "xbase/field_codec.h"
#include "xbase/table_impl.h"

namespace xbase {

namespace {

// fields() returns a reference, so a closed table needs an empty list that outlives the call.
const std::vector<const Field*> kNoFields;
const std::string kNoPath;

}  // namespace

Table::Table(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

Table::~Table() {
    if (m_impl) {
        // No one is left to tell of a failed write: callers that must know
        // call closeTable first.
        static_cast<void>(m_impl->close());
    }
}

// The status is that of writing the last changed record. The table ends up closed even when that
// write fails; a second call finds nothing to do and returns a good status.
Status Table::closeTable() {
    return m_impl->close();
}

const Field* Table::fieldByName(std::string_view name) const {
    return m_impl->m_closed ? nullptr : m_impl->fieldByName(name);
}

const std::vector<const Field*>& Table::fields() const {
    return m_impl->m_closed ? kNoFields : m_impl->m_fieldPointers;
}

long Table::recordCount() const {
    return m_impl->m_closed ? 0 : static_cast<long>(m_impl->recordCount());
}

std::string Table::upperText(std::string_view text) const {
    std::string capitals;
    m_impl->textCase().upper(text, capitals);
    return capitals;
}

int Table::languageDriver() const {
    return m_impl->m_header.languageDriver;
}

int Table::codePage() const {
    return detail::codePageOf(m_impl->m_header.languageDriver);
}

const std::string& Table::path() const {
    return m_impl->m_path;
}

// A mark to compare with, not a number of changes: versions come from one counter shared by all
// tables. If table A opens with 1 and B with 2, the first write to A takes it to 3. Edits still in
// the record buffer do not move it.
std::uint64_t Table::changeCount() const {
    return m_impl->version();
}

bool Table::changesSince(std::uint64_t since, std::vector<RecordChange>& changes) const {
    changes.clear();
    return !m_impl->m_closed && m_impl->changesSince(since, changes);
}

const Status& Table::lastStatus() const {
    return m_impl->m_lastStatus;
}

int Table::goTop() {
    if (m_impl->m_closed) {
        return 1;
    }
    // An empty table leaves lastStatus good while returning 1, which sets it apart from a pending
    // record that could not be written.
    if (m_impl->recordCount() == 0) {
        m_impl->goNowhere();
        return 1;
    }
    return m_impl->goRecord(1);
}

// Returns 0 when the full step was made. Standing on record 8 of 10: a step of 2 reaches 10, a
// step of 3 leaves the table past the end with 1, and a step of -9 goes to record 1 but still
// returns 1, since it was cut short.
int Table::skipRecords(long n) {
    Impl& t = *m_impl;
    if (t.m_closed) {
        return 1;
    }
    const long count = static_cast<long>(t.recordCount());
    // Off every record (past the end, or before the first positioning) counts
    // as just past the last one, so that a step back reaches the last record.
    const long from =
        t.m_appending || t.m_current == 0 ? count + 1 : static_cast<long>(t.m_current);
    // With no record to start from, from is count + 1: in a table of 10, a step of -1 gives 11 - 1
    // = 10, while 0 or more has nowhere to go.
    if (from > count && n >= 0) {
        t.goNowhere();
        return 1;
    }
    if (n > count - from) {  // asked before adding, so that no step is too large
        t.goNowhere();       // sets lastStatus when the current record could not be written
        return 1;
    }
    const long target = from + n;
    if (target < 1) {
        if (count > 0) {
            t.goRecord(1);
        }
        return 1;
    }
    return t.goRecord(static_cast<std::uint32_t>(target));
}

int Table::goRecord(long recno) {
    // Checked as long, before narrowing: where long has 64 bits, 4294967297 would otherwise turn
    // into record 1. A number out of range leaves the current record and its edits as they are,
    // since nothing has been flushed yet.
    if (recno < 1 || recno > static_cast<long>(m_impl->recordCount())) {
        return m_impl->fail(Status::notFound("There is no record " + std::to_string(recno)));
    }
    return m_impl->goRecord(static_cast<std::uint32_t>(recno));
}

long Table::currentRecord() const {
    if (m_impl->m_appending) {
        return static_cast<long>(m_impl->recordCount()) + 1;
    }
    return static_cast<long>(m_impl->m_current);
}

bool Table::isDeleted() const {
    return !m_impl->m_record.empty() && m_impl->m_record[0] == detail::kDeletedFlag;
}

int Table::beginAppend() {
    Impl& t = *m_impl;
    if (t.m_closed) {
        return 1;
    }
    if (t.m_dbf.readOnly()) {
        return t.fail(Status::refused(t.m_path + " is read-only"));
    }
    // goNowhere writes the record being left, drops an append never committed and blanks the
    // buffer. The flag is set after it, because dropAppend would clear it again.
    if (t.goNowhere() != 0) {
        return 1;
    }
    t.m_appending = true;
    return t.succeed();
}

// Changes the flag in the buffer; the file gets it at the next flush, which sees that m_record
// differs from m_loaded.
void Table::recallRecord() {
    if (!m_impl->m_closed) {
        m_impl->m_record[0] = detail::kLiveFlag;
    }
}

void Table::blankRecord() {
    Impl& t = *m_impl;
    if (t.m_closed) {
        return;
    }
    // The deletion flag in byte 0 keeps its value. Spaces in a memo field also wipe its block
    // reference, so with the slots emptied below the memo reads as empty and text assigned earlier
    // is not written.
    std::memset(t.m_record.data() + 1, ' ', t.m_record.size() - 1);
    for (int field : t.m_memoFields) {
        Impl::MemoSlot& slot = t.m_memos[field];
        slot.assigned = false;
        slot.cached = false;
        slot.text.clear();
        slot.cache.clear();
    }
}

// On success the new record is current. After a failed write the append stays open with its
// contents, so the call can be repeated.
int Table::commitAppend() {
    if (m_impl->m_closed) {
        return 1;
    }
    return m_impl->result(m_impl->commit());
}

int Table::flushRecord() {
    if (m_impl->m_closed) {
        return 1;
    }
    return m_impl->result(m_impl->flushCurrent());
}

// Marks the record and writes it at once; the bytes of its fields stay. If the write fails, the
// mark remains in the buffer and the next flush tries again.
int Table::deleteRecord() {
    Impl& t = *m_impl;
    if (t.m_closed || t.m_appending || t.m_current == 0) {
        return t.fail(Status::refused("There is no current record to delete"));
    }
    t.m_record[0] = detail::kDeletedFlag;
    return flushRecord();
}

int Table::packTable() {
    if (m_impl->m_closed) {
        return 1;
    }
    return m_impl->result(m_impl->pack());
}

int Table::compressMemo() {
    if (m_impl->m_closed) {
        return 1;
    }
    return m_impl->result(m_impl->compress());
}

// Reading fields.

namespace {

// The extra 1 steps over the deletion flag: a field with offset 0 and width 10 covers bytes 1 to
// 10 of m_record. The view lasts until m_record is next changed.
std::string_view rawField(const Table::Impl& t, int index) {
    const detail::FieldLayout& layout = t.m_header.fields[index];
    return std::string_view(t.m_record.data() + 1 + layout.offset,
                            static_cast<std::size_t>(layout.def.width));
}

}  // namespace

long Table::readLong(const Field* field) const {
    const int index = m_impl->indexOf(field);
    return index < 0 ? 0 : detail::fieldLong(field->type(), rawField(*m_impl, index));
}

int Table::readInt(const Field* field) const {
    return detail::clampedInt(readLong(field));
}

// Types other than memo come back at full width, padding included: "AB" in a field of width 5
// reads as "AB" and three spaces. A handle that is not this table's reads as empty.
std::string Table::readString(const Field* field) const {
    const int index = m_impl->indexOf(field);
    if (index < 0) {
        return std::string();
    }
    if (field->type() == FieldType::Memo) {
        return std::string(m_impl->memoText(index));
    }
    return std::string(rawField(*m_impl, index));
}

std::string Table::memoString(const Field* field) const {
    const int index = m_impl->indexOf(field);
    if (index < 0) {
        return std::string();
    }
    if (field->type() != FieldType::Memo) {
        return readString(field);
    }
    return std::string(m_impl->memoText(index));
}

// The pointer is never null. It leads into the memo slot, so it is good until the slot next
// changes, through an assignment, a write or a move to another record.
const char* Table::memoPointer(const Field* field) const {
    const int index = m_impl->indexOf(field);
    if (index < 0 || field->type() != FieldType::Memo) {
        static const char kEmpty[] = "";
        return kEmpty;
    }
    // Called for its effect: it fills slot.cache when the memo has not been read yet. The string
    // is then taken from the slot itself, because c_str() promises the closing NUL that a
    // string_view does not.
    m_impl->memoText(index);
    const Impl::MemoSlot& slot = m_impl->m_memos[index];
    return slot.assigned ? slot.text.c_str() : slot.cache.c_str();
}

long Table::memoLength(const Field* field) const {
    const int index = m_impl->indexOf(field);
    if (index < 0 || field->type() != FieldType::Memo) {
        return 0;
    }
    return static_cast<long>(m_impl->memoText(index).size());
}

// Writing fields.

void Table::assignLong(const Field* field, long value) {
    const int index = m_impl->indexOf(field);
    if (index < 0) {
        return;
    }
    Impl& t = *m_impl;
    const detail::FieldLayout& layout = t.m_header.fields[index];
    char* out = t.m_record.data() + 1 + layout.offset;
    switch (field->type()) {
        case FieldType::Numeric:
        case FieldType::Float:
            // Whole numbers do not pass through double, which cannot hold 9007199254740993 and
            // would give 9007199254740992.
            if (layout.def.decimals == 0) {
                detail::formatInteger(value, layout.def.width, out);
            } else {
                detail::formatNumber(static_cast<double>(value), layout.def.width,
                                     layout.def.decimals, out);
            }
            return;
        case FieldType::Logical:
            out[0] = value != 0 ? 'T' : 'F';
            return;
        default:
            assignString(field, std::to_string(value));
            return;
    }
}

void Table::assignInt(const Field* field, int value) {
    assignLong(field, value);
}

void Table::assignString(const Field* field, std::string_view value) {
    const int index = m_impl->indexOf(field);
    if (index < 0) {
        return;
    }
    Impl& t = *m_impl;
    const detail::FieldLayout& layout = t.m_header.fields[index];
    const auto width = static_cast<std::size_t>(layout.def.width);
    char* out = t.m_record.data() + 1 + layout.offset;
    switch (field->type()) {
        case FieldType::Memo:
            assignMemo(field, value);
            return;
        case FieldType::Numeric:
        case FieldType::Float:
            if (detail::isBlank(value)) {
                std::memset(out, ' ', width);
            } else {
                detail::formatNumber(detail::parseNumber(value), layout.def.width,
                                     layout.def.decimals, out);
            }
            return;
        case FieldType::Logical: {
            // The first character decides: "yes" stores T, "no" stores F, empty text stores a
            // space and "x" stores a question mark.
            const char c = value.empty() ? ' ' : value[0];
            out[0] = (c == 'T' || c == 't' || c == 'Y' || c == 'y')   ? 'T'
                     : (c == 'F' || c == 'f' || c == 'N' || c == 'n') ? 'F'
                     : c == ' '                                       ? ' '
                                                                      : '?';
            return;
        }
        default: {
            // Text longer than the field is cut at the field's width.
            const std::size_t length = value.size() < width ? value.size() : width;
            std::memcpy(out, value.data(), length);
            std::memset(out + length, ' ', width - length);
            return;
        }
    }
}

void Table::assignMemo(const Field* field, std::string_view text) {
    const int index = m_impl->indexOf(field);
    if (index < 0) {
        return;
    }
    if (field->type() != FieldType::Memo) {
        assignString(field, text);
        return;
    }
    Impl& t = *m_impl;
    if (text.size() > detail::kLongestMemo) {
        // It could be written, but never read back.
        t.m_lastStatus = Status::refused("A memo cannot hold more than 64 MB");
        return;
    }
    // Writing the same text again leaves the stored memo alone, so that
    // saving an unchanged record does not grow the memo file.
    if (t.memoText(index) == text) {
        return;
    }
    // The text is copied, since it must last until writeMemos puts it in the memo file. From here
    // on memoText returns it in place of the stored memo.
    Impl::MemoSlot& slot = t.m_memos[index];
    slot.text.assign(text.data(), text.size());
    slot.assigned = true;
}

namespace {

// Why the memo referenced by these field bytes reads as empty although the
// reference is not blank; null when it is sound.
const char* memoProblem(const Table::Impl& t, std::string_view raw, detail::ReadBuffer& scratch) {
    if (detail::isBlank(raw)) {
        return nullptr;
    }
    const std::uint32_t block = detail::parseBlockNumber(raw);
    if (block == 0) {
        return "its reference is not a block number";
    }
    const char* problem = nullptr;
    t.m_memo.read(block, scratch, &problem);
    return problem;
}

}  // namespace

bool Table::memoIsSound(const Field* field) const {
    const int index = m_impl->indexOf(field);
    if (index < 0 || field->type() != FieldType::Memo || m_impl->m_memos[index].assigned) {
        return true;
    }
    return m_impl->memoProblem(index) == nullptr;
}

// Checks the records as the file holds them, those marked deleted included; edits still in the
// buffer are not looked at. An unreadable record ends the check, while damaged memos are counted
// to the end and the first one described.
Status Table::verifyTable() const {
    const Impl& t = *m_impl;
    if (t.m_closed) {
        return Status::refused("The table is closed");
    }
    // Two buffers, because raw may be a view into fallback while the memo is read into scratch.
    detail::ReadBuffer fallback;
    detail::ReadBuffer scratch;
    std::string first;
    long damaged = 0;
    for (std::uint32_t record = 1; record <= t.recordCount(); ++record) {
        const std::string_view bytes = t.recordBytes(record, fallback);
        if (bytes.size() != t.m_header.recordLength) {
            return Status::damaged(t.m_path + ": record " + std::to_string(record) +
                                   " cannot be read");
        }
        for (int index : t.m_memoFields) {
            const detail::FieldLayout& layout = t.m_header.fields[index];
            const std::string_view raw = bytes.substr(1 + static_cast<std::size_t>(layout.offset),
                                                      static_cast<std::size_t>(layout.def.width));
            if (const char* problem = memoProblem(t, raw, scratch)) {
                if (damaged++ == 0) {
                    first = "record " + std::to_string(record) + ", field " + layout.def.name +
                            ": " + problem;
                }
            }
        }
    }
    if (damaged == 0) {
        return Status();
    }
    return Status::damaged(t.m_path + ": " + std::to_string(damaged) +
                           (damaged == 1 ? " memo is" : " memos are") +
                           " damaged and read as empty; the first is " + first);
}

std::vector<long> Table::recordsWithNumber(const Field* field, long value) const {
    std::vector<long> result;
    const int index = m_impl->indexOf(field);
    if (index < 0 || (field->type() != FieldType::Numeric && field->type() != FieldType::Float)) {
        return result;
    }
    // The index and the deletion flags are read from the file, so an edit to the current record
    // has to be there first or the search would miss it. If that write fails, the search goes on
    // with what the file holds.
    m_impl->flushBeforeReading();
    std::vector<std::uint32_t> records;
    m_impl->recordsWithNumber(index, static_cast<double>(value), records);
    result.assign(records.begin(), records.end());
    return result;
}

}  // namespace xbase
