// The calls on files that change something, which every part of the
// database file code (replacing the pair, undoing a replacement, making a
// working copy, taking the lock) makes through one table, so that a test
// can put its own in their place: fail the k-th call, or forget at a power
// cut what was not yet flushed. Each call says on failure what it did, to
// which file and the system's reason, captured at the failing call.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "files/database_files.h"

namespace data::files {

// Whether a copy has the disk write what it copied while it goes on: for
// the files a replacement flushes before it commits, so that the flush has
// little left to wait for. Never for working copies, which need not reach
// the disk at all.
enum class WriteOut { Later, WhileCopying };

// How a try for a lock ended.
enum class LockTry { Locked, Busy, Failed };

struct Calls {
    // Renames from over to, replacing what to named.
    std::function<bool(const std::string& from, const std::string& to, FileError& error)> rename;
    // A second name for an existing file.
    std::function<bool(const std::string& existing, const std::string& link, FileError& error)>
        link;
    // True when the name is gone afterwards (also when it never was).
    std::function<bool(const std::string& path, FileError& error)> remove;
    // Pushes the file's contents to the disk.
    std::function<bool(const std::string& path, FileError& error)> syncFile;
    // Pushes the folder's names to the disk.
    std::function<bool(const std::string& folder, FileError& error)> syncFolder;
    // Creates path as a new, empty file (never through an existing name)
    // with the permissions of permissionsOf when that file exists.
    // isNameTaken(error) when the name exists already.
    std::function<bool(const std::string& path, const std::string& permissionsOf, FileError& error)>
        createNew;
    // Writes bytes as the new file path (of this user only) and flushes it.
    std::function<bool(const std::string& path, const std::string& bytes, FileError& error)>
        writeNew;
    // Copies source over the contents of the existing file target.
    std::function<CopyOutcome(const std::string& source, const std::string& target,
                              const CopyProgress& progress, WriteOut writeOut, FileError& error)>
        copyInto;
    // Creates path as a new file of this user only and locks it for as long
    // as the handle stays open: a working copy's file.
    std::function<bool(const std::string& path, std::intptr_t& handle, FileError& error)>
        createLocked;
    // Opens (making it when missing) the lock file of a database, never
    // through a link and never waiting; permissionsOf lends a new one its
    // readers and writers. Only a plain file is taken.
    std::function<bool(const std::string& path, const std::string& permissionsOf,
                       std::intptr_t& handle, FileError& error)>
        openLockFile;
    // One try for a lock on an open lock file, without waiting.
    std::function<LockTry(std::intptr_t handle, LockMode mode, FileError& error)> tryLock;
};

// The system's own calls.
const Calls& systemCalls();
// The calls in use: the system's unless a test replaced them.
const Calls& calls();

// Puts calls in place of those in use for as long as it lives. For tests,
// on the thread that runs the file code; threads the file code starts
// itself use the same table.
class ScopedCalls {
  public:
    explicit ScopedCalls(Calls replacement);
    ~ScopedCalls();
    ScopedCalls(const ScopedCalls&) = delete;
    ScopedCalls& operator=(const ScopedCalls&) = delete;

  private:
    const Calls* m_previous;
    Calls m_calls;
};

// Whether a failed creation found its name taken already.
bool isNameTaken(const FileError& error);
// The system's code for a failed read or write of the disk (EIO), which
// tests give the calls they fail.
int inputOutputErrorCode();

}  // namespace data::files
