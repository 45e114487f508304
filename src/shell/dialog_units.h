// Dialog units: sizes of dialogs and of the main window's children are given
// in units of a font's average character width / 4 and height / 8.
#pragma once

#include <QFont>
#include <QRect>

namespace shell {

struct DialogUnits {
    int bx = 8;   // average character width of the font, in pixels
    int by = 16;  // character height, in pixels

    int x(int units) const { return units * bx / 4; }
    int y(int units) const { return units * by / 8; }
    QRect rect(int x0, int y0, int w, int h) const { return QRect(x(x0), y(y0), x(w), y(h)); }
};

// The base units of a font: the width of the 52 letters A-Z a-z divided by
// 26, halved and rounded, and the font's line height.
DialogUnits dialogUnitsFor(const QFont& font);

}  // namespace shell
