// Positioned reads and writes on one open file, and a read-only mapping of it
// through which large scans see the bytes without copying them.
//
// The file's size is tracked here: every write goes through this class, so the
// mapping is only ever read below the size that the file really has. Writes use
// pwrite and are seen through the shared mapping at once. POSIX here;
// file_io_windows.cpp is the same class on Windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "xbase/xbase.h"

namespace xbase::detail {

class File {
  public:
    File() = default;
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;

    // Opens an existing file for reading and writing, or for reading only when
    // the file or its folder does not allow writing.
    Status openExisting(const std::string& path);
    // Creates the file, replacing an existing one.
    Status createReplacing(const std::string& path);
    void close();

    bool isOpen() const { return m_open; }
    bool readOnly() const { return m_readOnly; }
    std::uint64_t size() const { return m_size; }
    // Changes whenever this object opens, creates, writes or shortens a file,
    // and differs between any two files: what was read before from a file
    // with the same version is still what it holds.
    std::uint64_t version() const { return m_version; }
    const std::string& path() const { return m_path; }

    // REQUIRES: offset + length <= size().
    // The bytes at offset: a view into the mapping, or into `fallback` when the
    // file cannot be mapped. Valid until the next call with the same fallback
    // and until the file shrinks.
    std::string_view view(std::uint64_t offset, std::size_t length, std::string& fallback) const;
    // A hint that view() will soon be asked for these bytes: a reader that
    // goes through the file out of order asks ahead, so that they are in the
    // processor's cache by the time it gets there. Nothing when the bytes are
    // not in memory already.
    void prefetch(std::uint64_t offset, std::size_t length) const;

    // Maps the whole file now. Afterwards view() below size() changes nothing
    // in this object, so several threads may call it at once, each with its
    // own fallback; that holds too when mapping fails (every view then copies
    // through readAt). False when the file cannot be mapped.
    bool mapWhole() const { return mapAtLeast(m_size); }

    // Reads exactly `length` bytes or fails.
    Status readAt(std::uint64_t offset, void* buffer, std::size_t length) const;
    // Writes all bytes or fails; the file grows as needed.
    Status writeAt(std::uint64_t offset, const void* buffer, std::size_t length);
    Status truncate(std::uint64_t size);
    Status sync();

  private:
    // Moves the system's handles of `other` here (the file is closed).
    void takeHandle(File& other);
    void unmap() const;
    bool mapAtLeast(std::uint64_t end) const;

    bool m_open = false;
#if defined(_WIN32)
    void* m_handle = nullptr;           // HANDLE of the file
    mutable void* m_section = nullptr;  // HANDLE of its mapping
#else
    int m_fd = -1;
#endif
    // A new version(), once the file has changed.
    void changed();

    bool m_readOnly = false;
    std::uint64_t m_size = 0;
    std::uint64_t m_version = 0;
    std::string m_path;
    mutable const char* m_map = nullptr;
    mutable std::size_t m_mapLength = 0;
    mutable bool m_mapFailed = false;
};

// errno as text, for messages.
std::string systemError(int error);

}  // namespace xbase::detail
