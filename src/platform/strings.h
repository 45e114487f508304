// The program's string table: its messages, captions and titles by number.
// Texts are UTF-8, each shorter than the table's 256-character limit.
#pragma once

#include <string>

namespace platform {

// The numbers of the texts, named after what they say.
namespace text {
inline constexpr int kExportToDatabase = 2;        // editor: title of the Export dialog
inline constexpr int kFileDoesNotExist = 4;        // a chosen table cannot be opened
inline constexpr int kOutputToFile = 5;            // title of the Output to File dialog
inline constexpr int kFileAlreadyExists = 7;       // overwrite question of Output to File
inline constexpr int kWarning = 8;                 // caption of that question
inline constexpr int kSpellSetup = 9;              // caption of the spelling library's errors
inline constexpr int kUpdatingAJoke = 13;          // editor caption on an existing joke
inline constexpr int kImportFromTextFile = 14;     // title of the Import dialog
inline constexpr int kImportUnexpectedEnd = 15;    // import: file ends inside a block
inline constexpr int kImportBadFormat = 16;        // import: a tag line is wrong
inline constexpr int kAppendFromDatabase = 17;     // title of the Append dialog
inline constexpr int kCannotCreateTemporary = 19;  // a file copy cannot create its target
inline constexpr int kUnsavedChanges = 20;         // open over a modified database
inline constexpr int kOldDatabasesFound = 22;      // stale working copies at start-up
inline constexpr int kSelectJokeToEdit = 25;       // Edit Joke without a selected row
inline constexpr int kEnterJokeType = 26;          // editor: no valid type
inline constexpr int kNoJokeToDisplay = 27;        // display window on an empty table
inline constexpr int kCannotOpenFile = 28;         // a file copy cannot open its source
inline constexpr int kSelectSearchField = 29;      // search: text without a field
inline constexpr int kExtensionNotDbf = 30;        // New Database with another extension
}  // namespace text

// Text `id` of the string table; empty for a number the table lacks, so that
// a caller shows nothing rather than a stray id. The result is a value of its
// own, so there is no limit on how many loaded texts are alive at once.
std::string loadString(int id);

}  // namespace platform
