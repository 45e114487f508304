// Working copies on POSIX systems: both files made exclusively and held by
// flock() for as long as the program uses them, and the clean-up of copies
// that no running program holds.
#ifndef _WIN32

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "files/database_files.h"
#include "files/database_files_calls.h"
#include "files/database_files_posix.h"
#include "files/database_files_system.h"

namespace data {

using namespace posix;

namespace {

// Whether another open file description holds the lock on path. A file
// that cannot be opened counts as held: it is not ours to judge.
bool isHeld(const std::string& path) {
    Descriptor fd(openForLockTest(path));
    if (fd.get() < 0) return errno != ENOENT;
    return ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0;
}

}  // namespace

namespace files {

void abandonCreatedFile(const std::string& path, std::intptr_t handle) {
    const Descriptor fd(static_cast<int>(handle));
    // Only the file made here: another program may have taken the name since.
    if (isSameFile(fd.get(), path)) ::unlink(path.c_str());
}

int nameTakenErrorCode() {
    return EEXIST;
}

}  // namespace files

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
