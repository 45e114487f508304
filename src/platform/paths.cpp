/*
 * Works out where the program's folders are from environment variables and system calls, and
 * converts names between UTF-8 and the system's own form. On Windows, text passes through wideText
 * on its way to the system and through utf8Text on its way back; elsewhere it passes unchanged.
 * The state and data folders are chosen by falling through a list of candidates, with
 * isCompletePath deciding whether a variable's value may be used. Nothing is cached, so a changed
 * environment or current folder shows at the next call.
 */
#include "platform/paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>

#include <cwchar>
#elif defined(__APPLE__)
#include <mach-o/dyld.h>

#include <cstdint>
#include <vector>
#endif

namespace platform {
namespace {

#ifdef _WIN32
std::wstring wideText(const std::string& text) {
    for (UINT codePage : {static_cast<UINT>(CP_UTF8), static_cast<UINT>(CP_ACP)}) {
        // With this flag malformed UTF-8 makes the call return 0 instead of putting in replacement
        // characters, and that 0 is what sends the loop on to the ANSI code page.
        const DWORD flags = codePage == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0;
        const int n = ::MultiByteToWideChar(codePage, flags, text.data(),
                                            static_cast<int>(text.size()), nullptr, 0);
        if (n > 0 || text.empty()) {
            // The source length is passed explicitly, so n counts no terminating zero and the
            // string gets exactly the converted characters.
            std::wstring wide(static_cast<std::size_t>(n), L'\0');
            ::MultiByteToWideChar(codePage, flags, text.data(), static_cast<int>(text.size()),
                                  wide.data(), n);
            return wide;
        }
    }
    return {};
}

std::string utf8Text(const std::wstring& wide) {
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                        nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    if (n > 0) {
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(),
                              n, nullptr, nullptr);
    }
    return text;
}
#endif

// The system's own temporary folder, for when no variable names one.
std::string systemTemporaryFolder() {
#ifdef _WIN32
    // Windows asks TMP, TEMP and USERPROFILE itself, else its own folder.
    std::error_code error;
    std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error) return "C:\\Windows\\Temp";
    // make_preferred turns '/' into '\', so the test for a last separator needs to look for only
    // one character.
    std::string text = utf8Path(folder.make_preferred());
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
    return utf8Path(folder);
}

std::filesystem::path fileSystemPath(const std::string& path) {
#ifdef _WIN32
    // Going through UTF-16 is needed because a path built from a narrow string would be read in
    // the ANSI code page here, garbling UTF-8 names outside ASCII.
    return std::filesystem::path(wideText(path));
#else
    return std::filesystem::path(path);
#endif
}

std::string utf8Path(const std::filesystem::path& path) {
#ifdef _WIN32
    return utf8Text(path.wstring());
#else
    return path.string();
#endif
}

std::optional<std::string> environmentValue(const char* name) {
#ifdef _WIN32
    // The wide call keeps characters that the ANSI code page cannot hold.
    const wchar_t* value = ::_wgetenv(wideText(name).c_str());
    if (value == nullptr) return std::nullopt;
    return utf8Text(value);
#else
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
#endif
}

std::string temporaryFolder() {
    // TMPDIR is where POSIX systems say; the system knows its own place when
    // none is set. Never the current folder, which may be the user's home or
    // a folder that cannot be written.
    for (const char* variable : {"TEMP", "TMP", "TMPDIR"}) {
        const std::optional<std::string> value = environmentValue(variable);
        // A relative value is taken from the current folder: TEMP=work in /home/a gives
        // /home/a/work. An empty value moves on to the next variable, since completing it would
        // give the current folder itself.
        if (value && !value->empty()) return completePath(*value);
    }
    return systemTemporaryFolder();
}

namespace {

// Folds unset and empty into one case, so callers test only for an empty string.
std::string environment(const char* name) {
    return environmentValue(name).value_or("");
}

}  // namespace

std::string homeFolder() {
#ifdef _WIN32
    std::string home = environment("USERPROFILE");
    if (home.empty() && !environment("HOMEPATH").empty()) {
        // HOMEPATH carries no drive, so the two are joined: "C:" and "\Users\a" give "C:\Users\a",
        // which the loop below turns into "C:/Users/a".
        home = environment("HOMEDRIVE") + environment("HOMEPATH");
    }
    if (home.empty()) home = environment("HOME");
    if (home.empty()) home = environment("SystemDrive");
    // Going byte by byte is enough, as no byte of a multi-byte UTF-8 character equals '\'.
    for (char& c : home) {
        if (c == '\\') c = '/';
    }
    return home;
#else
    return environment("HOME");
#endif
}

std::string stateFolder() {
    // The XDG base directory rules ignore a relative XDG_STATE_HOME.
    const std::string state = environment("XDG_STATE_HOME");
    // An unset variable arrives as "", which is not a complete path either, so it falls through
    // like a relative one.
    if (isCompletePath(state)) return state + "/jestwell";
#ifdef _WIN32
    const std::string localAppData = environment("LOCALAPPDATA");
    if (isCompletePath(localAppData)) return localAppData + "\\jestwell";
    return homeFolder() + "/AppData/Local/jestwell";
#else
    return homeFolder() + "/.local/state/jestwell";
#endif
}

// Takes the same steps as stateFolder with another variable. On Windows both give the same folder
// when neither XDG variable holds a complete path, so file names in the two must not clash.
std::string dataFolder() {
    const std::string data = environment("XDG_DATA_HOME");
    if (isCompletePath(data)) return data + "/jestwell";
#ifdef _WIN32
    const std::string localAppData = environment("LOCALAPPDATA");
    if (isCompletePath(localAppData)) return localAppData + "\\jestwell";
    return homeFolder() + "/AppData/Local/jestwell";
#else
    return homeFolder() + "/.local/share/jestwell";
#endif
}

std::string programFolder() {
#ifdef _WIN32
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) return {};
        // A cut name returns the full buffer size, so only a smaller length proves that the name
        // fitted. The buffer doubles from 260 to 520 and so on until it does.
        if (length < name.size()) {
            // Drops the unused zeros, which would otherwise stay part of the path.
            name.resize(length);
            break;
        }
        name.resize(name.size() * 2);  // cut: try a larger buffer
    }
    return utf8Path(std::filesystem::path(name).parent_path());
#elif defined(__APPLE__)
    // With size 0 the first call only reports the room needed, and the second fills the buffer.
    std::uint32_t size = 0;
    ::_NSGetExecutablePath(nullptr, &size);
    std::vector<char> name(size + 1, '\0');
    if (::_NSGetExecutablePath(name.data(), &size) != 0) return {};
    std::error_code error;
    // Resolves links, so a program started through a link elsewhere still gives the folder its
    // real file is in.
    std::filesystem::path exe = std::filesystem::canonical(name.data(), error);
    return error ? std::string() : exe.parent_path().string();
#else
    std::error_code error;
    // On Linux this link names the running executable, whatever the current folder or the command
    // typed. Where it cannot be read, the result is empty.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return exe.parent_path().string();
    return {};
#endif
}

}  // namespace platform
