// File handling under the open database, on POSIX systems: the system's
// calls behind files::calls() and the looks at files the rest asks for.
// Working copies and databases are locked with flock(): the lock belongs to
// the open file description, so it is held for exactly as long as its
// descriptor stays open, the kernel drops it when the program dies, and a
// second open of the same file (in this process or another) cannot take it
// meanwhile. The lock (database_files_lock_posix.cpp), working copies
// (..._working_copy_posix.cpp), copying (..._copy_posix.cpp) and freeing
// the old files (..._freeing_posix.cpp) have files of their own.
#ifndef _WIN32

#include "files/database_files_posix.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "files/database_files.h"
#include "files/database_files_calls.h"
#include "files/database_files_system.h"
#include "platform/posix_files.h"

namespace data {

using namespace posix;

namespace posix {

bool isSameFile(int fd, const std::string& path) {
    struct stat byFd;
    struct stat byPath;
    if (::fstat(fd, &byFd) != 0 || ::lstat(path.c_str(), &byPath) != 0) return false;
    return byFd.st_dev == byPath.st_dev && byFd.st_ino == byPath.st_ino;
}

FileError failure(const char* operation, const std::string& path) {
    return fileError(operation, path, errno);
}

namespace {

// How long a new working copy's file waits for another program's clean-up
// that opened it in the instant before it was locked. A clean-up only tries
// locks and lets go at once; past this the name is left to it.
constexpr auto kCleanUpLetGo = std::chrono::seconds(5);

// Takes the lock on a file just made, waiting for a clean-up that holds it:
// 0, or the error of the last try (EWOULDBLOCK when it is still held).
int lockNewFile(int fd) {
    const auto deadline = std::chrono::steady_clock::now() + kCleanUpLetGo;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error != EWOULDBLOCK || std::chrono::steady_clock::now() > deadline) return error;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return 0;
}

}  // namespace

// Never through an existing file or link. Only the holder of a working
// copy's lock removes its names, so the new file is locked before anything
// else: another program's clean-up may open it in the instant before, to
// look whether it is held or to delete it as stale, and deletes it only
// while it holds the lock. A name taken, also when such a clean-up deleted
// the new file or still holds it, fails with EEXIST.
bool createLocked(const std::string& path, std::intptr_t& handle, FileError& error) {
    Descriptor fd(platform::posix::createExclusive(path, O_RDWR, 0600));
    if (fd.get() < 0) {
        error = failure("create", path);
        return false;
    }
    if (const int locked = lockNewFile(fd.get()); locked == EWOULDBLOCK) {
        // Still held: the clean-up holding it deletes it, or the next start's.
        error = fileError("lock", path, EEXIST);
        return false;
    } else if (locked != 0) {
        error = fileError("lock", path, locked);  // no lock here: nobody else holds it either
        if (isSameFile(fd.get(), path)) ::unlink(path.c_str());
        return false;
    }
    if (!isSameFile(fd.get(), path)) {
        error = fileError("lock", path, EEXIST);  // deleted by a clean-up, perhaps made again
        return false;
    }
    // The umask may only take bits away; the engine reopens the file by name
    // for reading and writing, so insist on exactly 0600.
    if (::fchmod(fd.get(), 0600) != 0) {
        error = failure("set the permissions of", path);
        ::unlink(path.c_str());
        return false;
    }
    handle = fd.release();
    return true;
}

int openForLockTest(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

std::string memoPathOf(const std::string& dbfPath) {
    std::string dbt = dbfPath;
    dbt.back() = 't';
    return dbt;
}

}  // namespace posix

namespace {

bool systemRename(const std::string& from, const std::string& to, FileError& error) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    error = failure("rename", from);
    return false;
}

bool systemLink(const std::string& existing, const std::string& link, FileError& error) {
    if (::link(existing.c_str(), link.c_str()) == 0) return true;
    error = failure("link", existing);
    return false;
}

bool systemRemove(const std::string& path, FileError& error) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    error = failure("remove", path);
    return false;
}

bool systemSyncFile(const std::string& path, FileError& error) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() >= 0 && ::fsync(fd.get()) == 0) return true;
    error = failure("flush", path);
    return false;
}

bool systemSyncFolder(const std::string& folder, FileError& error) {
    if (platform::posix::syncFolder(folder)) return true;
    error = failure("flush the folder", folder);
    return false;
}

bool systemCreateNew(const std::string& path, const std::string& permissionsOf, FileError& error) {
    // 0666 less the umask, as any new file of the user's gets.
    Descriptor fd(platform::posix::createExclusive(path, O_RDWR, 0666));
    if (fd.get() < 0) {
        error = failure("create", path);
        return false;
    }
    // The new file takes the old one's permissions (and its group where the
    // user may set it), so Save does not change who may read the database.
    struct stat old;
    if (!permissionsOf.empty() && ::stat(permissionsOf.c_str(), &old) == 0) {
        if (::fchown(fd.get(), static_cast<uid_t>(-1), old.st_gid) != 0) {
            // Not a member of that group: the folder's usual group stays.
        }
        if (::fchmod(fd.get(), old.st_mode & 07777) != 0) {
            error = failure("set the permissions of", path);
            ::unlink(path.c_str());
            return false;
        }
    }
    return true;
}

bool systemWriteNew(const std::string& path, const std::string& bytes, FileError& error) {
    Descriptor fd(platform::posix::createExclusive(path, O_WRONLY, 0600));
    if (fd.get() < 0) {
        error = failure("create", path);
        return false;
    }
    if (!platform::posix::writeAll(fd.get(), bytes.data(), bytes.size(), 0)) {
        error = failure("write", path);
    } else if (::fsync(fd.get()) != 0) {
        error = failure("flush", path);
    } else {
        return true;
    }
    ::unlink(path.c_str());
    return false;
}

CopyOutcome systemCopyInto(const std::string& source, const std::string& target,
                           const CopyProgress& progress, files::WriteOut writeOut,
                           FileError& error) {
    Descriptor from(openSource(source, error));
    if (from.get() < 0) return CopyOutcome::SourceUnreadable;
    Descriptor to(::open(target.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
    if (to.get() < 0) {
        error = failure("open", target);
        return CopyOutcome::TargetUnwritable;
    }
    return copyContents(from.get(), to.get(), progress, writeOut, {source, target}, error);
}

// A lock file is opened read-only, which is enough for flock, so that users
// who may only read the database still take part; never through a link and
// never waiting (a FIFO in its place). A new one is made first by itself,
// so that its permissions, not the umask, say who may open it.
bool systemOpenLockFile(const std::string& path, const std::string& permissionsOf,
                        std::intptr_t& handle, FileError& error) {
    constexpr int kFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    Descriptor fd;
    bool made = false;
    // The last holder of the one there may remove it between the two calls:
    // then a new one is made.
    for (int tries = 0; tries < 100 && fd.get() < 0; ++tries) {
        fd.reset(platform::posix::createExclusive(path, kFlags, 0600));
        made = fd.get() >= 0;
        if (made || errno != EEXIST) break;
        fd.reset(::open(path.c_str(), kFlags));
        if (fd.get() < 0 && errno != ENOENT) break;
    }
    if (fd.get() < 0) {
        error = failure("open the lock", path);
        if (errno == ELOOP) error.detail = "it is a symbolic link";
        return false;
    }
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) {
        error = failure("open the lock", path);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = fileError("open the lock", path, 0);
        error.detail = S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a plain file";
        return false;
    }
    if (made) {
        // Whoever may read or write the database may open its lock. A new
        // database has no group yet: the folder's usual group stays.
        struct stat database;
        const bool databaseThere = ::stat(permissionsOf.c_str(), &database) == 0;
        const mode_t mode = databaseThere ? ((database.st_mode & 0666) | 0600) : mode_t{0644};
        if (databaseThere && ::fchown(fd.get(), static_cast<uid_t>(-1), database.st_gid) != 0) {
            // Not a member of that group: the folder's usual group stays.
        }
        if (::fchmod(fd.get(), mode) != 0) {
            error = failure("set the permissions of", path);
            ::unlink(path.c_str());
            return false;
        }
    }
    handle = fd.release();
    return true;
}

files::LockTry systemTryLock(std::intptr_t handle, LockMode mode, FileError& error) {
    const int operation = (mode == LockMode::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    if (::flock(static_cast<int>(handle), operation) == 0) return files::LockTry::Locked;
    if (errno == EWOULDBLOCK || errno == EINTR) return files::LockTry::Busy;
    error = failure("lock", {});
    return files::LockTry::Failed;
}

}  // namespace

namespace files {

const Calls& systemCalls() {
    static const Calls calls{systemRename,     systemLink,         systemRemove,   systemSyncFile,
                             systemSyncFolder, systemCreateNew,    systemWriteNew, systemCopyInto,
                             createLocked,     systemOpenLockFile, systemTryLock};
    return calls;
}

bool isNameTaken(const FileError& error) {
    return error.systemError == EEXIST || error.systemError == EWOULDBLOCK;
}

int inputOutputErrorCode() {
    return EIO;
}

std::string folderOf(const std::string& path) {
    return platform::posix::folderOf(path);
}

std::string baseNameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

namespace {

std::string resolved(const std::string& path) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr) return {};
    std::string result(real);
    std::free(real);
    return result;
}

}  // namespace

std::string realTarget(const std::string& target) {
    struct stat st;
    if (::lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (std::string file = resolved(target); !file.empty()) return file;
    }
    // The folder resolved once, so that "jokes.dbf", "./jokes.dbf", the
    // complete path and a path through a linked folder all name one file.
    const std::string folder = resolved(folderOf(target));
    return folder.empty() ? target : pathInFolder(folder, baseNameOf(target));
}

bool entryExists(const std::string& path) {
    struct stat st;
    // lstat: a dangling link still takes the name.
    return ::lstat(path.c_str(), &st) == 0;
}

bool mayReplace(const std::string& path, FileError& error) {
    // Renaming over a file needs only the folder's permission; a file the
    // user may not write (marked read-only to keep it) stays refused, as
    // writing into it would be, and so is a folder in the file's place.
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return true;
        error = failure("replace", path);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = fileError("replace", path, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
        if (!S_ISDIR(st.st_mode)) error.detail = "it is not a plain file";
        return false;
    }
    if (::access(path.c_str(), W_OK) != 0) {
        error = failure("replace", path);
        return false;
    }
    return true;
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

bool isOwnPlainFile(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

std::string foreignOwnerOf(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || st.st_uid == ::geteuid()) return {};
    // getpwuid_r: another thread may be looking up a user too.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(st.st_uid, &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr) {
        return found->pw_name;
    }
    return "user " + std::to_string(st.st_uid);
}

std::string fileIdOf(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return {};
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
}

std::uint64_t processId() {
    return static_cast<std::uint64_t>(::getpid());
}

void startWriting(const std::string& path) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() >= 0) startWritingRange(fd.get(), 0, 0);  // 0: to the end of the file
}

bool readOwnSmallFile(const std::string& path, std::size_t limit, std::string& out) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st;
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != ::geteuid() || static_cast<std::uint64_t>(st.st_size) > limit) {
        return false;
    }
    out.assign(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t got =
            ::pread(fd.get(), out.data() + done, out.size() - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace files

FileIdentity identifyFile(const std::string& path) {
    FileIdentity identity;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return identity;
    identity.exists = true;
    identity.device = static_cast<std::uint64_t>(st.st_dev);
    identity.file = static_cast<std::uint64_t>(st.st_ino);
    identity.size = static_cast<std::uint64_t>(st.st_size);
    identity.written =
        static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return identity;
}

}  // namespace data

#endif  // !_WIN32
