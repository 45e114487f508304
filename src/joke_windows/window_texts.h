// The joke windows' own texts that the string table does not hold.
#pragma once

#include <string>

#include "platform/translation.h"

namespace joke_windows::texts {

// A text of the joke windows in the user's language; the constants below
// are shown through it.
inline std::string translated(const char* text) {
    return platform::translate("joke_windows::texts", text);
}

inline constexpr const char* kAddANewJoke =
    JESTWELL_TRANSLATABLE("joke_windows::texts", "Add a new Joke");
inline constexpr const char* kTellMeAJoke =
    JESTWELL_TRANSLATABLE("joke_windows::texts", "Tell Me a Joke");
inline constexpr const char* kWarning = JESTWELL_TRANSLATABLE("joke_windows::texts", "Warning");
// The joke the display window shows, or is to show next, is gone.
inline constexpr const char* kShownJokeGone = JESTWELL_TRANSLATABLE(
    "joke_windows::texts",
    "There is no joke with this number in the database any more. Perhaps it was deleted or "
    "renumbered; the list shows the jokes there are now.");
// A random joke by the options, when none qualifies.
inline constexpr const char* kNoJokeAsAsked = JESTWELL_TRANSLATABLE(
    "joke_windows::texts",
    "No joke of this database is as the options ask: none is a favourite, or none is short "
    "enough. See the Startup Options.");
// The user's told jokes or favourites could not be written to their folder.
inline constexpr const char* kStateNotWritten = JESTWELL_TRANSLATABLE(
    "joke_windows::texts",
    "Your favourites and the jokes told could not be saved in your state folder; they hold "
    "until Jestwell ends.");
inline constexpr const char* kEditorNotSaved =
    JESTWELL_TRANSLATABLE("joke_windows::texts", "The joke in the editor is not saved.  Lose it?");

inline constexpr const char* kMisspelledWord =
    JESTWELL_TRANSLATABLE("joke_windows::texts", "Misspelled Word?");
inline constexpr const char* kSpellCheckComplete =
    JESTWELL_TRANSLATABLE("joke_windows::texts", "Spelling Check Complete");
inline constexpr const char* kCheckSpelling =
    JESTWELL_TRANSLATABLE("joke_windows::texts", "Check Spelling");

// The editor's messages.
inline constexpr const char* kNoDatabaseToSaveIn = JESTWELL_TRANSLATABLE(
    "joke_windows::texts",
    "No database is open, so the joke cannot be saved. It is still in the editor.");
inline constexpr const char* kExportIntoWorkingCopy = JESTWELL_TRANSLATABLE(
    "joke_windows::texts", "This is the working copy of the open database. Save the joke instead.");
inline constexpr const char* kExportIntoOpenDatabase = JESTWELL_TRANSLATABLE(
    "joke_windows::texts",
    "This is the open database: the next Save would replace the exported joke. Save the joke "
    "instead.");
// No joke has the number any more.
std::string jokeGone(long number);
// The type typed in the editor is none of the type names.
std::string noSuchType(const std::string& typed);
// The joke to open in the editor is gone (the list was older than the table).
std::string jokeNotThereToEdit(long number);
// The characters the table cannot hold, before saving or exporting.
std::string cannotHoldCharacters(const std::u32string& characters);
// The engine refused a write; reason is its own, and may be empty.
std::string jokeNotWritten(const std::string& reason);
std::string jokeNotDeleted(const std::string& reason);
std::string jokeNotExported(const std::string& path, const std::string& reason);

}  // namespace joke_windows::texts
