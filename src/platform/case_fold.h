// Case folding for every script: the one way the program compares text
// without regard to case (type names, search texts, settings keys).
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The text with Unicode's full case folding applied to every character
// (CaseFolding.txt, statuses C and F): texts that differ only in case fold
// to the same text ("Über" and "ÜBER" to "über", "Straße" and "STRASSE" to
// "strasse", "ПРИВЕТ" to "привет"). ASCII is folded in place; a byte that
// starts no valid UTF-8 sequence is kept as it is.
std::string foldCase(std::string_view utf8);

// foldCase, then every accent dropped: a character to its letters without
// their marks ("Café" to "cafe", "ÅNGSTRÖM" to "angstrom", "Łódź" to "lodz"),
// a combining mark to nothing, so that composed and decomposed texts agree.
// What a search compares where accents do not count.
std::string foldCaseAndAccents(std::string_view utf8);

// Whether two texts are equal after foldCase, and their order after it
// (byte order of the folded texts, which is code point order).
bool equalIgnoringCase(std::string_view a, std::string_view b);
int compareIgnoringCase(std::string_view a, std::string_view b);

}  // namespace platform
