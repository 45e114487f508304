// UPPER for the text of a table, in the code page it is held in: every
// letter to its capital, in every script. The capitals come from Unicode
// (scripts/make-case-tables): two texts that differ only in case are equal
// after UPPER, in UTF-8 and in each 8-bit code page as far as it holds the
// letters. Double-byte code pages capitalise ASCII and leave their
// two-byte characters whole.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace xbase::detail {

class TextCase {
  public:
    enum class Kind { SingleByte, Utf8, DoubleByte };

    // The rules for text in this code page (Table::codePage); every number
    // without its own rules, 0 among them, stands for Windows-1252.
    static const TextCase& of(int codePage);

    Kind kind() const { return m_kind; }
    // The capitals of text, into out (replaced).
    void upper(std::string_view text, std::string& out) const;
    // For SingleByte, and for the ASCII bytes of the others: the capital of
    // a byte.
    unsigned char upperByte(unsigned char byte) const { return m_bytes[byte]; }
    // For Utf8: whether a character outside ASCII has an ASCII capital (the
    // long s and the Kelvin sign do: S and K), so that an ASCII search for
    // that capital must also look at the text outside ASCII.
    bool hasCapitalFromBeyondAscii(unsigned char asciiCapital) const;

  private:
    TextCase(Kind kind, const unsigned char* highHalf, int codePage);
    bool isLeadByte(unsigned char byte) const;

    Kind m_kind;
    int m_codePage;
    std::array<unsigned char, 256> m_bytes{};
};

// The capital of a character, as UPPER gives it in UTF-8.
char32_t upperCharacter(char32_t c);

// Every character whose capital is this one, itself included when it is
// its own capital ("K": K, k and the Kelvin sign).
std::u32string casesOf(char32_t capital);

// Decodes the UTF-8 character at `at` and moves past it; a byte that starts
// no valid sequence gives -1 and moves past itself alone.
// REQUIRES: at < text.size().
inline long decodeUtf8(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    std::size_t length;
    char32_t c;
    char32_t minimum;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07, minimum = 0x10000;
    } else {
        ++at;
        return -1;
    }
    if (at + length > text.size()) {
        ++at;
        return -1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            ++at;
            return -1;
        }
        c = (c << 6) | (next & 0x3F);
    }
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++at;
        return -1;
    }
    at += length;
    return static_cast<long>(c);
}

inline void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace xbase::detail
