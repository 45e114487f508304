// RawFile on Windows, through the C run-time's descriptors.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include "xbase/file_io.h"
#include "xbase/xbase.h"

namespace xbase {

using detail::widePath;

// Closing here (on destruction, before another open, after a refused
// open) has no one to tell: a caller that wrote calls closeRawFile itself
// and looks at its result.
RawFile::~RawFile() {
    static_cast<void>(closeRawFile());
}

int RawFile::openRawFile(const std::string& path) {
    static_cast<void>(closeRawFile());
    // _O_BINARY turns off the run-time's CR LF translation and its stop at Ctrl-Z, so that offsets
    // and counts are those of the file's bytes.
    m_fd = _wopen(widePath(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    return m_fd >= 0 ? 0 : 1;
}

int RawFile::createRawFile(const std::string& path, CreateMode mode) {
    static_cast<void>(closeRawFile());
    // With kExclusive an existing file makes the open fail; otherwise its contents are dropped.
    const int flags =
        _O_WRONLY | _O_CREAT | _O_BINARY | _O_NOINHERIT | (mode == kExclusive ? _O_EXCL : _O_TRUNC);
    m_fd = _wopen(widePath(path).c_str(), flags, _S_IREAD | _S_IWRITE);
    return m_fd >= 0 ? 0 : 1;
}

long RawFile::readRawFile(std::int64_t offset, void* buffer, long size) {
    // The seek sets the position that the reads below advance, so two threads must not read or
    // write through one RawFile at the same time.
    if (m_fd < 0 || offset < 0 || size < 0 || _lseeki64(m_fd, offset, SEEK_SET) < 0) {
        return -1;
    }
    char* out = static_cast<char*>(buffer);
    long done = 0;
    while (done < size) {
        const int n = _read(m_fd, out + done, static_cast<unsigned>(size - done));
        if (n < 0) {
            // Bytes read before an error come back as a short count, just as at the end of the
            // file; -1 means that nothing was read.
            return done > 0 ? done : -1;
        }
        if (n == 0) {
            break;
        }
        done += n;
    }
    return done;
}

long RawFile::writeRawFile(std::int64_t offset, const void* buffer, long count) {
    if (m_fd < 0 || offset < 0 || count < 0 || _lseeki64(m_fd, offset, SEEK_SET) < 0) {
        return -1;
    }
    const char* in = static_cast<const char*>(buffer);
    long done = 0;
    while (done < count) {
        const int n = _write(m_fd, in + done, static_cast<unsigned>(count - done));
        // Zero counts as a failure too, since the loop would otherwise never end. Part of the data
        // may be written by then.
        if (n <= 0) {
            return -1;
        }
        done += n;
    }
    return done;
}

int RawFile::syncRawFile() {
    return m_fd >= 0 && _commit(m_fd) == 0 ? 0 : 1;
}

int RawFile::closeRawFile() {
    if (m_fd < 0) {
        return 0;
    }
    const int result = _close(m_fd);
    // Forgotten even after a failed close, so that a second call returns 0 and cannot close a
    // reused descriptor.
    m_fd = -1;
    return result == 0 ? 0 : 1;
}

}  // namespace xbase
