// The "SpinButton" bitmap: 44 x 22 pixels of a 16-colour table, 4 columns
// and 2 rows of 11 x 11 cells, made from its drawing rule at start-up.
//
//          column 0        column 1         column 2         column 3
//   row 0  up, raised      up, pressed      left, raised     right, raised
//   row 1  down, raised    down, pressed    left, pressed    right, pressed
//
// A raised cell: index 15 on its top row and left column, index 7 on its
// bottom row and right column (7 wins the two corners they share), index 8
// inside, and a solid triangle in index 0 of rows 1, 3, 5, 7 and 9 pixels
// long, centred and pointing the arrow's way. A pressed cell: index 7 on its
// top row and left column, 8 everywhere else, and the triangle in index 1
// (dark red), one pixel right and one pixel down.
#pragma once

#include <QColor>
#include <QImage>
#include <QPalette>
#include <array>

namespace controls {

inline constexpr int kSpinCellSize = 11;
inline constexpr int kSpinBitmapWidth = 4 * kSpinCellSize;
inline constexpr int kSpinBitmapHeight = 2 * kSpinCellSize;

enum class SpinArrow { Up, Down, Left, Right };

// Colour-table index of pixel (x, y) of one cell, 0 <= x, y < 11.
int spinButtonCellIndex(SpinArrow arrow, bool pressed, int x, int y);
// Colour-table index of pixel (x, y) of the whole bitmap.
int spinButtonBitmapIndex(int x, int y);

// The stored colour table: the standard 16 colours, with dark grey at 7 and
// light grey at 8 so that the bitmap looks right even before the current
// colours replace those entries.
extern const std::array<QRgb, 16> kSpinButtonStoredColors;

// The four entries taken from the current colours.
struct SpinButtonColors {
    QColor windowText;       // index 0
    QColor buttonShadow;     // index 7
    QColor buttonFace;       // index 8
    QColor buttonHighlight;  // index 15

    static SpinButtonColors fromPalette(const QPalette& palette);
};

// The bitmap as a 16-entry indexed image with the four entries replaced.
QImage spinButtonBitmap(const SpinButtonColors& colors);

}  // namespace controls
