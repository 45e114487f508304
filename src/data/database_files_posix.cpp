// File handling under the open database, on POSIX systems. Working copies are locked
// with flock(): the lock belongs to the open file description, so it is
// held for exactly as long as the WorkingCopy keeps its descriptors, the
// kernel drops it when the program dies, and a second open of the same file
// (in this process or another) cannot take it meanwhile.
#ifndef _WIN32

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>
#include <vector>

#include "data/database_files.h"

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

bool entryExists(const std::string& path) {
    struct stat st;
    // lstat: a dangling link still takes the name.
    return ::lstat(path.c_str(), &st) == 0;
}

// Whether path names the very file fd is open on (not a file put there since).
bool isSameFile(int fd, const std::string& path) {
    struct stat byFd;
    struct stat byPath;
    if (::fstat(fd, &byFd) != 0 || ::lstat(path.c_str(), &byPath) != 0) return false;
    return byFd.st_dev == byPath.st_dev && byFd.st_ino == byPath.st_ino;
}

// Creates path as a new file of this user only, never through an existing
// file or link, and locks it. -1 with errno EEXIST when the name is taken,
// also when another program's clean-up got hold of the new file first.
int createLocked(const std::string& path) {
    Descriptor fd(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.get() < 0) return -1;
    // The umask may only take bits away; the engine reopens the file by name
    // for reading and writing, so insist on exactly 0600.
    if (::fchmod(fd.get(), 0600) != 0 || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 ||
        !isSameFile(fd.get(), path)) {
        const bool stillOurs = isSameFile(fd.get(), path);
        if (stillOurs) ::unlink(path.c_str());
        errno = EEXIST;
        return -1;
    }
    return fd.release();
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
        if (written == 0) return false;
        data += written;
        size -= static_cast<std::size_t>(written);
        offset += written;
    }
    return true;
}

// Copies everything from source (read from its start) into target from its
// start. The target is cut to the copied length.
CopyOutcome copyContents(int source, int target) {
    std::vector<char> buffer(kCopyBuffer);
    off_t offset = 0;
    for (;;) {
        const ssize_t got = ::pread(source, buffer.data(), buffer.size(), offset);
        if (got < 0) {
            if (errno == EINTR) continue;
            return CopyOutcome::SourceUnreadable;
        }
        if (got == 0) break;
        if (!writeAll(target, buffer.data(), static_cast<std::size_t>(got), offset)) {
            return CopyOutcome::TargetUnwritable;
        }
        offset += got;
    }
    if (::ftruncate(target, offset) != 0) return CopyOutcome::TargetUnwritable;
    return CopyOutcome::Copied;
}

int openSource(const std::string& path) {
    // O_NONBLOCK: opening a FIFO would otherwise wait for a writer before
    // the check below could refuse it. Reads of a plain file do not mind.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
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

void syncFolder(const std::string& folder) {
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) ::fsync(fd.get());
}

// A new name beside target that nothing holds yet: "<folder>/.<name>.<tag>-<pid>-<n>".
// Made with O_EXCL, so an existing file is never reused.
int createBeside(const std::string& target, const char* tag, std::string& out) {
    const std::string stem = folderOf(target) + "/." + baseNameOf(target) + "." + tag + "-" +
                             std::to_string(::getpid()) + "-";
    for (int n = 0; n < 1000; ++n) {
        out = stem + std::to_string(n);
        // 0666 less the umask, as any new file of the user's gets.
        int fd = ::open(out.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        if (errno != EEXIST) return -1;
    }
    errno = EEXIST;
    return -1;
}

// The file a save writes: a link is followed to the file it names, so the
// user's link stays a link.
std::string realTarget(const std::string& target) {
    struct stat st;
    if (::lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* resolved = ::realpath(target.c_str(), nullptr)) {
            std::string path(resolved);
            std::free(resolved);
            return path;
        }
    }
    return target;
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

std::unique_ptr<WorkingCopy> WorkingCopy::create(const std::string& folder) {
    for (int n = 0; n < kWorkingCopyLimit; ++n) {
        const std::string dbf = workingCopyPath(folder, n, "dbf");
        const std::string dbt = workingCopyPath(folder, n, "dbt");
        if (entryExists(dbf) || entryExists(dbt)) continue;
        Descriptor dbfFd(createLocked(dbf));
        if (dbfFd.get() < 0) {
            if (errno == EEXIST) continue;
            return nullptr;
        }
        Descriptor dbtFd(createLocked(dbt));
        if (dbtFd.get() < 0) {
            const int error = errno;
            ::unlink(dbf.c_str());
            if (error == EEXIST) continue;
            return nullptr;
        }
        std::unique_ptr<WorkingCopy> copy(new WorkingCopy());
        copy->m_number = n;
        copy->m_dbfPath = dbf;
        copy->m_dbtPath = dbt;
        copy->m_dbfFd = dbfFd.release();
        copy->m_dbtFd = dbtFd.release();
        return copy;
    }
    return nullptr;
}

WorkingCopy::~WorkingCopy() {
    if (m_dbfFd >= 0) ::close(static_cast<int>(m_dbfFd));
    if (m_dbtFd >= 0) ::close(static_cast<int>(m_dbtFd));
}

CopyOutcome WorkingCopy::fill(std::string_view extension, const std::string& sourcePath) {
    const int target = static_cast<int>(extension == "dbt" ? m_dbtFd : m_dbfFd);
    if (target < 0) return CopyOutcome::TargetUnwritable;
    Descriptor source(openSource(sourcePath));
    if (source.get() < 0) return CopyOutcome::SourceUnreadable;
    return copyContents(source.get(), target);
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

StagedReplacement::~StagedReplacement() {
    discard();
}

void StagedReplacement::discard() {
    for (const Entry& entry : m_entries) {
        if (!entry.replaced && !entry.staged.empty()) ::unlink(entry.staged.c_str());
        if (!entry.backup.empty()) ::unlink(entry.backup.c_str());
    }
    m_entries.clear();
}

CopyOutcome StagedReplacement::stage(const std::string& sourcePath, const std::string& targetPath) {
    Descriptor source(openSource(sourcePath));
    if (source.get() < 0) return CopyOutcome::SourceUnreadable;
    Entry entry;
    entry.target = realTarget(targetPath);
    // Renaming over a file needs only the folder's permission; a file the
    // user may not write (marked read-only to keep it) stays refused, as
    // writing into it would be.
    if (::access(entry.target.c_str(), F_OK) == 0 && ::access(entry.target.c_str(), W_OK) != 0) {
        return CopyOutcome::TargetUnwritable;
    }
    Descriptor staged(createBeside(entry.target, "jwl-new", entry.staged));
    if (staged.get() < 0) {
        entry.staged.clear();
        return CopyOutcome::TargetUnwritable;
    }
    // The new file takes the old one's permissions (and its group where the
    // user may set it), so Save does not change who may read the database.
    struct stat old;
    bool ok = true;
    if (::stat(entry.target.c_str(), &old) == 0) {
        if (::fchown(staged.get(), static_cast<uid_t>(-1), old.st_gid) != 0) {
            // Not a member of that group: the folder's usual group stays.
        }
        ok = ::fchmod(staged.get(), old.st_mode & 07777) == 0;
    }
    CopyOutcome outcome =
        ok ? copyContents(source.get(), staged.get()) : CopyOutcome::TargetUnwritable;
    if (outcome == CopyOutcome::Copied && ::fsync(staged.get()) != 0) {
        outcome = CopyOutcome::TargetUnwritable;
    }
    if (outcome != CopyOutcome::Copied) {
        ::unlink(entry.staged.c_str());
        return outcome;
    }
    m_entries.push_back(std::move(entry));
    return CopyOutcome::Copied;
}

bool StagedReplacement::commit() {
    // A second name for each old file lets a failed rename put back the files
    // already replaced; where the file system has no hard links there is none.
    for (Entry& entry : m_entries) {
        if (!entryExists(entry.target)) continue;
        std::string backup;
        int fd = createBeside(entry.target, "jwl-old", backup);
        if (fd < 0) continue;
        ::close(fd);
        ::unlink(backup.c_str());
        if (::link(entry.target.c_str(), backup.c_str()) == 0) entry.backup = backup;
    }
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        Entry& entry = m_entries[i];
        if (::rename(entry.staged.c_str(), entry.target.c_str()) == 0) {
            entry.replaced = true;
            continue;
        }
        for (std::size_t j = 0; j < i; ++j) {
            Entry& done = m_entries[j];
            if (!done.backup.empty() && ::rename(done.backup.c_str(), done.target.c_str()) == 0) {
                done.backup.clear();
            }
        }
        discard();
        return false;
    }
    std::vector<std::string> folders;
    for (const Entry& entry : m_entries) {
        const std::string folder = folderOf(entry.target);
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
            folders.push_back(folder);
        }
    }
    for (const std::string& folder : folders) syncFolder(folder);
    discard();
    return true;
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
