/*
 * Finds one of the program's English texts by its number and hands it back in the user's language.
 * The table pairs each number with a literal that is only marked there for the translation files;
 * loadString searches the table and calls translate on every lookup, so no translated text is kept
 * here. The context string must be the same in the markings and in that call, or the translation
 * would not be found.
 */
#include "platform/strings.h"

#include <array>
#include <string_view>
#include <utility>

#include "platform/translation.h"

namespace platform {
namespace {

// The size must match the entries: too small does not compile, and a spare slot would be number 0
// with a null text pointer, which loadString(0) would pass to translate. A new text needs a number
// of its own, since the search stops at the first match.
constexpr std::array<std::pair<int, std::string_view>, 20> kTable{{
    {text::kExportToDatabase, JESTWELL_TRANSLATABLE("platform::strings", "Export to Database")},
    {text::kFileDoesNotExist, JESTWELL_TRANSLATABLE("platform::strings", "File does not exist.")},
    {text::kOutputToFile, JESTWELL_TRANSLATABLE("platform::strings", "Output to File")},
    {text::kFileAlreadyExists,
     JESTWELL_TRANSLATABLE("platform::strings", "File already exists.  Overwrite it?")},
    {text::kWarning, JESTWELL_TRANSLATABLE("platform::strings", "Warning")},
    {text::kSpellSetup, JESTWELL_TRANSLATABLE("platform::strings", "Spell setup")},
    {text::kUpdatingAJoke, JESTWELL_TRANSLATABLE("platform::strings", "Updating a Joke")},
    {text::kImportFromTextFile,
     JESTWELL_TRANSLATABLE("platform::strings", "Import from Text File")},
    {text::kImportUnexpectedEnd,
     JESTWELL_TRANSLATABLE(
         "platform::strings",
         "Unexpectedly reached the end of the imported file.  Please use help to learn the layout "
         "of an imported text file.")},
    {text::kImportBadFormat,
     JESTWELL_TRANSLATABLE(
         "platform::strings",
         "Something is wrong with the format of this imported file.  Please use help to learn the "
         "layout of an imported text file.")},
    {text::kAppendFromDatabase, JESTWELL_TRANSLATABLE("platform::strings", "Append from Database")},
    {text::kCannotCreateTemporary,
     JESTWELL_TRANSLATABLE("platform::strings", "Unable to create the temporary file!")},
    {text::kUnsavedChanges,
     JESTWELL_TRANSLATABLE(
         "platform::strings",
         "Your database has unsaved changes.  OK loses changes.  Cancel allows you to save.")},
    {text::kOldDatabasesFound,
     JESTWELL_TRANSLATABLE(
         "platform::strings",
         "We've found old databases on your drive.  Would you like us to remove them for you?  "
         "Cancel leaves them alone.")},
    {text::kSelectJokeToEdit,
     JESTWELL_TRANSLATABLE("platform::strings", "Please select a joke to edit.")},
    {text::kEnterJokeType,
     JESTWELL_TRANSLATABLE("platform::strings", "Please enter a type for this joke.")},
    {text::kNoJokeToDisplay,
     JESTWELL_TRANSLATABLE(
         "platform::strings",
         "Unable to select a joke to display.  There are no records in the database.")},
    {text::kCannotOpenFile,
     JESTWELL_TRANSLATABLE(
         "platform::strings",
         "Unable to open file.  Perhaps it is missing, marked read-only, or already open.")},
    {text::kSelectSearchField,
     JESTWELL_TRANSLATABLE("platform::strings",
                           "You must select a field in which to look for the string.")},
    {text::kExtensionNotDbf,
     JESTWELL_TRANSLATABLE("platform::strings",
                           "Databases cannot have an extension other than .dbf")},
}};

}  // namespace

// The numbers have gaps, so they are searched for rather than used as indexes: 5 is found in the
// third entry, while 3 matches none and gives an empty string.
std::string loadString(int id) {
    for (const auto& [number, value] : kTable) {
        // Every entry is a literal, so value ends in a terminating zero.
        if (number == id) return translate("platform::strings", value.data());
    }
    return {};
}

}  // namespace platform
