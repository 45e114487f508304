// The status bar's arithmetic: inset, height, font size and the pane
// geometry, apart from the widget so that a test checks it without a display.
//
// Rectangles follow the old RECT rule: right and bottom are one past the
// last pixel, and a pane's frame is drawn on its left, top, right and
// bottom lines.
#pragma once

#include <QString>
#include <array>

namespace controls {

struct PaneRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const PaneRect&) const = default;
};

inline constexpr int kStatusBarMaxPanes = 10;
inline constexpr int kStatusBarMinPaneWidth = 24;

// (frame width + 1) / 2: the gap around and inside every pane.
int statusBarInset(int frameWidth);
// One text line plus four insets and the black top line.
int statusBarHeightFor(int textHeight, int inset);
// Pixel height of the characters for a face height in points on a screen
// with dpiY dots per inch, truncating toward zero. 0 or less means the
// face height was unusable and the font keeps its own size.
int statusBarFontPixelSize(int points, int dpiY);

// The panes of one bar: texts, right edges and alignments, up to ten.
class StatusBarPanes {
  public:
    StatusBarPanes(int inset, int textHeight);

    int inset() const { return m_inset; }
    int textHeight() const { return m_textHeight; }
    int height() const { return m_height; }
    int count() const { return m_count; }

    // Inserts a pane at position (-1 or past the end appends). width -1 takes
    // textWidth + 3 * inset, the room the text needs. Fails and changes
    // nothing when ten panes exist, when width is -1 and the text is empty,
    // or when width is otherwise negative. Panes after the new one move
    // right by its width and one gap.
    //
    // A pane is never narrower than the room its text needs: a text wider
    // than the width given widens the pane (and moves the panes after it)
    // for as long as it is shown, so that no text is cut at either end. In a
    // bar too narrow for all the panes, the panes on the left give room up
    // first (their growth, then their width down to kStatusBarMinPaneWidth),
    // so that the last ones (the counts) stay in sight and whole.
    bool addPane(const QString& text, int width, int position, int textWidth);

    // The bar's width, which the panes' growth keeps within; 0 for no limit.
    void setBarWidth(int width);
    // The pane that takes the room the panes leave free in a wider bar, so
    // that they share the bar's whole width; -1 (the default) for none.
    void setStretchPane(int pane);
    int stretchPane() const { return m_stretch; }
    // The pane at x (within its frame), or -1.
    int paneAt(int x) const;

    // False when pane is outside 0..count-1. An empty text clears the pane.
    // textWidth is the text's width in pixels, for the room it needs.
    bool setText(int pane, const QString& text, int textWidth = 0);
    // Stores the low two bits (0 left, 1 centred, 2 right) and returns the
    // previous alignment; -1 when pane is outside 0..count-1.
    int setAlign(int pane, int align);

    bool isPane(int pane) const { return pane >= 0 && pane < m_count; }
    // REQUIRES: isPane(pane)
    const QString& text(int pane) const { return m_text[pane]; }
    int align(int pane) const { return m_align[pane]; }
    // The sunken frame's rectangle.
    PaneRect paneRect(int pane) const;
    // The frame shrunk by the inset on every side: exactly one text line.
    PaneRect textRect(int pane) const;

  private:
    int leftOf(int pane) const;
    int roomFor(const QString& text, int textWidth) const;
    // The right edges from the panes' widths and texts.
    void placePanes();

    int m_inset;
    int m_textHeight;
    int m_height;
    int m_count = 0;
    int m_barWidth = 0;
    int m_stretch = -1;
    std::array<QString, kStatusBarMaxPanes> m_text;
    std::array<int, kStatusBarMaxPanes> m_width{};  // as added
    std::array<int, kStatusBarMaxPanes> m_room{};   // what the text needs; 0 without text
    std::array<int, kStatusBarMaxPanes> m_right{};
    std::array<int, kStatusBarMaxPanes> m_align{};
};

}  // namespace controls
