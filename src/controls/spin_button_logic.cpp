/*
 * Works out what the spin button's style bits, mouse points and steps mean, without touching a
 * widget or keeping state. A step goes through spinButtonStep, which picks the part of the text to
 * read, parses it with SpinButtonParseInt, and returns a SpinStep for the caller to apply. Sums
 * are done in 64 bits, so overflow is detected rather than wrapped.
 */
#include "controls/spin_button_logic.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace controls {

int spinButtonRepeatPeriod(unsigned style) {
    // Style 0x99 has the low bits 25 and so repeats every 100 ms; the longest period is 127 * 4 =
    // 508 ms.
    const unsigned units = style & kSpinPeriodMask;
    return units == 0 ? kSpinDefaultPeriodMs : static_cast<int>(units) * 4;
}

bool spinButtonIsHorizontal(unsigned style) {
    return (style & kSpinHorizontal) != 0;
}

int spinButtonHitTest(int x, int y, int width, int height, bool horizontal) {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    // With an odd width the middle pixel belongs to the right half: for width 23, x 0..10 gives -1
    // and 11..22 gives +1.
    if (horizontal) return x < width / 2 ? -1 : +1;
    return y < height / 2 ? +1 : -1;
}

std::optional<int> SpinButtonParseInt(QStringView part) {
    qsizetype i = 0;
    const qsizetype n = part.size();
    auto isBlank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    while (i < n && isBlank(part[i])) ++i;
    // The order of signs matters: "+-5" reads -5, but "-+5" stops at the plus and is refused.
    if (i < n && part[i] == u'+') ++i;
    bool negative = false;
    if (i < n && part[i] == u'-') {
        negative = true;
        ++i;
    }
    // The magnitude may reach one past INT_MAX, for INT_MIN itself.
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(INT_MIN) : INT_MAX;
    std::int64_t value = 0;
    for (; i < n; ++i) {
        const char16_t c = part[i].unicode();
        if (c < u'0' || c > u'9') return std::nullopt;
        // Checking the limit after each digit keeps value small enough that int64 cannot overflow,
        // however many digits follow.
        value = value * 10 + (c - u'0');
        if (value > limit) return std::nullopt;
    }
    return static_cast<int>(negative ? -value : value);
}

SpinStep spinButtonStep(const QString& text, int selectionStart, int selectionEnd, int step,
                        const std::optional<SpinRange>& range) {
    SpinStep result;
    if (text.size() >= kSpinBuddyTextLimit) return result;

    const bool selected = selectionStart != selectionEnd;
    int start = 0;
    int end = static_cast<int>(text.size());
    if (selected) {
        // The ends may come in either order and past the text, so they are sorted and clamped
        // before slicing.
        start = qBound(0, qMin(selectionStart, selectionEnd), end);
        end = qBound(start, qMax(selectionStart, selectionEnd), end);
    }
    const std::optional<int> number = SpinButtonParseInt(QStringView(text).mid(start, end - start));
    std::int64_t next = number ? static_cast<std::int64_t>(*number) + step : 0;
    // The clamp needs minimum <= maximum. In the range 0..10, stepping 10 up clamps back to 10 and
    // is Invalid, while 15 stepped either way becomes 10.
    if (number && range) next = std::clamp<std::int64_t>(next, range->minimum, range->maximum);
    if (!number || next > INT_MAX || next < INT_MIN || (range && next == *number)) {
        result.outcome = SpinStep::Outcome::Invalid;
        return result;
    }

    result.outcome = SpinStep::Outcome::Changed;
    result.replacement = QString::number(next);
    result.replacedSelection = selected;
    if (selected) {
        // In "Row 9 of 20" with the 9 selected, +1 gives "Row 10 of 20" and selects the two
        // characters at 4, so the next step acts on the same number.
        result.text = text.left(start) + result.replacement + text.mid(end);
        result.selectionStart = start;
    } else {
        result.text = result.replacement;
        result.selectionStart = 0;
    }
    result.selectionLength = static_cast<int>(result.replacement.size());
    return result;
}

}  // namespace controls
