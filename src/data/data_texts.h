// The texts and boxes the data layer shows.
#pragma once

#include <string>

#include "files/database_files.h"
#include "platform/prompts.h"
#include "platform/translation.h"

namespace data::texts {

std::string unableToCreateTemporaryFile();  // 19
std::string unableToOpenFile();             // 28
std::string wrongDatabaseExtension();       // 30

// The texts below are shown through translated().
inline constexpr const char* kModified = JESTWELL_TRANSLATABLE("data::texts", "Modified");
inline constexpr const char* kWarningCaption = JESTWELL_TRANSLATABLE("data::texts", "Warning");

inline constexpr const char* kFavouritesNotWritten = JESTWELL_TRANSLATABLE(
    "data::texts",
    "The favourites of the file could not be kept: your state folder cannot be "
    "written.");

// A text of the joke layer in the user's language.
inline std::string translated(const char* text) {
    return platform::translate("data::texts", text);
}

// path is kept by another program (a save or an import under way) for longer
// than the program waits.
std::string databaseInUse(const std::string& path);
// A save of path that a program stopped half-way cannot be finished, for
// reason ("FILE: why").
std::string interruptedSaveFailed(const std::string& path, const std::string& reason);
// The commit record of an interrupted change of path is another user's.
std::string foreignCommitRecord(const std::string& path, const std::string& record,
                                const std::string& owner);
// The commit record of an interrupted change of path is damaged or names
// files of another database.
std::string unusableCommitRecord(const std::string& path, const std::string& record);
// path cannot be changed: its folder refuses the lock file, for reason.
std::string databaseFolderUnwritable(const std::string& path, const std::string& reason);
// The lock of path cannot be taken, for reason ("FILE: why").
std::string databaseLockRefused(const std::string& path, const std::string& reason);
// path cannot be replaced, for reason; its files are unchanged, or
// put back or completed the next time it is opened (as outcome says).
std::string cannotReplace(const std::string& path, const std::string& reason,
                          data::CommitOutcome outcome);

// Before unsaved changes would go (Close, Exit, Open, New, Import): "Save
// the changes to jokes.dbf before closing?", the file's name alone.
std::string saveChangesQuestion(const std::string& path);

// Status pane 2: "<listed> of <records> recs".
std::string countsText(long listed, long records);

// Every command given a table of another kind (one saved by a spreadsheet,
// say): it has none of the fields that hold a joke.
std::string holdsNoJokes(const std::string& path);

// Import, Append and the editor's Export when the chosen file cannot be
// opened: "File does not exist." captioned with the file's name (or path),
// warning icon, no owner.
void showFileDoesNotExist(platform::Prompts& prompts, const std::string& name);

// What an import or an export changed on the way: "Warning" with OK alone
// and the warning icon.
void showWarning(platform::Prompts& prompts, const std::string& text);

// The question before characters a table cannot hold would be stored as
// '?': Yes (the default) makes the database Unicode first, No stores the
// question marks, Cancel stores nothing. text says which and what happens.
platform::Answer askAboutCharactersItCannotHold(platform::Prompts& prompts,
                                                const std::string& text);

// Before a file the user chose is written over: "File already exists.
// Overwrite it?" with Yes and No, Enter keeping the file. True for Yes.
bool overwriteAgreed(platform::Prompts& prompts);

}  // namespace data::texts
