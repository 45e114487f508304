/*
 * Converts between UTF-8 and Windows-1252 and keeps UTF-8 text well formed. Strict reading goes
 * through decodeUtf8(), which yields one character or kInvalid and moves forward on each call, so
 * the loops built on it end on any input. The kHigh table serves both directions: indexed by byte
 * when decoding, searched by character when encoding. firstCharacters() alone walks the bytes
 * itself, with looser checks.
 */
#include "platform/code_page.h"

#include <array>
#include <cstdint>

namespace platform {
namespace {

// Bytes 0x80 ... 0x9F; every other byte is the code point of its own value.
constexpr std::array<char16_t, 32> kHigh{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Encodes whatever it is given without checking for surrogates or range. U+20AC takes the
// three-byte branch: the top bits give E2, the middle six 82 and the last six AC.
void appendUtf8(std::string& out, char32_t c) {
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

// Lies above U+10FFFF, so no decoded character can equal it.
constexpr char32_t kInvalid = 0xFFFFFFFF;

// Decodes one character at `at` and moves past it; an invalid sequence
// gives kInvalid and moves past its first byte only.
char32_t decodeUtf8(std::string_view text, std::size_t& at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Reads the byte at once, so the caller must make sure that at is inside the text.
    unsigned char lead = byte(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    std::size_t length;
    char32_t c;
    char32_t minimum;
    // C0 and C1 could only begin overlong forms, F5 and above would exceed U+10FFFF, and 80 to BF
    // are continuation bytes; none of them may lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07, minimum = 0x10000;
    } else {
        ++at;
        return kInvalid;
    }
    if (at + length > text.size()) {
        ++at;
        return kInvalid;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            // Moving on by one byte keeps what follows a broken sequence: E2 41 42 gives one
            // invalid mark, then A and B.
            ++at;
            return kInvalid;
        }
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    // Rejects what the byte patterns alone let through: E0 80 80 is an overlong zero, ED A0 80 is
    // the surrogate D800, and F4 90 80 80 is 0x110000.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++at;
        return kInvalid;
    }
    at += length;
    return c;
}

int cp1252ByteOf(char32_t c) {
    // The range 0x80 to 0x9F is left to the table. U+0081 is found there at index 1 and gives byte
    // 0x81, while U+0080 is not in it and gives -1.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == c) return static_cast<int>(0x80 + i);
    }
    return -1;
}

}  // namespace

Cp1252Text toCp1252(std::string_view utf8) {
    Cp1252Text result;
    // Each pass consumes at least one byte and adds exactly one, so the result never outgrows
    // this.
    result.bytes.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        char32_t c = decodeUtf8(utf8, at);
        int byte = c == kInvalid ? -1 : cp1252ByteOf(c);
        if (byte < 0) {
            // A question mark in the input produces the same byte, so only unmapped tells whether
            // something was lost.
            result.bytes += '?';
            result.unmapped += c == kInvalid ? U'\uFFFD' : c;
        } else {
            result.bytes += static_cast<char>(byte);
        }
    }
    return result;
}

std::string fromCp1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    std::size_t at = 0;
    while (at < bytes.size()) {
        // A run of ASCII is the same bytes in UTF-8: copied whole.
        std::size_t end = at;
        while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) < 0x80) ++end;
        out.append(bytes.data() + at, end - at);
        // The run reached the end of the text, so there is no byte left to convert.
        if (end == bytes.size()) break;
        const auto byte = static_cast<unsigned char>(bytes[end]);
        // The run stopped at a byte of 0x80 or more, so the subtraction cannot go below zero. Byte
        // 0x80 becomes U+20AC in three bytes, and 0xE9 becomes C3 A9.
        appendUtf8(out, byte < 0xA0 ? kHigh[byte - 0x80] : byte);
        at = end + 1;
    }
    return out;
}

bool isValidUtf8(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        if (decodeUtf8(text, at) == kInvalid) return false;
    }
    return true;
}

std::string withoutInvalidUtf8(std::string_view text) {
    if (isValidUtf8(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t from = at;
        const char32_t c = decodeUtf8(text, at);
        if (c == kInvalid) {
            // A cut-off E2 82 gives two replacement characters, as each of its bytes fails on its
            // own.
            appendUtf8(out, U'\uFFFD');
        } else {
            out.append(text.substr(from, at - from));
        }
    }
    return out;
}

std::string firstCharacters(std::string_view utf8, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t chars = 0; chars < count && at < utf8.size(); ++chars) {
        const auto byte = static_cast<unsigned char>(utf8[at]);
        // Length comes from the lead byte alone. Taking two characters of "aé€" counts 1 + 2 bytes
        // and stops before the euro sign.
        const std::size_t length = byte < 0xC0 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        std::size_t i = 1;
        // Stops early at the end of the text or at a byte that is no continuation, so a damaged
        // sequence never swallows the character after it. Since i starts at 1, each pass moves
        // forward.
        while (i < length && at + i < utf8.size() &&
               (static_cast<unsigned char>(utf8[at + i]) & 0xC0) == 0x80) {
            ++i;
        }
        at += i;
    }
    return std::string(utf8.substr(0, at));
}

std::string describeCharacters(const std::u32string& characters) {
    std::string out;
    for (char32_t c : characters) {
        if (!out.empty()) out += ", ";
        appendUtf8(out, c);
    }
    return out;
}

}  // namespace platform
