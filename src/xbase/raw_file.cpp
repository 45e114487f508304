// Plain files for copying databases block by block.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "xbase/xbase.h"

namespace xbase {

// Closing here (on destruction, before another open, after a refused
// open) has no one to tell: a caller that wrote calls closeRawFile itself
// and looks at its result.
RawFile::~RawFile() {
    static_cast<void>(closeRawFile());
}

int RawFile::openRawFile(const std::string& path) {
    static_cast<void>(closeRawFile());
    // Only regular files are copied: a FIFO or device in the path's place would
    // block the copy or never end.
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat info {};
    if (m_fd >= 0 && (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        static_cast<void>(closeRawFile());
        return 1;
    }
    if (m_fd >= 0) {
        ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) & ~O_NONBLOCK);
    }
    return m_fd >= 0 ? 0 : 1;
}

int RawFile::createRawFile(const std::string& path, CreateMode mode) {
    static_cast<void>(closeRawFile());
    if (mode == kExclusive) {
        // O_EXCL also refuses a symbolic link in the path's place.
        m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    } else {
        m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    }
    return m_fd >= 0 ? 0 : 1;
}

long RawFile::readRawFile(std::int64_t offset, void* buffer, long size) {
    if (m_fd < 0 || offset < 0 || size < 0) {
        return -1;
    }
    char* out = static_cast<char*>(buffer);
    long done = 0;
    while (done < size) {
        const ssize_t n =
            ::pread(m_fd, out + done, static_cast<std::size_t>(size - done), offset + done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return done > 0 ? done : -1;
        }
        if (n == 0) {
            break;
        }
        done += static_cast<long>(n);
    }
    return done;
}

long RawFile::writeRawFile(std::int64_t offset, const void* buffer, long count) {
    if (m_fd < 0 || offset < 0 || count < 0) {
        return -1;
    }
    const char* in = static_cast<const char*>(buffer);
    long done = 0;
    while (done < count) {
        const ssize_t n =
            ::pwrite(m_fd, in + done, static_cast<std::size_t>(count - done), offset + done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return -1;
        }
        done += static_cast<long>(n);
    }
    return done;
}

int RawFile::syncRawFile() {
    return m_fd >= 0 && ::fsync(m_fd) == 0 ? 0 : 1;
}

int RawFile::closeRawFile() {
    if (m_fd < 0) {
        return 0;
    }
    const int result = ::close(m_fd);
    m_fd = -1;
    return result == 0 ? 0 : 1;
}

}  // namespace xbase
