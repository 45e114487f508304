#include "platform/profile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/code_page.h"
#include "platform/ini_text.h"

#ifdef _WIN32
#include <QLockFile>
#include <memory>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace platform {
namespace {

bool readWholeFile(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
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

// Holds the lock that serialises writers of one settings file between
// processes. Readers take no lock: a write replaces the file by rename, so a
// reader sees the old file or the new one, never a mixture.
class WriteLock {
  public:
    explicit WriteLock(const std::string& settingsPath) {
        const std::string lockPath = settingsPath + ".lock";
#ifdef _WIN32
        m_lock = std::make_unique<QLockFile>(QString::fromStdString(lockPath));
        m_locked = m_lock->lock();
#else
        m_fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd < 0) return;
        int result;
        do {
            result = ::flock(m_fd, LOCK_EX);
        } while (result != 0 && errno == EINTR);
        m_locked = result == 0;
#endif
    }
    ~WriteLock() {
#ifdef _WIN32
        if (m_locked) m_lock->unlock();
#else
        // Closing the descriptor releases the lock. The lock file itself stays:
        // removing it would let two writers lock two different files.
        if (m_fd >= 0) ::close(m_fd);
#endif
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;
    bool locked() const {
        return m_locked;
    }

  private:
#ifdef _WIN32
    std::unique_ptr<QLockFile> m_lock;
#else
    int m_fd = -1;
#endif
    bool m_locked = false;
};

// Makes the rename itself durable, not only the data it names.
void syncFolder([[maybe_unused]] const std::string& folder) {
#ifndef _WIN32
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#endif
}

bool replaceFile(const std::string& path, const std::string& text) {
    // A settings file that is a symbolic link (kept with the user's other
    // dotfiles) stays a link: the file it points to is replaced.
    QFileInfo info(QString::fromStdString(path));
    QString target = info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const auto size = static_cast<qint64>(text.size());
    if (file.write(text.data(), size) != size) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) return false;  // flushes and syncs the data before the rename
    syncFolder(QFileInfo(target).absolutePath().toStdString());
    return true;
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
    const char* config = std::getenv("XDG_CONFIG_HOME");
    QString folder;
    // The XDG base directory rules ignore a relative XDG_CONFIG_HOME.
    if (config != nullptr && config[0] != '\0' && QDir::isAbsolutePath(QString::fromUtf8(config))) {
        folder = QString::fromUtf8(config);
    } else {
#ifdef _WIN32
        const char* appData = std::getenv("APPDATA");
        folder = appData != nullptr && appData[0] != '\0' ? QString::fromUtf8(appData)
                                                          : QDir::homePath() + "/.config";
#else
        const char* home = std::getenv("HOME");
        folder = (home != nullptr && home[0] != '\0' ? QString::fromUtf8(home) : QDir::homePath()) +
                 "/.config";
#endif
    }
    return (folder + "/jestwell/vireve.ini").toStdString();
}

Profile Profile::desktop(const std::string& settingsFilePath) {
    QString folder = QFileInfo(QString::fromStdString(settingsFilePath)).path();
    return readOnly((folder + "/win.ini").toStdString(), "Desktop");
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
    const QString folder = QFileInfo(QString::fromStdString(m_path)).absolutePath();
    if (!QDir().mkpath(folder)) return false;

    WriteLock lock(m_path);
    if (!lock.locked()) return false;
    // Read again under the lock: another running copy may have written since.
    std::string before;
    if (!readWholeFile(m_path, &before) && QFileInfo::exists(QString::fromStdString(m_path))) {
        return false;  // there but unreadable: rewriting it would lose its contents
    }
    std::string after = before;
    for (const auto& [key, value] : values) after = ini::setValue(after, m_section, key, value);
    if (after == before) return true;  // placement is written on every move; spare the disk
    return replaceFile(m_path, after);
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
