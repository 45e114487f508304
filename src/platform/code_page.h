// Windows-1252, the code page of the text in joke tables this program
// creates, the other code pages of tables from elsewhere, and UTF-8, the text
// of everything else. The conversion happens in one place; a character that
// a code page cannot hold is reported, never dropped silently.
#pragma once

#include <string>
#include <string_view>

namespace platform {

struct CodePageText {
    std::string bytes;        // in the code page; '?' stands for each character it cannot hold
    std::u32string unmapped;  // those characters in order (U+FFFD for each invalid UTF-8 byte)
    bool complete() const { return unmapped.empty(); }
};
using Cp1252Text = CodePageText;

// UTF-8 as a code page, the number Windows gives it.
inline constexpr int kUtf8CodePage = 65001;

// The code pages of tables: kUtf8CodePage, and those of tables written
// elsewhere: 437, 850, 852 and 866 (MS-DOS), 1250, 1251 and 1252 (Windows).
// Any other number stands for 1252. Every byte of an 8-bit code page
// converts to a character and back: a byte a code page leaves undefined is
// the control character of the same number, as Windows converts it. In
// UTF-8, a byte that starts no valid sequence is read as U+FFFD and is one
// of the unmapped characters when written.
CodePageText toCodePage(int codePage, std::string_view utf8);
std::string fromCodePage(int codePage, std::string_view bytes);

// UTF-8 to Windows-1252.
Cp1252Text toCp1252(std::string_view utf8);

// The code page of an encoding's name, by its Windows number: cp1251,
// windows-1251, ibm866, iso-8859-3, koi8-r, mac, shift_jis, gbk, big5,
// euc-kr, utf-8 ... (in any case). 0 for a name not known, or one of a
// code page the system has no converter for.
int codePageNamed(std::string_view name);

// Windows-1252 to UTF-8. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same
// number, as Windows converts them, so every byte survives a round trip.
std::string fromCp1252(std::string_view bytes);

// True when the text is well-formed UTF-8 (no overlong forms, surrogates or
// values beyond U+10FFFF).
bool isValidUtf8(std::string_view text);

// The text with each byte that starts no valid UTF-8 sequence replaced by
// U+FFFD, for a terminal or a log that must only ever get UTF-8 (a file
// name of another system's encoding, say). Valid text is returned as it is.
std::string withoutInvalidUtf8(std::string_view text);

// The first count characters of a UTF-8 text, as a fixed buffer of that
// many characters would hold them: a sequence is never split, and a byte
// that starts no valid sequence counts as one character.
std::string firstCharacters(std::string_view utf8, std::size_t count);

// The characters of a text for the user to read, as UTF-8, each once, with
// its code point: "ſ (U+017F), 🐔 (U+1F414)"; a character that does not show
// alone (a combining mark, a control, a format character, a separator
// other than the space, an unassigned one) by its code point only: "U+0301".
std::string describeCharacters(const std::u32string& characters);

// Adds the characters of more that list does not hold yet, in their order.
void addDistinct(std::u32string& list, const std::u32string& more);

}  // namespace platform
