#include <gtest/gtest.h>

#include <string>

#include "joke_windows/text_output.h"

namespace joke_windows {
namespace {

std::u32string u32(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toStdU32String();
}

std::string utf8(const std::u32string& text) {
    return QString::fromStdU32String(text).toUtf8().toStdString();
}

std::string repeat(char c, std::size_t n) {
    return std::string(n, c);
}

// Ten words of one line, 45 characters.
const std::string kTenWords = "one two six ten cat dog hat bat rat pigeonfly";

// 100 characters: nine letters, a blank, nine letters, a blank, ...
std::string nineLetterWords() {
    std::string s;
    for (int i = 0; i < 100; ++i) s.push_back(i % 10 == 9 ? ' ' : static_cast<char>('a' + i / 10));
    return s;
}

struct FoldCase {
    const char* name;
    std::string text;
    unsigned width;
    std::string display;  // file content of the display variant
    std::string editor;   // file content of the editor variant
};

void PrintTo(const FoldCase& c, std::ostream* os) {
    *os << c.name;
}

class FoldTextTest : public ::testing::TestWithParam<FoldCase> {};

TEST_P(FoldTextTest, WritesExactlyTheFoldedText) {
    const FoldCase& c = GetParam();
    EXPECT_EQ(utf8(foldText(u32(c.text), c.width, OutputVariant::Display)), c.display);
    EXPECT_EQ(utf8(foldText(u32(c.text), c.width, OutputVariant::Editor)), c.editor);
}

const std::string kWords = nineLetterWords();
const std::string kLong = repeat('x', 80);

INSTANTIATE_TEST_SUITE_P(
    Cases, FoldTextTest,
    ::testing::Values(
        FoldCase{"ShortLineEndsWithTheTextEnd", kTenWords, 60, kTenWords + "\n\n",
                 kTenWords + "\n"},
        // The last blank below the limit (position 59) ends the first line and stays on it.
        FoldCase{"BreaksAtLastBlankBelowLimit", kWords, 60,
                 kWords.substr(0, 60) + "\n" + kWords.substr(60) + "\n\n",
                 kWords.substr(0, 60) + "\n" + kWords.substr(60) + "\n"},
        FoldCase{"WordTooLongIsCutAfterWidthPlusOne", kLong, 60,
                 repeat('x', 61) + "\n" + repeat('x', 19) + "\n\n",
                 repeat('x', 61) + "\n" + repeat('x', 19) + "\n"},
        // Display: the LF of CR LF is a piece of its own; editor: it starts the next line.
        FoldCase{"OwnLineBreaksStayCrLf", "ab\r\ncd", 60, "ab\r\ncd\n\n", "ab\r\ncd\n"},
        FoldCase{"TextEndingWithCrLf", "ab\r\n", 60, "ab\r\n\n", "ab\r\n\n"},
        FoldCase{"WidthZeroPutsEveryCharacterOnItsOwnLine", "a b\r\nc", 0, "a\n \nb\n\r\nc\n\n",
                 "a\n \nb\n\r\n\nc\n"},
        FoldCase{"EmptyText", "", 60, "\n", ""},
        // The LF after CR counts towards the next line's width in the editor variant only.
        FoldCase{"LfCountsTowardsWidthInEditor", "ab\r\ncdef", 3, "ab\r\ncdef\n\n",
                 "ab\r\ncde\nf\n"},
        FoldCase{"LoneLfEndsLineInDisplayOnly", "ab\ncd", 60, "ab\ncd\n\n", "ab\ncd\n"},
        FoldCase{"BlankAtTheLimitEndsTheLine", "abcde fgh", 5, "abcde \nfgh\n\n", "abcde \nfgh\n"},
        // A blank at the start of a line is no place to break.
        FoldCase{"LeadingBlankDoesNotCount", " abcdefgh", 5, " abcde\nfgh\n\n", " abcde\nfgh\n"},
        FoldCase{"BreaksAtAnEarlierBlank", "abc defgh", 5, "abc \ndefgh\n\n", "abc \ndefgh\n"},
        // Counting bytes instead of characters would break these lines early.
        FoldCase{"CountsCharactersNotBytes", "\u00e9\u00e9\u00e9\u00e9\u00e9 \u00fc\u00fc", 5,
                 "\u00e9\u00e9\u00e9\u00e9\u00e9 \n\u00fc\u00fc\n\n",
                 "\u00e9\u00e9\u00e9\u00e9\u00e9 \n\u00fc\u00fc\n"},
        FoldCase{"EmptyLinesBetweenParagraphs", "a\r\n\r\nb", 60, "a\r\n\r\nb\n\n",
                 "a\r\n\r\nb\n"}),
    [](const ::testing::TestParamInfo<FoldCase>& info) { return std::string(info.param.name); });

TEST(FoldTextTest, FoldedLinesHoldAtMostWidthPlusOneCharacters) {
    std::string text;
    for (int i = 0; i < 500; ++i) text += (i % 7 == 0) ? "supercalifragilistic " : "ab ";
    for (unsigned width : {1u, 2u, 10u, 33u, 60u}) {
        for (OutputVariant v : {OutputVariant::Display, OutputVariant::Editor}) {
            const std::u32string out = foldText(u32(text), width, v);
            std::size_t line = 0;
            for (char32_t ch : out) {
                if (ch == U'\n') {
                    line = 0;
                    continue;
                }
                ++line;
                ASSERT_LE(line, width + 1) << "width " << width;
            }
            // Folding only adds line feeds: nothing of the text is lost or reordered.
            std::u32string kept;
            for (char32_t ch : out)
                if (ch != U'\n') kept.push_back(ch);
            EXPECT_EQ(utf8(kept), text);
        }
    }
}

}  // namespace
}  // namespace joke_windows
