// What the POSIX parts of the database file code share: descriptors, the
// failure of a call, whole writes, the copy of a file's contents. Internal
// to src/data.
#pragma once

#ifndef _WIN32

#include <sys/types.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <utility>

#include "files/database_files.h"
#include "files/database_files_calls.h"

namespace data::posix {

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
bool isSameFile(int fd, const std::string& path);

// The failure of operation on path, with errno as the call left it.
FileError failure(const char* operation, const std::string& path);

// Opens a plain file to copy from, never waiting (a FIFO is refused).
int openSource(const std::string& path, FileError& error);

// The paths name the two files in error.
struct CopyEnds {
    const std::string& source;
    const std::string& target;
};

// Copies everything from source (read from its start) into target from its
// start. The target is cut to the copied length.
CopyOutcome copyContents(int source, int target, const CopyProgress& progress,
                         files::WriteOut writeOut, const CopyEnds& ends, FileError& error);

// Has the disk start writing the given bytes of fd, without waiting for it
// (length 0: to the end of the file).
void startWritingRange(int fd, off_t from, off_t length);

// Creates path as a new file of this user only and locks it: a working
// copy's file.
bool createLocked(const std::string& path, std::intptr_t& handle, FileError& error);

// Opens an existing file for a look at its lock, without following a link.
int openForLockTest(const std::string& path);

// A working copy's .dbt beside its .dbf.
std::string memoPathOf(const std::string& dbfPath);

}  // namespace data::posix

#endif  // !_WIN32
