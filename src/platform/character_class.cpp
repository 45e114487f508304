/*
 * Classifies a character by a table of ranges: ASCII through an array built from it at compile
 * time, the rest by binary search. The ranges must be ascending and must not overlap.
 */
#include "platform/character_class.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace platform {
namespace {

struct ClassRange {
    char32_t first;
    char32_t last;
    int kind;  // 1 blank, 2 punctuation
};

constexpr ClassRange kRanges[] = {
#include "platform/character_class_table.inc"
};

// ASCII, looked up without a search: most text is ASCII.
constexpr auto kAsciiClasses = [] {
    // Value-initialised entries are Word, the first enumerator, so characters in no range need no
    // entry.
    std::array<CharacterClass, 128> classes{};
    for (const ClassRange& range : kRanges) {
        for (char32_t c = range.first; c <= range.last && c < 128; ++c) {
            classes[c] = range.kind == 1 ? CharacterClass::Blank : CharacterClass::Punctuation;
        }
    }
    return classes;
}();

}  // namespace

CharacterClass characterClass(char32_t c) {
    if (c < 128) return kAsciiClasses[c];
    const ClassRange* end = std::end(kRanges);
    // Finds the first range starting after c; only the one before it can contain c.
    const ClassRange* found = std::upper_bound(
        std::begin(kRanges), end, c, [](char32_t x, const ClassRange& r) { return x < r.first; });
    if (found == std::begin(kRanges)) return CharacterClass::Word;
    --found;
    if (c > found->last) return CharacterClass::Word;
    return found->kind == 1 ? CharacterClass::Blank : CharacterClass::Punctuation;
}

}  // namespace platform
