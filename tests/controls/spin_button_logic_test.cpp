/*
 * Checks the arithmetic behind the spin button with plain values and no widgets: reading a number
 * from text, stepping it, and decoding the style and the mouse position. Parsing and stepping run
 * through tables of cases, while the style and position checks are single calls around their
 * limits. The parts share one sign convention: a hit gives +1 for up and -1 for down, the same
 * values that a step takes. Wherever a step is refused, the tests look only at the outcome, since
 * the other result fields matter only after a change.
 */
#include "controls/spin_button_logic.h"

#include <gtest/gtest.h>

#include <climits>

namespace controls {
namespace {

// `value` is compared only where `valid` is true, so the 0 in the rejected rows carries no
// meaning.
struct ParseCase {
    const char16_t* text;
    bool valid;
    int value;
};

// Accepted are leading blanks, then at most one "+", then at most one "-", then digits up to the
// end of the text. Without digits the result is 0, so " +-" is valid, and "+-3" reads as -3. A
// number that does not fit an int is rejected, not wrapped or clamped.
TEST(SpinButtonParseInt, ReadsWholeNumbersOnly) {
    const ParseCase cases[] = {
        {u"", true, 0},
        {u"   ", true, 0},
        {u"+", true, 0},
        {u"-", true, 0},
        {u" +-", true, 0},
        {u"42", true, 42},
        {u" \t\r\n7", true, 7},
        {u"+5", true, 5},
        {u"-5", true, -5},
        {u"+-3", true, -3},
        {u"007", true, 7},
        {u"2147483647", true, INT_MAX},
        {u"-2147483648", true, INT_MIN},
        {u"7 ", false, 0},   // nothing may follow the digits
        {u"-+3", false, 0},  // "+" comes before "-", never after
        {u"++3", false, 0},
        {u"--3", false, 0},
        {u"1 2", false, 0},
        {u"12a", false, 0},
        {u"abc", false, 0},
        {u"3.5", false, 0},
        {u"\u0663", false, 0},  // only the ten ASCII digits count
        {u"2147483648", false, 0},
        {u"99999999999999999999", false, 0},
    };
    for (const ParseCase& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const std::optional<int> got = SpinButtonParseInt(text);
        EXPECT_EQ(got.has_value(), c.valid) << text.toStdString();
        // Testing `got` as well keeps an unexpected failure from dereferencing an empty optional.
        // The line above has already reported it.
        if (c.valid && got) {
            EXPECT_EQ(*got, c.value) << text.toStdString();
        }
    }
}

// Equal `selStart` and `selEnd` mean that nothing is selected, and the whole text is taken as the
// number. The end is exclusive: 0 to 2 in "12 more words" covers just "12". The last three fields
// count only when the outcome is Changed.
struct StepCase {
    const char* name;
    const char16_t* text;
    int selStart;
    int selEnd;
    int step;
    SpinStep::Outcome outcome;
    const char16_t* newText;
    int newSelStart;
    int newSelLength;
};

TEST(SpinButtonStep, StepsTheNumberOrTheSelectedPart) {
    using O = SpinStep::Outcome;
    // After a step the new number is left selected, so the next step works on it again. In "x 99
    // y" the selection 2 to 4 holds 99, which becomes 100, and the new selection starts at 2 with
    // length 3. A selection given backwards, 4 to 2, is put in order first.
    const StepCase cases[] = {
        {"empty up", u"", 0, 0, +1, O::Changed, u"1", 0, 1},
        {"empty down", u"", 0, 0, -1, O::Changed, u"-1", 0, 2},
        {"leading blanks dropped", u"   7", 2, 2, +1, O::Changed, u"8", 0, 1},
        {"trailing blank beeps", u"7 ", 0, 0, +1, O::Invalid, u"", 0, 0},
        {"plus minus three", u"+-3", 3, 3, +1, O::Changed, u"-2", 0, 2},
        {"below zero", u"0", 1, 1, -1, O::Changed, u"-1", 0, 2},
        {"leading zeros", u"007", 0, 0, +1, O::Changed, u"8", 0, 1},
        {"selected twelve", u"12 more words", 0, 2, +1, O::Changed, u"13 more words", 0, 2},
        {"selection grows the text", u"x 99 y", 2, 4, +1, O::Changed, u"x 100 y", 2, 3},
        {"reversed selection", u"x 99 y", 4, 2, -1, O::Changed, u"x 98 y", 2, 2},
        {"selected words beep", u"12 more words", 3, 7, +1, O::Invalid, u"", 0, 0},
        {"whole text with words beeps", u"12 more words", 0, 0, +1, O::Invalid, u"", 0, 0},
        {"top of the range beeps", u"2147483647", 0, 0, +1, O::Invalid, u"", 0, 0},
        {"bottom of the range beeps", u"-2147483648", 0, 0, -1, O::Invalid, u"", 0, 0},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        // No range is passed, so the limits of int are the only bounds, and a step beyond them is
        // Invalid.
        const SpinStep got =
            spinButtonStep(QString::fromUtf16(c.text), c.selStart, c.selEnd, c.step);
        EXPECT_EQ(got.outcome, c.outcome);
        if (c.outcome != O::Changed) continue;
        EXPECT_EQ(got.text, QString::fromUtf16(c.newText));
        EXPECT_EQ(got.selectionStart, c.newSelStart);
        EXPECT_EQ(got.selectionLength, c.newSelLength);
    }
}

// Within a range, a step past its end beeps and a number outside it steps
// to its nearer end; an empty text is 0 and steps into the range too.
TEST(SpinButtonStep, ARangeKeepsTheNumberWithinIt) {
    using O = SpinStep::Outcome;
    // Both ends belong to the range: 1439 may step up to 1440, but 1440 may not step further.
    const SpinRange minutes{1, 1440};
    const struct {
        const char16_t* text;
        int step;
        O outcome;
        const char16_t* newText;
    } cases[] = {
        {u"1", -1, O::Invalid, u""},        {u"1440", +1, O::Invalid, u""},
        {u"1439", +1, O::Changed, u"1440"}, {u"2", -1, O::Changed, u"1"},
        {u"-5", +1, O::Changed, u"1"},      {u"-5", -1, O::Changed, u"1"},
        {u"9000", -1, O::Changed, u"1440"}, {u"", +1, O::Changed, u"1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString() + " by " + std::to_string(c.step));
        // Nothing is selected, so the whole text is stepped. For "-5" even a step down gives 1,
        // because the number is brought to the nearer end whatever the direction.
        const SpinStep got = spinButtonStep(QString::fromUtf16(c.text), 0, 0, c.step, minutes);
        EXPECT_EQ(got.outcome, c.outcome);
        if (c.outcome == O::Changed) {
            EXPECT_EQ(got.text, QString::fromUtf16(c.newText));
        }
    }
}

TEST(SpinButtonStep, LongTextsAreLeftAloneWithoutABeep) {
    // 63 characters are still read, but so many ones overflow an int, hence Invalid. One character
    // more and the text is not considered at all.
    EXPECT_EQ(spinButtonStep(QString(63, u'1'), 0, 0, +1).outcome, SpinStep::Outcome::Invalid);
    EXPECT_EQ(spinButtonStep(QString(64, u'1'), 0, 0, +1).outcome, SpinStep::Outcome::Ignored);
    // 62 blanks and a digit make 63 characters, still within the limit. The blanks are skipped and
    // 5 steps to 6.
    EXPECT_EQ(spinButtonStep(QString(62, u' ') + QStringLiteral("5"), 0, 0, +1).outcome,
              SpinStep::Outcome::Changed);
}

// The low seven bits times 4 give the period, so 25 gives 100 and 0x7F, which is 127, gives 508.
// If those bits are all zero the period is 125, also when 0x80 is set, as that bit only chooses
// the direction.
TEST(SpinButtonStyle, PeriodAndDirection) {
    EXPECT_EQ(spinButtonRepeatPeriod(0), 125);
    EXPECT_EQ(spinButtonRepeatPeriod(0x80), 125);
    EXPECT_EQ(spinButtonRepeatPeriod(1), 4);
    EXPECT_EQ(spinButtonRepeatPeriod(0x7F), 508);
    EXPECT_EQ(spinButtonRepeatPeriod(0x80 | 25), 100);
    EXPECT_EQ(spinButtonRepeatPeriod(0x100 | 25), 100);  // only the low seven bits count
    // All seven period bits are set here and the button is still vertical, so no period can be
    // mistaken for the direction bit.
    EXPECT_FALSE(spinButtonIsHorizontal(0x7F));
    EXPECT_TRUE(spinButtonIsHorizontal(0x80));
}

TEST(SpinButtonHitTest, HalvesAndOutside) {
    // Vertical 11 x 22: the upper half steps up.
    EXPECT_EQ(spinButtonHitTest(5, 0, 11, 22, false), +1);
    // The height of 22 splits at 11: y 10 is the last row of the upper half and y 11 the first of
    // the lower.
    EXPECT_EQ(spinButtonHitTest(5, 10, 11, 22, false), +1);
    EXPECT_EQ(spinButtonHitTest(5, 11, 11, 22, false), -1);
    EXPECT_EQ(spinButtonHitTest(10, 21, 11, 22, false), -1);
    // Horizontal 22 x 11: the left half steps down.
    EXPECT_EQ(spinButtonHitTest(10, 5, 22, 11, true), -1);
    // The width of 22 splits in the same way, with x 11 the first column of the right half, which
    // steps up.
    EXPECT_EQ(spinButtonHitTest(11, 5, 22, 11, true), +1);
    // Outside, on every side.
    EXPECT_EQ(spinButtonHitTest(-1, 5, 11, 22, false), 0);
    EXPECT_EQ(spinButtonHitTest(5, -1, 11, 22, false), 0);
    // The right and bottom edges are exclusive: with a width of 11 the last column is 10, so x 11
    // is already outside, as is y 22 for a height of 22.
    EXPECT_EQ(spinButtonHitTest(11, 5, 11, 22, false), 0);
    EXPECT_EQ(spinButtonHitTest(5, 22, 11, 22, false), 0);
}

}  // namespace
}  // namespace controls
