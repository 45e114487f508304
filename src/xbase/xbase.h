// The dBASE engine: tables with memo files, expressions, relations (filtered,
// sorted cursors) and raw file copy. It knows nothing of jokes.
//
// Results follow the engine's long-standing conventions, which every caller
// relies on: positioning and raw-file operations return 0 for success and
// non-zero for failure; createTable and openTable return null on failure and
// say why through an optional Status; other failures leave their reason in
// Table::lastStatus or the Status an operation returns. Every result is
// [[nodiscard]]: a caller that means to drop one says so, and why.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace xbase {

// The longest text a memo holds, in bytes: far beyond any text a person
// writes. A longer one is refused when assigned; a stored memo that claims
// more is damage, never an allocation of that size.
inline constexpr std::uint64_t kLongestMemo = 64ull << 20;

// What kind of failure a Status reports.
enum class StatusKind {
    Ok,
    NotFound,   // a file or record that is not there
    Damaged,    // a file that is not what its format says
    IoError,    // the system refused a read, write or flush
    Refused,    // an operation the table does not allow now (read-only, closed, full)
    Malformed,  // a request that makes no sense: a bad expression, field list or value
};

// Success, or a failure of some kind with a message for the user or a log.
class [[nodiscard]] Status {
  public:
    Status() = default;
    static Status notFound(std::string message) {
        return Status(StatusKind::NotFound, std::move(message));
    }
    static Status damaged(std::string message) {
        return Status(StatusKind::Damaged, std::move(message));
    }
    static Status ioError(std::string message) {
        return Status(StatusKind::IoError, std::move(message));
    }
    static Status refused(std::string message) {
        return Status(StatusKind::Refused, std::move(message));
    }
    static Status malformed(std::string message) {
        return Status(StatusKind::Malformed, std::move(message));
    }
    // The kind of status (Refused when it is ok) with another message, for a
    // caller that says more.
    static Status withMessage(const Status& status, std::string message) {
        return Status(status.ok() ? StatusKind::Refused : status.m_kind, std::move(message));
    }
    bool ok() const { return m_kind == StatusKind::Ok; }
    StatusKind kind() const { return m_kind; }
    const std::string& message() const { return m_message; }

  private:
    Status(StatusKind kind, std::string message) : m_kind(kind), m_message(std::move(message)) {}
    StatusKind m_kind = StatusKind::Ok;
    std::string m_message;
};

enum class FieldType : char {
    Character = 'C',
    Numeric = 'N',
    Float = 'F',
    Date = 'D',
    Logical = 'L',
    Memo = 'M',
};

struct FieldDef {
    std::string name;  // up to 10 characters, stored in capitals
    FieldType type;
    int width;
    int decimals;
};

class Table;
class Relation;

// A field handle: valid while the table it was looked up in stays open.
// A null handle (a field the table lacks) reads as blank and ignores writes.
class Field {
  public:
    const std::string& name() const { return m_def.name; }
    FieldType type() const { return m_def.type; }
    int width() const { return m_def.width; }
    int decimals() const { return m_def.decimals; }

  private:
    friend class Table;
    friend struct FieldFactory;
    Field(FieldDef def, int index, int offset)
        : m_def(std::move(def)), m_index(index), m_offset(offset) {}
    FieldDef m_def;
    int m_index;
    int m_offset;  // byte offset inside the record, after the deletion flag
};

// A calendar date, as stored in a table header (last update).
struct Date {
    int year;   // e.g. 2026
    int month;  // 1..12
    int day;    // 1..31
};

// The code pages of text in tables, as Table::codePage gives them.
inline constexpr int kCodePage1252 = 1252;
inline constexpr int kCodePageUtf8 = 65001;

// What the text of a new table is written in, as its header's language
// driver says: Windows-1252 (0x03), read by every dBASE program, or UTF-8
// (0xF0, the byte python3-dbf and its peers read as UTF-8).
enum class TextEncoding { Windows1252, Utf8 };

// Whether other programs may change a table's files while it is open.
enum class Sharing {
    // The user's files, which any program may write or cut short: read
    // through copies, so that bytes that vanish read as damage.
    Shared,
    // Files no other program changes, such as a working copy this program
    // created exclusively and holds: read through a mapping, without copies.
    Exclusive,
};

// The engine context. One per program; it owns nothing but settings, and a
// table opened through it stays valid on its own.
class Engine {
  public:
    // These four do nothing: the engine holds no global state to set up or
    // free. They exist so that the program keeps its call order (start-up
    // calls initEngine and engineOption, shutdown releaseEngine and
    // resetEngineMemory), which a later engine may need again.
    void initEngine() {}
    int engineOption() { return 0; }
    void releaseEngine() {}
    void resetEngineMemory() {}

    // The date written into headers as the last update; today's local date
    // unless fixed (tests fix it so that written bytes are reproducible).
    void setFixedDate(const Date& date) {
        m_fixedDate = date;
        m_dateFixed = true;
    }
    Date today() const;

    // Writes a new, empty dBASE IV table (and its .dbt when a field is a
    // memo), replacing existing files, and opens it. Null on failure.
    [[nodiscard]] std::unique_ptr<Table> createTable(
        const std::string& path, const std::vector<FieldDef>& fields, Status* status = nullptr,
        TextEncoding encoding = TextEncoding::Windows1252);
    // Opens a dBASE III or IV table with its memo file. Null on failure, with
    // the reason in status (damaged header, unknown field type, missing .dbt...).
    [[nodiscard]] std::unique_ptr<Table> openTable(const std::string& path,
                                                   Status* status = nullptr,
                                                   Sharing sharing = Sharing::Shared);

  private:
    Date m_fixedDate{};
    bool m_dateFixed = false;
};

// One change of a table's records, as Table::changesSince gives it.
struct RecordChange {
    enum class Kind {
        Written,  // changed, marked deleted or recalled, or appended
        // Taken out by a pack, the records after it numbered one lower. The
        // removals of one pack come together, the highest number first, so
        // that each number is still the record's while those before it go.
        Removed,
    };
    Kind kind;
    long record;  // its number when the change was made
};

// An open table and its current record. Destroying it closes it (flushing).
class Table {
  public:
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // Flushes and closes the files. Afterwards every operation fails or reads
    // blank, and relations over the table have no rows.
    Status closeTable();

    const Field* fieldByName(std::string_view name) const;  // case-insensitive; null when missing
    const std::vector<const Field*>& fields() const;
    long recordCount() const;  // all records, deleted ones included

    // Navigation over the physical order. 0 = positioned on a record. Leaving
    // a changed record writes it first; leaving a record started by
    // beginAppend and not committed drops it. Deleted records are visited
    // until packTable removes them.
    [[nodiscard]] int goTop();
    [[nodiscard]] int skipRecords(long n);   // non-zero when that moves past the last record
    [[nodiscard]] int goRecord(long recno);  // 1-based record number
    long currentRecord() const;              // 1-based; 0 when not on a record
    bool isDeleted() const;

    // Appending: beginAppend, recallRecord, blankRecord, assignments, commitAppend.
    [[nodiscard]] int beginAppend();
    void recallRecord();
    void blankRecord();
    [[nodiscard]] int commitAppend();
    // Writes the changed current record (and its memos) to the files; nothing
    // when it is unchanged. A changed memo goes to new blocks, written before
    // the record that points to them.
    [[nodiscard]] int flushRecord();

    // deleteRecord marks the current record; packTable drops the marked
    // records; compressMemo rewrites the .dbt without unreferenced blocks.
    [[nodiscard]] int deleteRecord();
    [[nodiscard]] int packTable();
    [[nodiscard]] int compressMemo();

    // Fields of the current record (or of the record under construction).
    long readLong(const Field* field) const;
    int readInt(const Field* field) const;
    // Blank-padded to the width; a memo field gives its text. A blank number
    // reads as 0.
    std::string readString(const Field* field) const;
    std::string memoString(const Field* field) const;
    const char* memoPointer(const Field* field) const;  // valid until the next record operation
    long memoLength(const Field* field) const;
    void assignLong(const Field* field, long value);
    void assignInt(const Field* field, int value);
    void assignString(const Field* field, std::string_view value);
    // Text longer than a character field is cut at its width; a number too
    // wide for its field is stored as asterisks (and reads as 0). Assigning a
    // memo the text it has already changes nothing. A text longer than
    // kLongestMemo is refused (lastStatus says so) and the memo kept as it was.
    void assignMemo(const Field* field, std::string_view text);

    // Record numbers whose NUMB-like numeric field equals value, in physical
    // order, records marked deleted left out, answered from an index that
    // follows every change. Used by
    // relations with the filter "FIELD = n"; empty for a non-numeric field.
    std::vector<long> recordsWithNumber(const Field* field, long value) const;

    // Whether the current record's memo reads as it was stored: false when its
    // reference or its blocks are damaged, so that it reads as empty.
    bool memoIsSound(const Field* field) const;
    // Reads every memo of every record: ok, or how many are damaged and where
    // the first one is.
    Status verifyTable() const;

    const std::string& path() const;

    // A number that grows with every change of the table's records (a
    // write, an append, a deletion mark, a pack): what was read from the
    // table at one count still holds at the same count. No two tables open
    // in one process, one after the other or at once, share a count.
    std::uint64_t changeCount() const;
    // The changes of the records after the count since, oldest first, for a
    // reader that keeps something of each record and reads again only what
    // changed. False when the table no longer knows them all (since is
    // another table's count, or too many changes were made since): read
    // everything again.
    bool changesSince(std::uint64_t since, std::vector<RecordChange>& changes) const;

    // The code page its header's language driver names for its text, by its
    // Windows number (437, 850, 866, 932, 1250 ... 1257, 10000, kCodePageUtf8
    // ...: every entry of the dBASE language driver table); 0 when the byte
    // is 0 (none named) or names none known. Tables created here are 1252 or
    // UTF-8.
    int codePage() const;
    // The language driver byte itself, to name one that is not known.
    int languageDriver() const;

    // The text as UPPER gives it in this table's code page: every letter
    // its capital. A search text capitalised so finds its letters in either
    // case with "'TEXT' $ UPPER(field)".
    std::string upperText(std::string_view text) const;

    // The reason of the last failed operation (a write that the disk refused,
    // a read-only file...); ok when the last operation succeeded.
    const Status& lastStatus() const;

    class Impl;

  private:
    friend class Engine;
    friend class Relation;
    explicit Table(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

// Rows of a relation read together by Relation::relationReadRows: each row's
// record as the file holds it, its fields read as Table reads those of its
// current record, without moving the table; a handle of another table reads
// as blank. A block stays as it was read when the table changes afterwards;
// the next read into it replaces it. Read it only while the table is open.
class RowBlock {
  public:
    long rowCount() const { return static_cast<long>(m_records.size()); }
    // REQUIRES: 0 <= i < rowCount(), here and below.
    long recordNumber(long i) const { return static_cast<long>(m_records[index(i)]); }
    long readLong(long i, const Field* field) const;
    int readInt(long i, const Field* field) const;
    // Blank-padded to the width, as readString gives it; the text of a memo
    // field is not read here (empty): the table gives it.
    std::string_view readText(long i, const Field* field) const;

  private:
    friend class Relation;
    static std::size_t index(long i) { return static_cast<std::size_t>(i); }
    // The field's bytes in row i; empty for a null handle or one of another table.
    std::string_view rawField(long i, const Field* field) const;

    const Table::Impl* m_table = nullptr;  // whose fields the handles must be
    std::size_t m_recordLength = 0;
    std::string m_bytes;  // the records, one after another, deletion flag first
    std::vector<std::uint32_t> m_records;
};

// A filtered, sorted cursor over a table. The filter is evaluated once, when
// the relation is first positioned, into the list of matching record numbers
// in key order; moving then costs nothing per row. When records are added,
// changed or removed afterwards, the next positioning evaluates again and a
// skip continues from the record the relation stood on (renumbered by a pack);
// when that record no longer matches, from between its neighbours, so that a
// skip either way lands on the next or the previous matching row.
// "FIELD = n" on a numeric field is answered from the table's index of that
// field instead of a scan. Records marked deleted are in no relation: to a
// dBASE user they are gone, though the table visits them until packTable. Positioning moves the
// table onto the relation's current record; destroying the relation (freeRelation) leaves the table
// on its current record. A relation over a table that is closed has no rows.
class Relation {
  public:
    [[nodiscard]] static std::unique_ptr<Relation> newRelation(Table& table);
    ~Relation();
    Relation(const Relation&) = delete;
    Relation& operator=(const Relation&) = delete;

    // An empty filter passes every record. A malformed expression is an
    // error: the relation then has no rows.
    Status setRelationQuery(std::string_view filter);
    // Ascending by the key expression; ties keep the physical order.
    Status setRelationSort(std::string_view keyExpression, bool ascending = true);

    [[nodiscard]] int relationTop();            // 0 on the first match; non-zero when none
    [[nodiscard]] int relationSkip(long n);     // 0 when n matches on; non-zero past the end
    [[nodiscard]] int relationGoRow(long row);  // 0-based row; 0 when it exists
    long relationRowCount();                    // the number of matching records
    // The record numbers of the rows, in row order, brought up to date as
    // relationRowCount does; valid until the table or the relation changes.
    const std::vector<std::uint32_t>& relationRecords();
    long relationRow() const;  // 0-based row of the current match; -1 before positioning,
                               // the row count once moved past the end, the next row
                               // while its record no longer matches

    // Reading many rows at once (a listing of every row, say), perhaps on
    // several threads, each with its own block. relationPrepareReads brings
    // the rows up to date as relationRowCount does and gives their number,
    // and has the table's records ready to be read from several threads (a
    // table read in an order other than its own is held in memory when it is
    // small enough). relationReadRows then reads the records of rows
    // [first, first + count) that exist into block, without moving the table
    // or the relation: ok, or why a record could not be read (the rows before
    // it are in the block). Several threads may read at once.
    // REQUIRES for relationReadRows: relationPrepareReads was called after the
    // last change to the table and to the relation, and neither changes until
    // the reads have returned.
    long relationPrepareReads();
    Status relationReadRows(long first, long count, RowBlock& block) const;

    static void freeRelation(std::unique_ptr<Relation> relation) { relation.reset(); }

    class Impl;

  private:
    explicit Relation(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

// Plain files copied in blocks. Results as the engine has always had them:
// open and create 0 on success (create truncates); read gives the bytes read,
// 0 at the end, -1 on an error; write gives the bytes written, -1 on an error.
class RawFile {
  public:
    RawFile() = default;
    ~RawFile();
    RawFile(const RawFile&) = delete;
    RawFile& operator=(const RawFile&) = delete;

    // How createRawFile treats an existing file.
    enum CreateMode {
        kReplace = 0,  // truncate an existing file (the engine's usual behaviour)
        kExclusive =
            1,  // fail when the path exists (never through a link); readable by the user only
    };

    [[nodiscard]] int openRawFile(const std::string& path);  // read only
    [[nodiscard]] int createRawFile(const std::string& path, CreateMode mode = kReplace);
    [[nodiscard]] long readRawFile(std::int64_t offset, void* buffer, long size);
    [[nodiscard]] long writeRawFile(std::int64_t offset, const void* buffer, long count);
    [[nodiscard]] int syncRawFile();  // 0 when the written bytes are on the disk
    [[nodiscard]] int closeRawFile();

  private:
    int m_fd = -1;
};

}  // namespace xbase
