// The program's icon: a pair of dark red smiling lips showing a row of
// white teeth on a transparent background. Drawn rather than stored so that
// every size stays crisp; the install step writes the PNG from the same code.
#pragma once

#include <QIcon>
#include <QImage>

namespace resources {

// REQUIRES: size >= 16. Works without a QGuiApplication (no text is drawn).
QImage drawLipsIcon(int size);

// 16, 32, 48 and 64 pixel images of the same drawing.
QIcon appIcon();

}  // namespace resources
