#include "platform/code_page.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>

#include "platform/system_code_page.h"
#include "platform/utf8.h"

namespace platform {
namespace {

// The characters of the bytes 0x80 ... 0xFF of a code page; the bytes below
// are ASCII in every one. A byte a code page leaves undefined is the control
// character of the same number, as Windows converts it, so that every byte
// survives a round trip.
using HighHalf = std::array<char16_t, 128>;

// Windows-1252: 0x80 ... 0x9F as listed, 0xA0 ... 0xFF the code point of
// their own value.
constexpr HighHalf make1252() {
    constexpr std::array<char16_t, 32> kLow{
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    HighHalf table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        table[i] = i < kLow.size() ? kLow[i] : static_cast<char16_t>(0x80 + i);
    }
    return table;
}
constexpr HighHalf k1252 = make1252();

// The code pages of tables that the system's converter may lack: their
// characters, 0 for a byte the code page leaves undefined.
struct CarriedCodePage {
    int codePage;
    char16_t high[128];
};
constexpr CarriedCodePage kCarriedCodePages[] = {
#include "platform/code_page_table.inc"
};

bool carriedHighHalf(int codePage, HighHalf& out) {
    for (const CarriedCodePage& carried : kCarriedCodePages) {
        if (carried.codePage != codePage) continue;
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] = carried.high[i] != 0 ? carried.high[i] : detail::undefinedByte(0x80 + i);
        }
        return true;
    }
    return false;
}

// The system's converter first: it is kept up to date with its platform.
bool readHighHalf(int codePage, HighHalf& out) {
    return detail::systemHighHalf(codePage, out) || carriedHighHalf(codePage, out);
}

// The high halves of the other 8-bit code pages, read once. A code page
// neither the system nor the program knows is read as Windows-1252.
const HighHalf& highHalfOf(int codePage) {
    if (codePage == 1252) return k1252;
    static std::mutex guard;
    static std::map<int, std::unique_ptr<HighHalf>> known;
    const std::lock_guard<std::mutex> lock(guard);
    auto found = known.find(codePage);
    if (found == known.end()) {
        auto high = std::make_unique<HighHalf>();
        if (!readHighHalf(codePage, *high)) high.reset();
        found = known.emplace(codePage, std::move(high)).first;
    }
    return found->second ? *found->second : k1252;
}

int byteOf(const HighHalf& high, char32_t c) {
    if (c < 0x80) return static_cast<int>(c);
    for (std::size_t i = 0; i < high.size(); ++i) {
        if (high[i] == c) return static_cast<int>(0x80 + i);
    }
    return -1;
}

// UTF-8 into a UTF-8 table: as it is, but for the bytes that start no valid
// sequence, which are reported as the other code pages report what they
// cannot hold.
CodePageText asUtf8Table(std::string_view utf8) {
    CodePageText result;
    result.bytes.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        const std::size_t from = at;
        if (decodeUtf8(utf8, at) == kInvalidUtf8) {
            result.bytes += '?';
            result.unmapped += U'\uFFFD';
        } else {
            result.bytes.append(utf8.substr(from, at - from));
        }
    }
    return result;
}

// UTF-8 into a double-byte code page, a character at a time, so that each
// one it cannot hold is reported.
CodePageText toDoubleByte(int codePage, std::string_view utf8) {
    CodePageText result;
    std::size_t at = 0;
    while (at < utf8.size()) {
        const auto byte = static_cast<unsigned char>(utf8[at]);
        if (byte < 0x80) {
            result.bytes += static_cast<char>(byte);
            ++at;
            continue;
        }
        const char32_t c = decodeUtf8(utf8, at);
        if (c == kInvalidUtf8 || !detail::systemEncodeCharacter(codePage, c, result.bytes)) {
            result.bytes += '?';
            result.unmapped += c == kInvalidUtf8 ? U'\uFFFD' : c;
        }
    }
    return result;
}

}  // namespace

CodePageText toCodePage(int codePage, std::string_view utf8) {
    if (codePage == kUtf8CodePage) return asUtf8Table(utf8);
    if (detail::isDoubleByteCodePage(codePage)) return toDoubleByte(codePage, utf8);
    const HighHalf& high = highHalfOf(codePage);
    CodePageText result;
    result.bytes.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        char32_t c = decodeUtf8(utf8, at);
        int byte = c == kInvalidUtf8 ? -1 : byteOf(high, c);
        if (byte < 0) {
            result.bytes += '?';
            result.unmapped += c == kInvalidUtf8 ? U'\uFFFD' : c;
        } else {
            result.bytes += static_cast<char>(byte);
        }
    }
    return result;
}

std::string fromCodePage(int codePage, std::string_view bytes) {
    if (codePage == kUtf8CodePage) return withoutInvalidUtf8(bytes);
    if (detail::isDoubleByteCodePage(codePage)) {
        std::string utf8;
        if (detail::systemDecode(codePage, bytes, utf8)) return utf8;
        codePage = 1252;  // a system without that converter
    }
    const HighHalf& high = highHalfOf(codePage);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    std::size_t at = 0;
    while (at < bytes.size()) {
        // A run of ASCII is the same bytes in UTF-8: copied whole.
        std::size_t end = at;
        while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) < 0x80) ++end;
        out.append(bytes.data() + at, end - at);
        if (end == bytes.size()) break;
        const auto byte = static_cast<unsigned char>(bytes[end]);
        appendUtf8(out, high[byte - 0x80]);
        at = end + 1;
    }
    return out;
}

int codePageNamed(std::string_view name) {
    std::string lower;
    for (char c : name) {
        if (c != '-' && c != '_' && c != ' ') lower += (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c;
    }
    const std::pair<std::string_view, int> kNames[] = {
        {"utf8", kUtf8CodePage}, {"koi8r", 20866},    {"koi8u", 21866},       {"mac", 10000},
        {"macintosh", 10000},    {"macroman", 10000}, {"maccyrillic", 10007}, {"shiftjis", 932},
        {"sjis", 932},           {"gbk", 936},        {"gb2312", 936},        {"big5", 950},
        {"euckr", 949},          {"latin1", 28591},   {"latin2", 28592},      {"latin3", 28593},
        {"latin9", 28605},       {"kamenicky", 895},  {"mazovia", 620},       {"macgreek", 10006},
    };
    int codePage = 0;
    for (const auto& [known, number] : kNames) {
        if (lower == known) codePage = number;
    }
    for (std::string_view prefix : {"windows", "cp", "ibm", "iso8859", "iso"}) {
        if (codePage != 0 || lower.rfind(prefix, 0) != 0) continue;
        const std::string digits = lower.substr(prefix.size());
        if (digits.empty() || digits.size() > 5 ||
            digits.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const int number = std::stoi(digits);
        // ISO 8859 parts by the numbers Windows gives them: 28591 and on.
        const bool iso = prefix.substr(0, 3) == "iso";
        codePage = iso ? (number >= 1 && number <= 16 ? 28590 + number : 0) : number;
    }
    if (codePage == 0 || codePage == kUtf8CodePage || codePage == 1252) return codePage;
    if (detail::isDoubleByteCodePage(codePage)) {
        std::string probe;
        return detail::systemDecode(codePage, "a", probe) ? codePage : 0;
    }
    HighHalf high{};
    return readHighHalf(codePage, high) ? codePage : 0;
}

Cp1252Text toCp1252(std::string_view utf8) {
    return toCodePage(1252, utf8);
}

std::string fromCp1252(std::string_view bytes) {
    return fromCodePage(1252, bytes);
}

bool isValidUtf8(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        if (decodeUtf8(text, at) == kInvalidUtf8) return false;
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
        if (c == kInvalidUtf8) {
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

namespace {

struct UnseenRange {
    char32_t first;
    char32_t last;
};

constexpr UnseenRange kUnseen[] = {
#include "platform/unseen_character_table.inc"
};

bool showsAlone(char32_t c) {
    const UnseenRange* end = std::end(kUnseen);
    const UnseenRange* range = std::lower_bound(
        std::begin(kUnseen), end, c, [](const UnseenRange& r, char32_t x) { return r.last < x; });
    return range == end || c < range->first;
}

}  // namespace

void addDistinct(std::u32string& list, const std::u32string& more) {
    for (char32_t c : more) {
        if (list.find(c) == std::u32string::npos) list += c;
    }
}

std::string describeCharacters(const std::u32string& characters) {
    std::u32string distinct;
    addDistinct(distinct, characters);
    std::string out;
    for (char32_t c : distinct) {
        if (!out.empty()) out += ", ";
        char point[16];
        std::snprintf(point, sizeof point, "U+%04X", static_cast<unsigned>(c));
        if (showsAlone(c)) {
            appendUtf8(out, c);
            out += " (";
            out += point;
            out += ')';
        } else {
            out += point;
        }
    }
    return out;
}

}  // namespace platform
