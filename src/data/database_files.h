// The files under a database: the locked working copy in the temporary
// folder, the replacement of the user's two files that is all or nothing,
// and the search for working copies that earlier runs left behind.
// Nothing here shows a message; callers turn the outcomes into the
// program's texts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prompts.h"

namespace data {

// Working copies are "jwl" + N + ".dbf" / ".dbt", N from 0 to kWorkingCopyLimit - 1.
inline constexpr int kWorkingCopyLimit = 100000;

enum class CopyOutcome {
    Copied,
    SourceUnreadable,  // the file to copy from could not be opened
    TargetUnwritable,  // the new file could not be created, written or flushed
};

// The temporary folder: TEMP, else TMP, else the current folder, as a complete path.
std::string workingCopyFolder();

// "<folder>/jwl<number>.<extension>".
std::string workingCopyPath(const std::string& folder, int number, std::string_view extension);

// folder, a separator unless it ends in one, and name.
std::string pathInFolder(const std::string& folder, const std::string& name);

// Whether a file name is one this program gives a working copy's .dbf:
// "jwl", one to five digits, ".dbf".
bool isWorkingCopyName(std::string_view name);

// One working copy: both files created by this program (never through an
// existing file or link, mode 0600) and locked for as long as the object
// lives, so that another running copy's clean-up leaves them alone. The
// lock goes with the object; the files stay unless remove() is called.
class WorkingCopy {
  public:
    // The first N from 0 for which neither file exists, both files then
    // created empty and locked. Null when every number is taken or the
    // folder refuses new files.
    [[nodiscard]] static std::unique_ptr<WorkingCopy> create(const std::string& folder);
    ~WorkingCopy();
    WorkingCopy(const WorkingCopy&) = delete;
    WorkingCopy& operator=(const WorkingCopy&) = delete;

    int number() const { return m_number; }
    // "dbf" or "dbt".
    const std::string& path(std::string_view extension) const;

    // Copies sourcePath into this copy's file of that extension, replacing
    // what it held. The file stays the locked one.
    [[nodiscard]] CopyOutcome fill(std::string_view extension, const std::string& sourcePath);

    // Deletes the .dbt, then the .dbf, and lets go of the lock.
    void remove();

  private:
    WorkingCopy() = default;
    int m_number = -1;
    std::string m_dbfPath;
    std::string m_dbtPath;
    // Descriptors on POSIX, handles on Windows; -1 for none.
    std::intptr_t m_dbfFd = -1;
    std::intptr_t m_dbtFd = -1;
};

// New versions of files written beside them and put in place together.
// stage() writes and flushes a complete copy next to its target; commit()
// renames every staged file over its target, and when one rename fails it
// puts back the targets already replaced. Until commit() no target changes;
// an object dropped uncommitted removes what it staged.
class StagedReplacement {
  public:
    StagedReplacement() = default;
    ~StagedReplacement();
    StagedReplacement(const StagedReplacement&) = delete;
    StagedReplacement& operator=(const StagedReplacement&) = delete;

    [[nodiscard]] CopyOutcome stage(const std::string& sourcePath, const std::string& targetPath);
    [[nodiscard]] bool commit();

  private:
    struct Entry {
        std::string target;  // the real file, a link followed
        std::string staged;
        std::string backup;  // a second name for the old target while committing
        bool replaced = false;
    };
    void discard();
    std::vector<Entry> m_entries;
};

// Stale working copies in folder: the .dbf paths of jwl<digits>.dbf files
// that belong to this user and that no running program holds.
std::vector<std::string> findStaleWorkingCopies(const std::string& folder);

// Deletes one stale working copy (the .dbf and its .dbt), unless a running
// program took hold of it meanwhile. True when the .dbf was deleted.
bool deleteStaleWorkingCopy(const std::string& dbfPath);

// Replaces the last three characters of path by extension (the way this
// program has always switched between a database's .dbf and .dbt), in
// capitals when the replaced characters are capitals; characters that are
// the extension already, in any case, stay as they are. A path shorter than
// three characters gets the extension appended.
void replaceExtension(std::string& path, std::string_view extension);

// Copies one file of a database: the last three characters of from and to
// are replaced by extension ("dbf" or "dbt") in place, so both end in it
// afterwards, and from is copied into the working copy's file of that
// extension, or staged to replace to. On failure the error box says why
// (text 28 or 19). True when copied.
[[nodiscard]] bool copyDatabaseFile(std::string& from, std::string& to, std::string_view extension,
                                    WorkingCopy& into, platform::Prompts& prompts);
[[nodiscard]] bool copyDatabaseFile(std::string& from, std::string& to, std::string_view extension,
                                    StagedReplacement& into, platform::Prompts& prompts);

// Shows the program's text for a failed copy: 28 when the source could not
// be opened, 19 when the new file could not be made, followed by path (the
// file that failed) and the reason, from the file system or from
// systemError (an errno value, 0 for none). Does nothing for Copied.
void reportCopyFailure(platform::Prompts& prompts, CopyOutcome outcome,
                       const std::string& path = {}, int systemError = 0);

}  // namespace data
