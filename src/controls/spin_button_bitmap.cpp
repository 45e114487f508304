/*
 * Computes the spin button's picture pixel by pixel from a geometric rule instead of loading it.
 * spinButtonBitmap asks spinButtonBitmapIndex for the colour index of each pixel; that function
 * finds the cell and hands the position inside it to spinButtonCellIndex, which tests the triangle
 * first and the edges after it. The indices do not depend on the palette: current colours enter
 * through four entries of the colour table.
 */
#include "controls/spin_button_bitmap.h"

#include <cstdlib>

namespace controls {

const std::array<QRgb, 16> kSpinButtonStoredColors = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(128, 128, 128),
    qRgb(192, 192, 192), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};

namespace {

constexpr int kLast = kSpinCellSize - 1;
constexpr int kMiddle = kSpinCellSize / 2;  // 5
constexpr int kFirstRow = 3;                // the five triangle rows are 3..7
constexpr int kLastRow = kFirstRow + 4;

// Whether (x, y) of an unshifted cell belongs to the arrow's triangle.
bool inTriangle(SpinArrow arrow, int x, int y) {
    int along = 0;   // 0 at the tip, 4 at the base
    int across = 0;  // distance from the triangle's axis
    switch (arrow) {
        case SpinArrow::Up:
            along = y - kFirstRow;
            across = std::abs(x - kMiddle);
            break;
        case SpinArrow::Down:
            along = kLastRow - y;
            across = std::abs(x - kMiddle);
            break;
        case SpinArrow::Left:
            along = x - kFirstRow;
            across = std::abs(y - kMiddle);
            break;
        case SpinArrow::Right:
            along = kLastRow - x;
            across = std::abs(y - kMiddle);
            break;
    }
    // The triangle widens by one pixel on each side per row. For Up, y = 3 gives along 0 and takes
    // x = 5 alone; y = 7 gives along 4 and takes x = 1 to 9.
    return along >= 0 && along <= 4 && across <= along;
}

}  // namespace

int spinButtonCellIndex(SpinArrow arrow, bool pressed, int x, int y) {
    if (pressed) {
        // The pressed triangle is shifted by (1, 1), so the pixel is shifted back before the test:
        // (6, 4) is tested as (5, 3), the tip of Up.
        if (inTriangle(arrow, x - 1, y - 1)) return 1;
        return (x == 0 || y == 0) ? 7 : 8;
    }
    if (inTriangle(arrow, x, y)) return 0;
    // Must come before the test for index 15, because (10, 0) and (0, 10) satisfy both and belong
    // to the shadow.
    if (x == kLast || y == kLast) return 7;
    if (x == 0 || y == 0) return 15;
    return 8;
}

// In columns 0 and 1 the row picks the arrow and the column the pressed look; in columns 2 and 3
// it is the other way round. For example (26, 17) is column 2, row 1, inner position (4, 6): Left,
// pressed, tested as (3, 5), its tip, so index 1.
int spinButtonBitmapIndex(int x, int y) {
    const int column = x / kSpinCellSize;
    const int row = y / kSpinCellSize;
    const int cx = x % kSpinCellSize;
    const int cy = y % kSpinCellSize;
    switch (column) {
        case 0:
            return spinButtonCellIndex(row == 0 ? SpinArrow::Up : SpinArrow::Down, false, cx, cy);
        case 1:
            return spinButtonCellIndex(row == 0 ? SpinArrow::Up : SpinArrow::Down, true, cx, cy);
        case 2:
            return spinButtonCellIndex(SpinArrow::Left, row == 1, cx, cy);
        default:
            return spinButtonCellIndex(SpinArrow::Right, row == 1, cx, cy);
    }
}

SpinButtonColors SpinButtonColors::fromPalette(const QPalette& palette) {
    return SpinButtonColors{palette.color(QPalette::WindowText), palette.color(QPalette::Dark),
                            palette.color(QPalette::Button), palette.color(QPalette::Light)};
}

QImage spinButtonBitmap(const SpinButtonColors& colors) {
    QImage image(kSpinBitmapWidth, kSpinBitmapHeight, QImage::Format_Indexed8);
    QList<QRgb> table(kSpinButtonStoredColors.begin(), kSpinButtonStoredColors.end());
    table[0] = colors.windowText.rgb();
    table[7] = colors.buttonShadow.rgb();
    table[8] = colors.buttonFace.rgb();
    table[15] = colors.buttonHighlight.rgb();
    image.setColorTable(table);
    for (int y = 0; y < kSpinBitmapHeight; ++y) {
        // Indexed8 stores one byte per pixel, so the index is written as it is.
        uchar* line = image.scanLine(y);
        for (int x = 0; x < kSpinBitmapWidth; ++x)
            line[x] = static_cast<uchar>(spinButtonBitmapIndex(x, y));
    }
    return image;
}

}  // namespace controls
