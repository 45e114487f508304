// File handling under the open database, on Windows. A working copy is held
// by keeping its two files open without FILE_SHARE_DELETE: nobody can delete
// or rename them meanwhile, and the handles close when the program ends,
// however it ends. The holding handles ask for reading and writing only, the
// access the engine's own opens share; asking for delete access as well
// would make the engine's open fail. A clean-up asks for delete access with
// no sharing, which only a file nobody has open grants, and deletes through
// that very handle. A database is locked with LockFileEx on its lock file,
// which keeps no one from the lock file's (empty) contents.
#ifdef _WIN32

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "files/database_files.h"
#include "files/database_files_calls.h"
#include "files/database_files_system.h"
#include "platform/paths.h"

namespace data {

namespace {

// Bytes moved by one read and one write in copyContents. It is a DWORD because ReadFile and
// WriteFile count in that type.
constexpr DWORD kCopyBuffer = 64 * 1024;

// File names come as UTF-8 (a name that is not valid UTF-8 in the ANSI code
// page), converted where the rest of the program converts them, so that the
// lock and the engine name the same file.
std::wstring wide(const std::string& path) {
    return platform::fileSystemPath(path).wstring();
}

std::string narrow(const wchar_t* text) {
    return platform::utf8Path(std::filesystem::path(text));
}

// Handles are kept as intptr_t outside the Windows code. INVALID_HANDLE_VALUE is -1 in that form,
// which is why the comparisons with -1 further down mean "no file held".
HANDLE asHandle(std::intptr_t value) {
    return reinterpret_cast<HANDLE>(value);
}
std::intptr_t asValue(HANDLE handle) {
    return reinterpret_cast<std::intptr_t>(handle);
}

// Owns one handle and closes it at the end of its scope, so the early returns below leak nothing.
// INVALID_HANDLE_VALUE, which CreateFileW gives on failure, is the empty state. Copying is barred
// because two owners would close the same handle twice.
class Handle {
  public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : m_handle(handle) {}
    ~Handle() { reset(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return m_handle; }
    bool valid() const { return m_handle != INVALID_HANDLE_VALUE; }
    // Hands the handle to the caller, who must close it from then on; the destructor then finds
    // nothing to do.
    HANDLE release() {
        HANDLE handle = m_handle;
        m_handle = INVALID_HANDLE_VALUE;
        return handle;
    }
    void reset() {
        if (valid()) ::CloseHandle(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
    }

  private:
    HANDLE m_handle;
};

// Opens path for deleting, which succeeds only when nobody else has it open.
HANDLE openIfFree(const std::string& path) {
    // Share mode 0 makes the open fail while somebody else has the file open, and keeps others out
    // until this handle closes. The reparse flag opens a link itself, so a deletion never reaches
    // the file it points to.
    return ::CreateFileW(wide(path).c_str(), DELETE | FILE_READ_ATTRIBUTES, 0, nullptr,
                         OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

// Marks the file behind the handle for deletion. The handle must have been opened with DELETE
// access, and the name disappears only once the last handle on the file is closed.
bool deleteThrough(HANDLE handle) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    return ::SetFileInformationByHandle(handle, FileDispositionInfo, &disposition,
                                        sizeof disposition) != 0;
}

// Other programs may go on reading and writing the source while it is open here, but cannot delete
// or rename it. The caller owns the handle returned; on INVALID_HANDLE_VALUE error is filled.
HANDLE openSource(const std::string& path, FileError& error) {
    HANDLE handle =
        ::CreateFileW(wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = fileError("open", path, static_cast<int>(::GetLastError()));
        return handle;
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(handle, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        error = fileError("open", path, ERROR_DIRECTORY);
        ::CloseHandle(handle);
        return INVALID_HANDLE_VALUE;
    }
    return handle;
}

// Moves to an offset counted from the start of the file, wherever earlier reads or writes left the
// position.
bool seekTo(HANDLE handle, LONGLONG offset) {
    LARGE_INTEGER position;
    position.QuadPart = offset;
    return ::SetFilePointerEx(handle, position, nullptr, FILE_BEGIN) != 0;
}

// Copies in a loop until a read returns no bytes, then cuts the target there. Both handles stay
// open and belong to the caller. After a stop or a failure within the loop the target holds a part
// of the new contents and keeps its old length if that was greater.
CopyOutcome copyContents(HANDLE source, HANDLE target, const CopyProgress& progress,
                         const std::string& sourcePath, const std::string& targetPath,
                         FileError& error) {
    // Reads GetLastError, so it has to be called straight after the call that failed, before
    // another system call can change the code.
    const auto failed = [&](const char* operation, const std::string& path, CopyOutcome outcome) {
        error = fileError(operation, path, static_cast<int>(::GetLastError()));
        return outcome;
    };
    // Both positions are set explicitly because a working copy's handle stays open between fills
    // and would otherwise continue where the last one ended.
    if (!seekTo(source, 0)) return failed("read", sourcePath, CopyOutcome::SourceUnreadable);
    if (!seekTo(target, 0)) return failed("write", targetPath, CopyOutcome::TargetUnwritable);
    std::vector<char> buffer(kCopyBuffer);
    std::uint64_t copied = 0;
    std::uint64_t told = 0;
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(source, buffer.data(), kCopyBuffer, &got, nullptr)) {
            return failed("read", sourcePath, CopyOutcome::SourceUnreadable);
        }
        // A successful read of 0 bytes is how ReadFile reports the end of a file.
        if (got == 0) break;
        DWORD written = 0;
        if (!::WriteFile(target, buffer.data(), got, &written, nullptr) || written != got) {
            return failed("write", targetPath, CopyOutcome::TargetUnwritable);
        }
        copied += got;
        // Progress hears the total so far, not the step, and only after at least kCopyChunk new
        // bytes. A false answer ends the copy, so a stop takes effect at the next such point and
        // not in the middle of a chunk.
        if (progress && copied - told >= kCopyChunk) {
            told = copied;
            if (!progress(copied)) return CopyOutcome::Stopped;
        }
    }
    // Cuts the target at the current position, which is the copied length. Without it, 100 bytes
    // copied over a file of 150 would leave the old last 50 in place.
    if (!::SetEndOfFile(target)) return failed("write", targetPath, CopyOutcome::TargetUnwritable);
    // Tells the rest that did not fill a chunk. When the last chunk ended exactly at the end of
    // the file, told equals copied and nothing is told twice; an empty source leads to no call at
    // all. A stop is still honoured here, although all bytes are written.
    if (progress && told != copied && !progress(copied)) return CopyOutcome::Stopped;
    return CopyOutcome::Copied;
}

// Swaps the last letter only, so "jwl1.dbf" becomes "jwl1.dbt". The path must not be empty and
// must end in the .dbf extension.
std::string memoPathOf(const std::string& dbfPath) {
    std::string dbt = dbfPath;
    dbt.back() = 't';
    return dbt;
}

// Takes the code from GetLastError, so nothing that calls the system may come between the failed
// call and this one.
FileError failure(const char* operation, const std::string& path) {
    return fileError(operation, path, static_cast<int>(::GetLastError()));
}

// Replaces an existing target in one call. Write-through makes the call return only when the move
// is on the disk, and systemSyncFolder relies on that: drop the flag and the folder step no longer
// guarantees anything.
bool systemRename(const std::string& from, const std::string& to, FileError& error) {
    if (::MoveFileExW(wide(from).c_str(), wide(to).c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return true;
    }
    error = failure("rename", from);
    return false;
}

bool systemLink(const std::string& existing, const std::string& link, FileError& error) {
    if (::CreateHardLinkW(wide(link).c_str(), wide(existing).c_str(), nullptr)) return true;
    error = failure("link", existing);
    return false;
}

// A name that is already gone counts as removed, so clean-up can be repeated. The code is saved
// first because it is needed both for that test and for the error.
bool systemRemove(const std::string& path, FileError& error) {
    if (::DeleteFileW(wide(path).c_str())) return true;
    const DWORD code = ::GetLastError();
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return true;
    error = fileError("remove", path, static_cast<int>(code));
    return false;
}

// FlushFileBuffers needs a handle with write access, hence GENERIC_WRITE although nothing is
// written. The failure is recorded before the handle closes, and covers a refused open as well as
// a refused flush.
bool systemSyncFile(const std::string& path, FileError& error) {
    Handle handle(::CreateFileW(wide(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (handle.valid() && ::FlushFileBuffers(handle.get())) return true;
    error = failure("flush", path);
    return false;
}

bool systemSyncFolder(const std::string&, FileError&) {
    // MOVEFILE_WRITE_THROUGH has put each rename on the disk already.
    return true;
}

// Leaves an empty file behind: the handle closes on return. CREATE_NEW makes the check for the
// name and the creation one step, so of two programs trying the same name only one succeeds.
bool systemCreateNew(const std::string& path, const std::string&, FileError& error) {
    Handle handle(::CreateFileW(wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (handle.valid()) return true;
    error = failure("create", path);
    return false;
}

// Writes a new file and flushes it before reporting success. On a failed write or flush the
// partial file is removed, so the name does not stay taken by incomplete contents; a name that
// existed before is left alone, since CREATE_NEW fails first.
bool systemWriteNew(const std::string& path, const std::string& bytes, FileError& error) {
    Handle handle(::CreateFileW(wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle.valid()) {
        error = failure("create", path);
        return false;
    }
    DWORD written = 0;
    if (!::WriteFile(handle.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                     nullptr) ||
        written != bytes.size()) {
        error = failure("write", path);
    } else if (!::FlushFileBuffers(handle.get())) {
        error = failure("flush", path);
    } else {
        return true;
    }
    // The handle shares nothing, so the file could not be deleted while it is open. The removal
    // reports into its own variable to keep the write or flush failure in error.
    handle.reset();
    FileError ignored;
    systemRemove(path, ignored);
    return false;
}

// The target must exist already, as OPEN_EXISTING creates nothing. Source problems are found
// before the target is opened, so an unreadable source leaves the target untouched.
CopyOutcome systemCopyInto(const std::string& source, const std::string& target,
                           const CopyProgress& progress, files::WriteOut, FileError& error) {
    Handle from(openSource(source, error));
    if (!from.valid()) return CopyOutcome::SourceUnreadable;
    Handle to(::CreateFileW(wide(target).c_str(), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!to.valid()) {
        error = failure("open", target);
        return CopyOutcome::TargetUnwritable;
    }
    return copyContents(from.get(), to.get(), progress, source, target, error);
}

// CREATE_NEW fails on any existing name, a link included.
bool systemCreateLocked(const std::string& path, std::intptr_t& handle, FileError& error) {
    // Leaving out FILE_SHARE_DELETE is the whole lock: while this handle is open, the file cannot
    // be renamed or deleted and openIfFree fails on it. On success the open handle passes to the
    // caller.
    HANDLE made = ::CreateFileW(wide(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (made == INVALID_HANDLE_VALUE) {
        error = failure("create", path);
        return false;
    }
    handle = asValue(made);
    return true;
}

// The lock file never through a link (a reparse point is opened as itself
// and refused), and only a plain file.
bool systemOpenLockFile(const std::string& path, const std::string&, std::intptr_t& handle,
                        FileError& error) {
    // DELETE access is there for releaseLockFile, which removes the file through this handle.
    // Since each program using the lock asks for it, FILE_SHARE_DELETE is needed too, or the
    // second open would fail. OPEN_ALWAYS creates the file when it is missing.
    Handle opened(::CreateFileW(wide(path).c_str(), GENERIC_READ | DELETE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT,
                                nullptr));
    if (!opened.valid()) {
        error = failure("open the lock", path);
        return false;
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(opened.get(), &info)) {
        error = failure("open the lock", path);
        return false;
    }
    if ((info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
        // No system call failed here, so the code is 0 and detail carries the reason. takeLockFile
        // sees the filled detail and answers Refused instead of NoLockFile.
        error = fileError("open the lock", path, 0);
        error.detail = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0
                           ? "it is a folder"
                           : "it is a symbolic link";
        return false;
    }
    handle = asValue(opened.release());
    return true;
}

// Tries once and never waits; the waiting is done by takeLockFile. The lock covers one byte at
// offset 0, which Windows allows even in an empty file. Shared locks go together, an exclusive one
// excludes all others.
files::LockTry systemTryLock(std::intptr_t handle, LockMode mode, FileError& error) {
    OVERLAPPED at{};
    const DWORD flags =
        LOCKFILE_FAIL_IMMEDIATELY | (mode == LockMode::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    if (::LockFileEx(asHandle(handle), flags, 0, 1, 0, &at)) return files::LockTry::Locked;
    const DWORD code = ::GetLastError();
    // Both codes mean that somebody else holds the byte. Any other code is a real failure; its
    // path is left empty here and filled in by the caller, which knows it.
    if (code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING) return files::LockTry::Busy;
    error = fileError("lock", {}, static_cast<int>(code));
    return files::LockTry::Failed;
}

}  // namespace

namespace files {

const Calls& systemCalls() {
    // The functions are given by position, so their order has to match the members of Calls.
    static const Calls calls{systemRename,       systemLink,         systemRemove,   systemSyncFile,
                             systemSyncFolder,   systemCreateNew,    systemWriteNew, systemCopyInto,
                             systemCreateLocked, systemOpenLockFile, systemTryLock};
    return calls;
}

// Two codes mean the same thing: CREATE_NEW reports ERROR_FILE_EXISTS, while making a hard link
// over an existing name reports ERROR_ALREADY_EXISTS.
bool isNameTaken(const FileError& error) {
    return error.systemError == ERROR_FILE_EXISTS || error.systemError == ERROR_ALREADY_EXISTS;
}

int inputOutputErrorCode() {
    return ERROR_WRITE_FAULT;
}

// Windows takes both slashes as separators, so the last of either kind counts: "data/old\a.dbf"
// gives "data/old". A bare name gives ".", the current folder.
std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of("\\/");
    if (slash == std::string::npos) return ".";
    return path.substr(0, slash);
}

std::string baseNameOf(const std::string& path) {
    const auto slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string realTarget(const std::string& path) {
    // The complete path, so that every spelling of it names one file.
    const std::wstring given = wide(path);
    // Asked with no buffer, the call returns the room needed including the closing zero; with a
    // buffer that is large enough, the length without it. "a.dbf" in C:\data needs 14 characters,
    // then 13 are written.
    const DWORD length = ::GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
    if (length == 0) return path;
    std::wstring full(length, L'\0');
    const DWORD written = ::GetFullPathNameW(given.c_str(), length, full.data(), nullptr);
    // A result that no longer fits is possible when the current folder changes between the two
    // calls. The path is then used as it was given.
    if (written == 0 || written >= length) return path;
    full.resize(written);
    return narrow(full.c_str());
}

bool entryExists(const std::string& path) {
    // The attributes are those of the name itself and not of a link's target, so a dangling link
    // counts as existing.
    return ::GetFileAttributesW(wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Only looks, and changes nothing. A folder and a read-only file are refused with different codes,
// so the message can tell them apart.
bool mayReplace(const std::string& path, FileError& error) {
    const DWORD attributes = ::GetFileAttributesW(wide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return true;
    if ((attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) == 0) return true;
    error = fileError(
        "replace", path,
        (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? ERROR_DIRECTORY : ERROR_ACCESS_DENIED);
    return false;
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW entry;
    HANDLE search = ::FindFirstFileW(wide(pathInFolder(folder, "*")).c_str(), &entry);
    // A folder that cannot be searched gives an empty list, the same answer as for one without
    // files.
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = narrow(entry.cFileName);
        if (name != "." && name != "..") names.push_back(name);
    } while (::FindNextFileW(search, &entry));
    ::FindClose(search);
    return names;
}

bool isOwnPlainFile(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
}

std::string foreignOwnerOf(const std::string&) {
    // Files beside a database are told apart by the lock, not by their owner.
    return {};
}

// Volume serial number and file index together name a file whatever its path, so the text changes
// when another file takes the name. Asking for attributes alone, with full sharing, lets the open
// succeed beside other users of the file.
std::string fileIdOf(const std::string& path) {
    Handle handle(::CreateFileW(wide(path).c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    BY_HANDLE_FILE_INFORMATION info;
    if (!handle.valid() || !::GetFileInformationByHandle(handle.get(), &info)) return {};
    // The index comes in two halves of 32 bits: high 1 and low 5 give 4294967301.
    const std::uint64_t index =
        (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return std::to_string(info.dwVolumeSerialNumber) + ":" + std::to_string(index);
}

std::uint64_t processId() {
    return ::GetCurrentProcessId();
}

void startWriting(const std::string&) {
    // No call starts it here without waiting: each flush waits for its own.
}

bool readOwnSmallFile(const std::string& path, std::size_t limit, std::string& out) {
    FileError ignored;
    Handle handle(openSource(path, ignored));
    LARGE_INTEGER size;
    // The size is compared with limit before memory is taken for the contents, so a large file
    // costs nothing but the look.
    if (!handle.valid() || !::GetFileSizeEx(handle.get(), &size) || size.QuadPart < 0 ||
        static_cast<std::uint64_t>(size.QuadPart) > limit) {
        return false;
    }
    out.assign(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD got = 0;
    // An empty file succeeds without a read. Otherwise a single read has to deliver all the bytes;
    // a file that shrank since its size was taken gives false, and out must then not be used.
    return out.empty() ||
           (::ReadFile(handle.get(), out.data(), static_cast<DWORD>(out.size()), &got, nullptr) &&
            got == out.size());
}

}  // namespace files

// Describes the file a name leads to at this moment. Unlike fileIdOf it follows a link, because
// the reparse flag is not set. If the file cannot be opened or queried, the default identity comes
// back with exists never set here.
FileIdentity identifyFile(const std::string& path) {
    FileIdentity identity;
    Handle handle(::CreateFileW(wide(path).c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    BY_HANDLE_FILE_INFORMATION info;
    if (!handle.valid() || !::GetFileInformationByHandle(handle.get(), &info)) return identity;
    identity.exists = true;
    identity.device = info.dwVolumeSerialNumber;
    identity.file = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    identity.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    // The last write time as one number in Windows' own steps of 100 nanoseconds, high half first.
    identity.written = static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
        info.ftLastWriteTime.dwLowDateTime);
    return identity;
}

namespace {

// Same byte and flags as systemTryLock, so the two exclude each other; used for the release, which
// needs no reason for a failure.
bool lockRange(HANDLE handle, LockMode mode) {
    OVERLAPPED at{};
    const DWORD flags =
        LOCKFILE_FAIL_IMMEDIATELY | (mode == LockMode::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    return ::LockFileEx(handle, flags, 0, 1, 0, &at) != 0;
}

// The range has to be exactly the one that was locked, as Windows unlocks no part of a lock.
void unlockRange(HANDLE handle) {
    OVERLAPPED at{};
    ::UnlockFileEx(handle, 0, 1, 0, &at);
}

// The last holder marks the lock file for deletion; a waiter that then gets
// the lock must let go of it and take the next one.
bool deletePending(HANDLE handle) {
    FILE_STANDARD_INFO info{};
    return ::GetFileInformationByHandleEx(handle, FileStandardInfo, &info, sizeof info) &&
           info.DeletePending;
}

// The last holder of a lock file removes it: nobody else holds a lock on it.
void releaseLockFile(HANDLE handle) {
    if (handle == INVALID_HANDLE_VALUE) return;
    unlockRange(handle);
    if (lockRange(handle, LockMode::Exclusive)) {
        deleteThrough(handle);
        unlockRange(handle);
    }
    ::CloseHandle(handle);
}

// Owns an open lock file, locked or not yet, and gives it up through releaseLockFile. Moving
// empties the source, so the release happens once even when the object is returned from a
// function.
class HeldLockFile {
  public:
    explicit HeldLockFile(HANDLE handle = INVALID_HANDLE_VALUE) : m_handle(handle) {}
    ~HeldLockFile() { releaseLockFile(m_handle); }
    HeldLockFile(const HeldLockFile&) = delete;
    HeldLockFile& operator=(const HeldLockFile&) = delete;
    HeldLockFile(HeldLockFile&& other) noexcept : m_handle(other.release()) {}
    bool held() const { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE release() {
        HANDLE handle = m_handle;
        m_handle = INVALID_HANDLE_VALUE;
        return handle;
    }

  private:
    HANDLE m_handle;
};

// Tries about every 20 milliseconds until the lock is held, the deadline has passed or waiting is
// pointless. The deadline is tested after a try, so a wait of 0 still makes one. On success
// outcome is left as it was; on Busy error is left as it was.
HeldLockFile takeLockFile(const std::string& path, const std::string& database, LockMode mode,
                          std::chrono::steady_clock::time_point deadline,
                          const std::function<void()>& waiting, LockOutcome& outcome,
                          FileError& error) {
    const files::Calls& calls = files::calls();
    // Whether the last open was refused while no file was there: it may
    // have been one being deleted, gone by the time it was looked for.
    bool refusedWithoutFile = false;
    for (;;) {
        std::intptr_t value = -1;
        FileError failed;
        // Stays true when the open was refused because the file is being deleted: that counts as
        // waiting for another holder, with notice and deadline.
        bool busy = true;
        if (!calls.openLockFile(path, database, value, failed)) {
            // A lock file that its last holder is deleting refuses new opens
            // until it is gone; any other refusal is a folder without room
            // for it, or something in its place.
            const bool denied = failed.systemError == ERROR_ACCESS_DENIED;
            const bool there = files::entryExists(path);
            // Only the first such refusal in a row is retried at once. A second one shows that the
            // folder itself forbids the file, and goes on to the decision below.
            if (denied && !there && !refusedWithoutFile) {
                refusedWithoutFile = true;
                continue;  // gone meanwhile: try once more at once
            }
            refusedWithoutFile = false;
            if (!denied || !there) {
                const int code = failed.systemError;
                // NoLockFile is kept for a lock file that cannot be created at all, and
                // takeDatabaseLockFiles goes on without the way in only for that outcome.
                // Something else standing in the place gives Refused.
                const bool cannotBeMade =
                    failed.detail.empty() && !there &&
                    (code == ERROR_ACCESS_DENIED || code == ERROR_PATH_NOT_FOUND ||
                     code == ERROR_FILE_NOT_FOUND || code == ERROR_WRITE_PROTECT);
                outcome = cannotBeMade ? LockOutcome::NoLockFile : LockOutcome::Refused;
                error = failed;
                return HeldLockFile();
            }
        } else {
            refusedWithoutFile = false;
            HeldLockFile opened(asHandle(value));
            const files::LockTry tried = calls.tryLock(value, mode, failed);
            if (tried == files::LockTry::Locked) {
                // A lock on a file marked for deletion protects nothing, as the next program would
                // create a new file under the name and lock that one.
                if (!deletePending(asHandle(value))) return opened;
                // Nobody is being waited for in this case, so neither the deadline nor the notice
                // applies. Leaving this block closes the handle through opened, which lets the old
                // file vanish before the next try.
                busy = false;
            } else if (tried == files::LockTry::Failed) {
                failed.path = path;
                outcome = LockOutcome::Refused;
                error = failed;
                return HeldLockFile();
            }
        }
        if (busy && std::chrono::steady_clock::now() >= deadline) {
            outcome = LockOutcome::Busy;
            return HeldLockFile();
        }
        if (busy) waiting();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace

// Returns null when the lock was not obtained, with the reason in outcome. When the call for the
// lock files returns, the way in has been given up again and only the lock itself is still held.
std::unique_ptr<DatabaseLock> DatabaseLock::acquire(const std::string& dbfPath, LockMode mode,
                                                    std::chrono::milliseconds wait,
                                                    const WaitNotice& notice, LockOutcome& outcome,
                                                    FileError* error) {
    FileError unused;
    FileError& failed = error != nullptr ? *error : unused;
    std::string path;
    HeldLockFile held = files::takeDatabaseLockFiles(dbfPath, mode, wait, notice, outcome, failed,
                                                     path, takeLockFile);
    if (!held.held()) return nullptr;
    // Has to be set here: takeLockFile does not write it on success, and it may still say
    // NoLockFile from a way in that could not be made.
    outcome = LockOutcome::Locked;
    std::unique_ptr<DatabaseLock> lock(new DatabaseLock());
    lock->m_path = path;
    lock->m_mode = mode;
    // Releasing passes the handle to the new object; otherwise held would unlock and remove the
    // lock file at the end of this function.
    lock->m_handle = asValue(held.release());
    return lock;
}

DatabaseLock::~DatabaseLock() {
    if (m_handle != -1) releaseLockFile(asHandle(m_handle));
}

namespace files {

// Takes over the handle, which must not be used afterwards.
void abandonCreatedFile(const std::string& path, std::intptr_t handle) {
    // Windows deletes no file that is open: close it first.
    ::CloseHandle(asHandle(handle));
    ::DeleteFileW(wide(path).c_str());
}

int nameTakenErrorCode() {
    return ERROR_FILE_EXISTS;
}

}  // namespace files

// Closes the holding handles but deletes nothing. Files that remove() has not taken away stay on
// the disk and, no longer held, can be found by findStaleWorkingCopies.
WorkingCopy::~WorkingCopy() {
    if (m_dbfFd != -1) ::CloseHandle(asHandle(m_dbfFd));
    if (m_dbtFd != -1) ::CloseHandle(asHandle(m_dbtFd));
}

// Writes through the handle that holds the file, so the copy stays held while its contents change.
// The extension "dbt" chooses the memo file and anything else the .dbf.
CopyOutcome WorkingCopy::fill(std::string_view extension, const std::string& sourcePath,
                              const CopyProgress& progress, FileError* error) {
    FileError unused;
    FileError& failed = error != nullptr ? *error : unused;
    const std::intptr_t target = extension == "dbt" ? m_dbtFd : m_dbfFd;
    if (target == -1) {
        failed = fileError("write", path(extension), ERROR_INVALID_HANDLE);
        return CopyOutcome::TargetUnwritable;
    }
    Handle source(openSource(sourcePath, failed));
    if (!source.valid()) return CopyOutcome::SourceUnreadable;
    return copyContents(source.get(), asHandle(target), progress, sourcePath, path(extension),
                        failed);
}

void WorkingCopy::remove() {
    // The holding handle has no delete access (see above), so the file is
    // let go and deleted by name right after.
    if (m_dbtFd != -1) {
        ::CloseHandle(asHandle(m_dbtFd));
        // Cleared so that the destructor does not close the handle a second time, and a repeated
        // remove() does nothing. The .dbt goes first: the search for leftovers starts from .dbf
        // names, so if the program ends between the two steps the remaining file can still be
        // found.
        m_dbtFd = -1;
        files::removeFile(m_dbtPath);
    }
    if (m_dbfFd != -1) {
        ::CloseHandle(asHandle(m_dbfFd));
        m_dbfFd = -1;
        files::removeFile(m_dbfPath);
    }
}

bool BackgroundRemoval::remove(const std::vector<std::string>& paths) {
    // A file cannot lose its name here while it is open: it goes at once.
    bool removed = true;
    // The removal stands before the && so that it runs for each path even after a failure. If the
    // second of three fails, the third is still removed and the result is false.
    for (const std::string& path : paths) removed = files::removeFile(path) && removed;
    return removed;
}

// Lists the copies nobody holds, by opening both files of a pair without sharing. The handles
// close again after each entry, so the list describes a moment only; deleteStaleWorkingCopy
// repeats the test before it deletes.
std::vector<std::string> findStaleWorkingCopies(const std::string& folder) {
    std::vector<std::string> found;
    WIN32_FIND_DATAW entry;
    HANDLE search = ::FindFirstFileW(wide(pathInFolder(folder, "jwl*.dbf")).c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return found;
    do {
        const std::string name = narrow(entry.cFileName);
        // The search pattern only narrows the choice, since Windows also matches it against short
        // file names. This test decides.
        if (!isWorkingCopyName(name)) continue;
        if ((entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) !=
            0) {
            continue;
        }
        const std::string path = pathInFolder(folder, name);
        Handle dbf(openIfFree(path));
        if (!dbf.valid()) continue;
        Handle dbt(openIfFree(memoPathOf(path)));
        // A copy without a .dbt is still a leftover. Any other refusal, such as the file being
        // open somewhere, means that the pair may be in use.
        if (!dbt.valid() && ::GetLastError() != ERROR_FILE_NOT_FOUND) continue;
        found.push_back(path);
    } while (::FindNextFileW(search, &entry));
    ::FindClose(search);
    std::sort(found.begin(), found.end());
    return found;
}

// Opens both files before marking either, so a pair whose .dbt is in use keeps its .dbf as well.
// The files disappear when the two handles close on return.
bool deleteStaleWorkingCopy(const std::string& dbfPath) {
    Handle dbf(openIfFree(dbfPath));
    if (!dbf.valid()) return false;
    Handle dbt(openIfFree(memoPathOf(dbfPath)));
    if (!dbt.valid() && ::GetLastError() != ERROR_FILE_NOT_FOUND) return false;
    // The result speaks for the .dbf alone; a .dbt that could not be marked does not change it.
    const bool deleted = deleteThrough(dbf.get());
    if (dbt.valid()) deleteThrough(dbt.get());
    return deleted;
}

}  // namespace data

#endif  // _WIN32
