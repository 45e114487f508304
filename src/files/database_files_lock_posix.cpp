// The database lock on POSIX systems: flock() on a small file beside the
// .dbf, and a second one, the way in, that a waiting writer holds so that
// no reader comes in after it.
//
// Why this lock file goes and the settings file's lock (platform::FileLock)
// stays: a lock file is removed safely only where every taker checks, once
// it holds the lock, that the name still leads to the file it locked, and
// takes the new one when not (lockFileStillNamed); otherwise a taker that
// opened the file just before its removal locks a file nobody else finds,
// and two writers go on at once. The database lock checks, so its last
// holder removes it and nothing stays beside the user's database. The
// settings lock waits inside flock() without that check, in the program's
// own folder where a small file harms nobody, so it stays.
#ifndef _WIN32

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "files/database_files.h"
#include "files/database_files_calls.h"
#include "files/database_files_posix.h"
#include "files/database_files_system.h"

namespace data {

using namespace posix;

namespace {

// The lock file is locked; true when it is still the file that its name
// leads to (the last holder removes it, and a waiter must not keep a lock
// on a file nobody else will find).
bool lockFileStillNamed(int fd, const std::string& path) {
    struct stat st;
    return isSameFile(fd, path) && ::fstat(fd, &st) == 0 && st.st_nlink > 0;
}

// The last holder of a lock file removes it, while it still holds it alone.
void releaseLockFile(int fd, const std::string& path) {
    if (fd < 0) return;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && isSameFile(fd, path)) ::unlink(path.c_str());
    ::close(fd);
}

class HeldLockFile {
  public:
    HeldLockFile(int fd, std::string path) : m_fd(fd), m_path(std::move(path)) {}
    ~HeldLockFile() { releaseLockFile(m_fd, m_path); }
    HeldLockFile(HeldLockFile&& other) noexcept
        : m_fd(std::exchange(other.m_fd, -1)), m_path(std::move(other.m_path)) {}
    HeldLockFile(const HeldLockFile&) = delete;
    HeldLockFile& operator=(const HeldLockFile&) = delete;
    bool held() const { return m_fd >= 0; }
    int release() { return std::exchange(m_fd, -1); }

  private:
    int m_fd;
    std::string m_path;
};

// Whether a lock file that could not be opened is one that cannot be made
// there (a folder nobody may write) rather than something in its place.
bool cannotBeMade(const FileError& error, const std::string& path) {
    const int code = error.systemError;
    return error.detail.empty() && !files::entryExists(path) &&
           (code == EACCES || code == EPERM || code == EROFS || code == ENOENT);
}

// Locks the lock file at path: a try now, then one every 20 ms until the
// deadline, waiting() called before each wait.
HeldLockFile takeLockFile(const std::string& path, const std::string& database, LockMode mode,
                          std::chrono::steady_clock::time_point deadline,
                          const std::function<void()>& waiting, LockOutcome& outcome,
                          FileError& error) {
    const files::Calls& calls = files::calls();
    for (;;) {
        std::intptr_t handle = -1;
        FileError failed;
        if (!calls.openLockFile(path, database, handle, failed)) {
            outcome = cannotBeMade(failed, path) ? LockOutcome::NoLockFile : LockOutcome::Refused;
            error = failed;
            return {-1, path};
        }
        // Let go of unlocked, it is removed when nobody else has it.
        HeldLockFile opened(static_cast<int>(handle), path);
        const files::LockTry tried = calls.tryLock(handle, mode, failed);
        if (tried == files::LockTry::Locked) {
            if (lockFileStillNamed(static_cast<int>(handle), path)) {
                outcome = LockOutcome::Locked;
                return {opened.release(), path};
            }
            continue;  // removed by its last holder meanwhile: take the new one
        }
        if (tried == files::LockTry::Failed) {
            failed.path = path;
            outcome = LockOutcome::Refused;
            error = failed;
            return {-1, path};
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            outcome = LockOutcome::Busy;
            return {-1, path};
        }
        waiting();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace

std::unique_ptr<DatabaseLock> DatabaseLock::acquire(const std::string& dbfPath, LockMode mode,
                                                    std::chrono::milliseconds wait,
                                                    const WaitNotice& notice, LockOutcome& outcome,
                                                    FileError* error) {
    FileError unused;
    FileError& failed = error != nullptr ? *error : unused;
    std::string path;
    HeldLockFile held = files::takeDatabaseLockFiles(dbfPath, mode, wait, notice, outcome, failed,
                                                     path, takeLockFile);
    if (!held.held()) return nullptr;
    std::unique_ptr<DatabaseLock> lock(new DatabaseLock());
    lock->m_path = path;
    lock->m_mode = mode;
    lock->m_handle = held.release();
    return lock;
}

DatabaseLock::~DatabaseLock() {
    releaseLockFile(static_cast<int>(m_handle), m_path);
}

}  // namespace data

#endif  // !_WIN32
