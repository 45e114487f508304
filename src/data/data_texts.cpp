#include "data/data_texts.h"

namespace data::texts {

std::string unableToCreateTemporaryFile() { return "Unable to create the temporary file!"; }

std::string unsavedChangesWarning() {
    return "Your database has unsaved changes.  OK loses changes.  Cancel allows you to save.";
}

std::string foundOldDatabases() {
    return "We've found old databases on your drive.  Would you like us to remove them for you?  "
           "Cancel leaves them alone.";
}

std::string unableToOpenFile() {
    return "Unable to open file.  Perhaps it is missing, marked read-only, or already open.";
}

std::string wrongDatabaseExtension() { return "Databases cannot have an extension other than .dbf"; }

}  // namespace data::texts
