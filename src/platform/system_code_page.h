// The system's converter for the code pages of tables from elsewhere: iconv
// in the C library on POSIX systems, the Windows API on Windows. The code
// pages are named by their Windows numbers (437, 1251, 932, 10000 ...).
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace platform::detail {

// Whether the code page holds characters in two bytes (Shift-JIS, GBK,
// Korean, Big5).
bool isDoubleByteCodePage(int codePage);

// The characters of the bytes 0x80 ... 0xFF of an 8-bit code page, as the
// system's converter reads each. A byte it leaves undefined must still come
// back as itself: 0x80 ... 0x9F become the control characters of the same
// number, as Windows reads them, the others undefinedByte's private-use
// character. False when the system knows no such code page.
bool systemHighHalf(int codePage, std::array<char16_t, 128>& out);
inline char16_t undefinedByte(std::size_t byte) {
    return static_cast<char16_t>(byte < 0xA0 ? byte : 0xF700 + byte);
}

// A double-byte code page's text as UTF-8; a byte that starts no character
// of the code page becomes U+FFFD. False when the system knows no such code page.
bool systemDecode(int codePage, std::string_view bytes, std::string& utf8);

// The bytes of one character in a double-byte code page, appended to out;
// false when the code page cannot hold it.
bool systemEncodeCharacter(int codePage, char32_t c, std::string& out);

}  // namespace platform::detail
