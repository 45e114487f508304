#include "xbase/text_search.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace xbase::detail {

namespace {

bool isAscii(std::string_view text) {
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        if ((word & 0x8080808080808080ULL) != 0) return false;
    }
    for (; i < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
    }
    return true;
}

// The bytes whose capital is `capital`, into bytes (the last one repeated to
// fill it); false when there are more than it holds.
template <std::size_t N>
bool bytesWithCapital(const TextCase& textCase, unsigned char capital, bool asciiOnly,
                      unsigned char (&bytes)[N]) {
    std::size_t found = 0;
    for (int b = 0; b < (asciiOnly ? 0x80 : 0x100); ++b) {
        const auto byte = static_cast<unsigned char>(b);
        if (textCase.upperByte(byte) != capital) continue;
        if (found == N) return false;
        bytes[found++] = byte;
    }
    for (std::size_t i = found; i < N && found > 0; ++i) bytes[i] = bytes[found - 1];
    return found > 0;
}

// Adds a byte to a set of N bytes (the last one repeated to fill it);
// false when it is full.
template <std::size_t N>
bool addByte(unsigned char byte, unsigned char (&bytes)[N], std::size_t& count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (bytes[i] == byte) return true;
    }
    if (count == N) return false;
    bytes[count++] = byte;
    for (std::size_t i = count; i < N; ++i) bytes[i] = byte;
    return true;
}

// Calls check(i) for the start positions i in [at, last] whose bytes at
// i + firstOffset and at i + finalOffset are among the first and the final
// bytes, sixteen positions at a time, until check says found. Moves at past
// the positions it looked at; the few left over are the caller's.
template <std::size_t N, typename Check>
bool scanCandidates(const char* h, std::size_t last, std::size_t firstOffset,
                    std::size_t finalOffset, const unsigned char (&first)[N],
                    const unsigned char (&final)[N], const Check& check, std::size_t& at) {
#if defined(__SSE2__)
    __m128i firsts[N];
    __m128i finals[N];
    for (std::size_t k = 0; k < N; ++k) {
        firsts[k] = _mm_set1_epi8(static_cast<char>(first[k]));
        finals[k] = _mm_set1_epi8(static_cast<char>(final[k]));
    }
    for (; at + 16 <= last + 1; at += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + at + firstOffset));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + at + finalOffset));
        __m128i hitA = _mm_cmpeq_epi8(a, firsts[0]);
        __m128i hitB = _mm_cmpeq_epi8(b, finals[0]);
        for (std::size_t k = 1; k < N; ++k) {
            hitA = _mm_or_si128(hitA, _mm_cmpeq_epi8(a, firsts[k]));
            hitB = _mm_or_si128(hitB, _mm_cmpeq_epi8(b, finals[k]));
        }
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(hitA, hitB)));
        while (mask != 0) {
            const unsigned bit = static_cast<unsigned>(__builtin_ctz(mask));
            if (check(at + bit)) return true;
            mask &= mask - 1;
        }
    }
#else
    (void)h, (void)last, (void)firstOffset, (void)finalOffset, (void)first, (void) final,
        (void)check, (void)at;
#endif
    return false;
}

}  // namespace

TextSearch::TextSearch(std::string_view needle, bool foldHaystack, const TextCase& textCase)
    : m_needle(needle), m_fold(foldHaystack), m_case(textCase) {
    if (!m_fold || m_needle.empty()) return;
    m_case.upper(m_needle, m_capitals);
    m_impossible = m_capitals != m_needle;
    if (m_impossible) return;
    switch (m_case.kind()) {
        case TextCase::Kind::SingleByte:
            m_byBytes = true;
            break;
        case TextCase::Kind::Utf8:
            m_byBytes = isAscii(m_needle);
            for (char c : m_needle) {
                m_alsoBeyondAscii = m_alsoBeyondAscii ||
                                    m_case.hasCapitalFromBeyondAscii(static_cast<unsigned char>(c));
            }
            if (!m_byBytes) prepareAligned();
            break;
        case TextCase::Kind::DoubleByte:
            break;
    }
    if (m_byBytes) {
        const bool asciiOnly = m_case.kind() != TextCase::Kind::SingleByte;
        m_vector = bytesWithCapital(m_case, static_cast<unsigned char>(m_needle.front()), asciiOnly,
                                    m_first) &&
                   bytesWithCapital(m_case, static_cast<unsigned char>(m_needle.back()), asciiOnly,
                                    m_final);
    }
}

void TextSearch::prepareAligned() {
    // Where the cases of each of the needle's characters are as long in
    // UTF-8 as its capital (Cyrillic, Greek, accented Latin...), a match
    // starts at the same bytes in every case: the search looks for the last
    // byte of the first character and of the last one. The few cases of
    // another length (the long s, Old Cyrillic letter forms) are looked for
    // by their first bytes: a text that holds one is searched in capitals.
    std::size_t at = 0;
    std::size_t firstCount = 0;
    std::size_t finalCount = 0;
    std::size_t oddCount = 0;
    while (at < m_needle.size()) {
        const std::size_t from = at;
        const long c = decodeUtf8(m_needle, at);
        if (c < 0) return;
        const std::size_t length = at - from;
        if (from == 0) m_firstOffset = length - 1;
        const bool last = at == m_needle.size();
        for (char32_t variant : casesOf(static_cast<char32_t>(c))) {
            std::string bytes;
            appendUtf8(bytes, variant);
            if (bytes.size() != length) {
                if (!addByte(static_cast<unsigned char>(bytes.front()), m_oddLeads, oddCount))
                    return;
                continue;
            }
            const auto lastByte = static_cast<unsigned char>(bytes.back());
            if (from == 0 && !addByte(lastByte, m_alignedFirst, firstCount)) return;
            if (last && !addByte(lastByte, m_alignedFinal, finalCount)) return;
        }
        m_needleCharacters += static_cast<char32_t>(c);
    }
    m_oddLeadCount = oddCount;
    m_alignedPairs = firstCount <= 2 && finalCount <= 2;
    m_aligned = true;
}

bool TextSearch::matchesAt(const char* at) const {
    for (std::size_t i = 0; i < m_needle.size(); ++i) {
        if (m_case.upperByte(static_cast<unsigned char>(at[i])) !=
            static_cast<unsigned char>(m_needle[i])) {
            return false;
        }
    }
    return true;
}

bool TextSearch::charactersMatchAt(std::string_view haystack, std::size_t at) const {
    for (char32_t c : m_needleCharacters) {
        const long found = decodeUtf8(haystack, at);
        if (found < 0 || upperCharacter(static_cast<char32_t>(found)) != c) return false;
    }
    return true;
}

bool TextSearch::foundInBytes(std::string_view haystack) const {
    if (m_needle.size() > haystack.size()) return false;
    const std::size_t last = haystack.size() - m_needle.size();  // last start position
    const char* h = haystack.data();
    std::size_t i = 0;
    if (m_vector && scanCandidates(
                        h, last, 0, m_needle.size() - 1, m_first, m_final,
                        [&](std::size_t at) { return matchesAt(h + at); }, i)) {
        return true;
    }
    const auto first = static_cast<unsigned char>(m_needle.front());
    for (; i <= last; ++i) {
        if (m_case.upperByte(static_cast<unsigned char>(h[i])) == first && matchesAt(h + i)) {
            return true;
        }
    }
    return false;
}

bool TextSearch::foundAligned(std::string_view haystack) const {
    if (m_needle.size() > haystack.size()) return false;
    const std::size_t last = haystack.size() - m_needle.size();
    std::size_t i = 0;
    const auto check = [&](std::size_t at) { return charactersMatchAt(haystack, at); };
    if (m_alignedPairs) {
        // Most letters have two cases: two comparisons a byte.
        const unsigned char first[2] = {m_alignedFirst[0], m_alignedFirst[1]};
        const unsigned char final[2] = {m_alignedFinal[0], m_alignedFinal[1]};
        if (scanCandidates(haystack.data(), last, m_firstOffset, m_needle.size() - 1, first, final,
                           check, i)) {
            return true;
        }
    } else if (scanCandidates(haystack.data(), last, m_firstOffset, m_needle.size() - 1,
                              m_alignedFirst, m_alignedFinal, check, i)) {
        return true;
    }
    const auto isFirst = [&](unsigned char byte) {
        return std::memchr(m_alignedFirst, byte, sizeof m_alignedFirst) != nullptr;
    };
    for (; i <= last; ++i) {
        if (isFirst(static_cast<unsigned char>(haystack[i + m_firstOffset])) &&
            charactersMatchAt(haystack, i)) {
            return true;
        }
    }
    return false;
}

bool TextSearch::holdsOddCase(std::string_view haystack) const {
    if (haystack.empty()) return false;  // memchr may not be handed an empty view's null data
    for (std::size_t i = 0; i < m_oddLeadCount; ++i) {
        if (std::memchr(haystack.data(), m_oddLeads[i], haystack.size()) != nullptr) return true;
    }
    return false;
}

bool TextSearch::containedIn(std::string_view haystack) const {
    // An empty text is found nowhere, as in dBASE.
    if (m_needle.empty() || m_impossible) {
        return false;
    }
    if (!m_fold) {
        return m_needle.size() <= haystack.size() &&
               haystack.find(m_needle) != std::string_view::npos;
    }
    if (m_aligned) {
        if (foundAligned(haystack)) return true;
        if (!holdsOddCase(haystack)) return false;
    }
    if (m_byBytes) {
        if (foundInBytes(haystack)) return true;
        if (!m_alsoBeyondAscii || isAscii(haystack)) return false;
    }
    m_case.upper(haystack, m_capitals);
    return m_capitals.find(m_needle) != std::string::npos;
}

}  // namespace xbase::detail
