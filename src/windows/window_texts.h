// The joke windows' own texts that the string table does not hold.
#pragma once

namespace windows::texts {

inline constexpr const char* kAddANewJoke = "Add a new Joke";
inline constexpr const char* kTellMeAJoke = "Tell Me a Joke";
inline constexpr const char* kWarning = "Warning";
inline constexpr const char* kEditorNotSaved = "The joke in the editor is not saved.  Lose it?";

inline constexpr const char* kMisspelledWord = "Misspelled Word?";
inline constexpr const char* kSpellCheckComplete = "Spelling Check Complete";
inline constexpr const char* kCheckSpelling = "Check Spelling";

}  // namespace windows::texts
