/*
 * Tests how text is folded for comparison and how single characters are classed. foldCase evens
 * out letter case, foldCaseAndAccents drops accents as well, and the comparing functions must
 * agree with the folding of case alone. The tables cover several scripts, letters that change
 * length when folded, and bytes that are not UTF-8, which must come through unchanged.
 */
#include "platform/case_fold.h"

#include <gtest/gtest.h>

#include "platform/character_class.h"

namespace platform {
namespace {

TEST(CaseFold, FoldsEveryScriptAsUnicodeDoes) {
    const std::pair<const char*, const char*> cases[] = {
        {"Knock KNOCK", "knock knock"},
        {"Über", "über"},
        {"ПРИВЕТ Привет", "привет привет"},
        {"PŘÍLIŠ ŽLUŤOUČKÝ", "příliš žluťoučký"},
        {"Straße STRASSE ẞ", "strasse strasse ss"},  // full folding: one letter to two
        {"ΣΊΣΥΦΟΣ σίσυφος", "σίσυφοσ σίσυφοσ"},      // final sigma too
        {"\u212A\u017F", "ks"},                      // Kelvin sign, long s
        {"\u0130", "i\u0307"},                       // capital I with dot above
        {"\U00010400", "\U00010428"},                // Deseret: four bytes each
        {"\u13A0\uAB70", "\u13A0\u13A0"},            // Cherokee folds to its capitals
        {"日本語 🐔 e\u0301", "日本語 🐔 e\u0301"},    // no case: unchanged
        {"caf\xE9 \xFF", "caf\xE9 \xFF"},            // bytes that are not UTF-8: kept
        {"", ""},
    };
    // The folded text may be longer than the original or shorter: "ß" becomes two letters, while
    // the three-byte Kelvin sign becomes the single byte "k".
    for (const auto& [text, folded] : cases) {
        EXPECT_EQ(foldCase(text), folded) << text;
    }
}

TEST(CaseFold, ComparesWithoutRegardToCase) {
    EXPECT_TRUE(equalIgnoringCase("Other", "oTHER"));
    // The two texts differ in their number of letters, "ß" against "SS", so equality cannot be
    // ruled out by length before folding.
    EXPECT_TRUE(equalIgnoringCase("Wortwitz über Straße", "WORTWITZ ÜBER STRASSE"));
    EXPECT_FALSE(equalIgnoringCase("Pun", "Puns"));
    EXPECT_FALSE(equalIgnoringCase("é", "e"));  // accents count
    // The order is that of the folded texts. By plain bytes "BANANA" would come first, since "B"
    // is 0x42 and "a" is 0x61.
    EXPECT_EQ(compareIgnoringCase("apple", "BANANA"), -1);
    EXPECT_EQ(compareIgnoringCase("Banana", "apple"), 1);
    EXPECT_EQ(compareIgnoringCase("Pun", "PUN"), 0);
}

TEST(CaseFold, DropsAccentsWhereTheyDoNotCount) {
    // Taking off combining marks is not enough for every case: "Ł" and "Ø" have no Unicode
    // decomposition into a letter and a mark, yet must become "l" and "o". "Й" does decompose, and
    // so loses its breve.
    const std::pair<const char*, const char*> cases[] = {
        {"Café CAFÉ", "cafe cafe"},
        {"cafe\u0301", "cafe"},  // decomposed: the mark alone goes
        {"ÅNGSTRÖM Łódź Øre", "angstrom lodz ore"},
        {"Straße", "strasse"},
        {"ǺÅ", "aa"},          // two marks at once
        {"Ἀθῆναι", "αθηναι"},  // Greek breathings and accents
        {"Йогурт", "иогурт"},
        {"日本語 🐔", "日本語 🐔"},
        {"caf\xE9", "caf\xE9"},  // not UTF-8: kept
    };
    for (const auto& [text, folded] : cases) {
        EXPECT_EQ(foldCaseAndAccents(text), folded) << text;
    }
}

TEST(CharacterClass, SplitsWordsInEveryScript) {
    // Punctuation also takes in what is neither letter, digit nor space, such as currency signs
    // and emoji. Blank covers line ends, the no-break space and the ideographic space.
    const std::pair<char32_t, CharacterClass> cases[] = {
        {U'a', CharacterClass::Word},         {U'7', CharacterClass::Word},
        {U'é', CharacterClass::Word},         {U'語', CharacterClass::Word},
        {U' ', CharacterClass::Blank},        {U'\t', CharacterClass::Blank},
        {U'\r', CharacterClass::Blank},       {U'\n', CharacterClass::Blank},
        {U'\u00A0', CharacterClass::Blank},   {U'\u3000', CharacterClass::Blank},
        {U'\u2029', CharacterClass::Blank},   {U',', CharacterClass::Punctuation},
        {U'\'', CharacterClass::Punctuation}, {U'$', CharacterClass::Punctuation},
        {U'«', CharacterClass::Punctuation},  {U'\u2019', CharacterClass::Punctuation},
        {U'—', CharacterClass::Punctuation},  {U'。', CharacterClass::Punctuation},
        {U'€', CharacterClass::Punctuation},  {U'\U0001F414', CharacterClass::Punctuation},
    };
    for (const auto& [c, kind] : cases) {
        // The cast prints a failing character as its code point in decimal, 233 for "é".
        EXPECT_EQ(characterClass(c), kind) << static_cast<unsigned>(c);
    }
}

}  // namespace
}  // namespace platform
