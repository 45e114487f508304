/*
 * Turns text into capitals by one of three routes, chosen by the code page. TextCase::of picks a
 * shared object built on first use, and its upper then walks the text: a byte table serves ASCII
 * and single-byte pages, double-byte characters are copied unchanged, and UTF-8 is decoded, mapped
 * by upperCharacter and encoded again. upperCharacter and casesOf read the same table of pairs in
 * opposite directions.
 */
#include "xbase/text_case.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace xbase::detail {
namespace {

struct Capital {
    char32_t from;
    char32_t to;
};

// Must stay sorted by from, because upperCharacter searches it by halves.
constexpr Capital kCapitals[] = {
#include "xbase/upper_case_table.inc"
};

struct CodePageCapitals {
    int codePage;
    unsigned char high[128];  // the capitals of the bytes 0x80 ... 0xFF
};

constexpr CodePageCapitals kCodePageCapitals[] = {
#include "xbase/upper_code_pages.inc"
};

constexpr int kCodePageUtf8 = 65001;

// The capitals of the Basic Multilingual Plane, where nearly every letter
// is, looked up directly: built once, on first use.
const std::array<char16_t, 0x10000>& bmpCapitals() {
    static const std::unique_ptr<std::array<char16_t, 0x10000>> table = [] {
        auto built = std::make_unique<std::array<char16_t, 0x10000>>();
        for (std::size_t c = 0; c < built->size(); ++c) (*built)[c] = static_cast<char16_t>(c);
        for (const Capital& capital : kCapitals) {
            // A larger from would index past the end of the array; upperCharacter looks those up
            // in kCapitals instead.
            if (capital.from < 0x10000) {
                (*built)[capital.from] = static_cast<char16_t>(capital.to);
            }
        }
        return built;
    }();
    return *table;
}

}  // namespace

// Walks the whole table, since it is not ordered by to. A character that has another capital is
// not its own case, so for 'k' the first test adds nothing.
std::u32string casesOf(char32_t capital) {
    std::u32string cases;
    if (upperCharacter(capital) == capital) cases += capital;
    for (const Capital& entry : kCapitals) {
        if (entry.to == capital) cases += entry.from;
    }
    return cases;
}

char32_t upperCharacter(char32_t c) {
    if (c < 0x10000) return bmpCapitals()[c];
    const Capital* end = std::end(kCapitals);
    const Capital* found = std::lower_bound(
        std::begin(kCapitals), end, c, [](const Capital& e, char32_t x) { return e.from < x; });
    // lower_bound stops at the first entry not below c, which may belong to a later character;
    // without an entry of its own, c is its own capital.
    return found != end && found->from == c ? found->to : c;
}

// Fills all 256 entries up front, so that a lookup needs no test. Without highHalf the bytes from
// 0x80 map to themselves; 'a' (0x61) becomes 0x41.
TextCase::TextCase(Kind kind, const unsigned char* highHalf, int codePage)
    : m_kind(kind), m_codePage(codePage) {
    for (std::size_t b = 0; b < m_bytes.size(); ++b) {
        const auto byte = static_cast<unsigned char>(b);
        m_bytes[b] = byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 'a' + 'A')
                     : byte >= 0x80 && highHalf != nullptr ? highHalf[byte - 0x80]
                                                           : byte;
    }
}

const TextCase& TextCase::of(int codePage) {
    static const TextCase kUtf8(Kind::Utf8, nullptr, kCodePageUtf8);
    static const TextCase kShiftJis(Kind::DoubleByte, nullptr, 932);
    static const TextCase kGbk(Kind::DoubleByte, nullptr, 936);
    static const TextCase kKorean(Kind::DoubleByte, nullptr, 949);
    static const TextCase kBig5(Kind::DoubleByte, nullptr, 950);
    static const auto kSingleByte = [] {
        std::array<std::unique_ptr<TextCase>, std::size(kCodePageCapitals)> made;
        for (std::size_t i = 0; i < made.size(); ++i) {
            // The constructor is private, so std::make_unique could not call it.
            made[i].reset(new TextCase(Kind::SingleByte, kCodePageCapitals[i].high,
                                       kCodePageCapitals[i].codePage));
        }
        return made;
    }();
    switch (codePage) {
        case kCodePageUtf8:
            return kUtf8;
        case 932:
            return kShiftJis;
        case 936:
            return kGbk;
        case 949:
            return kKorean;
        case 950:
            return kBig5;
        default:
            break;
    }
    // The table must hold a row for 1252, as the fallback is dereferenced unchecked.
    const TextCase* windows1252 = nullptr;
    for (const auto& single : kSingleByte) {
        if (single->m_codePage == codePage) return *single;
        if (single->m_codePage == 1252) windows1252 = single.get();
    }
    return *windows1252;
}

bool TextCase::isLeadByte(unsigned char byte) const {
    if (m_codePage == 932) return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    return byte >= 0x81 && byte <= 0xFE;
}

bool TextCase::hasCapitalFromBeyondAscii(unsigned char asciiCapital) const {
    return m_kind == Kind::Utf8 && (asciiCapital == 'S' || asciiCapital == 'K');
}

// text must not view out, which is cleared before text is read.
void TextCase::upper(std::string_view text, std::string& out) const {
    out.clear();
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80 || m_kind == Kind::SingleByte) {
            out += static_cast<char>(m_bytes[byte]);
            ++at;
        } else if (m_kind == Kind::DoubleByte) {
            // The second byte of a character may look like an ASCII letter.
            const std::size_t length = isLeadByte(byte) && at + 1 < text.size() ? 2 : 1;
            // A lead byte at the very end of the text has no partner and is copied alone.
            out.append(text.substr(at, length));
            at += length;
        } else {
            const std::size_t from = at;
            const long c = decodeUtf8(text, at);
            const char32_t capital = c < 0 ? 0 : upperCharacter(static_cast<char32_t>(c));
            // Bytes that are not valid UTF-8 pass through unchanged, one at a time.
            if (c < 0 || capital == static_cast<char32_t>(c)) {
                out.append(text.substr(from, at - from));
            } else {
                // The capital may take fewer bytes than the letter: the long s has two, S one.
                // Offsets in out therefore need not match those in text.
                appendUtf8(out, capital);
            }
        }
    }
}

}  // namespace xbase::detail
