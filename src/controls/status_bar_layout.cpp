/*
 * Turns pane widths and measured text widths into the pixel edges of a row of panes. Adding a
 * pane, changing a text, the bar's width or the stretch pane all end in placePanes(), which works
 * out every right edge afresh; left edges, rectangles and hit tests are derived from those edges
 * on demand. Callers measure the text themselves and pass its width in.
 */
#include "controls/status_bar_layout.h"

#include <algorithm>
#include <climits>

namespace controls {

int statusBarInset(int frameWidth) {
    return (frameWidth + 1) / 2;
}

int statusBarHeightFor(int textHeight, int inset) {
    return textHeight + 4 * inset + 1;
}

int statusBarFontPixelSize(int points, int dpiY) {
    // The old call asked for points * dpi / -72, a negative height meaning
    // "character height in pixels"; C++ division truncates toward zero too.
    // The product is taken wide: the points come from the desktop profile.
    const long long pixels = static_cast<long long>(points) * dpiY / 72;
    // A result outside int becomes 0, so the font keeps its own size. In range, 10 points at 96
    // dpi give 960 / 72 = 13.
    return pixels > INT_MAX || pixels < INT_MIN ? 0 : static_cast<int>(pixels);
}

StatusBarPanes::StatusBarPanes(int inset, int textHeight)
    : m_inset(inset), m_textHeight(textHeight), m_height(statusBarHeightFor(textHeight, inset)) {}

int StatusBarPanes::leftOf(int pane) const {
    return pane == 0 ? m_inset : m_right[pane - 1] + 2 * m_inset;
}

int StatusBarPanes::roomFor(const QString& text, int textWidth) const {
    return text.isEmpty() ? 0 : textWidth + 3 * m_inset;
}

void StatusBarPanes::placePanes() {
    std::array<int, kStatusBarMaxPanes> growth{};
    for (int i = 0; i < m_count; ++i) growth[i] = std::max(0, m_room[i] - m_width[i]);
    int right = m_inset;  // where the last pane ends, grown
    for (int i = 0; i < m_count; ++i) right += m_width[i] + growth[i] + (i > 0 ? 2 * m_inset : 0);
    // Positive is what the panes must give up, negative is free room. Without a bar width it is 0,
    // so nothing shrinks or stretches.
    int over = m_barWidth > 0 ? right - (m_barWidth - m_inset) : 0;
    std::array<int, kStatusBarMaxPanes> width = m_width;
    if (over < 0 && isPane(m_stretch)) {
        width[m_stretch] -= over;
        over = 0;
    }
    // Inset 2, widths 100 and 50, bar 120: right is 156, over is 156 - 118 = 38, pane 0 drops to
    // 62 and pane 1 ends at 118.
    for (int i = 0; i < m_count && over > 0; ++i) {
        // Its growth first, then its own width down to the smallest pane.
        const int fromGrowth = std::min(growth[i], over);
        growth[i] -= fromGrowth;
        over -= fromGrowth;
        const int fromWidth = std::clamp(width[i] - kStatusBarMinPaneWidth, 0, over);
        width[i] -= fromWidth;
        over -= fromWidth;
    }
    // Must run left to right: leftOf(i) reads the right edge just stored for pane i - 1.
    for (int i = 0; i < m_count; ++i) m_right[i] = leftOf(i) + width[i] + growth[i];
}

void StatusBarPanes::setBarWidth(int width) {
    m_barWidth = std::max(width, 0);
    placePanes();
}

void StatusBarPanes::setStretchPane(int pane) {
    m_stretch = pane;
    placePanes();
}

int StatusBarPanes::paneAt(int x) const {
    for (int i = 0; i < m_count; ++i) {
        // Both edges count as inside; an x in the gap between two panes matches none.
        if (x >= leftOf(i) && x <= m_right[i]) return i;
    }
    return -1;
}

bool StatusBarPanes::addPane(const QString& text, int width, int position, int textWidth) {
    if (m_count >= kStatusBarMaxPanes) return false;
    if (width == -1) {
        if (text.isEmpty()) return false;
        width = roomFor(text, textWidth);
    } else if (width < 0) {
        return false;
    }
    const int index = (position < 0 || position > m_count) ? m_count : position;
    // Moves from the end down so that no entry is overwritten before it is copied. The right edges
    // are left to placePanes().
    for (int i = m_count; i > index; --i) {
        m_text[i] = m_text[i - 1];
        m_width[i] = m_width[i - 1];
        m_room[i] = m_room[i - 1];
        m_align[i] = m_align[i - 1];
    }
    m_text[index] = text.isEmpty() ? QString() : text;
    m_width[index] = width;
    m_room[index] = roomFor(text, textWidth);
    m_align[index] = 0;
    ++m_count;
    placePanes();
    return true;
}

bool StatusBarPanes::setText(int pane, const QString& text, int textWidth) {
    if (!isPane(pane)) return false;
    m_text[pane] = text.isEmpty() ? QString() : text;
    m_room[pane] = roomFor(text, textWidth);
    placePanes();
    return true;
}

int StatusBarPanes::setAlign(int pane, int align) {
    if (!isPane(pane)) return -1;
    const int previous = m_align[pane];
    m_align[pane] = align & 3;
    return previous;
}

PaneRect StatusBarPanes::paneRect(int pane) const {
    return PaneRect{leftOf(pane), m_inset + 1, m_right[pane], m_height - m_inset};
}

PaneRect StatusBarPanes::textRect(int pane) const {
    PaneRect r = paneRect(pane);
    // With inset 2 and text height 16 the bar is 25 high, the frame runs from 3 to 23 and the text
    // from 5 to 21.
    return PaneRect{r.left + m_inset, r.top + m_inset, r.right - m_inset, r.bottom - m_inset};
}

}  // namespace controls
