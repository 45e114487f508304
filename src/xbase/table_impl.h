// The inside of an open table: its files, header, current record and the
// indexes and relations that follow it. Shared by the table, relation and
// maintenance sources; not part of the public interface.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "xbase/dbf_format.h"
#include "xbase/file_io.h"
#include "xbase/memo_file.h"
#include "xbase/number_index.h"
#include "xbase/text_case.h"
#include "xbase/xbase.h"

namespace xbase {

class Table::Impl {
  public:
    static Status open(const std::string& path, const Date& today, Sharing sharing,
                       std::unique_ptr<Impl>& out);
    static Status create(const std::string& path, const std::vector<FieldDef>& fields,
                         const Date& today, TextEncoding encoding, std::unique_ptr<Impl>& out);

    // How UPPER capitalises this table's text: by the code page its header names.
    const detail::TextCase& textCase() const {
        return detail::TextCase::of(detail::codePageOf(m_header.languageDriver));
    }

    // Field handles: the public objects and their layout.
    const Field* fieldByName(std::string_view name) const;
    // The index of a handle that belongs to this table, or -1.
    int indexOf(const Field* field) const;

    std::uint32_t recordCount() const { return m_header.recordCount; }
    std::uint64_t recordOffset(std::uint32_t record) const {
        return m_header.headerLength +
               static_cast<std::uint64_t>(record - 1) * m_header.recordLength;
    }
    // REQUIRES: 1 <= record <= recordCount().
    std::string_view recordBytes(std::uint32_t record, detail::ReadBuffer& buffer) const {
        return m_dbf.view(recordOffset(record), m_header.recordLength, buffer);
    }
    // A reader about to go to this record asks for its bytes ahead.
    void prefetchRecord(std::uint32_t record) const {
        if (record >= 1 && record <= m_header.recordCount) {
            m_dbf.prefetch(recordOffset(record), m_header.recordLength);
        }
    }

    // Positioning. Leaving a changed record writes it first; leaving a record
    // under construction (beginAppend without commitAppend) drops it.
    int goRecord(std::uint32_t record);
    int goNowhere();  // end of file: no current record, fields blank
    Status flushCurrent();
    void dropAppend();

    // The current record's memo text, read once per record.
    std::string_view memoText(int field) const;
    // Why the current record's stored memo reads as empty although its
    // reference is not blank; null when it is sound.
    const char* memoProblem(int field) const;

    // The records not marked deleted with this value in a numeric field, from
    // its index.
    void recordsWithNumber(int field, double value, std::vector<std::uint32_t>& out);
    // Whether the record can be read and is not marked deleted, as the files hold it.
    bool isLive(std::uint32_t record) const;

    Status commit();
    Status pack();
    Status compress();
    Status close();

    // Bumped whenever a record is added, changed or removed, so that a
    // relation knows its rows are out of date.
    std::uint64_t version() const { return m_version; }
    // The records added or rewritten after `since`, when the table still
    // knows them all (false after a pack, or after too many changes).
    bool changedSince(std::uint64_t since, std::vector<std::uint32_t>& records) const;
    // Table::changesSince.
    bool changesSince(std::uint64_t since, std::vector<RecordChange>& changes) const;

    // Before reading the files: the current record's changes go there first.
    // A write that fails leaves its reason in lastStatus and the changes in
    // the record, for the next write to try again.
    void flushBeforeReading() {
        if (Status s = flushCurrent(); !s.ok()) m_lastStatus = s;
    }

    int fail(const Status& status) {
        m_lastStatus = status;
        return 1;
    }
    int succeed() {
        m_lastStatus = Status();
        return 0;
    }
    // The engine's result of a step that says how it went.
    int result(const Status& status) { return status.ok() ? succeed() : fail(status); }

    struct MemoSlot {
        bool assigned = false;  // text replaces the stored memo at the next write
        std::string text;
        mutable bool cached = false;
        mutable std::string cache;              // the stored memo, NUL-ended for memoPointer
        mutable const char* problem = nullptr;  // why the stored memo reads as empty
    };

    std::string m_path;
    detail::File m_dbf;
    detail::MemoFile m_memo;
    detail::DbfHeader m_header;
    Date m_today{};
    bool m_closed = false;
    std::vector<std::unique_ptr<Field>> m_fields;
    std::vector<const Field*> m_fieldPointers;

    std::uint32_t m_current = 0;  // 1-based; 0 = not on a record
    bool m_appending = false;
    std::string m_record;  // the current record, deletion flag first
    std::string m_loaded;  // the same record as the file holds it
    std::vector<MemoSlot> m_memos;
    std::string m_scratch;
    // Records are read out of turn (a sorted walk, a look-up by number).
    detail::ReadBuffer m_recordBuffer = detail::ReadBuffer::jumping();
    mutable detail::ReadBuffer m_memoBuffer;
    mutable detail::ReadBuffer m_flagBuffer = detail::ReadBuffer::jumping();
    std::vector<std::string_view> m_memoTexts;
    std::vector<std::uint32_t> m_memoBlocks;
    std::vector<int> m_memoFields;
    std::vector<int> m_assignedMemos;

    // Versions come from one counter for every table, so that a version read
    // from a table closed since is never one of a table opened later (at the
    // same address and path, say).
    static std::uint64_t nextVersion();
    std::uint64_t m_version = nextVersion();
    struct LoggedChange {
        std::uint64_t version;
        std::uint32_t record;
        bool removed;  // by a pack; else written or appended
    };
    // The last changes, oldest first. Complete for every version after
    // m_changesFrom.
    std::vector<LoggedChange> m_changes;
    std::uint64_t m_changesFrom = m_version;
    std::uint64_t m_lastPack = 0;  // the version of the last pack that removed records
    std::map<int, detail::NumberIndex> m_indexes;
    std::vector<Relation::Impl*> m_relations;
    Status m_lastStatus;

  private:
    Status loadRecord(std::uint32_t record);
    void resetMemoSlots();
    Status writeMemos();
    Status writeHeaderPrefix();
    void indexChanged(std::uint32_t record, const std::string& before, const std::string& after);
    void recordChanged(std::uint32_t record);
    // REQUIRES: removed holds the numbers before the pack, in rising order.
    void recordsRemoved(const std::vector<std::uint32_t>& removed);
    void logChange(LoggedChange change);
    void blankBuffer();
};

}  // namespace xbase
