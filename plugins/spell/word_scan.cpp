#include "word_scan.h"

#include <algorithm>

namespace spell {

namespace {

bool isLetter(QChar c) {
    return c.isLetter() || c.isMark();
}
bool isApostrophe(QChar c) {
    return c == u'\'' || c == u'\u2019';
}
bool isWordChar(QChar c) {
    return isLetter(c) || c.isDigit();
}

// Inside a word: a letter or digit, or an apostrophe with word characters on both sides.
bool belongsToWord(const QString& text, qsizetype i) {
    if (isWordChar(text[i])) return true;
    return isApostrophe(text[i]) && i > 0 && i + 1 < text.size() && isWordChar(text[i - 1]) &&
           isWordChar(text[i + 1]);
}

}  // namespace

std::optional<WordRange> nextWord(const QString& text, qsizetype from) {
    qsizetype i = std::clamp<qsizetype>(from, 0, text.size());
    while (i > 0 && i < text.size() && belongsToWord(text, i) && belongsToWord(text, i - 1)) --i;
    while (i < text.size()) {
        if (!isWordChar(text[i])) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        bool hasDigit = false;
        while (i < text.size() && belongsToWord(text, i)) {
            hasDigit = hasDigit || text[i].isDigit();
            ++i;
        }
        if (!hasDigit) return WordRange{start, i - start};
    }
    return std::nullopt;
}

WordContext wordContext(const QString& text, WordRange word, qsizetype width) {
    qsizetype lineStart = word.start;
    while (lineStart > 0 && text[lineStart - 1] != u'\n' && text[lineStart - 1] != u'\r')
        --lineStart;
    qsizetype lineEnd = word.start + word.length;
    while (lineEnd < text.size() && text[lineEnd] != u'\n' && text[lineEnd] != u'\r') ++lineEnd;

    // Keep the word and about as much on each side as the width allows.
    const qsizetype side = std::max<qsizetype>(0, (width - word.length) / 2);
    qsizetype from = std::max(lineStart, word.start - side);
    qsizetype to = std::min(lineEnd, word.start + word.length + side);
    // Do not start or end inside a neighbouring word when a blank is near.
    if (from > lineStart) {
        const qsizetype blank = text.indexOf(u' ', from);
        if (blank >= 0 && blank < word.start) from = blank + 1;
    }
    if (to < lineEnd) {
        const qsizetype blank = text.lastIndexOf(u' ', to - 1);
        if (blank >= word.start + word.length) to = blank;
    }
    WordContext context;
    context.text = text.mid(from, to - from);
    context.wordStart = word.start - from;
    if (from > lineStart) {
        context.text.prepend(QStringLiteral("\u2026"));
        ++context.wordStart;
    }
    if (to < lineEnd) context.text.append(QStringLiteral("\u2026"));
    return context;
}

}  // namespace spell
