/*
 * Opens or creates a table with its memo file, keeps one record in memory and writes it back when
 * it has changed. Edits gather in m_record and the memo slots, while m_loaded holds the record as
 * last read or written, for comparison. Moving away flushes a changed record first, whereas a
 * record being appended reaches the file through commit alone. Both kinds of write store the
 * memos, then the record that points to them, then the start of the header, and after that update
 * the number indexes, the version and the change log.
 */
#include "xbase/table_impl.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "xbase/ascii_case.h"
#include "xbase/field_codec.h"
#include "xbase/relation_impl.h"

namespace xbase {

using detail::DbfHeader;
using detail::equalIgnoringAsciiCase;
using detail::FieldLayout;
using detail::upperAscii;

namespace {

// The memo file beside a table: its extension replaced by dbt in the same
// case, or .dbt added when it has none.
std::string memoPathFor(const std::string& path) {
    // Both positions are needed: in "data.v1/jokes" the dot belongs to the directory, so the
    // result is "data.v1/jokes.dbt". "JOKES.DBF" gives "JOKES.DBT", and the mixed "Jokes.Dbf"
    // gives "Jokes.dbt".
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return path + ".dbt";
    }
    const std::string extension = path.substr(dot + 1);
    const bool upper = !extension.empty() && upperAscii(extension) == extension;
    return path.substr(0, dot + 1) + (upper ? "DBT" : "dbt");
}

// A table with memo fields named .dbt would keep its memos inside itself.
Status namedLikeItsMemoFile(const std::string& path) {
    return Status::refused(
        path + " cannot be a table with memo fields: .dbt is the name of its memo file");
}

std::string baseName(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

struct FieldFactory {
    static std::unique_ptr<Field> make(const FieldLayout& layout, int index) {
        return std::unique_ptr<Field>(new Field(layout.def, index, layout.offset));
    }
    static int index(const Field& field) { return field.m_index; }
};

namespace {

// Sets up the handles and buffers from m_header, which must be filled in before. The fields live
// behind unique_ptr, so the pointers given out stay good while m_fields grows.
void buildFields(Table::Impl& table) {
    table.m_fields.clear();
    table.m_fieldPointers.clear();
    for (std::size_t i = 0; i < table.m_header.fields.size(); ++i) {
        table.m_fields.push_back(FieldFactory::make(table.m_header.fields[i], static_cast<int>(i)));
        table.m_fieldPointers.push_back(table.m_fields.back().get());
    }
    table.m_memos.assign(table.m_header.fields.size(), Table::Impl::MemoSlot());
    table.m_memoFields.clear();
    for (std::size_t i = 0; i < table.m_header.fields.size(); ++i) {
        if (table.m_header.fields[i].def.type == FieldType::Memo) {
            table.m_memoFields.push_back(static_cast<int>(i));
        }
    }
    table.m_record.assign(table.m_header.recordLength, ' ');
    table.m_loaded = table.m_record;
}

}  // namespace

Status Table::Impl::open(const std::string& path, const Date& today, Sharing sharing,
                         std::unique_ptr<Impl>& out) {
    // The records are read out of turn (a sorted walk, a list row): held in
    // memory when the file is not ours alone. The memos, mostly read in
    // order, through buffers.
    const bool ours = sharing == Sharing::Exclusive;
    const detail::Reading records = ours ? detail::Reading::Mapped : detail::Reading::Held;
    const detail::Reading memos = ours ? detail::Reading::Mapped : detail::Reading::Buffered;
    // Built in a local: out is set once everything has opened, so a failure leaves the caller's
    // pointer alone and drops the half-open table.
    auto table = std::make_unique<Impl>();
    table->m_path = path;
    table->m_today = today;
    if (Status s = table->m_dbf.openExisting(path, records); !s.ok()) {
        return s;
    }
    if (Status s = detail::decodeHeader(table->m_dbf, table->m_header); !s.ok()) {
        return s;
    }
    if (table->m_header.hasMemoFields()) {
        const std::string memoPath = memoPathFor(path);
        if (memoPath == path) {
            return namedLikeItsMemoFile(path);
        }
        Status s = table->m_memo.open(memoPath, table->m_header.memoStyle(), memos);
        if (!s.ok()) {
            // The extension in the other case (JOKES.DBF beside JOKES.dbt), as files
            // copied from another system often are; the name itself must match.
            std::string other = memoPath;
            // A path from memoPathFor ends in dbt or DBT, so its last three characters can be
            // swapped: after "JOKES.DBT" fails, "JOKES.dbt" is tried. If that fails too, the first
            // error is the one returned.
            const bool upper = other.compare(other.size() - 3, 3, "DBT") == 0;
            other.replace(other.size() - 3, 3, upper ? "dbt" : "DBT");
            if (other == memoPath ||
                !table->m_memo.open(other, table->m_header.memoStyle(), memos).ok()) {
                return s;
            }
        }
    }
    buildFields(*table);
    out = std::move(table);
    return Status();
}

Status Table::Impl::create(const std::string& path, const std::vector<FieldDef>& defs,
                           const Date& today, TextEncoding encoding, std::unique_ptr<Impl>& out) {
    std::vector<FieldLayout> layout;
    if (Status s = detail::layoutFields(defs, layout); !s.ok()) {
        return s;
    }
    const bool memos = std::any_of(layout.begin(), layout.end(), [](const FieldLayout& field) {
        return field.def.type == FieldType::Memo;
    });
    if (memos && memoPathFor(path) == path) {
        return namedLikeItsMemoFile(path);
    }
    {
        // A table file that cannot be written is refused before the memo file
        // beside it is replaced, so that a failed create changes nothing.
        detail::File existing;
        // A file that does not exist fails to open here and so passes the test. The inner block
        // ends this trial opening before the file is replaced.
        if (existing.openExisting(path).ok() && existing.readOnly()) {
            return Status::refused("Cannot create " + path + ": the file is read-only");
        }
    }
    auto table = std::make_unique<Impl>();
    table->m_path = path;
    table->m_today = today;
    table->m_header = detail::newHeader(layout, today, encoding);
    // The memo file first: a table that names memo fields is never left
    // without its memo file.
    if (table->m_header.hasMemoFields()) {
        if (Status s =
                table->m_memo.create(memoPathFor(path), detail::MemoStyle::Dbase4, baseName(path));
            !s.ok()) {
            return s;
        }
    }
    if (Status s = table->m_dbf.createReplacing(path); !s.ok()) {
        return s;
    }
    std::string bytes = detail::encodeHeader(table->m_header);
    bytes.push_back(detail::kEndOfFile);
    if (Status s = table->m_dbf.writeAt(0, bytes.data(), bytes.size()); !s.ok()) {
        return s;
    }
    buildFields(*table);
    out = std::move(table);
    return Status();
}

const Field* Table::Impl::fieldByName(std::string_view name) const {
    for (const auto& field : m_fields) {
        if (equalIgnoringAsciiCase(field->name(), name)) {
            return field.get();
        }
    }
    return nullptr;
}

// The index kept in the handle is not proof enough: another table's field can carry the same one,
// so the pointer itself is compared too. The handle is dereferenced to get there, so it must
// belong to a table that still exists.
int Table::Impl::indexOf(const Field* field) const {
    if (field == nullptr || m_closed) {
        return -1;
    }
    const int index = FieldFactory::index(*field);
    if (index < 0 || static_cast<std::size_t>(index) >= m_fields.size() ||
        m_fields[index].get() != field) {
        return -1;  // a handle of another table
    }
    return index;
}

void Table::Impl::resetMemoSlots() {
    for (MemoSlot& slot : m_memos) {
        slot.assigned = false;
        slot.cached = false;
        slot.problem = nullptr;
        slot.text.clear();
        slot.cache.clear();
        // Keep the buffers of ordinary memos; let go of very long ones.
        if (slot.text.capacity() > (1u << 20)) {
            std::string().swap(slot.text);
        }
        if (slot.cache.capacity() > (1u << 20)) {
            std::string().swap(slot.cache);
        }
    }
}

const char* Table::Impl::memoProblem(int field) const {
    memoText(field);
    return m_memos[field].assigned ? nullptr : m_memos[field].problem;
}

void Table::Impl::blankBuffer() {
    m_record.assign(m_header.recordLength, ' ');
    m_loaded = m_record;
    resetMemoSlots();
}

// The length is checked before anything is touched, so a short read leaves the buffer and the
// current record number as they were. The bytes are copied because the view belongs to the file or
// to m_recordBuffer, while m_record has to take edits.
Status Table::Impl::loadRecord(std::uint32_t record) {
    const std::string_view bytes = recordBytes(record, m_recordBuffer);
    if (bytes.size() != m_header.recordLength) {
        return Status::ioError("Cannot read record " + std::to_string(record) + " of " + m_path);
    }
    m_record.assign(bytes.data(), bytes.size());
    m_loaded = m_record;
    resetMemoSlots();
    m_current = record;
    return Status();
}

void Table::Impl::dropAppend() {
    if (m_appending) {
        m_appending = false;
        blankBuffer();
        m_current = 0;
    }
}

int Table::Impl::goRecord(std::uint32_t record) {
    if (m_closed) {
        return fail(Status::refused("The table is closed"));
    }
    // The order matters: the old record is written while m_record still holds it, and a failed
    // write stops the move, so its edits are kept. For a record being appended the flush does
    // nothing, and dropAppend then discards it.
    if (Status s = flushCurrent(); !s.ok()) {
        return fail(s);
    }
    dropAppend();
    if (record < 1 || record > m_header.recordCount) {
        return fail(Status::notFound("There is no record " + std::to_string(record)));
    }
    if (Status s = loadRecord(record); !s.ok()) {
        return fail(s);
    }
    return succeed();
}

int Table::Impl::goNowhere() {
    // A changed record that cannot be written keeps the table where it is.
    if (Status s = flushCurrent(); !s.ok()) {
        return fail(s);
    }
    dropAppend();
    m_current = 0;
    blankBuffer();
    return succeed();
}

// The view returned points into the slot and not into m_memoBuffer, which the next memo read uses
// again. That is why stored text is copied to slot.cache.
std::string_view Table::Impl::memoText(int field) const {
    const MemoSlot& slot = m_memos[field];
    if (slot.assigned) {
        return slot.text;
    }
    if (!slot.cached) {
        const FieldLayout& layout = m_header.fields[field];
        const std::uint32_t block = detail::parseBlockNumber(std::string_view(
            m_record.data() + 1 + layout.offset, static_cast<std::size_t>(layout.def.width)));
        const std::string_view text = m_memo.read(block, m_memoBuffer, &slot.problem);
        slot.cache.assign(text.data(), text.size());
        // Block 0 comes from a blank reference, which simply means no memo, or from bytes that
        // hold no block number; the blank test tells the two apart. It runs after the read, which
        // is handed the same problem pointer.
        if (block == 0 &&
            !detail::isBlank(std::string_view(m_record.data() + 1 + layout.offset,
                                              static_cast<std::size_t>(layout.def.width)))) {
            slot.problem = "its reference is not a block number";
        }
        slot.cached = true;
    }
    return slot.cache;
}

// The date is the one given at open or create, not the clock's. commit raises recordCount before
// calling, since this write is what puts the new count in the file.
Status Table::Impl::writeHeaderPrefix() {
    m_header.lastUpdate = m_today;
    char bytes[8];
    detail::encodeHeaderPrefix(m_header, bytes);
    return m_dbf.writeAt(0, bytes, sizeof bytes);
}

Status Table::Impl::writeMemos() {
    // All assigned memos of the record in one write, before the record that
    // will point to them.
    m_memoTexts.clear();
    std::vector<int>& assigned = m_assignedMemos;
    assigned.clear();
    // The views in m_memoTexts point at slot.text, so no slot may change until append has
    // returned. m_memoTexts, assigned and m_memoBlocks run in step: entry i of each belongs to the
    // same field.
    for (int field : m_memoFields) {
        if (m_memos[field].assigned) {
            m_memoTexts.push_back(m_memos[field].text);
            assigned.push_back(field);
        }
    }
    if (assigned.empty()) {
        return Status();
    }
    if (!m_memo.isOpen()) {
        return Status::refused("The memo file of " + m_path + " is not open");
    }
    m_memoBlocks.assign(m_memoTexts.size(), 0);
    if (Status s = m_memo.append(m_memoTexts.data(), m_memoTexts.size(), m_memoBlocks.data());
        !s.ok()) {
        return s;
    }
    for (std::size_t i = 0; i < assigned.size(); ++i) {
        // The block numbers go into m_record, not the file: until the caller writes the record,
        // the stored one keeps its old references. With assigned cleared, a retry after a failed
        // record write does not append the texts again.
        const FieldLayout& layout = m_header.fields[assigned[i]];
        detail::formatBlockNumber(m_memoBlocks[i], layout.def.width,
                                  m_record.data() + 1 + layout.offset);
        MemoSlot& slot = m_memos[assigned[i]];
        slot.assigned = false;
        slot.cache.swap(slot.text);
        slot.cached = true;
        slot.problem = nullptr;
    }
    return Status();
}

// Touches the indexes built so far. An empty before means a new record, with no old number to take
// out. Bytes are compared, so a change to another field, or to the deletion flag in byte 0, leaves
// an index alone; "  7" changed to "  9" removes 7 and inserts 9.
void Table::Impl::indexChanged(std::uint32_t record, const std::string& before,
                               const std::string& after) {
    for (auto& [field, index] : m_indexes) {
        const FieldLayout& layout = m_header.fields[field];
        const std::size_t at = 1 + static_cast<std::size_t>(layout.offset);
        const std::size_t width = static_cast<std::size_t>(layout.def.width);
        const std::string_view old(before.data() + at, width);
        const std::string_view now(after.data() + at, width);
        if (before.empty()) {
            index.insert(detail::parseNumber(now), record);
        } else if (old != now) {
            index.remove(detail::parseNumber(old), record);
            index.insert(detail::parseNumber(now), record);
        }
    }
}

Status Table::Impl::commit() {
    if (!m_appending) {
        return Status::refused("No record is being appended");
    }
    if (m_header.recordCount >= 0x7FFFFFFFu) {
        return Status::refused("The table is full");
    }
    if (Status s = writeMemos(); !s.ok()) {
        return s;
    }
    const std::uint32_t record = m_header.recordCount + 1;
    // Record and end mark go in one write, over the old mark. With a header of 97 bytes and
    // records of 20, record 3 starts at 97 + 2 * 20 = 137, where the mark after record 2 stood,
    // and the new mark lands at 157.
    m_scratch.assign(m_record);
    m_scratch.push_back(detail::kEndOfFile);
    if (Status s = m_dbf.writeAt(recordOffset(record), m_scratch.data(), m_scratch.size());
        !s.ok()) {
        return s;
    }
    m_header.recordCount = record;
    if (Status s = writeHeaderPrefix(); !s.ok()) {
        // Putting the count back leaves the table as before the append. m_appending is still set,
        // so a retry writes the record to the same place.
        m_header.recordCount = record - 1;
        return s;
    }
    indexChanged(record, std::string(), m_record);
    m_appending = false;
    m_current = record;
    m_loaded = m_record;
    recordChanged(record);
    return Status();
}

Status Table::Impl::flushCurrent() {
    if (m_appending || m_current == 0 || m_closed) {
        return Status();
    }
    bool memoChanged = false;
    for (int field : m_memoFields) {
        memoChanged = memoChanged || m_memos[field].assigned;
    }
    // A memo assigned but not yet written does not show in m_record, whose reference changes in
    // writeMemos, so the slots have to be asked as well.
    if (!memoChanged && m_record == m_loaded) {
        return Status();
    }
    if (Status s = writeMemos(); !s.ok()) {
        return s;
    }
    if (Status s = m_dbf.writeAt(recordOffset(m_current), m_record.data(), m_record.size());
        !s.ok()) {
        return s;
    }
    if (Status s = writeHeaderPrefix(); !s.ok()) {
        return s;
    }
    // Needs the old bytes, so it comes before m_loaded is overwritten; the other way round, old
    // and new would match and the index would keep the old number. After a failed write above,
    // m_loaded is unchanged as well.
    indexChanged(m_current, m_loaded, m_record);
    m_loaded = m_record;
    recordChanged(m_current);
    return Status();
}

namespace {

// Past this many logged changes a relation evaluates afresh anyway.
constexpr std::size_t kChangeLogLimit = 256;

}  // namespace

// The counter is raised before it is returned, so the first version is 1 and 0 comes before them
// all. Being atomic, it gives tables used on different threads different versions.
std::uint64_t Table::Impl::nextVersion() {
    static std::atomic<std::uint64_t> s_versions{0};
    return ++s_versions;
}

void Table::Impl::logChange(LoggedChange change) {
    // At 256 entries the older half goes: entries 0 to 127 are erased and m_changesFrom becomes
    // the version of entry 127, the last one dropped. Whoever asks from an earlier version is then
    // told that the log no longer reaches back that far.
    if (m_changes.size() >= kChangeLogLimit) {
        m_changesFrom = m_changes[kChangeLogLimit / 2 - 1].version;
        m_changes.erase(m_changes.begin(), m_changes.begin() + kChangeLogLimit / 2);
    }
    m_changes.push_back(change);
}

void Table::Impl::recordChanged(std::uint32_t record) {
    m_version = nextVersion();
    logChange({m_version, record, false});
}

void Table::Impl::recordsRemoved(const std::vector<std::uint32_t>& removed) {
    m_version = nextVersion();
    m_lastPack = m_version;
    if (removed.size() > kChangeLogLimit / 2) {
        // More than the log keeps: whoever follows the table reads it again.
        m_changes.clear();
        m_changesFrom = m_version;
        return;
    }
    // Highest first: each number stays that record's while those before it go.
    for (auto record = removed.rbegin(); record != removed.rend(); ++record) {
        logChange({m_version, *record, true});
    }
}

// A record written several times is given once, in rising order: changes to 5, 2 and 5 yield 2 and
// 5. A since above m_version cannot be this table's own and is refused too.
bool Table::Impl::changedSince(std::uint64_t since, std::vector<std::uint32_t>& records) const {
    records.clear();
    // Across a pack the records are renumbered: the relations were told so.
    if (since < m_changesFrom || since < m_lastPack || since > m_version) {
        return false;
    }
    for (const LoggedChange& change : m_changes) {
        if (change.version > since) {
            records.push_back(change.record);
        }
    }
    std::sort(records.begin(), records.end());
    records.erase(std::unique(records.begin(), records.end()), records.end());
    return true;
}

// Unlike changedSince, this one follows packs and keeps order and repeats, because a removal
// changes what the record numbers in later entries refer to.
bool Table::Impl::changesSince(std::uint64_t since, std::vector<RecordChange>& changes) const {
    changes.clear();
    if (since < m_changesFrom || since > m_version) {
        return false;
    }
    for (const LoggedChange& change : m_changes) {
        if (change.version > since) {
            changes.push_back(
                {change.removed ? RecordChange::Kind::Removed : RecordChange::Kind::Written,
                 static_cast<long>(change.record)});
        }
    }
    return true;
}

void Table::Impl::recordsWithNumber(int field, double value, std::vector<std::uint32_t>& out) {
    auto found = m_indexes.find(field);
    if (found == m_indexes.end()) {
        // An index is built at the first search on its field and kept; from then on indexChanged
        // follows the writes. Records that cannot be read are left out, while those marked deleted
        // go in.
        detail::NumberIndex& index = m_indexes[field];
        const FieldLayout& layout = m_header.fields[field];
        index.reserve(m_header.recordCount);
        detail::ReadBuffer buffer;
        for (std::uint32_t record = 1; record <= m_header.recordCount; ++record) {
            const std::string_view bytes = recordBytes(record, buffer);
            if (bytes.size() != m_header.recordLength) {
                continue;
            }
            index.addForBuild(
                detail::parseNumber(bytes.substr(1 + static_cast<std::size_t>(layout.offset),
                                                 static_cast<std::size_t>(layout.def.width))),
                record);
        }
        index.finishBuild();
        found = m_indexes.find(field);
    }
    found->second.find(value, out);
    // Records marked deleted are gone; the index keeps them for a recall.
    out.erase(std::remove_if(out.begin(), out.end(),
                             [this](std::uint32_t record) { return !isLive(record); }),
              out.end());
}

bool Table::Impl::isLive(std::uint32_t record) const {
    const std::string_view bytes = recordBytes(record, m_flagBuffer);
    return bytes.size() == m_header.recordLength && bytes[0] != detail::kDeletedFlag;
}

// A failed flush does not stop the closing; its status is kept and returned at the end. The flush
// has to come before m_closed is set, since flushCurrent does nothing on a closed table.
Status Table::Impl::close() {
    if (m_closed) {
        return Status();
    }
    Status result = flushCurrent();
    dropAppend();
    for (Relation::Impl* relation : m_relations) {
        relation->detach();
    }
    m_relations.clear();
    m_indexes.clear();
    m_dbf.close();
    m_memo.close();
    m_closed = true;
    return result;
}

}  // namespace xbase
