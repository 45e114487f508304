// The settings file: a private profile file (INI) with the semantics the
// program has always relied on. Section and key names match without regard
// to case, values are trimmed, a missing key or file gives the default, no
// key is ever deleted. Every write replaces the file atomically and merges
// with what other running copies wrote meanwhile.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class Profile {
public:
    // REQUIRES: filePath names the file; its folder is created on the first write.
    explicit Profile(std::string filePath, std::string section = "VIREVE");

    // The user's vireve.ini: $XDG_CONFIG_HOME/jestwell/vireve.ini, else
    // ~/.config/jestwell/vireve.ini.
    static std::string defaultPath();

    // A value longer than bufferSize - 1 characters is cut to that length.
    std::string getString(std::string_view key, std::string_view defaultValue,
                          std::size_t bufferSize) const;
    // The default for a missing key or an empty value; otherwise an optional
    // sign and the leading decimal digits after leading blanks; 0 when the
    // value does not start with a number.
    int getInt(std::string_view key, int defaultValue) const;

    // Creates the file and the section when needed, replaces the key's value
    // in place and keeps every other line as it was. False when the write failed.
    bool writeString(std::string_view key, std::string_view value);
    bool writeInt(std::string_view key, long value);

    const std::string& filePath() const { return m_path; }
    const std::string& section() const { return m_section; }

private:
    std::string m_path;
    std::string m_section;
};

}  // namespace platform
