// The words of a joke as the program compares them, where case, blanks and
// punctuation do not count: duplicates and the filter as you type see the
// same words.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace data {

enum class Accents { Count, Ignored };

// The text's words, case folded (and without accents when they are
// ignored), one blank between two words: punctuation and symbols are
// dropped ("Don't!" reads "dont"), each run of blanks and line breaks is one
// blank, and there is none at either end. "  Knock, knock!\r\nWho's there?"
// reads "knock knock whos there".
std::string comparableWords(std::string_view utf8, Accents accents = Accents::Count);

// comparableWords into out for a text of ASCII alone, which reads the same in
// every code page a table holds, so that a table's bytes need no conversion
// first; false, and out of no use, for any other text.
bool asciiComparableWords(std::string_view text, std::string& out);

// The words of a comparableWords text, in order.
std::vector<std::string_view> splitWords(std::string_view comparable);

}  // namespace data
