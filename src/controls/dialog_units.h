// Dialog units: dialog sizes and positions are given in units of the dialog
// font, a quarter of its average character width across and an eighth of
// its height down, so a dialog keeps its proportions in any font.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QSize>

namespace controls {

class DialogUnits {
  public:
    // bx: the average character width; by: the character height.
    DialogUnits(int baseX, int baseY) : m_baseX(baseX), m_baseY(baseY) {}
    explicit DialogUnits(const QFontMetrics& metrics);
    explicit DialogUnits(const QFont& font) : DialogUnits(QFontMetrics(font)) {}

    int baseX() const { return m_baseX; }
    int baseY() const { return m_baseY; }
    // Each conversion truncates toward zero, as dialog templates always did.
    int x(int units) const { return units * m_baseX / 4; }
    int y(int units) const { return units * m_baseY / 8; }
    QSize size(int width, int height) const { return QSize(x(width), y(height)); }
    QRect rect(int left, int top, int width, int height) const;

  private:
    int m_baseX;
    int m_baseY;
};

// The average character width of a font the way dialog units measure it:
// the width of the 52 letters, over 26, rounded half up, halved.
int dialogBaseUnitX(const QFontMetrics& metrics);

}  // namespace controls
