#include "platform/profile.h"

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/code_page.h"
#include "platform/file_replacement.h"
#include "platform/ini_text.h"
#include "platform/paths.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

bool readWholeFile(const std::string& path, std::string* text) {
    std::ifstream in(fileSystemPath(path), std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    *text = std::move(buffer).str();
    return true;
}

std::string readFileOrEmpty(const std::string& path) {
    std::string text;
    readWholeFile(path, &text);
    return text;
}

// The value of an environment variable; empty when it is unset.
std::string environment(const char* name) {
    return environmentValue(name).value_or("");
}

// The folder the user keeps programs' settings in.
std::string configurationFolder() {
    // The XDG base directory rules ignore a relative XDG_CONFIG_HOME.
    const std::string config = environment("XDG_CONFIG_HOME");
    if (isCompletePath(config)) return config;
#ifdef _WIN32
    const std::string appData = environment("APPDATA");
    if (!appData.empty()) return appData;
#endif
    return homeFolder() + "/.config";
}

// The file a write replaces: a settings file that is a symbolic link (kept
// with the user's other dotfiles) stays a link, and the file it points to is
// replaced.
std::string replacementTarget(const std::string& path) {
    std::error_code error;
    const fs::path link = fileSystemPath(path);
    if (!fs::is_symlink(link, error)) return utf8Path(fs::absolute(link, error));
    fs::path target = fs::read_symlink(link, error);
    if (target.is_relative()) target = fs::absolute(link, error).parent_path() / target;
    return utf8Path(target);
}

// The folder of path, as written in it ("." when it names none).
std::string folderOf(const std::string& path) {
    const std::string::size_type slash = path.find_last_of(kPathSeparator == '/' ? "/" : "/\\");
    if (slash == std::string::npos) return ".";
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

}  // namespace

Profile::Profile(std::string filePath, std::string section)
    : m_path(std::move(filePath)), m_section(std::move(section)) {}

Profile Profile::readOnly(std::string filePath, std::string section) {
    Profile profile(std::move(filePath), std::move(section));
    profile.m_readOnly = true;
    return profile;
}

std::string Profile::defaultPath() {
    return configurationFolder() + "/jestwell/vireve.ini";
}

Profile Profile::desktop(const std::string& settingsFilePath) {
    return readOnly(folderOf(settingsFilePath) + "/win.ini", "Desktop");
}

std::string Profile::getString(std::string_view key, std::string_view defaultValue,
                               std::size_t bufferSize) const {
    if (bufferSize == 0) return {};
    std::optional<std::string> value = ini::findValue(readFileOrEmpty(m_path), m_section, key);
    if (value) {
        // A file carried over from Windows holds Windows-1252 values.
        if (!isValidUtf8(*value)) *value = fromCp1252(*value);
        return firstCharacters(*value, bufferSize - 1);
    }
    std::string_view fallback = defaultValue;
    while (!fallback.empty() && (fallback.back() == ' ' || fallback.back() == '\t')) {
        fallback.remove_suffix(1);
    }
    return firstCharacters(fallback, bufferSize - 1);
}

int Profile::getInt(std::string_view key, int defaultValue) const {
    // The profile functions read an integer through a 20-character buffer.
    std::string text = getString(key, "", 20);
    if (text.empty()) return defaultValue;
    std::size_t at = 0;
    while (at < text.size() && static_cast<unsigned char>(text[at]) <= ' ') ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    std::int64_t magnitude = 0;
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(INT_MIN) : INT_MAX;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        magnitude = magnitude * 10 + (text[at] - '0');
        if (magnitude > limit) {
            magnitude = limit;
            break;
        }
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

bool Profile::writeString(std::string_view key, std::string_view value) {
    return writeStrings({{std::string(key), std::string(value)}});
}

bool Profile::writeStrings(const std::vector<KeyValue>& values) {
    if (m_readOnly) return false;
    for (const auto& [key, value] : values) {
        if (!ini::isWritable(key, value)) return false;
    }
    std::error_code error;
    const fs::path folder = fs::absolute(fileSystemPath(m_path), error).parent_path();
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder, error)) return false;

    // Writers of one settings file take turns between processes. Readers take
    // no lock: a write replaces the file by rename, so a reader sees the old
    // file or the new one, never a mixture.
    FileLock lock(m_path + ".lock");
    if (!lock.locked()) return false;
    // Read again under the lock: another running copy may have written since.
    std::string before;
    if (!readWholeFile(m_path, &before) && fs::exists(fileSystemPath(m_path), error)) {
        return false;  // there but unreadable: rewriting it would lose its contents
    }
    std::string after = before;
    for (const auto& [key, value] : values) after = ini::setValue(after, m_section, key, value);
    if (after == before) return true;  // placement is written on every move; spare the disk
    return replaceFile(replacementTarget(m_path), after);
}

bool Profile::writeInt(std::string_view key, long value) {
    return writeString(key, std::to_string(value));
}

StatusBarFont readStatusBarFont(const Profile& desktop) {
    StatusBarFont font;
    font.faceName = desktop.getString("StatusBarFaceName", "MS Sans Serif", 50);
    font.pointSize = desktop.getInt("StatusBarFaceHeight", 8);
    return font;
}

}  // namespace platform
