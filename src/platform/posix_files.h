// The few POSIX file calls that the settings file's replacement and the
// database files both make, written once: a whole write, a new file made
// exclusively, a folder's names pushed to the disk. Standard library and
// the system only, so that the database file code uses them without the
// rest of the platform layer.
#pragma once

#ifndef _WIN32

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace platform::posix {

// Writes all of size bytes at offset (a short write goes on where it
// stopped). False with errno set when a write fails or writes nothing.
bool writeAll(int fd, const char* data, std::size_t size, off_t offset);

// Creates path as a new file, never through an existing name or a link,
// open with flags (O_WRONLY or O_RDWR, and more), with mode less the umask.
// -1 with errno set (EEXIST: the name is taken).
int createExclusive(const std::string& path, int flags, mode_t mode);

// The folder a path names a file in ("." for a bare name).
std::string folderOf(const std::string& path);

// Pushes a folder's names (a rename, a new file) to the disk. True also on
// a file system that cannot flush a folder, where they are as durable as
// they get; false with errno set otherwise.
bool syncFolder(const std::string& folder);

}  // namespace platform::posix

#endif  // !_WIN32
