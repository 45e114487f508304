// Import Text File: a tagged plain-text file read into the joke table.
//
// The file is a sequence of blocks, each of these lines:
//   Type          tag line: the word alone
//   <type name>
//   Title
//   <title>
//   Text
//   <any number of lines of the joke>
//   Memo
//   <any number of lines of notes, up to the next Type tag line or the end>
// Tags match exactly, case included. The text and the notes are stored with
// every line ended by CR LF. Jokes are numbered 1, 2, 3... by their place in
// the file. Each line is read as UTF-8 when it is valid UTF-8 and as
// Windows-1252 otherwise (platform::TextLineReader: CR LF and LF end a line,
// a Ctrl+Z ends the file only as its last bytes). The file is read as a
// stream: a line may hold up to kImportLineLimit bytes and the text or the
// notes of one block up to kImportSectionLimit, so memory stays bounded
// whatever the file holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/translation.h"
#include "xbase/xbase.h"

namespace platform {
class Prompts;
struct FileDialogRequest;
struct FileDialogResult;
}  // namespace platform

namespace data {

class OpenDatabase;
class JokeList;
class DuplicateScreen;
class TypeNames;
struct JokeFields;

// The texts of the explanation dialog shown before an import, for the widget.
// Shown through texts::translated.
struct ImportExplanation {
    static constexpr const char* kCaption =
        JESTWELL_TRANSLATABLE("data::texts", "Importing Text Files");
    static constexpr const char* kIntro =
        JESTWELL_TRANSLATABLE("data::texts", "Importing a text file requires the following steps:");
    static constexpr const char* kStep1 = JESTWELL_TRANSLATABLE(
        "data::texts",
        "1. Supply a new database name.  This database will be created and will contain the "
        "imported records.");
    static constexpr const char* kStep2 =
        JESTWELL_TRANSLATABLE("data::texts", "2. Supply the text file name to import.");
    static constexpr const char* kNoteFormat = JESTWELL_TRANSLATABLE(
        "data::texts",
        "The text file must follow a specific format, described in the help and on the "
        "Jestwell web page.");
    // The formats besides tagged text that the file dialog offers.
    static constexpr const char* kNoteUtilities = JESTWELL_TRANSLATABLE(
        "data::texts",
        "Fortune files (jokes between lines holding only %), CSV files (with the columns "
        "Type, Title and Text) and JSON files (as Export writes them) are imported too: choose "
        "their filter in the file dialog.");
    static constexpr const char* kOk = JESTWELL_TRANSLATABLE("data::texts", "OK");
    static constexpr const char* kCancel = JESTWELL_TRANSLATABLE("data::texts", "Cancel");
};

enum class ImportOutcome {
    Imported,       // every block stored
    EmptyFile,      // nothing to import, nothing to report
    CannotOpen,     // no such file: "File does not exist."
    NotAFile,       // a folder, a device or a pipe: refused before it is read
    Unreadable,     // the file is there but could not be opened or read
    UnexpectedEnd,  // string-table text 15
    BadFormat,      // string-table text 16
    BadRecord,      // a CSV or JSON record that is wrong: detail says what, line where
    TooLong,        // a line, or the text or notes of a block, past its limit
    StrayEndMark,   // a Ctrl+Z with more of the file after it
    Cancelled,      // the progress callback said stop; blocks before it stay
    WriteFailed,    // the engine refused a record
};

// Longest line read, in bytes without its line end.
inline constexpr std::size_t kImportLineLimit = std::size_t{1} << 20;
// Longest text or notes of one block, in bytes with their CR LF line ends.
inline constexpr std::size_t kImportSectionLimit = std::size_t{16} << 20;

// The lines a warning is about: how many, and the first few to name.
struct NotedLines {
    static constexpr std::size_t kNamed = 5;
    long count = 0;
    std::vector<long> first;  // the first kNamed of them, in order
    long last = 0;
    // Notes a line; the same line noted again counts once.
    void add(long line);
    bool empty() const { return count == 0; }
};

// "on line 4", "on lines 4, 9 and 12", "on 7 lines, the first of them 4, 9, 12, 20 and 31".
std::string describeLines(const NotedLines& lines);

// A type name of the file that no entry of the type names has: its jokes
// are stored with type 0 until the name is added (see addUnknownTypeNames).
struct UnknownTypeName {
    std::string name;           // as the file first wrote it
    NotedLines lines;           // where the file names it
    std::vector<long> records;  // the records of its jokes
};

struct ImportResult {
    ImportOutcome outcome = ImportOutcome::Imported;
    long jokesAdded = 0;
    long line = 0;  // 1-based line where the import stopped on a problem, else 0
    // Characters that the table cannot hold, stored as '?', and their lines.
    long replacedCharacters = 0;
    std::u32string unstorable;  // those characters, each once
    // Lines that were not UTF-8 and were read as Windows-1252 (no code page given).
    long linesReadAsWindows1252 = 0;
    NotedLines replacedLines;
    // Titles longer than the title field, stored cut to its width.
    NotedLines cutTitles;
    std::string detail;  // the system's or the engine's reason, when there is one
    // The file's type names that are none of the type names, in the order
    // the file first names them.
    std::vector<UnknownTypeName> unknownTypes;
    // Jokes left out as copies of one already there (ImportOptions::duplicates).
    long duplicatesLeftOut = 0;
    // The keys (data::jokeKey) of the jokes stored that the file marks as
    // favourites (JSON's "favourite": true), for the user's state of the new
    // database.
    std::vector<std::uint64_t> favouriteKeys;
};

// How an import takes what the file says.
struct ImportOptions {
    // Every joke gets this type, whatever the file names (a fortune file
    // names none: without it, its jokes get defaultFortuneType).
    std::optional<int> type;
    // The jokes keep the numbers the file gives them (CSV and JSON), each
    // number once; otherwise they are numbered 1, 2, 3... in file order.
    bool keepNumbers = false;
    // Leaves out a joke whose text it holds already (the table's jokes it
    // learnt, or an earlier joke of the file); the numbers run on without it.
    DuplicateScreen* duplicates = nullptr;
    // The 8-bit encoding of the file's text (a code page number, code_page.h);
    // 0: each line is UTF-8 where it is valid UTF-8, else Windows-1252.
    int codePage = 0;
};

// Called now and then with the bytes read so far, the file's size (-1 when
// not known, as for a pipe) and the jokes stored; returning false stops the
// import after the jokes stored.
using ImportProgress = std::function<bool(long long done, long long total, long jokes)>;

// The type names of unknownTypes: "Riddle", "Riddle and Fable", "Riddle,
// Fable and Saga".
std::string unknownTypeList(const std::vector<UnknownTypeName>& unknownTypes);
// Adds the unknown type names of an import to the type names (one
// replacement of the settings file) and gives their jokes, stored with type
// 0, the new types. False, with the reason, when the names could not be
// stored or a joke could not be written.
bool addUnknownTypeNames(xbase::Table& table, const JokeFields& fields, TypeNames& typeNames,
                         const ImportResult& result, std::string& reason);

// Opens the file at path to be imported: only a regular file. False, with
// the outcome and the reason in result, when it cannot be read.
bool openImportFile(const std::string& path, std::ifstream& in, long long& size,
                    ImportResult& result);

// Reads the tagged file at path into table, numbering from 1. Each block is
// checked whole before it is added, so a block in error is never stored; the
// blocks before it stay. Only a regular file is read.
[[nodiscard]] ImportResult importTaggedText(xbase::Table& table, const JokeFields& fields,
                                            const TypeNames& typeNames, const std::string& path,
                                            const ImportProgress& progress = {},
                                            const ImportOptions& options = {});
// The same over a stream of the file's bytes (standard input, say);
// totalBytes is its size for the progress reports, -1 when not known.
[[nodiscard]] ImportResult importTaggedStream(xbase::Table& table, const JokeFields& fields,
                                              const TypeNames& typeNames, std::istream& in,
                                              long long totalBytes = -1,
                                              const ImportProgress& progress = {},
                                              const ImportOptions& options = {});

// The message for an outcome that stopped an import, empty for none. Texts
// 15 and 16 come from the string table; CannotOpen is "File does not exist.".
std::string importErrorText(const ImportResult& result);
// The warnings about characters stored as '?' and titles cut, one paragraph
// each; empty when there is nothing to warn of.
std::string importWarningText(const ImportResult& result);

// What the widgets supply to an Import command.
struct ImportCommandHooks {
    std::function<bool()> explain;        // runs the explanation dialog; false on Cancel
    ImportProgress progress;              // may be empty
    std::function<void(bool busy)> busy;  // wait cursor on and off; may be empty
    // The text file when it was chosen already (named at start-up, dropped
    // on the window): the file dialog is not shown. Empty: the dialog asks.
    std::string textFile;
};

// Reads the chosen file into the new database's table; each import format has one.
// chosen is the file and the filter the user chose.
using FileImporter = std::function<ImportResult(xbase::Table& table, const JokeFields& fields,
                                                const platform::FileDialogResult& chosen,
                                                const ImportProgress& progress)>;

// The steps every Import command shares: explanation, New Database, the file
// dialog described by request, the import, its messages, the saved flag and
// the list. Whatever was stored before an error or a stop stays, is listed
// and marks the database modified; an error before anything was stored
// removes the new database again and reopens the one open before. Returns the result of the import
// (outcome Cancelled with nothing added when the user stopped at a dialog or New Database opened
// nothing). Type names of the file that are none of typeNames are offered to be added; declined,
// their jokes keep type 0.
ImportResult runImportCommand(OpenDatabase& database, JokeList& list, TypeNames& typeNames,
                              platform::Prompts& prompts, const ImportCommandHooks& hooks,
                              const platform::FileDialogRequest& request,
                              const FileImporter& importer);

// Import Text File (command 112) over runImportCommand: tagged text, fortune
// files or CSV, as the filter chosen in the file dialog says (see
// importFormatFor).
ImportResult importTextFileCommand(OpenDatabase& database, JokeList& list, TypeNames& typeNames,
                                   platform::Prompts& prompts, const ImportCommandHooks& hooks);

}  // namespace data
