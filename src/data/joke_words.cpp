#include "data/joke_words.h"

#include <array>

#include "platform/case_fold.h"
#include "platform/character_class.h"
#include "platform/utf8.h"

namespace data {

namespace {

// ASCII in one look-up: its folded byte, or 0 for a blank and 1 for punctuation.
constexpr char kBlank = 0;
constexpr char kPunctuation = 1;

const std::array<char, 128>& asciiFolds() {
    static const std::array<char, 128> folds = [] {
        std::array<char, 128> table{};
        for (int c = 0; c < 128; ++c) {
            switch (platform::characterClass(static_cast<char32_t>(c))) {
                case platform::CharacterClass::Blank:
                    table[c] = kBlank;
                    break;
                case platform::CharacterClass::Punctuation:
                    table[c] = kPunctuation;
                    break;
                case platform::CharacterClass::Word:
                    table[c] = static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
                    break;
            }
        }
        // Controls other than line ends are no part of a word either.
        for (int c = 0; c < 32; ++c) {
            if (table[c] == static_cast<char>(c)) table[c] = kPunctuation;
        }
        return table;
    }();
    return folds;
}

// The words of text into out, whose room is text's size. ASCII folds here;
// false, with out undefined, at the first character beyond ASCII when
// asciiOnly, so that the caller folds the whole text first (folding may
// change a text's length).
bool wordsInto(std::string_view text, bool asciiOnly, std::string& out) {
    const std::array<char, 128>& ascii = asciiFolds();
    out.resize(text.size() + 1);  // a blank is written ahead, and kept only before a word
    char* const begin = out.data();
    char* write = begin;
    bool blankPending = false;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            // Without branches: letters, blanks and punctuation alternate
            // too often for a guess to pay.
            const char fold = ascii[byte];
            const bool word = fold > kPunctuation;
            *write = ' ';
            write += word & blankPending & (write != begin);
            *write = fold;
            write += word;
            blankPending = (blankPending | (fold == kBlank)) & !word;
            ++at;
            continue;
        }
        if (asciiOnly) return false;
        const std::size_t from = at;
        const char32_t c = platform::decodeUtf8(text, at);
        const platform::CharacterClass kind = c == platform::kInvalidUtf8
                                                  ? platform::CharacterClass::Word
                                                  : platform::characterClass(c);
        if (kind == platform::CharacterClass::Blank) {
            blankPending = true;
        } else if (kind == platform::CharacterClass::Word) {
            if (blankPending && write != begin) *write++ = ' ';
            blankPending = false;
            for (std::size_t i = from; i < at; ++i) *write++ = text[i];
        }
    }
    out.resize(static_cast<std::size_t>(write - begin));
    return true;
}

}  // namespace

bool asciiComparableWords(std::string_view text, std::string& out) {
    return wordsInto(text, true, out);
}

std::string comparableWords(std::string_view utf8, Accents accents) {
    std::string out;
    if (wordsInto(utf8, true, out)) return out;
    const std::string folded =
        accents == Accents::Ignored ? platform::foldCaseAndAccents(utf8) : platform::foldCase(utf8);
    wordsInto(folded, false, out);
    return out;
}

std::vector<std::string_view> splitWords(std::string_view comparable) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (start < comparable.size()) {
        std::size_t end = comparable.find(' ', start);
        if (end == std::string_view::npos) end = comparable.size();
        words.push_back(comparable.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

}  // namespace data
