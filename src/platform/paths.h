// Paths as the program builds them: complete paths, the temporary folder
// for working copies, and the program's own folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The separator the program puts between a folder and a name.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// True when `name` needs no folder in front: on POSIX it starts with '/',
// on Windows with a drive letter and a colon (or is a network path).
bool isCompletePath(std::string_view name);

// `name` unchanged when it is complete, else the current folder, the
// separator and the name.
std::string completePath(std::string_view name);
// The same against a given folder instead of the current one.
std::string completePath(std::string_view name, std::string_view currentFolder);

// The current folder; "." when it cannot be read.
std::string currentFolder();

// The folder for temporary files, as a complete path: the environment
// variable TEMP, else TMP, else TMPDIR, else the system's temporary folder.
// A variable that is set but empty counts as unset, so the working copies
// never land in the file system's root.
std::string temporaryFolder();

// Paths and the environment's values are UTF-8 throughout the program. On
// Windows, whose file and environment functions speak UTF-16, these convert
// at that edge; a name that is not valid UTF-8 is read in the ANSI code
// page, as older programs wrote it. Elsewhere they change nothing.
std::filesystem::path fileSystemPath(const std::string& path);
std::string utf8Path(const std::filesystem::path& path);
// The value of an environment variable; nullopt when it is unset.
std::optional<std::string> environmentValue(const char* name);

// The user's home folder, written with '/' between its parts (on Windows
// USERPROFILE, else HOMEDRIVE and HOMEPATH, else HOME); empty when unknown.
std::string homeFolder();

// The folder of what the program keeps for one user beside the settings
// (the jokes told, the favourites): $XDG_STATE_HOME/jestwell when that is a
// complete path, else ~/.local/state/jestwell; on Windows the local
// application data folder (LOCALAPPDATA) and jestwell. Not created here.
std::string stateFolder();

// The folder of what the program keeps for one user that is worth keeping
// (the backups of databases): $XDG_DATA_HOME/jestwell when that is a
// complete path, else ~/.local/share/jestwell; on Windows the local
// application data folder (LOCALAPPDATA) and jestwell. Not created here.
std::string dataFolder();

// The folder of the running program's executable (where plug-ins are looked
// for), without a trailing separator; empty when it cannot be found.
std::string programFolder();

}  // namespace platform
