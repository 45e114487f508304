#include "platform/strings.h"

#include <array>
#include <string_view>
#include <utility>

#ifndef JESTWELL_MAKER_WEB
#define JESTWELL_MAKER_WEB "https://jestwell.example.org"
#endif
#ifndef JESTWELL_MAKER_PHONE
#define JESTWELL_MAKER_PHONE "+1 555 0100"
#endif

namespace platform {
namespace {

constexpr std::array<std::pair<int, std::string_view>, 22> kTable{{
    {text::kExportToDatabase, "Export to Database"},
    {text::kFileDoesNotExist, "File does not exist."},
    {text::kOutputToFile, "Output to File"},
    {text::kFileAlreadyExists, "File already exists.  Overwrite it?"},
    {text::kWarning, "Warning"},
    {text::kSpellSetup, "Spell setup"},
    {text::kUpdatingAJoke, "Updating a Joke"},
    {text::kImportFromTextFile, "Import from Text File"},
    {text::kImportUnexpectedEnd,
     "Unexpectedly reached the end of the imported file.  Please use help to learn the layout "
     "of an imported text file."},
    {text::kImportBadFormat,
     "Something is wrong with the format of this imported file.  Please use help to learn the "
     "layout of an imported text file."},
    {text::kAppendFromDatabase, "Append from Database"},
    {text::kCannotCreateTemporary, "Unable to create the temporary file!"},
    {text::kUnsavedChanges,
     "Your database has unsaved changes.  OK loses changes.  Cancel allows you to save."},
    {text::kOldDatabasesFound,
     "We've found old databases on your drive.  Would you like us to remove them for you?  "
     "Cancel leaves them alone."},
    {text::kSelectJokeToEdit, "Please select a joke to edit."},
    {text::kEnterJokeType, "Please enter a type for this joke."},
    {text::kNoJokeToDisplay,
     "Unable to select a joke to display.  There are no records in the database."},
    {text::kCannotOpenFile,
     "Unable to open file.  Perhaps it is missing, marked read-only, or already open."},
    {text::kSelectSearchField, "You must select a field in which to look for the string."},
    {text::kExtensionNotDbf, "Databases cannot have an extension other than .dbf"},
    {text::kCreditWeb, "Printed by Jestwell - " JESTWELL_MAKER_WEB},
    {text::kCreditPhone, "Printed by Jestwell - " JESTWELL_MAKER_PHONE},
}};

}  // namespace

std::string loadString(int id) {
    for (const auto& [number, value] : kTable) {
        if (number == id) return std::string(value);
    }
    return {};
}

}  // namespace platform
