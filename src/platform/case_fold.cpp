/*
 * Folds UTF-8 text by decoding one character at a time, finding it by binary search in a constant
 * table and appending its replacement. Both tables must stay in ascending order of from, or the
 * searches miss entries. Accent removal runs on the output of foldCase, so its table is looked up
 * with folded characters. The comparisons fold both texts first.
 */
#include "platform/case_fold.h"

#include <algorithm>
#include <iterator>

#include "platform/utf8.h"

namespace platform {
namespace {

struct Folding {
    char32_t from;
    char32_t to[3];  // 0 ends a folding shorter than three characters
};

constexpr Folding kFoldings[] = {
#include "platform/case_fold_table.inc"
};

struct AccentFolding {
    char32_t from;
    char32_t to[2];  // 0 ends them; a mark has none
};

constexpr AccentFolding kAccentFoldings[] = {
#include "platform/accent_fold_table.inc"
};

const Folding* foldingOf(char32_t c) {
    const Folding* end = std::end(kFoldings);
    const Folding* found = std::lower_bound(
        std::begin(kFoldings), end, c, [](const Folding& f, char32_t x) { return f.from < x; });
    // lower_bound stops at the first entry not below c, which may be a later character; nullptr
    // means that c has no folding.
    return found != end && found->from == c ? found : nullptr;
}

const AccentFolding* accentFoldingOf(char32_t c) {
    const AccentFolding* end = std::end(kAccentFoldings);
    const AccentFolding* found =
        std::lower_bound(std::begin(kAccentFoldings), end, c,
                         [](const AccentFolding& f, char32_t x) { return f.from < x; });
    return found != end && found->from == c ? found : nullptr;
}

}  // namespace

std::string foldCase(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        const auto byte = static_cast<unsigned char>(utf8[at]);
        if (byte < 0x80) {
            out += static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte);
            ++at;
            continue;
        }
        // decodeUtf8 moves at forward, so the start is kept to copy an unchanged character or an
        // invalid byte exactly as it was.
        const std::size_t from = at;
        const char32_t c = decodeUtf8(utf8, at);
        const Folding* folding = c == kInvalidUtf8 ? nullptr : foldingOf(c);
        if (folding == nullptr) {
            out.append(utf8.substr(from, at - from));
            continue;
        }
        // Ends at a 0 or after three characters: "ß" appends 's' twice, then stops.
        for (char32_t folded : folding->to) {
            if (folded == 0) break;
            appendUtf8(out, folded);
        }
    }
    return out;
}

std::string foldCaseAndAccents(std::string_view utf8) {
    const std::string folded = foldCase(utf8);
    std::string out;
    out.reserve(folded.size());
    std::size_t at = 0;
    while (at < folded.size()) {
        const std::size_t from = at;
        // ASCII carries no accents, so a whole run is copied without a lookup.
        if (static_cast<unsigned char>(folded[at]) < 0x80) {
            while (at < folded.size() && static_cast<unsigned char>(folded[at]) < 0x80) ++at;
            out.append(folded, from, at - from);
            continue;
        }
        const char32_t c = decodeUtf8(folded, at);
        const AccentFolding* bare = c == kInvalidUtf8 ? nullptr : accentFoldingOf(c);
        if (bare == nullptr) {
            out.append(folded, from, at - from);
            continue;
        }
        // Letters of the folded text are small letters already.
        for (char32_t letter : bare->to) {
            // A 0 in first place appends nothing, which is how a combining mark disappears.
            if (letter == 0) break;
            appendUtf8(out, letter);
        }
    }
    return out;
}

int compareIgnoringCase(std::string_view a, std::string_view b) {
    const int order = foldCase(a).compare(foldCase(b));
    // compare promises only a sign, so the result is narrowed to -1, 0 or 1.
    return order == 0 ? 0 : order < 0 ? -1 : 1;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return compareIgnoringCase(a, b) == 0;
}

}  // namespace platform
