// Positioned reads and writes on one open file, read in one of three ways
// (Reading): through a caller's ReadBuffer, which holds a copy of the bytes
// around the last read and reads further ahead the longer a caller goes on
// through the file in order; from a copy of the whole file held in memory;
// or through a read-only mapping, without copying. A mapping of a file that
// another program cuts short kills the reader (SIGBUS) when it touches the
// lost pages: only files that no other program changes, such as a working
// copy held exclusively, are mapped.
//
// The file's size is tracked here: every write goes through this class, so
// nothing is ever read beyond the size the file had when it was opened or
// last written. Writes use pwrite and are seen through the shared mapping at
// once; a ReadBuffer filled before a write is read again. POSIX here;
// file_io_windows.cpp is the same class on Windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "xbase/xbase.h"

namespace xbase::detail {

class File;

enum class Reading {
    Buffered,  // each reader's ReadBuffer: for a file mostly read in order
    // Buffered until a reader jumps about (a sorted walk over the records):
    // then the whole file held in memory (up to kMostHeld bytes) and kept as
    // writes change it. For a file read out of order that is not ours alone.
    Held,
    Mapped,  // a mapping: only for a file that no other program changes
};

// The largest file Reading::Held holds in memory.
constexpr std::uint64_t kMostHeld = 512ull << 20;

// A copy of some bytes of one file, for File::view. One per reader and thread.
class ReadBuffer {
  public:
    ReadBuffer() = default;
    // A reader that jumps about the file, on the one thread that changes it:
    // enough jumps have a Reading::Held file held whole.
    static ReadBuffer jumping() {
        ReadBuffer buffer;
        buffer.m_mayHold = true;
        return buffer;
    }

  private:
    friend class File;
    bool m_mayHold = false;
    std::uint64_t m_jumps = 0;
    std::string m_bytes;
    std::size_t m_held = 0;       // valid bytes at the start of m_bytes
    std::uint64_t m_start = 0;    // their offset in the file
    std::uint64_t m_version = 0;  // File::version() when they were read; 0 for none
    std::size_t m_ahead = 0;      // bytes the next read takes at least
};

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
    Status openExisting(const std::string& path, Reading reading = Reading::Buffered);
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

    // The bytes at offset, empty when they lie beyond size() or cannot be
    // read (the file was cut short by another program, say): a view into the
    // mapping, the held copy or `buffer`. Valid until the next call with the
    // same buffer and until the file is written.
    std::string_view view(std::uint64_t offset, std::size_t length, ReadBuffer& buffer) const;
    // A hint that view() will soon be asked for these bytes: a reader that
    // goes through the file out of order asks ahead, so that they are in the
    // processor's cache by the time it gets there. Nothing when the bytes are
    // not in memory already (mapped or held).
    void prefetch(std::uint64_t offset, std::size_t length) const;

    // Maps the whole file now when it is mapped. Afterwards view() below
    // size() with buffers other than jumping() ones changes nothing in this
    // object, so several threads may call it at once, each with its own buffer.
    void prepareWhole() const;
    // The same, and a Reading::Held file held now: for readers on several
    // threads that go through it out of order.
    void holdWhole() const;

    // The first hole at or after offset, a range the file system keeps no
    // data for and reads as zeros (a sparse file), as [begin, end); none
    // (begin == end == size()) when there is none or the system cannot tell.
    struct Hole {
        std::uint64_t begin;
        std::uint64_t end;
    };
    Hole holeFrom(std::uint64_t offset) const;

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
    // REQUIRES: m_reading == Reading::Mapped.
    bool mapAtLeast(std::uint64_t end) const;
    std::string_view copyView(std::uint64_t offset, std::size_t length, ReadBuffer& buffer) const;
    // Reads the file into the held copy.
    void hold() const;
    // Reads the first `size` bytes of the file into out, on several threads;
    // how many from the start could be read.
    std::size_t readFromStart(char* out, std::size_t size) const;
    void dropHeld() const;
    // Keeps the held copy as a write of these bytes leaves the file.
    void heldWrite(std::uint64_t offset, const void* bytes, std::size_t length);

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
    Reading m_reading = Reading::Buffered;
    std::uint64_t m_size = 0;
    std::uint64_t m_version = 0;
    std::string m_path;
    mutable const char* m_map = nullptr;
    mutable std::size_t m_mapLength = 0;
    mutable bool m_mapFailed = false;
    // Reading::Held: the file's bytes from its start, as far as they could be
    // read, once held (in a buffer of its own: a string would clear it first).
    mutable std::unique_ptr<char[]> m_held;
    mutable std::size_t m_heldSize = 0;
    mutable std::size_t m_heldRoom = 0;
    mutable bool m_holding = false;
};

// errno as text, for messages.
std::string systemError(int error);

#if defined(_WIN32)
// A path as the wide Windows functions take it. Paths come as UTF-8; a name
// that is not valid UTF-8 is taken in the ANSI code page.
std::wstring widePath(const std::string& path);
#endif

}  // namespace xbase::detail
