// The text of a private profile file, read and edited as the Windows
// profile functions do. Pure functions on the whole file's text, so that
// the file handling around them stays small; see profile.h for the layout.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::ini {

// The trimmed value of the first key of that name in the first section of
// that name (both compared without regard to ASCII case), with matching
// outer quotes removed; nullopt when the section or key is missing or the
// key's line has no '='.
std::optional<std::string> findValue(std::string_view text, std::string_view section,
                                     std::string_view key);

// The text with key = value set (the value without its outer blanks, which
// a read would drop anyway): the key's line is rewritten in place
// (keeping what stands before the value), a missing key is added after the
// section's last line, a missing section is added at the end. Every other
// line stays byte for byte.
std::string setValue(std::string_view text, std::string_view section, std::string_view key,
                     std::string_view value);

// False when the key or value would change the file's structure if written.
bool isWritable(std::string_view key, std::string_view value);

}  // namespace platform::ini
