/*
 * Tells whether a needle occurs in a haystack, byte for byte through string_view::find or with the
 * haystack's letters folded to capitals. The constructor settles once whether a folded search can
 * succeed, and containedIn returns on that before reading any byte. The folded search picks start
 * positions by the needle's first and last byte, in blocks where SSE2 is present, and matchesAt
 * confirms each candidate in full.
 */
#include "xbase/text_search.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace xbase::detail {

namespace {

inline unsigned char fold(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 0x20) : c;
}

inline bool isUpperLetter(unsigned char c) {
    return c >= 'A' && c <= 'Z';
}

}  // namespace

TextSearch::TextSearch(std::string_view needle, bool foldHaystack)
    : m_needle(needle), m_fold(foldHaystack) {
    if (m_fold) {
        for (char c : needle) {
            if (c >= 'a' && c <= 'z') {
                m_impossible = true;
            }
        }
    }
}

// The caller guarantees m_needle.size() readable bytes at this address; containedIn does so by
// starting no later than its last position.
bool TextSearch::matchesAt(const char* at) const {
    for (std::size_t i = 0; i < m_needle.size(); ++i) {
        if (fold(static_cast<unsigned char>(at[i])) != static_cast<unsigned char>(m_needle[i])) {
            return false;
        }
    }
    return true;
}

bool TextSearch::containedIn(std::string_view haystack) const {
    // An empty text is found nowhere, as in dBASE.
    if (m_needle.empty() || m_impossible || m_needle.size() > haystack.size()) {
        return false;
    }
    if (!m_fold) {
        return haystack.find(m_needle) != std::string_view::npos;
    }
    const std::size_t m = m_needle.size();
    // The size test above keeps this subtraction from wrapping.
    const std::size_t last = haystack.size() - m;  // last start position
    const char* h = haystack.data();
    const auto first = static_cast<unsigned char>(m_needle.front());
    const auto final = static_cast<unsigned char>(m_needle.back());
    std::size_t i = 0;
#if defined(__SSE2__)
    // Sixteen start positions at a time: compare the first and the last byte
    // of the needle (each in its two cases when it is a letter), then check the
    // few candidates one by one.
    const __m128i firstUpper = _mm_set1_epi8(static_cast<char>(first));
    // A byte that is no letter gets the same pattern twice, so the OR below changes nothing for
    // it.
    const __m128i firstLower =
        _mm_set1_epi8(static_cast<char>(isUpperLetter(first) ? first + 0x20 : first));
    const __m128i finalUpper = _mm_set1_epi8(static_cast<char>(final));
    const __m128i finalLower =
        _mm_set1_epi8(static_cast<char>(isUpperLetter(final) ? final + 0x20 : final));
    // Keeps both loads inside the haystack. With 20 bytes and a needle of 3, last is 17: one block
    // covers starts 0 to 15 and reads up to byte 17, and the loop below takes 16 and 17.
    for (; i + 16 <= last + 1; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i + m - 1));
        const __m128i hitA =
            _mm_or_si128(_mm_cmpeq_epi8(a, firstUpper), _mm_cmpeq_epi8(a, firstLower));
        const __m128i hitB =
            _mm_or_si128(_mm_cmpeq_epi8(b, finalUpper), _mm_cmpeq_epi8(b, finalLower));
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(hitA, hitB)));
        while (mask != 0) {
            const unsigned bit = static_cast<unsigned>(__builtin_ctz(mask));
            if (matchesAt(h + i + bit)) {
                return true;
            }
            // Clears the lowest set bit, so 0110 becomes 0100 and the next candidate comes up.
            mask &= mask - 1;
        }
    }
#endif
    for (; i <= last; ++i) {
        if (fold(static_cast<unsigned char>(h[i])) == first && matchesAt(h + i)) {
            return true;
        }
    }
    return false;
}

}  // namespace xbase::detail
