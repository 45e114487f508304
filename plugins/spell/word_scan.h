// Finding the words of a text that the dictionary is asked about.
#pragma once

#include <QString>
#include <optional>

namespace spell {

struct WordRange {
    qsizetype start = 0;
    qsizetype length = 0;
    bool operator==(const WordRange&) const = default;
};

// The first word that starts at or after from. A word is a run of letters
// (with their combining marks); an apostrophe between two letters belongs
// to it ("don't"). Runs that contain a digit ("2nd", "A4") are not words to
// check and are skipped. When from lies inside a word, that word is found
// from its start.
std::optional<WordRange> nextWord(const QString& text, qsizetype from);

// The line around a word, cut to about width characters, for showing the
// word in context: the text and where the word starts in it.
struct WordContext {
    QString text;
    qsizetype wordStart = 0;
};
WordContext wordContext(const QString& text, WordRange word, qsizetype width = 70);

}  // namespace spell
