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
#include <string>
#include <thread>
#include <vector>

#include "data/database_files.h"
#include "data/database_files_system.h"

namespace data {

namespace {

// Copies, locks, replaces and removes database files through Win32 calls, taking UTF-8 paths that
// wide turns into UTF-16 for each call. A WorkingCopy claims a free number by creating its two
// files, is filled through the handles it keeps open, and leaves the files on disk unless remove
// is called; the stale-copy functions later find and delete such leftovers. DatabaseLock polls for
// a one-byte lock, and its last holder deletes the lock file, so a waiter may have to open a new
// one. The calls in files are the building blocks for this and for saves. Raw handles sit in a
// Handle until an object takes them over.
constexpr DWORD kCopyBuffer = 64 * 1024;

// Converts in two passes, the first only to measure. The size is passed explicitly, so no
// terminator is counted: "é.dbf" is 6 bytes in UTF-8 and gives 5 wide characters.
std::wstring wide(const std::string& text) {
    if (text.empty()) return {};
    const int length =
        ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(),
                          length);
    return result;
}

// A length of -1 makes the call read up to the terminator and count it as well: "abc" measures 4,
// and the string gets 3 characters. A failure (0) and an empty text (1) both give an empty string.
std::string narrow(const wchar_t* text) {
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) return {};
    std::string result(static_cast<std::size_t>(length - 1), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), length, nullptr, nullptr);
    return result;
}

// DatabaseLock and WorkingCopy keep their handles as integers, where -1 stands for
// INVALID_HANDLE_VALUE. These two casts are the way in and out.
HANDLE asHandle(std::intptr_t value) {
    return reinterpret_cast<HANDLE>(value);
}
std::intptr_t asValue(HANDLE handle) {
    return reinterpret_cast<std::intptr_t>(handle);
}

// Sole owner of a Win32 handle, closed on every way out of a scope. It cannot be copied, as two
// owners would close the same handle twice. It knows only INVALID_HANDLE_VALUE as empty, which is
// what CreateFileW returns on failure.
class Handle {
  public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : m_handle(handle) {}
    ~Handle() { reset(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return m_handle; }
    bool valid() const { return m_handle != INVALID_HANDLE_VALUE; }
    // Gives up ownership without closing: the caller must now see that the handle is closed.
    HANDLE release() {
        HANDLE handle = m_handle;
        m_handle = INVALID_HANDLE_VALUE;
        return handle;
    }
    // Closes early where a later step needs the file let go. Calling it again, or destroying the
    // object afterwards, does nothing more.
    void reset() {
        if (valid()) ::CloseHandle(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
    }

  private:
    HANDLE m_handle;
};

// CREATE_NEW fails on any existing name, a link included.
HANDLE createHeld(const std::string& path) {
    return ::CreateFileW(wide(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Opens path for deleting, which succeeds only when nobody else has it open.
HANDLE openIfFree(const std::string& path) {
    // Share mode 0 is what makes the open fail while another handle to the contents exists.
    // FILE_FLAG_OPEN_REPARSE_POINT opens a link itself, so a deletion through this handle takes
    // the link and not the file it names.
    return ::CreateFileW(wide(path).c_str(), DELETE | FILE_READ_ATTRIBUTES, 0, nullptr,
                         OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

// Only marks the file: the name goes once the handles to it are closed. The handle must have been
// opened with DELETE access.
bool deleteThrough(HANDLE handle) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    return ::SetFileInformationByHandle(handle, FileDispositionInfo, &disposition,
                                        sizeof disposition) != 0;
}

// Opens a file to copy or read from; the caller owns the handle. Leaving out FILE_SHARE_DELETE
// keeps the source from being renamed or deleted while it is read. A folder counts as a failed
// open.
HANDLE openSource(const std::string& path) {
    HANDLE handle =
        ::CreateFileW(wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return handle;
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(handle, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        ::CloseHandle(handle);
        return INVALID_HANDLE_VALUE;
    }
    return handle;
}

bool seekTo(HANDLE handle, LONGLONG offset) {
    LARGE_INTEGER position;
    position.QuadPart = offset;
    return ::SetFilePointerEx(handle, position, nullptr, FILE_BEGIN) != 0;
}

// Replaces the whole contents of target with those of source. Any outcome but Copied can leave
// target partly overwritten, so the caller must not use it then.
CopyOutcome copyContents(HANDLE source, HANDLE target, const CopyProgress& progress) {
    // A working copy's handle stays open between calls, and its position stays where the last
    // write ended. Without going back to 0, a second fill would append.
    if (!seekTo(source, 0) || !seekTo(target, 0)) return CopyOutcome::TargetUnwritable;
    std::vector<char> buffer(kCopyBuffer);
    std::uint64_t copied = 0;
    std::uint64_t told = 0;
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(source, buffer.data(), kCopyBuffer, &got, nullptr)) {
            return CopyOutcome::SourceUnreadable;
        }
        // At the end of the file ReadFile succeeds with 0 bytes, so this is the normal way out of
        // the loop.
        if (got == 0) break;
        DWORD written = 0;
        if (!::WriteFile(target, buffer.data(), got, &written, nullptr) || written != got) {
            return CopyOutcome::TargetUnwritable;
        }
        copied += got;
        // Progress hears of the copy only after at least kCopyChunk more bytes, not after each
        // buffer. A stop therefore also takes effect only at these points.
        if (progress && copied - told >= kCopyChunk) {
            told = copied;
            if (!progress(copied)) return CopyOutcome::Stopped;
        }
    }
    // Cuts off what a longer old target still has behind the new end. Copying 100 KiB over 300 KiB
    // writes 64 and then 36 KiB, and this sets the size to 100 KiB.
    if (!::SetEndOfFile(target)) return CopyOutcome::TargetUnwritable;
    // Tells the final count unless the last chunk has told it already; an empty source tells
    // nothing. Progress can still stop the copy here, with all bytes written.
    if (progress && told != copied && !progress(copied)) return CopyOutcome::Stopped;
    return CopyOutcome::Copied;
}

// Swaps the last letter, so "a.dbf" gives "a.dbt". The path must not be empty and must end in the
// .dbf extension.
std::string memoPathOf(const std::string& dbfPath) {
    std::string dbt = dbfPath;
    dbt.back() = 't';
    return dbt;
}

}  // namespace

namespace files {

std::string folderOf(const std::string& path) {
    // Windows takes both separators, even mixed in one path: "C:/data\a.dbf" splits into "C:/data"
    // and "a.dbf". A bare name lies in the current folder, hence ".".
    const auto slash = path.find_last_of("\\/");
    if (slash == std::string::npos) return ".";
    return path.substr(0, slash);
}

std::string baseNameOf(const std::string& path) {
    const auto slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string realTarget(const std::string& path) {
    return path;
}

bool entryExists(const std::string& path) {
    return ::GetFileAttributesW(wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool mayReplace(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(wide(path).c_str());
    // The test for an absent file must come first: INVALID_FILE_ATTRIBUTES has all bits set and
    // would otherwise look read-only and like a folder.
    return attributes == INVALID_FILE_ATTRIBUTES ||
           (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) == 0;
}

bool renameOver(const std::string& from, const std::string& to) {
    // Without MOVEFILE_COPY_ALLOWED a move to another volume fails instead of becoming a copy,
    // which could be interrupted halfway. So both names must be on one volume.
    return ::MoveFileExW(wide(from).c_str(), wide(to).c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool hardLink(const std::string& existing, const std::string& link) {
    // The Win32 call takes the new name first, the reverse of this function's order. It fails when
    // the new name exists.
    return ::CreateHardLinkW(wide(link).c_str(), wide(existing).c_str(), nullptr) != 0;
}

bool removeFile(const std::string& path) {
    if (::DeleteFileW(wide(path).c_str())) return true;
    const DWORD error = ::GetLastError();
    // Both codes mean that nothing has this name, which is what the caller wants. Other errors,
    // such as a file still open elsewhere without delete sharing, give false.
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

bool syncFile(const std::string& path) {
    // FlushFileBuffers needs a handle with write access, although nothing is written here.
    Handle handle(::CreateFileW(wide(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    return handle.valid() && ::FlushFileBuffers(handle.get());
}

void startWriting(const std::string&) {
    // No call starts it here without waiting: each flush waits for its own.
}

void syncFolder(const std::string&) {
    // MOVEFILE_WRITE_THROUGH has put each rename on the disk already.
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW entry;
    HANDLE search = ::FindFirstFileW(wide(pathInFolder(folder, "*")).c_str(), &entry);
    // A folder that cannot be searched gives an empty list, the same as one without entries.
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
    // The reparse point bit covers symbolic links, which are thus not taken for plain files.
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
}

std::uint64_t processId() {
    return ::GetCurrentProcessId();
}

// The permissions argument has no use here: without a security descriptor the new file inherits
// its permissions from its folder. The handle closes on return and leaves the empty file behind,
// ready for copyInto.
bool createNewFile(const std::string& path, const std::string&, bool& taken) {
    Handle handle(::CreateFileW(wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    const DWORD error = ::GetLastError();
    // Sets apart a name in use, where the caller can try another one, from failures that another
    // name would not cure, such as a missing folder.
    taken = !handle.valid() && (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS);
    return handle.valid();
}

CopyOutcome copyInto(const std::string& source, const std::string& target,
                     const CopyProgress& progress, WriteOut) {
    // The source is opened first, so an unreadable source leaves the target untouched.
    Handle from(openSource(source));
    if (!from.valid()) return CopyOutcome::SourceUnreadable;
    // OPEN_EXISTING means the target must be there already. It is written in place and keeps its
    // attributes and permissions.
    Handle to(::CreateFileW(wide(target).c_str(), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!to.valid()) return CopyOutcome::TargetUnwritable;
    return copyContents(from.get(), to.get(), progress);
}

bool writeNewFile(const std::string& path, const std::string& bytes) {
    Handle handle(::CreateFileW(wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    // Returns before the clean-up below, so a file that already had this name is not removed.
    if (!handle.valid()) return false;
    DWORD written = 0;
    const bool ok = ::WriteFile(handle.get(), bytes.data(), static_cast<DWORD>(bytes.size()),
                                &written, nullptr) &&
                    written == bytes.size() && ::FlushFileBuffers(handle.get());
    // The handle shares nothing, so the removal by name would fail while it is open.
    handle.reset();
    if (!ok) removeFile(path);
    return ok;
}

bool readOwnSmallFile(const std::string& path, std::size_t limit, std::string& out) {
    Handle handle(openSource(path));
    LARGE_INTEGER size;
    // The size is checked before the memory is taken, so a huge file costs nothing but the open.
    if (!handle.valid() || !::GetFileSizeEx(handle.get(), &size) || size.QuadPart < 0 ||
        static_cast<std::uint64_t>(size.QuadPart) > limit) {
        return false;
    }
    out.assign(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD got = 0;
    // An empty file is a success without a read. A short read is a failure, after which out holds
    // no usable contents.
    return out.empty() ||
           (::ReadFile(handle.get(), out.data(), static_cast<DWORD>(out.size()), &got, nullptr) &&
            got == out.size());
}

}  // namespace files

FileIdentity identifyFile(const std::string& path) {
    FileIdentity identity;
    // Asks for attributes only and shares everything, so looking at a file does not get in the way
    // of those who use, rename or delete it.
    Handle handle(::CreateFileW(wide(path).c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    BY_HANDLE_FILE_INFORMATION info;
    // On failure the identity goes back as constructed; exists is set only once the details have
    // been read.
    if (!handle.valid() || !::GetFileInformationByHandle(handle.get(), &info)) return identity;
    identity.exists = true;
    identity.device = info.dwVolumeSerialNumber;
    // The high half is widened before the shift, as shifting a 32-bit value by 32 is undefined.
    // High 1 and low 2 give 4294967298.
    identity.file = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    identity.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    identity.written = static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
        info.ftLastWriteTime.dwLowDateTime);
    return identity;
}

namespace {

// Locks one byte at offset 0, which Windows allows even though the lock file is empty. The call
// returns at once when the lock is refused, so that acquire keeps control of the waiting time and
// the notice.
bool lockRange(HANDLE handle, LockMode mode) {
    OVERLAPPED at{};
    const DWORD flags =
        LOCKFILE_FAIL_IMMEDIATELY | (mode == LockMode::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    return ::LockFileEx(handle, flags, 0, 1, 0, &at) != 0;
}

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

}  // namespace

// Tries at least once, even with a wait of 0, and then about every 20 ms. With a wait of 50 ms the
// tries fall near 0, 20, 40 and 60 ms, and the last one reports Busy. Returns null unless outcome
// is Locked.
std::unique_ptr<DatabaseLock> DatabaseLock::acquire(const std::string& dbfPath, LockMode mode,
                                                    std::chrono::milliseconds wait,
                                                    const WaitNotice& notice,
                                                    LockOutcome& outcome) {
    const std::string path = files::lockFilePath(dbfPath);
    const auto deadline = std::chrono::steady_clock::now() + wait;
    bool noticed = false;
    for (;;) {
        // Opened anew on each round, as the file of the last round may have been deleted. DELETE
        // access is asked for now because the destructor deletes through this same handle, and all
        // sharing is granted so that other holders and waiters can open it too.
        Handle handle(::CreateFileW(wide(path).c_str(), GENERIC_READ | DELETE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr));
        bool busy = true;
        if (!handle.valid()) {
            // A lock file that its last holder is deleting refuses new opens
            // until it is gone; any other refusal is a folder without room
            // for it.
            if (::GetLastError() != ERROR_ACCESS_DENIED || !files::entryExists(path)) {
                outcome = LockOutcome::NoLockFile;
                return nullptr;
            }
        } else if (lockRange(handle.get(), mode)) {
            // A lock on a file that is about to vanish protects nothing: the next program would
            // create a new lock file and lock that one.
            if (!deletePending(handle.get())) {
                std::unique_ptr<DatabaseLock> lock(new DatabaseLock());
                lock->m_path = path;
                lock->m_mode = mode;
                lock->m_handle = asValue(handle.release());
                outcome = LockOutcome::Locked;
                return lock;
            }
            unlockRange(handle.get());
            // Nobody held the lock, so this round neither ends in Busy nor gives the notice; the
            // loop goes on to the next lock file.
            busy = false;
        }
        if (busy && std::chrono::steady_clock::now() >= deadline) {
            outcome = LockOutcome::Busy;
            return nullptr;
        }
        // The notice comes at most once per call, and not at all when the first try succeeds or
        // the wait is already over.
        if (busy && !noticed && notice) notice();
        noticed = noticed || busy;
        // Must come before the sleep: an open handle would keep a deleted lock file from
        // disappearing, for this waiter and for the others.
        handle.reset();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

DatabaseLock::~DatabaseLock() {
    if (m_handle == -1) return;
    HANDLE handle = asHandle(m_handle);
    // The own lock has to go first, since an exclusive lock is refused while any lock covers the
    // byte, also one of the same handle.
    unlockRange(handle);
    // The last holder removes the file: nobody else holds a lock on it.
    if (lockRange(handle, LockMode::Exclusive)) {
        // Marked while the exclusive lock is held, so a waiter that gets the lock afterwards finds
        // the mark in deletePending.
        deleteThrough(handle);
        unlockRange(handle);
    }
    ::CloseHandle(handle);
}

// Takes the lowest number for which both names are free. Returns null when all kWorkingCopyLimit
// numbers are in use or when a file cannot be created for another reason, such as a folder without
// write permission.
std::unique_ptr<WorkingCopy> WorkingCopy::create(const std::string& folder) {
    for (int n = 0; n < kWorkingCopyLimit; ++n) {
        const std::string dbf = workingCopyPath(folder, n, "dbf");
        const std::string dbt = workingCopyPath(folder, n, "dbt");
        // Only a quick look that skips numbers in use. Another program can still take the name
        // right after it, so CREATE_NEW in createHeld decides.
        if (files::entryExists(dbf) || files::entryExists(dbt)) continue;
        Handle dbfHandle(createHeld(dbf));
        if (!dbfHandle.valid()) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
            return nullptr;
        }
        Handle dbtHandle(createHeld(dbt));
        if (!dbtHandle.valid()) {
            // Read before the clean-up, whose own calls can overwrite the last error.
            const DWORD error = ::GetLastError();
            // The held .dbf does not share deletion, so it must be closed before it can be removed
            // by name.
            dbfHandle.reset();
            files::removeFile(dbf);
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
            return nullptr;
        }
        std::unique_ptr<WorkingCopy> copy(new WorkingCopy());
        copy->m_number = n;
        copy->m_dbfPath = dbf;
        copy->m_dbtPath = dbt;
        // From here on the WorkingCopy owns both handles. Until this point an early return closes
        // them through Handle.
        copy->m_dbfFd = asValue(dbfHandle.release());
        copy->m_dbtFd = asValue(dbtHandle.release());
        return copy;
    }
    return nullptr;
}

// Lets go of the files without deleting them. What is left behind can then be opened by
// findStaleWorkingCopies.
WorkingCopy::~WorkingCopy() {
    if (m_dbfFd != -1) ::CloseHandle(asHandle(m_dbfFd));
    if (m_dbtFd != -1) ::CloseHandle(asHandle(m_dbtFd));
}

// Writes through the handle that already holds the file, so the hold is not interrupted. Any
// extension other than "dbt" means the .dbf. After remove the handles are -1 and the call is
// refused.
CopyOutcome WorkingCopy::fill(std::string_view extension, const std::string& sourcePath,
                              const CopyProgress& progress) {
    const std::intptr_t target = extension == "dbt" ? m_dbtFd : m_dbfFd;
    if (target == -1) return CopyOutcome::TargetUnwritable;
    Handle source(openSource(sourcePath));
    if (!source.valid()) return CopyOutcome::SourceUnreadable;
    return copyContents(source.get(), asHandle(target), progress);
}

void WorkingCopy::remove() {
    // The holding handle has no delete access (see above), so the file is
    // let go and deleted by name right after.
    if (m_dbtFd != -1) {
        ::CloseHandle(asHandle(m_dbtFd));
        // Keeps the destructor from closing the handle again and makes a second remove do nothing.
        m_dbtFd = -1;
        files::removeFile(m_dbtPath);
    }
    // The .dbf goes last, as the search for leftovers goes by .dbf names: if the program ends in
    // between, the remaining file can still be found.
    if (m_dbfFd != -1) {
        ::CloseHandle(asHandle(m_dbfFd));
        m_dbfFd = -1;
        files::removeFile(m_dbfPath);
    }
}

bool BackgroundRemoval::remove(const std::vector<std::string>& paths) {
    // A file cannot lose its name here while it is open: it goes at once.
    bool removed = true;
    // removeFile stands before the &&, so the remaining paths are still tried after one has
    // failed.
    for (const std::string& path : paths) removed = files::removeFile(path) && removed;
    return removed;
}

std::vector<std::string> findStaleWorkingCopies(const std::string& folder) {
    std::vector<std::string> found;
    WIN32_FIND_DATAW entry;
    HANDLE search = ::FindFirstFileW(wide(pathInFolder(folder, "jwl*.dbf")).c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return found;
    do {
        const std::string name = narrow(entry.cFileName);
        // The search pattern is only a rough filter; the exact form of the name is decided here.
        if (!isWorkingCopyName(name)) continue;
        if ((entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) !=
            0) {
            continue;
        }
        const std::string path = pathInFolder(folder, name);
        Handle dbf(openIfFree(path));
        // A .dbf that cannot be opened alone may belong to a running program and is left out.
        if (!dbf.valid()) continue;
        Handle dbt(openIfFree(memoPathOf(path)));
        // A missing .dbt is fine, as a clean-up may have got only halfway. Any other failure, such
        // as a .dbt in use, rules out the pair.
        if (!dbt.valid() && ::GetLastError() != ERROR_FILE_NOT_FOUND) continue;
        // Both handles close at the end of this round, so the result is only a snapshot:
        // deleteStaleWorkingCopy has to test again.
        found.push_back(path);
    } while (::FindNextFileW(search, &entry));
    ::FindClose(search);
    // The order in which a search returns names depends on the file system; sorting makes the
    // result the same everywhere.
    std::sort(found.begin(), found.end());
    return found;
}

// Opens both files before marking either, so a pair with one file in use stays whole. As the opens
// share nothing, no other program can open the files between the test and the deletion. They
// disappear when the handles close on return.
bool deleteStaleWorkingCopy(const std::string& dbfPath) {
    Handle dbf(openIfFree(dbfPath));
    if (!dbf.valid()) return false;
    Handle dbt(openIfFree(memoPathOf(dbfPath)));
    if (!dbt.valid() && ::GetLastError() != ERROR_FILE_NOT_FOUND) return false;
    const bool deleted = deleteThrough(dbf.get());
    if (dbt.valid()) deleteThrough(dbt.get());
    return deleted;
}

}  // namespace data

#endif  // _WIN32
