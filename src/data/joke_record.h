// The joke record: the six fields every joke database is created with, the
// handles through which every read and write of the joke table goes, and the
// joke as the program holds it, read and written in one place.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/xbase.h"

namespace data {

// Width of TITL as a new database stores it; the engine pads titles to it.
inline constexpr int kTitleWidth = 254;

// NUMB N 10, TYPE N 4, SUBJ N 4, TITL C 254, TEXT M 10, MEMO M 10, in this
// order: what createTable receives for a new database (a 293-byte record).
const std::vector<xbase::FieldDef>& jokeTableDefinition();

// A new, empty joke table whose text is in the given encoding (UTF-8 unless
// the user asks for a table that dBASE programs without Unicode read), open.
// Null on failure, with the reason in status.
std::unique_ptr<xbase::Table> createJokeTable(xbase::Engine& engine, const std::string& path,
                                              xbase::TextEncoding encoding,
                                              xbase::Status* status = nullptr);

// Handles of the six fields of one open table. A table that lacks a field
// still opens; its handle is then null, which the engine reads as blank and
// which ignores writes. Valid only while that table stays open.
struct JokeFields {
    const xbase::Field* numb = nullptr;
    const xbase::Field* type = nullptr;
    const xbase::Field* subj = nullptr;
    const xbase::Field* titl = nullptr;
    const xbase::Field* text = nullptr;
    const xbase::Field* memo = nullptr;
};

// Looks the six handles up by name (NUMB, TYPE, SUBJ, TITL, TEXT, MEMO).
JokeFields lookUpFields(const xbase::Table& table);

// Puts a table back on the record it stood on when the guard was made, for
// a walk or a look-up that must not change which joke another window is on.
// A record deleted meanwhile has no place to go back to: the table then
// stays where the walk left it.
class KeepRecord {
  public:
    explicit KeepRecord(xbase::Table& table) : m_table(table), m_record(table.currentRecord()) {}
    ~KeepRecord() {
        if (m_record > 0 && m_table.currentRecord() != m_record)
            static_cast<void>(m_table.goRecord(m_record));
    }
    KeepRecord(const KeepRecord&) = delete;
    KeepRecord& operator=(const KeepRecord&) = delete;

  private:
    xbase::Table& m_table;
    long m_record;
};

// Whether a table has any of the fields that hold a joke (TITL, TEXT, MEMO).
// A table without them is another kind of table: every joke written into
// it would become a blank record.
bool holdsJokes(const JokeFields& fields);

// One joke as the program holds it. The texts are UTF-8; the text and the
// memo keep the CR LF line breaks the table stores. SUBJ is never read.
struct Joke {
    long number = 0;
    int type = 0;       // the index of its type name
    std::string title;  // without the blanks the table pads it with
    std::string text;
    std::string memo;

    friend bool operator==(const Joke&, const Joke&) = default;
};

// What SUBJ of an appended record holds: import and append write 0, the
// editor and its export leave it blank.
enum class Subject { Blank, Zero };

// The result of writing a joke.
struct JokeWrite {
    xbase::Status status;     // the engine's reason when the record was refused
    std::u32string replaced;  // characters the table cannot hold, stored as '?'
    bool ok() const { return status.ok(); }
};

// The joke on the table's current record, texts converted from the table's
// code page.
Joke readJoke(const xbase::Table& table, const JokeFields& fields);

// The number, type and title of the current record, as readJoke gives them,
// without reading the memos: what a row of the joke list shows.
Joke readJokeHeading(const xbase::Table& table, const JokeFields& fields);
// The same into joke, whose strings keep their room from record to record;
// its text and memo are left as they are.
void readJokeHeading(const xbase::Table& table, const JokeFields& fields, Joke& joke);

// The text of the current record's TEXT or MEMO field as the table stores
// it, unconverted: a view into the table's copy of a memo, valid until the
// next record operation, or into spare for a field that is no memo.
std::string_view storedText(const xbase::Table& table, const xbase::Field* field,
                            std::string& spare);

// The same for row i of rows read from a relation over table, into joke,
// whose strings keep their room: a listing of many rows builds no new ones.
void readJokeHeading(const xbase::Table& table, const xbase::RowBlock& rows, long i,
                     const JokeFields& fields, Joke& joke);

// Cuts title to what the table's TITL holds: the field's width counts bytes,
// one a character in an 8-bit code page, up to four in UTF-8; the cut is
// made between characters, never inside one. True when it cut.
bool fitTitle(const xbase::Table& table, const JokeFields& fields, std::string& title);

// The title as the table gives it: blank-padded to the width of TITL.
std::string paddedTitle(const Joke& joke, const JokeFields& fields);

// Adds joke as a new record (NUMB from joke.number).
[[nodiscard]] JokeWrite appendJoke(xbase::Table& table, const JokeFields& fields, const Joke& joke,
                                   Subject subject = Subject::Blank);

// Writes joke over the current record; SUBJ keeps what it holds.
[[nodiscard]] JokeWrite writeJoke(xbase::Table& table, const JokeFields& fields, const Joke& joke);

// The characters of joke that table cannot hold, in the order of title,
// text and memo; empty when every one can be stored.
std::u32string unstorableCharacters(const xbase::Table* table, const Joke& joke);

}  // namespace data
