#include "data/data_texts.h"

#include <cstdio>

#include "platform/prompts.h"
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

std::string countsText(long listed, long records) {
    char text[64];
    std::snprintf(text, sizeof text, "%ld of %ld recs", listed, records);
    return text;
}

std::string holdsNoJokes(const std::string& path) {
    return path +
           " holds no jokes: it has none of the fields TITL, TEXT and MEMO of a joke database. "
           "Nothing was changed.";
}

void showFileDoesNotExist(platform::Prompts& prompts, const std::string& path) {
    platform::MessageRequest box;
    box.caption = path;
    box.text = platform::loadString(platform::text::kFileDoesNotExist);
    box.buttons = platform::Buttons::Ok;
    box.icon = platform::Icon::Warning;
    box.ownedByMainWindow = false;
    prompts.message(box);
}

}  // namespace data::texts
