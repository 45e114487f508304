// What a character is to the word splitting of text comparisons: a blank
// (spaces of every script and the ends of lines), punctuation (marks and
// symbols of every script), or part of a word.
#pragma once

namespace platform {

enum class CharacterClass { Word, Blank, Punctuation };

// By Unicode's general categories: Zs, Zl, Zp and the line-ending controls
// are blanks, P* and S* punctuation, everything else part of a word.
CharacterClass characterClass(char32_t c);

}  // namespace platform
