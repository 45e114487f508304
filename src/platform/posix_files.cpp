/*
 * Wraps open, pwrite and fsync so that callers get a plain result with the reason for a failure
 * left in errno; the functions share no state.
 */
#ifndef _WIN32

#include "platform/posix_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform::posix {

bool writeAll(int fd, const char* data, std::size_t size, off_t offset) {
    while (size > 0) {
        const ssize_t written = ::pwrite(fd, data, size, offset);
        if (written < 0) {
            // A signal came before anything was written, so the same piece is tried again.
            if (errno == EINTR) continue;
            return false;
        }
        if (written == 0) {
            // A write of nothing sets no errno, and trying again could loop forever.
            errno = ENOSPC;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
        offset += written;
    }
    return true;
}

int createExclusive(const std::string& path, int flags, mode_t mode) {
    return ::open(path.c_str(), flags | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // errno is looked at only when fsync fails.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
    // close may overwrite errno, so it is saved across the call.
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

}  // namespace platform::posix

#endif  // !_WIN32
