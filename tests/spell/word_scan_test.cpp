/*
 * Pins down how text is cut into words to check and how a word is shown in its surroundings.
 * nextWord returns the start and length of the next word from a position, or nothing at the end;
 * the words helper chains such calls, and a table of named cases compares the resulting lists.
 * wordContext takes a found range and returns the line around it with the word's position in that
 * excerpt.
 */
#include "word_scan.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "qt_printers.h"

namespace spell {
namespace {

// Every word nextWord finds from 0 on, as text.
QStringList words(const QString& text) {
    QStringList found;
    qsizetype from = 0;
    while (auto w = nextWord(text, from)) {
        found << text.mid(w->start, w->length);
        // Moving on by the full length is what ends the loop: a position inside a word yields that
        // same word again, while the one right after it does not.
        from = w->start + w->length;
    }
    return found;
}

struct ScanCase {
    const char* name;
    const char* text;
    QStringList expected;
};

// GoogleTest finds this by argument type and prints the case's name in its messages instead of the
// raw bytes.
void PrintTo(const ScanCase& c, std::ostream* os) {
    *os << c.name;
}

class WordScanTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(WordScanTest, FindsTheWordsToCheck) {
    EXPECT_EQ(words(QString::fromUtf8(GetParam().text)), GetParam().expected);
}

// The last argument names each case after its name field, so these must be unique and free of
// blanks and punctuation. A token containing a digit is dropped whole: "2nd" does not leave "nd"
// behind.
INSTANTIATE_TEST_SUITE_P(
    Cases, WordScanTest,
    ::testing::Values(ScanCase{"Empty", "", {}}, ScanCase{"OnlyPunctuation", "  ,. !", {}},
                      ScanCase{"LinesAndApostrophe",
                               "Knock, knock!\r\nWho's there?",
                               {"Knock", "knock", "Who's", "there"}},
                      ScanCase{"ApostropheOnlyBetweenLetters",
                               "don\u2019t 'quoted' o'",
                               {"don\u2019t", "quoted", "o"}},
                      ScanCase{"HyphenSplits", "well-known", {"well", "known"}},
                      // Numbers and codes are not spelled.
                      ScanCase{
                          "DigitsAreNotWords", "the 2nd of 12 A4 pages", {"the", "of", "pages"}},
                      ScanCase{"AccentedLetters",
                               "na\u00efve caf\u00e9 \u00fcber",
                               {"na\u00efve", "caf\u00e9", "\u00fcber"}}),
    [](const ::testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

TEST(WordScanTest, StartsAtTheWordAroundTheCaret) {
    const QString text = "one chiken two";
    EXPECT_EQ(nextWord(text, 6), (WordRange{4, 6}));    // inside "chiken"
    EXPECT_EQ(nextWord(text, 3), (WordRange{4, 6}));    // on the blank before it
    EXPECT_EQ(nextWord(text, 10), (WordRange{11, 3}));  // right after it
    // A position beyond the end of the text is allowed and finds nothing.
    EXPECT_EQ(nextWord(text, 99), std::nullopt);
}

TEST(WordScanTest, ContextShowsTheWordsLineOnly) {
    const QString text = "first line\nsecond chiken line\nthird";
    // The range is the word's place in the whole text; the excerpt starts at position 11, after
    // the first line break, so wordStart becomes 18 - 11 = 7.
    const WordContext c = wordContext(text, {18, 6});
    EXPECT_EQ(c.text, "second chiken line");
    EXPECT_EQ(c.text.mid(c.wordStart, 6), "chiken");

    QString longLine;
    for (int i = 0; i < 40; ++i) longLine += "word ";
    longLine += "chiken";
    for (int i = 0; i < 40; ++i) longLine += " word";
    // Forty times "word " puts the word at 200. The excerpt is limited to about 40 characters,
    // with a little room for the ellipses that mark a cut on both sides, and wordStart has to
    // account for the leading one.
    const WordContext cut = wordContext(longLine, {200, 6}, 40);
    EXPECT_LE(cut.text.size(), 44);
    EXPECT_EQ(cut.text.mid(cut.wordStart, 6), "chiken");
    EXPECT_TRUE(cut.text.startsWith(QChar(0x2026)));
    EXPECT_TRUE(cut.text.endsWith(QChar(0x2026)));
}

}  // namespace
}  // namespace spell
