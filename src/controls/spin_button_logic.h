// The spin button's rules apart from the widget: its style bits, the hit
// test, the number reading and what one step does to the buddy's text.
#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace controls {

// Style bits: 0x80 puts the arrows side by side (left and right); the low
// seven bits are the repeat period in units of 4 ms, 0 meaning 125 ms.
inline constexpr unsigned kSpinHorizontal = 0x80;
inline constexpr unsigned kSpinPeriodMask = 0x7F;
inline constexpr int kSpinDefaultPeriodMs = 125;

int spinButtonRepeatPeriod(unsigned style);
bool spinButtonIsHorizontal(unsigned style);

// Which half a point of the control is on: +1 up (or right), -1 down (or
// left), 0 outside the width x height client area.
int spinButtonHitTest(int x, int y, int width, int height, bool horizontal);

// Reads a whole number: blanks (space, tab, CR, LF), one optional "+", then
// an optional "-", then decimal digits that must run to the end. A part of
// only blanks and signs, or an empty part, reads 0. Nothing else is valid,
// and neither is a number outside the range of int.
std::optional<int> SpinButtonParseInt(QStringView part);

// A buddy text this long or longer is left alone without a beep.
inline constexpr int kSpinBuddyTextLimit = 64;

struct SpinStep {
    enum class Outcome {
        Ignored,  // text too long: nothing happens
        Invalid,  // not a whole number (or the step would overflow): beep
        Changed,
    };
    Outcome outcome = Outcome::Ignored;
    QString text;  // the buddy's whole new text
    int selectionStart = 0;
    int selectionLength = 0;
    QString replacement;  // the new number; replaces the selection when there was one
    bool replacedSelection = false;
};

// The numbers a spin button steps within, both ends included.
struct SpinRange {
    int minimum;
    int maximum;
};

// One step of the buddy's number. Without a selection (start == end) the
// number is the whole text, which becomes the new number, all selected.
// With one, the number is the selected part, which alone is replaced and
// then selected. With a range the new number is kept within it: a step
// past its end beeps (Invalid) and a number outside it steps to its nearer end.
SpinStep spinButtonStep(const QString& text, int selectionStart, int selectionEnd, int step,
                        const std::optional<SpinRange>& range = std::nullopt);

}  // namespace controls
