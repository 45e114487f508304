// The few calls on files that differ between POSIX and Windows, for the
// database file code that is the same on both. Internal to src/data.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "files/database_files.h"

namespace data::files {

// Common code. Files beside a database are named ".jwl-" and a hash of its
// name: pairTag. besidePair is tag + suffix in the folder of the real .dbf.
std::string pairTag(const std::string& realDbf);
std::string besidePair(const std::string& realDbf, const std::string& suffix);

std::string folderOf(const std::string& path);
std::string baseNameOf(const std::string& path);

// The file a save writes, its folder resolved: a link is followed to the
// file it names, so the user's link stays a link, and every spelling of a
// path (relative, complete, through a linked folder) gives the same text.
std::string realTarget(const std::string& path);

// Whether the name is taken, also by a dangling link.
bool entryExists(const std::string& path);
// Whether a file that exists may be replaced by this user (a file marked
// read-only is kept, as writing into it would be refused). True when absent.
bool mayReplace(const std::string& path, FileError& error);

// Common code. Removes path through calls(), for clean-up whose failure
// changes nothing: true when the name is gone.
bool removeFile(const std::string& path);

// The names in a folder (no "." and "..").
std::vector<std::string> namesIn(const std::string& folder);
// A plain file (no link, no folder) of this user.
bool isOwnPlainFile(const std::string& path);
// The name (or number) of the user that owns path when that is not this
// user; empty for this user's files and for a name that is not there.
std::string foreignOwnerOf(const std::string& path);
// Which file the name leads to (not following a link), as text; empty
// when nothing has the name.
std::string fileIdOf(const std::string& path);

std::uint64_t processId();

// Has the disk start writing the file's changes without waiting for it,
// where the system can: flushing two files one after the other then waits
// for both at once.
void startWriting(const std::string& path);

// Common code. One file's copy, telling its own bytes to its progress.
using FileCopy = std::function<CopyOutcome(const CopyProgress& progress, FileError& error)>;
// Runs both copies at the same time, the .dbt's on a thread of its own, and
// tells progress (on the calling thread only) the bytes of both. A failure
// or a stop of either stops the other at its next chunk.
PairCopyOutcome copyPairAtOnce(const FileCopy& dbf, const FileCopy& dbt,
                               const CopyProgress& progress);
// The whole file when it is a plain file of this user of at most limit bytes.
bool readOwnSmallFile(const std::string& path, std::size_t limit, std::string& out);

// The system's part of WorkingCopy::create: closes the file just made at
// path and removes it again.
void abandonCreatedFile(const std::string& path, std::intptr_t handle);
// The system's error code for a name that is taken.
int nameTakenErrorCode();

// Common code. The two lock files every system takes, in this order: the
// way in, which a writer holds while it waits for the readers already in to
// leave and which readers pass through, so that none comes in after a
// waiting writer (polling readers that overlap would otherwise never leave
// the writer a moment without one); then the lock itself. Where no way in
// can be made (a folder nobody may write) the lock alone is taken. take is
// the system's takeLockFile; the lock file's path comes back in lockPath.
template <typename TakeLockFile>
auto takeDatabaseLockFiles(const std::string& dbfPath, LockMode mode,
                           std::chrono::milliseconds wait, const DatabaseLock::WaitNotice& notice,
                           LockOutcome& outcome, FileError& failed, std::string& lockPath,
                           TakeLockFile take) {
    const std::string database = realTarget(dbfPath);
    lockPath = besidePair(database, ".lock");
    const auto deadline = std::chrono::steady_clock::now() + wait;
    bool noticed = false;
    const std::function<void()> waiting = [&] {
        if (!noticed && notice) notice();
        noticed = true;
    };
    auto way =
        take(besidePair(database, ".pending"), database, mode, deadline, waiting, outcome, failed);
    if (!way.held() && outcome != LockOutcome::NoLockFile) return way;  // not held: refused
    return take(lockPath, database, mode, deadline, waiting, outcome, failed);
}

}  // namespace data::files
