#include "platform/paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#elif defined(__APPLE__)
#include <mach-o/dyld.h>

#include <cstdint>
#include <vector>
#endif

namespace platform {
namespace {

// The system's own temporary folder, for when no variable names one.
std::string systemTemporaryFolder() {
#ifdef _WIN32
    // Windows asks TMP, TEMP and USERPROFILE itself, else its own folder.
    std::error_code error;
    std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error) return "C:\\Windows\\Temp";
    std::string text = folder.make_preferred().string();
    // "C:\Users\a\Temp\" loses its last separator; a drive's root keeps it.
    if (text.size() > 3 && text.back() == '\\') text.pop_back();
    return text;
#else
    return "/tmp";
#endif
}

}  // namespace

bool isCompletePath(std::string_view name) {
#ifdef _WIN32
    // A network path (\\server\share, or //server/share as Qt writes it) is
    // complete too: putting the current folder in front of it names nothing.
    if (name.size() >= 2 && (name[0] == '\\' || name[0] == '/') && name[1] == name[0]) return true;
    return name.size() >= 2 && name[1] == ':' &&
           ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
#else
    return !name.empty() && name.front() == '/';
#endif
}

std::string completePath(std::string_view name, std::string_view folder) {
    if (isCompletePath(name)) return std::string(name);
    std::string path(folder);
    path += kPathSeparator;
    path += name;
    return path;
}

std::string completePath(std::string_view name) {
    return completePath(name, currentFolder());
}

std::string currentFolder() {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::current_path(error);
    if (error) return ".";
    return folder.string();
}

std::string temporaryFolder() {
    // TMPDIR is where POSIX systems say; the system knows its own place when
    // none is set. Never the current folder, which may be the user's home or
    // a folder that cannot be written.
    for (const char* variable : {"TEMP", "TMP", "TMPDIR"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0') return completePath(value);
    }
    return systemTemporaryFolder();
}

std::string programFolder() {
#ifdef _WIN32
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) return {};
        if (length < name.size()) {
            name.resize(length);
            break;
        }
        name.resize(name.size() * 2);  // cut: try a larger buffer
    }
    return std::filesystem::path(name).parent_path().string();
#elif defined(__APPLE__)
    std::uint32_t size = 0;
    ::_NSGetExecutablePath(nullptr, &size);
    std::vector<char> name(size + 1, '\0');
    if (::_NSGetExecutablePath(name.data(), &size) != 0) return {};
    std::error_code error;
    std::filesystem::path exe = std::filesystem::canonical(name.data(), error);
    return error ? std::string() : exe.parent_path().string();
#else
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return exe.parent_path().string();
    return {};
#endif
}

}  // namespace platform
