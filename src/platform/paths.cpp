#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {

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
    // TMPDIR is where POSIX systems say; QDir::tempPath() knows the system's
    // own place when none is set. Never the current folder, which may be the
    // user's home or a folder that cannot be written.
    for (const char* variable : {"TEMP", "TMP", "TMPDIR"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0') return completePath(value);
    }
    return QDir::toNativeSeparators(QDir::tempPath()).toStdString();
}

std::string programFolder() {
    if (QCoreApplication::instance() != nullptr) {
        return QCoreApplication::applicationDirPath().toStdString();
    }
#ifdef __linux__
    // Before the application object exists (and in tools without one).
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return exe.parent_path().string();
#endif
    return {};
}

}  // namespace platform
