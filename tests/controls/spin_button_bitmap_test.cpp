/*
 * Checks the spin button's arrow bitmap pixel by pixel against cells drawn as text, and its colour
 * table against given colours. Each art character is translated to a palette index, so the shape
 * test does not depend on the actual colours. A second test covers the colours: four table entries
 * follow the caller's, the others keep their stored values, and a QPalette supplies the four by
 * role.
 */
#include "controls/spin_button_bitmap.h"

#include <gtest/gtest.h>

#include <string>

namespace controls {
namespace {

// Cells drawn by hand from the rule: W index 15, s index 7, . index 8,
// # index 0 (the raised triangle), r index 1 (the pressed triangle).
int indexOf(char c) {
    switch (c) {
        case 'W':
            return 15;
        case 's':
            return 7;
        case '.':
            return 8;
        case '#':
            return 0;
        case 'r':
            return 1;
    }
    // ADD_FAILURE reports the bad character but does not stop the test. The -1 matches no palette
    // index, so the pixel comparison fails as well.
    ADD_FAILURE() << "bad art character " << c;
    return -1;
}

// A raised cell has a light top and left edge and a dark right and bottom edge; the dark one takes
// the top right and bottom left corners.
const char* const kUpRaised[11] = {
    "WWWWWWWWWWs", "W.........s", "W.........s", "W....#....s", "W...###...s", "W..#####..s",
    "W.#######.s", "W#########s", "W.........s", "W.........s", "sssssssssss",
};

// A pressed cell has a dark top and left edge and no other edge, and its triangle sits one pixel
// further right and down. The widest row of the down arrow moves from row 3, columns 1 to 9, to
// row 4, columns 2 to 10, so it touches the right side.
const char* const kDownPressed[11] = {
    "sssssssssss", "s..........", "s..........", "s..........", "s.rrrrrrrrr", "s..rrrrrrr.",
    "s...rrrrr..", "s....rrr...", "s.....r....", "s..........", "s..........",
};

const char* const kLeftRaised[11] = {
    "WWWWWWWWWWs", "W......#..s", "W.....##..s", "W....###..s", "W...####..s", "W..#####..s",
    "W...####..s", "W....###..s", "W.....##..s", "W......#..s", "sssssssssss",
};

const char* const kRightPressed[11] = {
    "sssssssssss", "s..........", "s...r......", "s...rr.....", "s...rrr....", "s...rrrr...",
    "s...rrrrr..", "s...rrrr...", "s...rrr....", "s...rr.....", "s...r......",
};

const char* const kUpPressed[11] = {
    "sssssssssss", "s..........", "s..........", "s..........", "s.....r....", "s....rrr...",
    "s...rrrrr..", "s..rrrrrrr.", "s.rrrrrrrrr", "s..........", "s..........",
};

const char* const kDownRaised[11] = {
    "WWWWWWWWWWs", "W.........s", "W.........s", "W#########s", "W.#######.s", "W..#####..s",
    "W...###...s", "W....#....s", "W.........s", "W.........s", "sssssssssss",
};

const char* const kLeftPressed[11] = {
    "sssssssssss", "s..........", "s.......r..", "s......rr..", "s.....rrr..", "s....rrrr..",
    "s...rrrrr..", "s....rrrr..", "s.....rrr..", "s......rr..", "s.......r..",
};

const char* const kRightRaised[11] = {
    "WWWWWWWWWWs", "W..#......s", "W..##.....s", "W..###....s", "W..####...s", "W..#####..s",
    "W..####...s", "W..###....s", "W..##.....s", "W..#......s", "sssssssssss",
};

// Cell positions count in cells, not pixels: with 11-pixel cells, column 3, row 1 starts at pixel
// 33,11. The first wrong pixel ends this helper, but the caller goes on to the next cell.
void expectCell(const QImage& image, int column, int row, const char* const art[11]) {
    for (int y = 0; y < kSpinCellSize; ++y)
        for (int x = 0; x < kSpinCellSize; ++x)
            ASSERT_EQ(image.pixelIndex(column * kSpinCellSize + x, row * kSpinCellSize + y),
                      indexOf(art[y][x]))
                << "cell " << column << "," << row << " pixel " << x << "," << y;
}

TEST(SpinButtonBitmap, CellsFollowTheDrawingRule) {
    const QImage image = spinButtonBitmap(SpinButtonColors::fromPalette(QPalette()));
    // Four cells by two, each 11 pixels square. Size and colour count are checked fatally before
    // any pixel index is read.
    ASSERT_EQ(image.size(), QSize(44, 22));
    ASSERT_EQ(image.colorCount(), 16);
    // The two halves are arranged differently. In columns 0 and 1 the row chooses up or down and
    // the column raised or pressed; in columns 2 and 3 the column chooses left or right and the
    // row raised or pressed.
    expectCell(image, 0, 0, kUpRaised);
    expectCell(image, 1, 0, kUpPressed);
    expectCell(image, 2, 0, kLeftRaised);
    expectCell(image, 3, 0, kRightRaised);
    expectCell(image, 0, 1, kDownRaised);
    expectCell(image, 1, 1, kDownPressed);
    expectCell(image, 2, 1, kLeftPressed);
    expectCell(image, 3, 1, kRightPressed);
}

TEST(SpinButtonBitmap, FourEntriesTakeTheCurrentColours) {
    const SpinButtonColors colors{QColor(1, 2, 3), QColor(4, 5, 6), QColor(7, 8, 9),
                                  QColor(10, 11, 12)};
    const QImage image = spinButtonBitmap(colors);
    // The four given colours all differ, so two swapped entries would fail here.
    for (int i = 0; i < 16; ++i) {
        QRgb expected = kSpinButtonStoredColors[i];
        if (i == 0) expected = qRgb(1, 2, 3);
        if (i == 7) expected = qRgb(4, 5, 6);
        if (i == 8) expected = qRgb(7, 8, 9);
        if (i == 15) expected = qRgb(10, 11, 12);
        EXPECT_EQ(image.color(i), expected) << "entry " << i;
    }
    // The pressed arrows keep their stored dark red.
    EXPECT_EQ(image.color(1), qRgb(128, 0, 0));

    // Each role gets its own grey, which shows exactly which palette role feeds which colour.
    QPalette palette;
    palette.setColor(QPalette::WindowText, QColor(20, 20, 20));
    palette.setColor(QPalette::Dark, QColor(30, 30, 30));
    palette.setColor(QPalette::Button, QColor(40, 40, 40));
    palette.setColor(QPalette::Light, QColor(50, 50, 50));
    const SpinButtonColors fromPalette = SpinButtonColors::fromPalette(palette);
    EXPECT_EQ(fromPalette.windowText, QColor(20, 20, 20));
    EXPECT_EQ(fromPalette.buttonShadow, QColor(30, 30, 30));
    EXPECT_EQ(fromPalette.buttonFace, QColor(40, 40, 40));
    EXPECT_EQ(fromPalette.buttonHighlight, QColor(50, 50, 50));
}

}  // namespace
}  // namespace controls
