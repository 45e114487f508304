// File handling under the open database, on Windows. A working copy is held
// by keeping its two files open without FILE_SHARE_DELETE: nobody can delete
// or rename them meanwhile, and the handles close when the program ends,
// however it ends. The holding handles ask for reading and writing only, the
// access the engine's own opens share; asking for delete access as well
// would make the engine's open fail. A clean-up asks for delete access with
// no sharing, which only a file nobody has open grants, and deletes through
// that very handle.
#ifdef _WIN32

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/database_files.h"

namespace data {

namespace {

constexpr DWORD kCopyBuffer = 64 * 1024;

std::wstring wide(const std::string& text) {
    if (text.empty()) return {};
    const int length =
        ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(),
                          length);
    return result;
}

std::string narrow(const wchar_t* text) {
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) return {};
    std::string result(static_cast<std::size_t>(length - 1), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), length, nullptr, nullptr);
    return result;
}

HANDLE asHandle(std::intptr_t value) {
    return reinterpret_cast<HANDLE>(value);
}
std::intptr_t asValue(HANDLE handle) {
    return reinterpret_cast<std::intptr_t>(handle);
}

class Handle {
  public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : m_handle(handle) {}
    ~Handle() { reset(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return m_handle; }
    bool valid() const { return m_handle != INVALID_HANDLE_VALUE; }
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

bool entryExists(const std::string& path) {
    return ::GetFileAttributesW(wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// CREATE_NEW fails on any existing name, a link included.
HANDLE createHeld(const std::string& path) {
    return ::CreateFileW(wide(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Opens path for deleting, which succeeds only when nobody else has it open.
HANDLE openIfFree(const std::string& path) {
    return ::CreateFileW(wide(path).c_str(), DELETE | FILE_READ_ATTRIBUTES, 0, nullptr,
                         OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

bool deleteThrough(HANDLE handle) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    return ::SetFileInformationByHandle(handle, FileDispositionInfo, &disposition,
                                        sizeof disposition) != 0;
}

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

CopyOutcome copyContents(HANDLE source, HANDLE target) {
    if (!seekTo(source, 0) || !seekTo(target, 0)) return CopyOutcome::TargetUnwritable;
    std::vector<char> buffer(kCopyBuffer);
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(source, buffer.data(), kCopyBuffer, &got, nullptr)) {
            return CopyOutcome::SourceUnreadable;
        }
        if (got == 0) break;
        DWORD written = 0;
        if (!::WriteFile(target, buffer.data(), got, &written, nullptr) || written != got) {
            return CopyOutcome::TargetUnwritable;
        }
    }
    if (!::SetEndOfFile(target)) return CopyOutcome::TargetUnwritable;
    return CopyOutcome::Copied;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of("\\/");
    if (slash == std::string::npos) return ".";
    return path.substr(0, slash);
}

std::string baseNameOf(const std::string& path) {
    const auto slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

HANDLE createBeside(const std::string& target, const char* tag, std::string& out) {
    const std::string stem = pathInFolder(folderOf(target), baseNameOf(target)) + "." + tag + "-" +
                             std::to_string(::GetCurrentProcessId()) + "-";
    for (int n = 0; n < 1000; ++n) {
        out = stem + std::to_string(n);
        HANDLE handle =
            ::CreateFileW(wide(out).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                          FILE_ATTRIBUTE_NORMAL | FILE_ATTRIBUTE_HIDDEN, nullptr);
        if (handle != INVALID_HANDLE_VALUE) return handle;
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
    }
    return INVALID_HANDLE_VALUE;
}

bool renameOver(const std::string& from, const std::string& to) {
    return ::MoveFileExW(wide(from).c_str(), wide(to).c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

void removeFile(const std::string& path) {
    ::DeleteFileW(wide(path).c_str());
}

std::string memoPathOf(const std::string& dbfPath) {
    std::string dbt = dbfPath;
    dbt.back() = 't';
    return dbt;
}

}  // namespace

std::unique_ptr<WorkingCopy> WorkingCopy::create(const std::string& folder) {
    for (int n = 0; n < kWorkingCopyLimit; ++n) {
        const std::string dbf = workingCopyPath(folder, n, "dbf");
        const std::string dbt = workingCopyPath(folder, n, "dbt");
        if (entryExists(dbf) || entryExists(dbt)) continue;
        Handle dbfHandle(createHeld(dbf));
        if (!dbfHandle.valid()) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
            return nullptr;
        }
        Handle dbtHandle(createHeld(dbt));
        if (!dbtHandle.valid()) {
            const DWORD error = ::GetLastError();
            dbfHandle.reset();
            removeFile(dbf);
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
            return nullptr;
        }
        std::unique_ptr<WorkingCopy> copy(new WorkingCopy());
        copy->m_number = n;
        copy->m_dbfPath = dbf;
        copy->m_dbtPath = dbt;
        copy->m_dbfFd = asValue(dbfHandle.release());
        copy->m_dbtFd = asValue(dbtHandle.release());
        return copy;
    }
    return nullptr;
}

WorkingCopy::~WorkingCopy() {
    if (m_dbfFd != -1) ::CloseHandle(asHandle(m_dbfFd));
    if (m_dbtFd != -1) ::CloseHandle(asHandle(m_dbtFd));
}

CopyOutcome WorkingCopy::fill(std::string_view extension, const std::string& sourcePath) {
    const std::intptr_t target = extension == "dbt" ? m_dbtFd : m_dbfFd;
    if (target == -1) return CopyOutcome::TargetUnwritable;
    Handle source(openSource(sourcePath));
    if (!source.valid()) return CopyOutcome::SourceUnreadable;
    return copyContents(source.get(), asHandle(target));
}

void WorkingCopy::remove() {
    // The holding handle has no delete access (see above), so the file is
    // let go and deleted by name right after.
    if (m_dbtFd != -1) {
        ::CloseHandle(asHandle(m_dbtFd));
        m_dbtFd = -1;
        removeFile(m_dbtPath);
    }
    if (m_dbfFd != -1) {
        ::CloseHandle(asHandle(m_dbfFd));
        m_dbfFd = -1;
        removeFile(m_dbfPath);
    }
}

StagedReplacement::~StagedReplacement() {
    discard();
}

void StagedReplacement::discard() {
    for (const Entry& entry : m_entries) {
        if (!entry.replaced && !entry.staged.empty()) removeFile(entry.staged);
        if (!entry.backup.empty()) removeFile(entry.backup);
    }
    m_entries.clear();
}

CopyOutcome StagedReplacement::stage(const std::string& sourcePath, const std::string& targetPath) {
    Handle source(openSource(sourcePath));
    if (!source.valid()) return CopyOutcome::SourceUnreadable;
    Entry entry;
    entry.target = targetPath;
    Handle staged(createBeside(entry.target, "jwl-new", entry.staged));
    if (!staged.valid()) return CopyOutcome::TargetUnwritable;
    CopyOutcome outcome = copyContents(source.get(), staged.get());
    if (outcome == CopyOutcome::Copied && !::FlushFileBuffers(staged.get())) {
        outcome = CopyOutcome::TargetUnwritable;
    }
    staged.reset();
    if (outcome != CopyOutcome::Copied) {
        removeFile(entry.staged);
        return outcome;
    }
    m_entries.push_back(std::move(entry));
    return CopyOutcome::Copied;
}

bool StagedReplacement::commit() {
    for (Entry& entry : m_entries) {
        if (!entryExists(entry.target)) continue;
        std::string backup;
        Handle reserved(createBeside(entry.target, "jwl-old", backup));
        if (!reserved.valid()) continue;
        reserved.reset();
        removeFile(backup);
        if (::CreateHardLinkW(wide(backup).c_str(), wide(entry.target).c_str(), nullptr)) {
            entry.backup = backup;
        }
    }
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        Entry& entry = m_entries[i];
        if (renameOver(entry.staged, entry.target)) {
            entry.replaced = true;
            continue;
        }
        for (std::size_t j = 0; j < i; ++j) {
            Entry& done = m_entries[j];
            if (!done.backup.empty() && renameOver(done.backup, done.target)) done.backup.clear();
        }
        discard();
        return false;
    }
    discard();
    return true;
}

std::vector<std::string> findStaleWorkingCopies(const std::string& folder) {
    std::vector<std::string> found;
    WIN32_FIND_DATAW entry;
    HANDLE search = ::FindFirstFileW(wide(pathInFolder(folder, "jwl*.dbf")).c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return found;
    do {
        const std::string name = narrow(entry.cFileName);
        if (!isWorkingCopyName(name)) continue;
        if ((entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) !=
            0) {
            continue;
        }
        const std::string path = pathInFolder(folder, name);
        Handle dbf(openIfFree(path));
        if (!dbf.valid()) continue;
        Handle dbt(openIfFree(memoPathOf(path)));
        if (!dbt.valid() && ::GetLastError() != ERROR_FILE_NOT_FOUND) continue;
        found.push_back(path);
    } while (::FindNextFileW(search, &entry));
    ::FindClose(search);
    std::sort(found.begin(), found.end());
    return found;
}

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
