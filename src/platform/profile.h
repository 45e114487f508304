// The settings file: a private profile file (INI) with the semantics the
// program has always relied on. Section and key names match without regard
// to case, values are trimmed, a missing key or file gives the default, no
// key is ever deleted. Every write replaces the file atomically and merges
// with what other running copies wrote meanwhile.
//
// Nothing is cached: every read looks at the file as it is now, so a value
// written by one part of the program (or by another running copy) is seen
// at the next read.
//
// File layout, as the Windows profile functions read it:
//   [Section]          a section header; the name is trimmed
//   key = value        key and value are trimmed; a value in matching single
//                      or double quotes loses the quotes when read
//   ; text             a comment, kept as it is
// Lines before the first header and lines without '=' are kept but never
// match a key. Only the first section of a name and the first key of a name
// in it count. Line ends (CR LF, LF or a bare CR) are kept as the file has
// them. A value that is not valid UTF-8 (a file carried over from Windows)
// is read as Windows-1252.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class Profile {
  public:
    // REQUIRES: filePath names the file; its folder is created on the first write.
    explicit Profile(std::string filePath, std::string section = "VIREVE");

    // A profile that is only read: every write fails and the file is never created.
    static Profile readOnly(std::string filePath, std::string section);

    // The user's vireve.ini: $XDG_CONFIG_HOME/jestwell/vireve.ini, else
    // ~/.config/jestwell/vireve.ini.
    static std::string defaultPath();

    // The stand-in for the system's win.ini, section Desktop: a win.ini in the
    // folder of the given settings file. Read only; when it does not exist,
    // every read gives its default.
    static Profile desktop(const std::string& settingsFilePath);

    // A value longer than bufferSize - 1 characters is cut to that length
    // (characters, not bytes: a UTF-8 sequence is never split). Trailing
    // blanks of the default are dropped, as the profile functions do.
    std::string getString(std::string_view key, std::string_view defaultValue,
                          std::size_t bufferSize) const;
    // The default for a missing key or an empty value; otherwise an optional
    // sign and the leading decimal digits after leading blanks; 0 when the
    // value does not start with a number. Values beyond the range of int
    // give INT_MAX or INT_MIN.
    int getInt(std::string_view key, int defaultValue) const;

    // Creates the file and the section when needed, replaces the key's value
    // in place and keeps every other line as it was. False when the write
    // failed, the profile is read only, or the key or value would break the
    // file's structure (a line break or NUL in either; '=', or a leading '['
    // or ';' in the key): such a write changes nothing.
    bool writeString(std::string_view key, std::string_view value);
    bool writeInt(std::string_view key, long value);

    // Several keys in one replacement of the file (the window placement is
    // four keys written on every move). All or nothing: when one pair cannot
    // be written, none is.
    using KeyValue = std::pair<std::string, std::string>;
    bool writeStrings(const std::vector<KeyValue>& values);

    const std::string& filePath() const { return m_path; }
    const std::string& section() const { return m_section; }
    bool isReadOnly() const { return m_readOnly; }

  private:
    std::string m_path;
    std::string m_section;
    bool m_readOnly = false;
};

// The status bar's font as the user's desktop profile gives it
// (StatusBarFaceName, default "MS Sans Serif", 50-byte buffer;
// StatusBarFaceHeight in points, default 8).
struct StatusBarFont {
    std::string faceName;
    int pointSize = 8;
};
StatusBarFont readStatusBarFont(const Profile& desktop);

}  // namespace platform
