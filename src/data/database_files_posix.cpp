// File handling under the open database, on POSIX systems. Working copies
// and databases are locked with flock(): the lock belongs to the open file
// description, so it is held for exactly as long as its descriptor stays
// open, the kernel drops it when the program dies, and a second open of the
// same file (in this process or another) cannot take it meanwhile.
#ifndef _WIN32

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "data/database_files.h"
#include "data/database_files_calls.h"
#include "data/database_files_system.h"

#ifdef __linux__
#include <sys/syscall.h>
#endif

namespace data {

namespace {

// Copies go through one buffer of this size.
constexpr std::size_t kCopyBuffer = 64 * 1024;

class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }
    void reset(int fd = -1) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = fd;
    }

  private:
    int m_fd;
};

// Whether path names the very file fd is open on (not a file put there since).
bool isSameFile(int fd, const std::string& path) {
    struct stat byFd;
    struct stat byPath;
    if (::fstat(fd, &byFd) != 0 || ::lstat(path.c_str(), &byPath) != 0) return false;
    return byFd.st_dev == byPath.st_dev && byFd.st_ino == byPath.st_ino;
}

FileError failure(const char* operation, const std::string& path) {
    return fileError(operation, path, errno);
}

// Creates path as a new file of this user only, never through an existing
// file or link, and locks it. A name taken, also when another program's
// clean-up got hold of the new file first, fails with EEXIST.
bool createLocked(const std::string& path, std::intptr_t& handle, FileError& error) {
    Descriptor fd(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.get() < 0) {
        error = failure("create", path);
        return false;
    }
    // The umask may only take bits away; the engine reopens the file by name
    // for reading and writing, so insist on exactly 0600.
    if (::fchmod(fd.get(), 0600) != 0) {
        error = failure("set the permissions of", path);
    } else if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        // Held already: another program's clean-up took the new file.
        error = errno == EWOULDBLOCK ? fileError("lock", path, EEXIST) : failure("lock", path);
    } else if (!isSameFile(fd.get(), path)) {
        error = fileError("lock", path, EEXIST);  // removed and made again meanwhile
        return false;
    } else {
        handle = fd.release();
        return true;
    }
    if (isSameFile(fd.get(), path)) ::unlink(path.c_str());
    return false;
}

// Closes the descriptors [first, last]. Only calls a child of a program that
// may have had threads can make between fork and _exit.
void closeDescriptors(unsigned first, unsigned last) {
#ifdef __linux__
    if (::syscall(SYS_close_range, first, last, 0u) == 0) return;
#endif
    const unsigned end = std::min(last, 65535u);
    for (unsigned fd = first; fd <= end; ++fd) ::close(static_cast<int>(fd));
}

// Closes every descriptor but those kept, which are in ascending order.
void closeAllBut(const std::vector<int>& kept) {
    unsigned next = 0;
    for (const int fd : kept) {
        const auto at = static_cast<unsigned>(fd);
        if (at > next) closeDescriptors(next, at - 1);
        next = at + 1;
    }
    closeDescriptors(next, ~0u);
}

// Hands the last descriptors of removed files to a process of their own,
// which closes them, and so frees their space, once this process has closed
// its own. That process keeps nothing else: not the database's lock, not the
// caller's standard output, so nobody waiting for either waits for it.
// Files up to this size together are freed at once: a process of its own
// would cost more than it saves.
constexpr off_t kFreedAtOnceUpTo = off_t{32} << 20;

off_t bytesHeld(const std::vector<int>& held) {
    off_t bytes = 0;
    for (const int fd : held) {
        struct stat st;
        if (::fstat(fd, &st) == 0) bytes += st.st_blocks * 512;
    }
    return bytes;
}

void freeInProcessOfItsOwn(std::vector<int> held) {
    int gate[2];
    if (bytesHeld(held) <= kFreedAtOnceUpTo || ::pipe2(gate, O_CLOEXEC) != 0) {
        for (const int fd : held) ::close(fd);
        return;
    }
    // Everything the grandchild needs is ready before fork: it allocates nothing.
    std::vector<int> kept = held;
    kept.push_back(gate[0]);
    std::sort(kept.begin(), kept.end());
    const pid_t child = ::fork();
    if (child == 0) {
        // The grandchild is nobody's to wait for.
        if (::fork() == 0) {
            closeAllBut(kept);
            char byte;
            while (::read(gate[0], &byte, 1) != 0 && errno == EINTR) {
            }
            closeDescriptors(0, ~0u);
        }
        ::_exit(0);
    }
    // The gate opens when this process has closed its copies: the last
    // close, which frees, is then the grandchild's. Without a child (fork
    // failed) the space is freed here, at once.
    for (const int fd : held) ::close(fd);
    ::close(gate[1]);
    ::close(gate[0]);
    if (child > 0) {
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

// Opens an existing file for a look at its lock, without following a link.
int openForLockTest(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

bool writeAll(int fd, const char* data, std::size_t size, off_t offset) {
    while (size > 0) {
        const ssize_t written = ::pwrite(fd, data, size, offset);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
        offset += written;
    }
    return true;
}

// Has the disk start writing the given bytes of fd, without waiting for it.
void startWritingRange(int fd, off_t from, off_t length) {
#ifdef __linux__
    // A failure shows again at the flush that waits for these bytes.
    static_cast<void>(::sync_file_range(fd, from, length, SYNC_FILE_RANGE_WRITE));
#else
    (void)fd;
    (void)from;
    (void)length;
#endif
}

// Copies what is left of source from offset on with the system's copy
// call, which also clones on file systems that can, a chunk at a time so
// that progress is told between chunks. Refused where the system refuses it
// for these files: then plain reads and writes go on from offset.
enum class SystemCopy { Done, Refused, Stopped };
SystemCopy copyBySystem(int source, int target, off_t& offset, const CopyProgress& progress,
                        files::WriteOut writeOut) {
#ifdef __linux__
    for (;;) {
        loff_t from = offset;
        loff_t to = offset;
        const ssize_t copied =
            ::syscall(SYS_copy_file_range, source, &from, target, &to, kCopyChunk, 0u);
        if (copied < 0) {
            if (errno == EINTR) continue;
            return SystemCopy::Refused;
        }
        if (copied == 0) return SystemCopy::Done;
        if (writeOut == files::WriteOut::WhileCopying) startWritingRange(target, offset, copied);
        offset += copied;
        if (progress && !progress(static_cast<std::uint64_t>(offset))) return SystemCopy::Stopped;
    }
#else
    (void)source;
    (void)target;
    (void)offset;
    (void)progress;
    (void)writeOut;
    return SystemCopy::Refused;
#endif
}

// Copies everything from source (read from its start) into target from its
// start. The target is cut to the copied length.
// The paths name the two files in error.
struct CopyEnds {
    const std::string& source;
    const std::string& target;
};

CopyOutcome copyContents(int source, int target, const CopyProgress& progress,
                         files::WriteOut writeOut, const CopyEnds& ends, FileError& error) {
    off_t offset = 0;
    // The system's call ends at the end of the file; the loop below then
    // finds nothing more to read (or what it could not copy).
    if (copyBySystem(source, target, offset, progress, writeOut) == SystemCopy::Stopped) {
        return CopyOutcome::Stopped;
    }
    std::vector<char> buffer(kCopyBuffer);
    off_t told = offset;
    for (;;) {
        const ssize_t got = ::pread(source, buffer.data(), buffer.size(), offset);
        if (got < 0) {
            if (errno == EINTR) continue;
            error = failure("read", ends.source);
            return CopyOutcome::SourceUnreadable;
        }
        if (got == 0) break;
        if (!writeAll(target, buffer.data(), static_cast<std::size_t>(got), offset)) {
            error = failure("write", ends.target);
            return CopyOutcome::TargetUnwritable;
        }
        offset += got;
        if (static_cast<std::uint64_t>(offset - told) >= kCopyChunk) {
            if (writeOut == files::WriteOut::WhileCopying) {
                startWritingRange(target, told, offset - told);
            }
            told = offset;
            if (progress && !progress(static_cast<std::uint64_t>(offset))) {
                return CopyOutcome::Stopped;
            }
        }
    }
    // Cut only a target that held more: cutting to its own length still costs
    // the file system a pass over its blocks.
    struct stat st;
    if (::fstat(target, &st) != 0 || (st.st_size != offset && ::ftruncate(target, offset) != 0)) {
        error = failure("write", ends.target);
        return CopyOutcome::TargetUnwritable;
    }
    if (progress && told != offset && !progress(static_cast<std::uint64_t>(offset))) {
        return CopyOutcome::Stopped;
    }
    return CopyOutcome::Copied;
}

int openSource(const std::string& path, FileError& error) {
    // O_NONBLOCK: opening a FIFO would otherwise wait for a writer before
    // the check below could refuse it. Reads of a plain file do not mind.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = failure("open", path);
        return -1;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = fileError("open", path, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
        error.detail = S_ISDIR(st.st_mode) ? "" : "it is not a plain file";
        ::close(fd);
        return -1;
    }
    return fd;
}

std::string memoPathOf(const std::string& dbfPath) {
    std::string dbt = dbfPath;
    dbt.back() = 't';
    return dbt;
}

// Whether another open file description holds the lock on path. A file
// that cannot be opened counts as held: it is not ours to judge.
bool isHeld(const std::string& path) {
    Descriptor fd(openForLockTest(path));
    if (fd.get() < 0) return errno != ENOENT;
    return ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0;
}

}  // namespace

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
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0 && ::fsync(fd.get()) == 0) return true;
    // Some file systems cannot flush a folder: their renames are as durable
    // as they get.
    if (fd.get() >= 0 && (errno == EINVAL || errno == ENOTSUP)) return true;
    error = failure("flush the folder", folder);
    return false;
}

bool systemCreateNew(const std::string& path, const std::string& permissionsOf, FileError& error) {
    // 0666 less the umask, as any new file of the user's gets.
    Descriptor fd(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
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
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.get() < 0) {
        error = failure("create", path);
        return false;
    }
    if (!writeAll(fd.get(), bytes.data(), bytes.size(), 0)) {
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
    Descriptor fd(::open(path.c_str(), kFlags | O_CREAT | O_EXCL, 0600));
    const bool made = fd.get() >= 0;
    if (!made && errno == EEXIST) fd.reset(::open(path.c_str(), kFlags));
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
        // Whoever may read or write the database may open its lock.
        struct stat database;
        const mode_t mode = ::stat(permissionsOf.c_str(), &database) == 0
                                ? ((database.st_mode & 0666) | 0600)
                                : mode_t{0644};
        if (::fchown(fd.get(), static_cast<uid_t>(-1), database.st_gid) != 0) {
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
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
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
    const std::string database = files::realTarget(dbfPath);
    const std::string path = files::besidePair(database, ".lock");
    const auto deadline = std::chrono::steady_clock::now() + wait;
    bool noticed = false;
    const auto waiting = [&] {
        if (!noticed && notice) notice();
        noticed = true;
    };
    // The way in: a writer holds it while it waits for the readers already
    // in to leave, and readers pass through it, so none comes in after a
    // waiting writer. Polling readers that overlap would otherwise never
    // leave the writer a moment without one.
    HeldLockFile way = takeLockFile(files::besidePair(database, ".pending"), database, mode,
                                    deadline, waiting, outcome, failed);
    if (!way.held()) return nullptr;
    HeldLockFile held = takeLockFile(path, database, mode, deadline, waiting, outcome, failed);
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

std::unique_ptr<WorkingCopy> WorkingCopy::create(const std::string& folder, FileError* error) {
    FileError unused;
    FileError& failed = error != nullptr ? *error : unused;
    const files::Calls& calls = files::calls();
    for (int n = 0; n < kWorkingCopyLimit; ++n) {
        const std::string dbf = workingCopyPath(folder, n, "dbf");
        const std::string dbt = workingCopyPath(folder, n, "dbt");
        if (files::entryExists(dbf) || files::entryExists(dbt)) continue;
        std::intptr_t dbfHandle = -1;
        if (!calls.createLocked(dbf, dbfHandle, failed)) {
            if (files::isNameTaken(failed)) continue;
            return nullptr;
        }
        Descriptor dbfFd(static_cast<int>(dbfHandle));
        std::intptr_t dbtHandle = -1;
        if (!calls.createLocked(dbt, dbtHandle, failed)) {
            if (isSameFile(dbfFd.get(), dbf)) ::unlink(dbf.c_str());
            if (files::isNameTaken(failed)) continue;
            return nullptr;
        }
        failed = {};
        std::unique_ptr<WorkingCopy> copy(new WorkingCopy());
        copy->m_number = n;
        copy->m_dbfPath = dbf;
        copy->m_dbtPath = dbt;
        copy->m_dbfFd = dbfFd.release();
        copy->m_dbtFd = dbtHandle;
        return copy;
    }
    failed = fileError("create", workingCopyPath(folder, kWorkingCopyLimit - 1, "dbf"), EEXIST);
    failed.detail = "every name of a working copy there is taken";
    return nullptr;
}

WorkingCopy::~WorkingCopy() {
    if (m_dbfFd >= 0) ::close(static_cast<int>(m_dbfFd));
    if (m_dbtFd >= 0) ::close(static_cast<int>(m_dbtFd));
}

CopyOutcome WorkingCopy::fill(std::string_view extension, const std::string& sourcePath,
                              const CopyProgress& progress, FileError* error) {
    FileError unused;
    FileError& failed = error != nullptr ? *error : unused;
    const int target = static_cast<int>(extension == "dbt" ? m_dbtFd : m_dbfFd);
    const std::string& targetPath = path(extension);
    if (target < 0) {
        failed = fileError("write", targetPath, EBADF);
        return CopyOutcome::TargetUnwritable;
    }
    Descriptor source(openSource(sourcePath, failed));
    if (source.get() < 0) return CopyOutcome::SourceUnreadable;
    return copyContents(source.get(), target, progress, files::WriteOut::Later,
                        {sourcePath, targetPath}, failed);
}

void WorkingCopy::remove() {
    // Delete only while the lock is held and only the files this object made.
    const int dbt = static_cast<int>(m_dbtFd);
    const int dbf = static_cast<int>(m_dbfFd);
    if (dbt >= 0 && isSameFile(dbt, m_dbtPath)) ::unlink(m_dbtPath.c_str());
    if (dbf >= 0 && isSameFile(dbf, m_dbfPath)) ::unlink(m_dbfPath.c_str());
    if (dbt >= 0) ::close(dbt);
    if (dbf >= 0) ::close(dbf);
    m_dbtFd = -1;
    m_dbfFd = -1;
}

bool BackgroundRemoval::remove(const std::vector<std::string>& paths) {
    // A file held open loses its name at once; its space goes with the last
    // descriptor, which the thread closes.
    std::vector<int> held;
    bool removed = true;
    for (const std::string& path : paths) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        removed = files::removeFile(path) && removed;
        if (fd >= 0) held.push_back(fd);
    }
    if (held.empty()) return removed;
    wait();
    if (m_freeingBy == FreeingBy::ProcessOfItsOwn) {
        freeInProcessOfItsOwn(std::move(held));
        return removed;
    }
    m_freeing = std::thread([held = std::move(held)] {
        for (const int fd : held) ::close(fd);
    });
    return removed;
}

std::vector<std::string> findStaleWorkingCopies(const std::string& folder) {
    std::vector<std::string> found;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return found;
    const uid_t me = ::geteuid();
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!isWorkingCopyName(name)) continue;
        const std::string path = pathInFolder(folder, name);
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != me) continue;
        if (isHeld(path) || isHeld(memoPathOf(path))) continue;
        found.push_back(path);
    }
    ::closedir(dir);
    std::sort(found.begin(), found.end());
    return found;
}

bool deleteStaleWorkingCopy(const std::string& dbfPath) {
    Descriptor dbf(openForLockTest(dbfPath));
    if (dbf.get() < 0 || ::flock(dbf.get(), LOCK_EX | LOCK_NB) != 0) return false;
    if (!isSameFile(dbf.get(), dbfPath)) return false;
    const std::string dbtPath = memoPathOf(dbfPath);
    Descriptor dbt(openForLockTest(dbtPath));
    if (dbt.get() >= 0) {
        if (::flock(dbt.get(), LOCK_EX | LOCK_NB) != 0) return false;
    } else if (errno != ENOENT) {
        return false;
    }
    const bool deleted = ::unlink(dbfPath.c_str()) == 0;
    if (dbt.get() >= 0 && isSameFile(dbt.get(), dbtPath)) ::unlink(dbtPath.c_str());
    return deleted;
}

}  // namespace data

#endif  // !_WIN32
