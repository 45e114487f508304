// The File class of file_io.h on Windows: ReadFile/WriteFile at offsets and a
// read-only view of the whole file. A view there cannot reach past the end of
// the file, so it is remade when the file has grown, and dropped before the
// file is shortened (Windows refuses to cut a mapped file).
#include <windows.h>

#include <algorithm>
#include <utility>

#include "xbase/file_io.h"

namespace xbase::detail {

namespace {

// ReadFile and WriteFile count bytes in a 32-bit DWORD, while a length here may be larger on a
// 64-bit build. A request of 2.5 GiB goes out in chunks of at most 1 GiB, so in three calls or
// more.
constexpr DWORD kMaxChunk = 1u << 30;

// The system's text usually ends in a period and a line break. Both are trimmed so that the result
// can stand inside a longer message.
std::string windowsError(DWORD error) {
    char* text = nullptr;
    const DWORD n = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message =
        n > 0 && text != nullptr ? std::string(text, n) : "error " + std::to_string(error);
    // FORMAT_MESSAGE_ALLOCATE_BUFFER has the system allocate the text. It must go back through
    // LocalFree, and only after `message` has its copy.
    if (text != nullptr) {
        LocalFree(text);
    }
    while (!message.empty() &&
           (message.back() == '\n' || message.back() == '\r' || message.back() == '.')) {
        message.pop_back();
    }
    return message;
}

// The handles are opened without FILE_FLAG_OVERLAPPED, so this structure only carries the position
// and the call still blocks. Offset 0x100000010 is split into Offset 0x10 and OffsetHigh 1. As
// each call names its own offset, threads reading at once do not depend on a shared file pointer.
OVERLAPPED at(std::uint64_t offset) {
    OVERLAPPED overlapped{};
    overlapped.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    overlapped.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return overlapped;
}

}  // namespace

std::string systemError(int error) {
    return windowsError(static_cast<DWORD>(error));
}

// `other` is left with null handles, so its own close() releases nothing. The view's address moves
// separately, in the move assignment.
void File::takeHandle(File& other) {
    m_handle = std::exchange(other.m_handle, nullptr);
    m_section = std::exchange(other.m_section, nullptr);
}

Status File::openExisting(const std::string& path, Reading reading) {
    close();
    m_path = path;
    m_readOnly = false;
    m_reading = reading;
    const std::wstring wide = widePath(path);
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Only a denied access is tried again for reading alone. If that fails too, GetLastError below
    // tells of the second attempt.
    if (handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED) {
        handle = CreateFileW(wide.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        m_readOnly = true;
    }
    if (handle == INVALID_HANDLE_VALUE) {
        // Taken before GetFileAttributesW, which may overwrite the last error. A folder fails both
        // opens with a denied access, so it can only be told apart here.
        const DWORD error = GetLastError();
        const DWORD attributes = GetFileAttributesW(wide.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            return Status::refused(path + " is a folder, not a file");
        }
        return (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                    ? Status::notFound
                    : Status::ioError)("Cannot open " + path + ": " + windowsError(error));
    }
    LARGE_INTEGER size{};
    // Pipes and consoles can be opened by name too, but have no size or offsets to work with.
    // m_handle is not set yet, so close() would miss this handle and it is closed here.
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileSizeEx(handle, &size)) {
        CloseHandle(handle);
        return Status::refused(path + " is not a regular file");
    }
    m_handle = handle;
    m_open = true;
    m_size = static_cast<std::uint64_t>(size.QuadPart);
    changed();
    return Status();
}

Status File::createReplacing(const std::string& path) {
    close();
    m_path = path;
    m_readOnly = false;
    m_reading = Reading::Buffered;
    HANDLE handle = CreateFileW(widePath(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return Status::ioError("Cannot create " + path + ": " + windowsError(GetLastError()));
    }
    m_handle = handle;
    m_open = true;
    m_size = 0;
    changed();
    return Status();
}

// Const because mapAtLeast() remakes the mapping during reads; the members it changes are mutable.
// Any string_view into the old mapping is dead afterwards.
void File::unmap() const {
    if (m_map != nullptr) {
        UnmapViewOfFile(m_map);
        m_map = nullptr;
        m_mapLength = 0;
    }
    if (m_section != nullptr) {
        CloseHandle(static_cast<HANDLE>(m_section));
        m_section = nullptr;
    }
}

// Also runs on an object that holds no file, as every open starts with it. The new version makes
// ReadBuffers filled from the old file stale, and clearing m_mapFailed lets the next file try a
// mapping again.
void File::close() {
    unmap();
    if (m_handle != nullptr) {
        CloseHandle(static_cast<HANDLE>(m_handle));
        m_handle = nullptr;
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
    // An empty file cannot be mapped on Windows. It returns without setting m_mapFailed, so the
    // file can still be mapped once it has grown.
    if (m_mapFailed || !m_open || m_size == 0 || m_size > static_cast<std::uint64_t>(SIZE_MAX)) {
        return false;
    }
    // Reached when the file has outgrown its view: mapped at 1000 bytes and grown to 1200, a read
    // ending at 1100 remakes the view, while one ending at 900 returned above.
    unmap();
    HANDLE section =
        CreateFileMappingW(static_cast<HANDLE>(m_handle), nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (section == nullptr) {
        // Lasts until close(): from here on view() copies instead of trying to map at every read.
        m_mapFailed = true;
        return false;
    }
    void* address = MapViewOfFile(section, FILE_MAP_READ, 0, 0, 0);
    if (address == nullptr) {
        CloseHandle(section);
        m_mapFailed = true;
        return false;
    }
    m_section = section;
    m_map = static_cast<const char*>(address);
    // Equal to the tracked size, so until the file grows each view() within size() takes the early
    // return and changes nothing. Threads reading at once after prepareWhole() rely on this.
    m_mapLength = static_cast<std::size_t>(m_size);
    return end <= m_mapLength;
}

File::Hole File::holeFrom(std::uint64_t) const {
    // A file is sparse on Windows only when marked so: the first and the last
    // record tell of the zeros of a file grown by SetEndOfFile.
    return {m_size, m_size};
}

Status File::readAt(std::uint64_t offset, void* buffer, std::size_t length) const {
    char* out = static_cast<char*>(buffer);
    while (length > 0) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(length, kMaxChunk));
        OVERLAPPED overlapped = at(offset);
        DWORD done = 0;
        if (!ReadFile(static_cast<HANDLE>(m_handle), out, chunk, &done, &overlapped)) {
            const DWORD error = GetLastError();
            // With an offset given, a read starting at the end of the file fails with this error
            // instead of returning 0 bytes.
            if (error == ERROR_HANDLE_EOF) {
                return Status::damaged("Unexpected end of " + m_path);
            }
            return Status::ioError("Cannot read " + m_path + ": " + windowsError(error));
        }
        // Without this check a read that yields nothing would leave `length` as it is and loop
        // forever.
        if (done == 0) {
            return Status::damaged("Unexpected end of " + m_path);
        }
        out += done;
        offset += done;
        length -= done;
    }
    return Status();
}

Status File::writeAt(std::uint64_t offset, const void* buffer, std::size_t length) {
    if (m_readOnly) {
        return Status::refused(m_path + " is read-only");
    }
    // Before the first byte goes out, so that a write failing halfway also makes earlier
    // ReadBuffers stale.
    changed();
    const char* in = static_cast<const char*>(buffer);
    std::uint64_t position = offset;
    std::size_t left = length;
    while (left > 0) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(left, kMaxChunk));
        OVERLAPPED overlapped = at(position);
        DWORD done = 0;
        if (!WriteFile(static_cast<HANDLE>(m_handle), in, chunk, &done, &overlapped)) {
            // Saved before GetFileSizeEx can overwrite it. Chunks written before the failure may
            // have grown the file, so its size is asked again.
            const DWORD error = GetLastError();
            LARGE_INTEGER size{};
            if (GetFileSizeEx(static_cast<HANDLE>(m_handle), &size)) {
                m_size = static_cast<std::uint64_t>(size.QuadPart);
            }
            dropHeld();  // the bytes partly written are read afresh
            return Status::ioError("Cannot write " + m_path + ": " + windowsError(error));
        }
        in += done;
        position += done;
        left -= done;
    }
    // With 1000 bytes in the file, 100 written at 950 make it 1050, while 100 written at 200 leave
    // it at 1000.
    m_size = std::max(m_size, offset + length);
    heldWrite(offset, buffer, length);
    return Status();
}

Status File::truncate(std::uint64_t size) {
    if (m_readOnly) {
        return Status::refused(m_path + " is read-only");
    }
    unmap();
    FILE_END_OF_FILE_INFO info{};
    info.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
    if (!SetFileInformationByHandle(static_cast<HANDLE>(m_handle), FileEndOfFileInfo, &info,
                                    sizeof info)) {
        return Status::ioError("Cannot shorten " + m_path + ": " + windowsError(GetLastError()));
    }
    m_size = size;
    // The held copy keeps its room and only forgets its tail. If the file is lengthened instead,
    // the copy stays as short as it was and the new bytes are read through the buffers.
    m_heldSize = std::min(m_heldSize, static_cast<std::size_t>(size));
    changed();
    return Status();
}

Status File::sync() {
    // FlushFileBuffers needs a handle with write access and would fail on a read-only one, which
    // has nothing to flush anyway.
    if (m_open && !m_readOnly && !FlushFileBuffers(static_cast<HANDLE>(m_handle))) {
        return Status::ioError("Cannot flush " + m_path + ": " + windowsError(GetLastError()));
    }
    return Status();
}

std::wstring widePath(const std::string& path) {
    for (UINT codePage : {static_cast<UINT>(CP_UTF8), static_cast<UINT>(CP_ACP)}) {
        // UTF-8 must come first and be strict: without the flag, invalid bytes would be replaced
        // instead of failing, and the ANSI code page would never get its turn.
        const DWORD flags = codePage == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0;
        const int n = MultiByteToWideChar(codePage, flags, path.data(),
                                          static_cast<int>(path.size()), nullptr, 0);
        // The first call only measures, the second fills. An empty path also measures 0, which is
        // no failure, and gives an empty name.
        if (n > 0 || path.empty()) {
            std::wstring wide(static_cast<std::size_t>(n), L'\0');
            MultiByteToWideChar(codePage, flags, path.data(), static_cast<int>(path.size()),
                                wide.data(), n);
            return wide;
        }
    }
    return std::wstring();
}

}  // namespace xbase::detail
