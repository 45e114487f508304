/*
 * Converts between code pages and Unicode through the Windows API, whose wide characters are
 * UTF-16 units. Bytes are converted strictly, one character at a time, so that the code here and
 * not the API chooses what stands for a bad one. Surrogate pairs are joined on the way in and
 * split on the way out.
 */
#include <windows.h>

#include "platform/system_code_page.h"
#include "platform/utf8.h"

namespace platform::detail {

bool isDoubleByteCodePage(int codePage) {
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

bool systemHighHalf(int codePage, std::array<char16_t, 128>& out) {
    if (!IsValidCodePage(static_cast<UINT>(codePage))) return false;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char byte = static_cast<char>(0x80 + i);
        wchar_t wide = 0;
        // Without the flag an undefined byte would come back as a default character and look
        // converted; with it the call gives 0.
        const int n = MultiByteToWideChar(static_cast<UINT>(codePage), MB_ERR_INVALID_CHARS, &byte,
                                          1, &wide, 1);
        // An undefined 0x81 becomes U+0081, an undefined 0xA5 becomes U+F7A5.
        out[i] = n == 1 ? static_cast<char16_t>(wide) : undefinedByte(0x80 + i);
    }
    return true;
}

bool systemDecode(int codePage, std::string_view bytes, std::string& utf8) {
    const auto page = static_cast<UINT>(codePage);
    if (!IsValidCodePage(page)) return false;
    utf8.clear();
    std::size_t at = 0;
    while (at < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (byte < 0x80) {
            utf8 += static_cast<char>(byte);
            ++at;
            continue;
        }
        // A character at a time, so that a byte that starts none becomes
        // U+FFFD as the other systems read it, not the code page's default.
        const std::size_t length = IsDBCSLeadByteEx(page, byte) ? 2 : 1;
        wchar_t wide[2];
        // A lead byte cut off at the end counts as invalid, so nothing past the view is read.
        const int n = at + length <= bytes.size()
                          ? MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, bytes.data() + at,
                                                static_cast<int>(length), wide, 2)
                          : 0;
        if (n <= 0) {
            appendUtf8(utf8, U'\uFFFD');
            // Only one byte is skipped: the byte after a bad lead is read again and may be a
            // character itself.
            ++at;
            continue;
        }
        char32_t c = static_cast<char16_t>(wide[0]);
        if (n == 2 && c >= 0xD800 && c <= 0xDBFF) {
            // Joins a surrogate pair: D840 DC0B gives 0x10000 + (0x40 << 10) + 0x0B = 0x2000B.
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char16_t>(wide[1]) - 0xDC00);
        }
        appendUtf8(utf8, c);
        at += length;
    }
    return true;
}

bool systemEncodeCharacter(int codePage, char32_t c, std::string& out) {
    wchar_t wide[2];
    int length = 1;
    if (c >= 0x10000) {
        wide[0] = static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
        wide[1] = static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        length = 2;
    } else {
        wide[0] = static_cast<wchar_t>(c);
    }
    char bytes[8];
    BOOL usedDefault = FALSE;
    // No lookalike is accepted, and usedDefault reveals a replaced character; out is then left as
    // it was.
    const int n = WideCharToMultiByte(static_cast<UINT>(codePage), WC_NO_BEST_FIT_CHARS, wide,
                                      length, bytes, sizeof bytes, nullptr, &usedDefault);
    if (n <= 0 || usedDefault) return false;
    out.append(bytes, static_cast<std::size_t>(n));
    return true;
}

}  // namespace platform::detail
