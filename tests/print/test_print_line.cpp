/*
 * Feeds texts through PrintLineReader and compares the printed lines that come back: where a line
 * folds, which characters vanish at a break, and how bytes are counted as characters. A table of
 * FoldCase entries drives the parameterized test, and two plain tests add widths below one and
 * invalid UTF-8. The reading loop is shared, so every case also checks the count returned with
 * each line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print/print_line.h"

namespace {

// Collects lines until the reader returns a negative number; a zero is an empty line, not the end.
std::vector<std::string> lines(std::string_view text, int width) {
    print::PrintLineReader reader(text);
    std::vector<std::string> out;
    std::string line;
    int guard = 0;
    while (true) {
        const int n = reader.nextPrintLine(line, width);
        if (n < 0) break;
        EXPECT_EQ(static_cast<std::size_t>(n), print::characterCount(line)) << line;
        out.push_back(line);
        // A reader stuck in one place would loop forever, so the 1001st line fails the test and
        // ends the loop.
        if (++guard > 1000) {
            ADD_FAILURE() << "the reader does not advance";
            break;
        }
    }
    return out;
}

struct FoldCase {
    const char* name;
    std::string text;
    int width;
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument lookup and shows the case's name instead of the struct's raw
// bytes.
void PrintTo(const FoldCase& c, std::ostream* os) {
    *os << c.name;
}

class NextPrintLineTest : public ::testing::TestWithParam<FoldCase> {};

TEST_P(NextPrintLineTest, CutsTheTextIntoItsPrintedLines) {
    const FoldCase& c = GetParam();
    EXPECT_EQ(lines(c.text, c.width), c.expected);
}

// "printing" ends at position 58 and the blank is at 59. The full line followed by CR LF therefore
// folds into substr(0, 58) and "x", though all 60 characters would fit.
const std::string kSixty =  // 60 characters, the last word ending at position 60
    "Tell me a joke about the printer that never stops printing x";

INSTANTIATE_TEST_SUITE_P(
    Folding, NextPrintLineTest,
    ::testing::Values(
        FoldCase{"FullLineBeforeCrLfBreaksAtLastBlank",
                 kSixty + "\r\nNext",
                 60,
                 {kSixty.substr(0, 58), "x", "Next"}},
        FoldCase{"WordLongerThanTheLineIsCut", "abcdefghijklmnop", 10, {"abcdefghij", "klmnop"}},
        FoldCase{"BlankAtTheBreakIsNotPrinted", "aaaa bbbb cccc", 10, {"aaaa bbbb", "cccc"}},
        FoldCase{"EmptyLineBetweenWords", "word\r\n\r\nword", 10, {"word", "", "word"}},
        FoldCase{"LoneLineFeedIsAnOrdinaryCharacter", "ab\ncd", 10, {"ab\ncd"}},
        FoldCase{"OneLeadingBlankAfterALineBreakIsDropped", "ab\r\n  cd", 10, {"ab", " cd"}},
        FoldCase{"LoneCarriageReturnEndsALine", "ab\rcd", 10, {"ab", "cd"}},
        FoldCase{"BlankInFirstPlaceIsNoBreak", " abcdefghijk", 5, {" abcd", "efghi", "jk"}},
        FoldCase{"TrailingLineBreakAddsNoLine", "ab\r\n", 10, {"ab"}},
        FoldCase{"WidthOneTakesACharacterALine", "abc", 1, {"a", "b", "c"}},
        FoldCase{"TextEndsAtZero", std::string("ab\0cd", 5), 10, {"ab"}},
        FoldCase{"AccentedLettersCountAsOneCharacter",
                 "\xC3\xA9t\xC3\xA9 caf\xC3\xA9s",
                 8,
                 {"\xC3\xA9t\xC3\xA9", "caf\xC3\xA9s"}},
        FoldCase{"EmptyTextHasNoLines", "", 10, {}}),
    [](const ::testing::TestParamInfo<FoldCase>& info) { return std::string(info.param.name); });

TEST(NextPrintLine, WidthBelowOneStillAdvances) {
    EXPECT_EQ(lines("ab", 0), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(lines("ab", -5), (std::vector<std::string>{"a", "b"}));
}

// Four characters: 0x80, a, 0xC3, b. The literals are split because a hex escape would swallow a
// following a or b as another digit.
TEST(NextPrintLine, InvalidUtf8BytesCountAsOneCharacterEach) {
    // A stray continuation byte, then a lead byte without its continuation.
    EXPECT_EQ(print::characterCount("\x80"
                                    "a\xC3"
                                    "b"),
              4u);
    EXPECT_EQ(lines("\xC3"
                    "abc",
                    2),
              (std::vector<std::string>{"\xC3"
                                        "a",
                                        "bc"}));
}

}  // namespace
