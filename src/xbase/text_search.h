// "Is contained in" for the expression operator $, with the haystack
// optionally capitalised as UPPER does it (for UPPER(field)) in the table's
// code page. Where the capitals are bytes (an 8-bit code page; ASCII in
// UTF-8) the search folds as it compares, without a capitalised copy of the
// haystack; otherwise it searches a copy.
#pragma once

#include <string>
#include <string_view>

#include "xbase/text_case.h"

namespace xbase::detail {

class TextSearch {
  public:
    // REQUIRES: needle outlives this object.
    TextSearch(std::string_view needle, bool foldHaystack, const TextCase& textCase);

    bool containedIn(std::string_view haystack) const;

  private:
    void prepareAligned();
    bool foundInBytes(std::string_view haystack) const;
    bool foundAligned(std::string_view haystack) const;
    bool matchesAt(const char* at) const;
    bool charactersMatchAt(std::string_view haystack, std::size_t at) const;
    bool holdsOddCase(std::string_view haystack) const;

    std::string_view m_needle;
    bool m_fold;
    const TextCase& m_case;
    // A letter that is not a capital can never be found in capitals.
    bool m_impossible = false;
    // The capitals are bytes for this needle: compare byte by byte.
    bool m_byBytes = false;
    // UTF-8: a character beyond ASCII may have the ASCII capital of one of
    // the needle's letters, so a haystack with such text that the bytes
    // miss is searched again in capitals.
    bool m_alsoBeyondAscii = false;
    // The bytes whose capital is the needle's first and last byte, for the
    // search sixteen bytes at a time; false when there are more than two.
    bool m_vector = false;
    unsigned char m_first[2] = {0, 0};
    unsigned char m_final[2] = {0, 0};
    // UTF-8 beyond ASCII, where every case of each of the needle's
    // characters is as long as its capital: the needle's characters, and
    // the last bytes of each case of its first and its last character (the
    // first ones at m_firstOffset into a match).
    bool m_aligned = false;
    std::u32string m_needleCharacters;
    std::size_t m_firstOffset = 0;
    unsigned char m_alignedFirst[4] = {0, 0, 0, 0};
    unsigned char m_alignedFinal[4] = {0, 0, 0, 0};
    // The first bytes of the cases that are not as long as their capitals.
    unsigned char m_oddLeads[4] = {0, 0, 0, 0};
    std::size_t m_oddLeadCount = 0;
    bool m_alignedPairs = false;  // at most two bytes in each of the sets
    mutable std::string m_capitals;
};

}  // namespace xbase::detail
