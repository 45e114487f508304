// Copying a file's contents on POSIX systems: the system's copy call where
// it takes the files (it also clones where the file system can), else
// reads and writes through one buffer, progress told between chunks.
#ifndef _WIN32

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "files/database_files.h"
#include "files/database_files_calls.h"
#include "files/database_files_posix.h"
#include "platform/posix_files.h"

#ifdef __linux__
#include <sys/syscall.h>
#endif

namespace data::posix {

namespace {

// Copies go through one buffer of this size.
constexpr std::size_t kCopyBuffer = 64 * 1024;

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

}  // namespace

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
        if (!platform::posix::writeAll(target, buffer.data(), static_cast<std::size_t>(got),
                                       offset)) {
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

}  // namespace data::posix

#endif  // !_WIN32
