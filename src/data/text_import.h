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
// the file. The file is read as UTF-8 (with or without a byte order mark) and
// as Windows-1252 when it is not valid UTF-8; CR LF and LF both end a line,
// and a Ctrl+Z ends the file.
// A block is stored whole, whatever its size.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/xbase.h"

namespace platform {
class Prompts;
}

namespace data {

class OpenDatabase;
class JokeList;
class TypeNames;
struct JokeFields;

// The texts of the explanation dialog shown before an import, for the widget.
struct ImportExplanation {
    static constexpr const char* kCaption = "Importing Text Files";
    static constexpr const char* kIntro = "Importing a text file requires the following steps:";
    static constexpr const char* kStep1 =
        "1. Supply a new database name.  This database will be created and will contain the "
        "imported records.";
    static constexpr const char* kStep2 = "2. Supply the text file name to import.";
    static constexpr const char* kNoteFormat =
        "The text file must follow a specific format, described in the help and on the "
        "Jestwell web page.";
    static constexpr const char* kNoteUtilities =
        "Conversion utilities for other formats are offered on the Jestwell web page.";
    static constexpr const char* kOk = "OK";
    static constexpr const char* kCancel = "Cancel";
};

enum class ImportOutcome {
    Imported,       // every block stored
    EmptyFile,      // nothing to import, nothing to report
    CannotOpen,     // "File does not exist."
    UnexpectedEnd,  // string-table text 15
    BadFormat,      // string-table text 16
    Cancelled,      // the progress callback said stop; blocks before it stay
    WriteFailed,    // the engine refused a record
};

struct ImportResult {
    ImportOutcome outcome = ImportOutcome::Imported;
    long jokesAdded = 0;
    long line = 0;  // 1-based line where a format problem was found, else 0
    // Characters of a UTF-8 file that Windows-1252 cannot hold, stored as '?'.
    long replacedCharacters = 0;
    long firstReplacedLine = 0;
    std::string detail;  // the engine's or the system's reason for CannotOpen and WriteFailed
};

// Called now and then with the bytes read so far, the file's size and the
// jokes stored; returning false stops the import after the jokes stored.
using ImportProgress = std::function<bool(long long done, long long total, long jokes)>;

// The type of a type line: the first entry whose name equals it exactly
// (entries without a name never match), 0 when none does.
int importTypeOf(const TypeNames& typeNames, std::string_view typeLine);

// Reads the tagged file at path into table, numbering from 1. Each block is
// checked whole before it is added, so a block in error is never stored; the
// blocks before it stay.
ImportResult importTaggedText(xbase::Table& table, const JokeFields& fields,
                              const TypeNames& typeNames, const std::string& path,
                              const ImportProgress& progress = {});
// The same over a file's bytes already in memory.
ImportResult importTaggedBytes(xbase::Table& table, const JokeFields& fields,
                               const TypeNames& typeNames, std::string_view bytes,
                               const ImportProgress& progress = {});

// The message for an outcome that the user must be told of, empty for none.
// Texts 15 and 16 come from the string table.
std::string importErrorText(const ImportResult& result);
// The warning about characters stored as '?', empty when there were none.
std::string replacedCharactersText(const ImportResult& result);

// What the widgets supply to Import Text File.
struct ImportCommandHooks {
    std::function<bool()> explain;        // runs the explanation dialog; false on Cancel
    ImportProgress progress;              // may be empty
    std::function<void(bool busy)> busy;  // wait cursor on and off; may be empty
};

// Import Text File (command 112): explanation, New Database, the file dialog,
// the import, its messages, the saved flag and the list. Returns the result
// of the import (outcome Cancelled with nothing added when the user stopped at
// a dialog or New Database opened nothing).
ImportResult importTextFileCommand(OpenDatabase& database, JokeList& list,
                                   const TypeNames& typeNames, platform::Prompts& prompts,
                                   const ImportCommandHooks& hooks);

}  // namespace data
