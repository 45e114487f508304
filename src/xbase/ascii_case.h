// The case of field names, keywords and file names, which dBASE keeps in
// ASCII: a to z and A to Z, every other byte as it is. Text in fields has
// its own rules (text_case.h).
#pragma once

#include <string>
#include <string_view>

namespace xbase::detail {

inline char upperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string upperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = upperAscii(c);
    return out;
}

inline bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upperAscii(a[i]) != upperAscii(b[i])) return false;
    }
    return true;
}

}  // namespace xbase::detail
