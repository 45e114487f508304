#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>

#include "platform/file_replacement.h"

namespace platform {
namespace {

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A new file beside path, created exclusively so that nothing already there
// (a file, a planted link) is ever written through. -1 when none could be made.
int createBeside(const std::string& path, mode_t mode, std::string* name) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        *name = path + "." + std::to_string(random() % 1000000);
        const int fd = ::open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Makes the rename itself durable, not only the data it names.
void syncFolderOf(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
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
    bool written = writeAll(fd, bytes);
    if (written && exists) written = ::fchmod(fd, existing.st_mode & 07777) == 0;
    written = written && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolderOf(path);
    removeStaleTemporaries(path);
    return true;
}

}  // namespace platform
