// The texts and boxes the data layer shows.
#pragma once

#include <string>

namespace platform {
class Prompts;
}

namespace data::texts {

std::string unableToCreateTemporaryFile();  // 19
std::string unsavedChangesWarning();        // 20
std::string foundOldDatabases();            // 22
std::string unableToOpenFile();             // 28
std::string wrongDatabaseExtension();       // 30

inline constexpr const char* kModified = "Modified";
inline constexpr const char* kWarningCaption = "Warning";
inline constexpr const char* kNotSavedQuestion = "Database not saved!  Lose changes?";

// Status pane 2: "<listed> of <records> recs".
std::string countsText(long listed, long records);

// Append and the editor's export when the table at path is another kind
// of table: it has none of the fields that hold a joke.
std::string holdsNoJokes(const std::string& path);

// Import and Append when the chosen file cannot be opened: "File does not
// exist." captioned with the file's name, warning icon, no owner.
void showFileDoesNotExist(platform::Prompts& prompts, const std::string& path);

}  // namespace data::texts
