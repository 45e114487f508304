#include "data/data_texts.h"

#include "platform/strings.h"

namespace data::texts {

std::string unableToCreateTemporaryFile() {
    return platform::loadString(platform::text::kCannotCreateTemporary);
}
std::string unsavedChangesWarning() {
    return platform::loadString(platform::text::kUnsavedChanges);
}
std::string foundOldDatabases() {
    return platform::loadString(platform::text::kOldDatabasesFound);
}
std::string unableToOpenFile() {
    return platform::loadString(platform::text::kCannotOpenFile);
}
std::string wrongDatabaseExtension() {
    return platform::loadString(platform::text::kExtensionNotDbf);
}

}  // namespace data::texts
