// The small record beside a working copy that lets the next start bring
// back the work of a program that ended without saving: which database the
// copy belongs to, and the user's files as they were when it was opened.
// It exists only while the copy holds unsaved changes: written (replaced
// whole, so never half there) at the first change after an open or a save,
// removed by Save and before the copy itself goes.
//
// "jwl<N>.rec" beside "jwl<N>.dbf", readable by the user only:
//   jestwell working copy 1
//   database=<the user's .dbf, UTF-8, '%', CR and LF written as %25 %0D %0A>
//   dbf=<exists> <device> <file> <size> <written>
//   dbt=<the same for the .dbt>
#pragma once

#include <optional>
#include <string>

#include "files/database_files.h"

namespace data {

struct WorkingCopyRecord {
    std::string database;  // full path of the user's .dbf
    PairIdentity opened;   // the user's files when the working copy was made
};

// "jwl<N>.rec" for the working copy whose .dbf is workingDbf.
std::string workingCopyRecordPath(const std::string& workingDbf);

// Replaces the record whole; false when it could not be written.
[[nodiscard]] bool writeWorkingCopyRecord(const std::string& workingDbf,
                                          const WorkingCopyRecord& record);
// None when there is no record or it is not one this program wrote.
std::optional<WorkingCopyRecord> readWorkingCopyRecord(const std::string& workingDbf);
void removeWorkingCopyRecord(const std::string& workingDbf);

// A small file in the user's state folder ("open/<copy's name>-<hash>")
// names a working copy in use and the database it was made of, so that a
// second program opening the same database can tell the user.
void writeWorkingCopyDatabaseName(const std::string& workingDbf, const std::string& database);
void removeWorkingCopyDatabaseName(const std::string& workingDbf);
// Whether a running program other than the one whose copy is ownDbf has
// database open. Names left by programs that are gone are removed.
bool otherProgramHasOpen(const std::string& database, const std::string& ownDbf);

// The record's text, and back; for the two functions above and their tests.
std::string workingCopyRecordText(const WorkingCopyRecord& record);
std::optional<WorkingCopyRecord> parseWorkingCopyRecord(const std::string& text);

}  // namespace data
