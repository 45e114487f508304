// Replacing a small file whole, so that a reader sees the old contents or
// the new and never a mixture, and the lock that lets one writer at a time
// change such a file. The standard library and the system only; one source
// for POSIX, one for Windows.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// An exclusive lock on the file lockPath, held from construction until
// destruction; waits while another process, or another holder in this one,
// has it. The lock file is created when missing and never removed: removing
// it would let two writers lock two different files (why the database lock
// may remove its own: files/database_files_lock_posix.cpp).
class FileLock {
  public:
    explicit FileLock(const std::string& lockPath);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // False when the lock file could not be opened or locked.
    bool locked() const { return m_locked; }

  private:
    std::intptr_t m_handle;  // a descriptor on POSIX, a HANDLE on Windows
    bool m_locked = false;
};

// Writes bytes to a new file beside path, flushes it to the disk and renames
// it over path; an existing file's permissions carry over. False, with path
// as it was and nothing left beside it, when a step fails or path exists
// but may not be written.
// Temporaries that killed writers left beside path go at the next
// replacement.
bool replaceFile(const std::string& path, std::string_view bytes);

// Removes what replaceFile makes beside path ("NAME.123456") and a killed
// writer left there: plain files not written for olderThan.
void removeStaleTemporaries(const std::string& path,
                            std::chrono::seconds olderThan = std::chrono::seconds(60));

}  // namespace platform
