#include "controls/status_bar_layout.h"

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
    return pixels > INT_MAX || pixels < INT_MIN ? 0 : static_cast<int>(pixels);
}

StatusBarPanes::StatusBarPanes(int inset, int textHeight)
    : m_inset(inset), m_textHeight(textHeight), m_height(statusBarHeightFor(textHeight, inset)) {}

int StatusBarPanes::leftOf(int pane) const {
    return pane == 0 ? m_inset : m_right[pane - 1] + 2 * m_inset;
}

bool StatusBarPanes::addPane(const QString& text, int width, int position, int textWidth) {
    if (m_count >= kStatusBarMaxPanes) return false;
    if (width == -1) {
        if (text.isEmpty()) return false;
        width = textWidth + 3 * m_inset;
    } else if (width < 0) {
        return false;
    }
    const int index = (position < 0 || position > m_count) ? m_count : position;
    for (int i = m_count; i > index; --i) {
        m_text[i] = m_text[i - 1];
        m_right[i] = m_right[i - 1] + width + 2 * m_inset;
        m_align[i] = m_align[i - 1];
    }
    m_text[index] = text.isEmpty() ? QString() : text;
    m_align[index] = 0;
    m_right[index] = leftOf(index) + width;
    ++m_count;
    return true;
}

bool StatusBarPanes::setText(int pane, const QString& text) {
    if (!isPane(pane)) return false;
    m_text[pane] = text.isEmpty() ? QString() : text;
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
    return PaneRect{r.left + m_inset, r.top + m_inset, r.right - m_inset, r.bottom - m_inset};
}

}  // namespace controls
