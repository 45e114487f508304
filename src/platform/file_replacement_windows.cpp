#include <windows.h>

#include <random>
#include <string>

#include "platform/file_replacement.h"
#include "platform/paths.h"

namespace platform {
namespace {

HANDLE asHandle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

bool writeAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk =
            bytes.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

// A new file beside path, created exclusively so that nothing already there
// is ever written through. INVALID_HANDLE_VALUE when none could be made.
HANDLE createBeside(const std::string& path, std::wstring* name) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        *name = fileSystemPath(path + "." + std::to_string(random() % 1000000)).wstring();
        HANDLE file = ::CreateFileW(name->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return INVALID_HANDLE_VALUE;
}

// Moves the new file over the old one. A reader (another running copy reads
// without the lock) holds the old file open for a moment, and Windows
// replaces no open file: try again for a while before giving up.
bool moveOver(const std::wstring& from, const std::wstring& to) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (::MoveFileExW(from.c_str(), to.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return true;
        }
        const DWORD error = ::GetLastError();
        if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) return false;
        ::Sleep(20);
    }
    return false;
}

}  // namespace

FileLock::FileLock(const std::string& lockPath)
    : m_handle(reinterpret_cast<std::intptr_t>(
          ::CreateFileW(fileSystemPath(lockPath).wstring().c_str(), GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr))) {
    if (asHandle(m_handle) == INVALID_HANDLE_VALUE) return;
    // Waits for the lock, as flock does on POSIX.
    OVERLAPPED start{};
    m_locked = ::LockFileEx(asHandle(m_handle), LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &start) != 0;
}

FileLock::~FileLock() {
    if (asHandle(m_handle) == INVALID_HANDLE_VALUE) return;
    if (m_locked) {
        OVERLAPPED start{};
        ::UnlockFileEx(asHandle(m_handle), 0, 1, 0, &start);
    }
    ::CloseHandle(asHandle(m_handle));
}

bool replaceFile(const std::string& path, std::string_view bytes) {
    const std::wstring target = fileSystemPath(path).wstring();
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return false;
    }
    std::wstring temporary;
    HANDLE file = createBeside(path, &temporary);
    if (file == INVALID_HANDLE_VALUE) return false;
    bool written = writeAll(file, bytes) && ::FlushFileBuffers(file) != 0;
    written = ::CloseHandle(file) != 0 && written;
    // The new file takes the old one's place, and the move reaches the disk
    // before this returns.
    if (!written || !moveOver(temporary, target)) {
        ::DeleteFileW(temporary.c_str());
        return false;
    }
    removeStaleTemporaries(path);
    return true;
}

}  // namespace platform
