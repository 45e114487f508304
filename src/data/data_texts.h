// The program's texts that the open database shows.
#pragma once

#include <string>

namespace data::texts {

std::string unableToCreateTemporaryFile();  // 19
std::string unsavedChangesWarning();        // 20
std::string foundOldDatabases();            // 22
std::string unableToOpenFile();             // 28
std::string wrongDatabaseExtension();       // 30

inline constexpr const char* kModified = "Modified";
inline constexpr const char* kWarningCaption = "Warning";
inline constexpr const char* kNotSavedQuestion = "Database not saved!  Lose changes?";

}  // namespace data::texts
