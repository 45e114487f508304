#include "xbase/file_io.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace xbase::detail {

namespace {

// Room mapped beyond the end of the file, so that a table that grows by
// appends is not remapped after every record. Pages past the end are never
// touched: every read is checked against the tracked size first.
constexpr std::uint64_t kMapSlack = 64ull << 20;

// strerror_r comes in two kinds: the GNU one returns the text, the POSIX
// one fills the buffer and returns 0.
[[maybe_unused]] const char* errorText(const char* result, const char* /*buffer*/) {
    return result;
}
[[maybe_unused]] const char* errorText(int result, const char* buffer) {
    return result == 0 ? buffer : "unknown error";
}

// The file a path names, through any symbolic links: replacing it must
// leave a link in place, as writing through it did.
std::string linkTarget(const std::string& path) {
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

// A new file beside `target`, created exclusively; its short name stays
// within any file system's limit whatever the target is called. -1 with
// errno set when the folder takes no new file.
int createBeside(const std::string& target, std::string& name) {
    static std::atomic<unsigned> s_count{0};
    const std::size_t slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder + ".jwcreate-" + std::to_string(::getpid()) + "-" + std::to_string(++s_count);
        const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

}  // namespace

// Thread-safe: a failed read during a scan on several threads reports here.
std::string systemError(int error) {
    char buffer[256] = {};
    return errorText(strerror_r(error, buffer, sizeof buffer), buffer);
}

void File::takeHandle(File& other) {
    m_fd = std::exchange(other.m_fd, -1);
}

Status File::openExisting(const std::string& path, Reading reading) {
    close();
    m_path = path;
    m_readOnly = false;
    m_reading = reading;
    // O_NONBLOCK: a FIFO in the table's place must not hang the open; it is
    // refused below as not a regular file.
    m_fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (m_fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        m_readOnly = true;
    }
    if (m_fd < 0 && errno == EISDIR) {
        return Status::refused(path + " is a folder, not a file");
    }
    if (m_fd < 0) {
        return (errno == ENOENT ? Status::notFound : Status::ioError)("Cannot open " + path + ": " +
                                                                      systemError(errno));
    }
    m_open = true;
    struct stat info {};
    if (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close();
        return Status::refused(
            path + (S_ISDIR(info.st_mode) ? " is a folder, not a file" : " is not a regular file"));
    }
    ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) & ~O_NONBLOCK);
    m_size = static_cast<std::uint64_t>(info.st_size);
    changed();
    return Status();
}

Status File::createReplacing(const std::string& path) {
    close();
    m_path = path;
    m_readOnly = false;
    m_reading = Reading::Buffered;
    const std::string target = linkTarget(path);
    struct stat existing {};
    if (::stat(target.c_str(), &existing) != 0 ||
        (S_ISREG(existing.st_mode) && existing.st_size == 0)) {
        // No file, or an empty one (a working copy reserved and locked by its
        // name): written in place, since there is nothing to cut short.
        m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (m_fd < 0) {
            return Status::ioError("Cannot create " + path + ": " + systemError(errno));
        }
    } else {
        // Never cut short in place: another program may be reading the old
        // file (through a mapping, where lost pages kill it). The new file
        // takes its place by rename, with its permissions; readers keep the old.
        std::string fresh;
        m_fd = createBeside(target, fresh);
        if (m_fd < 0) {
            return Status::ioError("Cannot create " + path + ": " + systemError(errno));
        }
        ::fchmod(m_fd, existing.st_mode & 07777);
        if (::rename(fresh.c_str(), target.c_str()) != 0) {
            const int error = errno;
            ::unlink(fresh.c_str());
            ::close(m_fd);
            m_fd = -1;
            return Status::ioError("Cannot create " + path + ": " + systemError(error));
        }
    }
    m_open = true;
    m_size = 0;
    changed();
    return Status();
}

void File::unmap() const {
    if (m_map != nullptr) {
        ::munmap(const_cast<char*>(m_map), m_mapLength);
        m_map = nullptr;
        m_mapLength = 0;
    }
}

void File::close() {
    unmap();
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    m_open = false;
    m_size = 0;
    changed();
    m_mapFailed = false;
    dropHeld();
}

bool File::mapAtLeast(std::uint64_t end) const {
    if (m_map != nullptr && end <= m_mapLength) {
        return true;
    }
    if (m_mapFailed || m_fd < 0) {
        return false;
    }
    unmap();
    const std::uint64_t length = std::max<std::uint64_t>(end, m_size) + kMapSlack;
    if (length > static_cast<std::uint64_t>(SIZE_MAX)) {
        m_mapFailed = true;
        return false;
    }
    void* address =
        ::mmap(nullptr, static_cast<std::size_t>(length), PROT_READ, MAP_SHARED, m_fd, 0);
    if (address == MAP_FAILED) {
        // Address space is short (a 32-bit build) or the file system cannot map:
        // from now on every read copies.
        m_mapFailed = true;
        return false;
    }
    m_map = static_cast<const char*>(address);
    m_mapLength = static_cast<std::size_t>(length);
    return true;
}

File::Hole File::holeFrom(std::uint64_t offset) const {
    const Hole none{m_size, m_size};
#if defined(SEEK_HOLE) && defined(SEEK_DATA)
    if (offset >= m_size) {
        return none;
    }
    const off_t begin = ::lseek(m_fd, static_cast<off_t>(offset), SEEK_HOLE);
    if (begin < 0 || static_cast<std::uint64_t>(begin) >= m_size) {
        return none;
    }
    const off_t end = ::lseek(m_fd, begin, SEEK_DATA);
    // No data after it: the hole runs to the end.
    return {static_cast<std::uint64_t>(begin),
            end < 0 ? m_size : std::min<std::uint64_t>(static_cast<std::uint64_t>(end), m_size)};
#else
    static_cast<void>(offset);
    return none;
#endif
}

Status File::readAt(std::uint64_t offset, void* buffer, std::size_t length) const {
    char* out = static_cast<char*>(buffer);
    while (length > 0) {
        const ssize_t n = ::pread(m_fd, out, length, static_cast<off_t>(offset));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Status::ioError("Cannot read " + m_path + ": " + systemError(errno));
        }
        if (n == 0) {
            return Status::damaged("Unexpected end of " + m_path);
        }
        out += n;
        offset += static_cast<std::uint64_t>(n);
        length -= static_cast<std::size_t>(n);
    }
    return Status();
}

Status File::writeAt(std::uint64_t offset, const void* buffer, std::size_t length) {
    if (m_readOnly) {
        return Status::refused(m_path + " is read-only");
    }
    changed();
    const char* in = static_cast<const char*>(buffer);
    std::uint64_t at = offset;
    std::size_t left = length;
    while (left > 0) {
        const ssize_t n = ::pwrite(m_fd, in, left, static_cast<off_t>(at));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            // A partial write may have grown the file.
            struct stat info {};
            if (::fstat(m_fd, &info) == 0) {
                m_size = static_cast<std::uint64_t>(info.st_size);
            }
            dropHeld();  // the bytes partly written are read afresh
            return Status::ioError("Cannot write " + m_path + ": " + systemError(error));
        }
        in += n;
        at += static_cast<std::uint64_t>(n);
        left -= static_cast<std::size_t>(n);
    }
    m_size = std::max(m_size, offset + length);
    heldWrite(offset, buffer, length);
    return Status();
}

Status File::truncate(std::uint64_t size) {
    if (m_readOnly) {
        return Status::refused(m_path + " is read-only");
    }
    if (::ftruncate(m_fd, static_cast<off_t>(size)) != 0) {
        return Status::ioError("Cannot shorten " + m_path + ": " + systemError(errno));
    }
    m_size = size;
    m_heldSize = std::min(m_heldSize, static_cast<std::size_t>(size));
    changed();
    return Status();
}

Status File::sync() {
    if (m_fd >= 0 && !m_readOnly && ::fsync(m_fd) != 0) {
        return Status::ioError("Cannot flush " + m_path + ": " + systemError(errno));
    }
    return Status();
}

}  // namespace xbase::detail
