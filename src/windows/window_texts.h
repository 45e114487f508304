// The joke windows' own texts that the string table does not hold.
#pragma once

#include <string>

namespace windows::texts {

inline constexpr const char* kAddANewJoke = "Add a new Joke";
inline constexpr const char* kTellMeAJoke = "Tell Me a Joke";
inline constexpr const char* kWarning = "Warning";
inline constexpr const char* kEditorNotSaved = "The joke in the editor is not saved.  Lose it?";

inline constexpr const char* kMisspelledWord = "Misspelled Word?";
inline constexpr const char* kSpellCheckComplete = "Spelling Check Complete";
inline constexpr const char* kCheckSpelling = "Check Spelling";

// The editor's messages.
inline constexpr const char* kNoDatabaseToSaveIn =
    "No database is open, so the joke cannot be saved. It is still in the editor.";
inline constexpr const char* kExportIntoWorkingCopy =
    "This is the working copy of the open database. Save the joke instead.";
inline constexpr const char* kExportIntoOpenDatabase =
    "This is the open database: the next Save would replace the exported joke. Save the joke "
    "instead.";
// No joke has the number any more.
std::string jokeGone(long number);
// The characters the table cannot hold, before saving or exporting.
std::string cannotHoldCharacters(const std::u32string& characters);
// The engine refused a write; reason is its own, and may be empty.
std::string jokeNotWritten(const std::string& reason);
std::string jokeNotDeleted(const std::string& reason);
std::string jokeNotExported(const std::string& path, const std::string& reason);

}  // namespace windows::texts
