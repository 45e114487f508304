#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>

#include "platform/file_replacement.h"
#include "platform/posix_files.h"

namespace platform {
namespace {

// A new file beside path, created exclusively so that nothing already there
// (a file, a planted link) is ever written through. -1 when none could be made.
int createBeside(const std::string& path, mode_t mode, std::string* name) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        *name = path + "." + std::to_string(random() % 1000000);
        const int fd = posix::createExclusive(*name, O_WRONLY, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

FileLock::FileLock(const std::string& lockPath)
    : m_handle(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    if (m_handle < 0) return;
    int result;
    do {
        result = ::flock(static_cast<int>(m_handle), LOCK_EX);
    } while (result != 0 && errno == EINTR);
    m_locked = result == 0;
}

FileLock::~FileLock() {
    // Closing the descriptor releases the lock.
    if (m_handle >= 0) ::close(static_cast<int>(m_handle));
}

bool replaceFile(const std::string& path, std::string_view bytes) {
    struct stat existing;
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists && ::access(path.c_str(), W_OK) != 0) return false;
    // A new file is readable by the user only until it has the old one's permissions.
    std::string temporary;
    const int fd = createBeside(path, exists ? 0600 : 0666, &temporary);
    if (fd < 0) return false;
    bool written = posix::writeAll(fd, bytes.data(), bytes.size(), 0);
    if (written && exists) written = ::fchmod(fd, existing.st_mode & 07777) == 0;
    written = written && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself durable, not only the data it names.
    static_cast<void>(posix::syncFolder(posix::folderOf(path)));
    removeStaleTemporaries(path);
    return true;
}

}  // namespace platform
