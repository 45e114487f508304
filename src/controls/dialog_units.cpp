#include "controls/dialog_units.h"

#include <QString>
#include <algorithm>

namespace controls {

int dialogBaseUnitX(const QFontMetrics& metrics) {
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return (letters / 26 + 1) / 2;
}

DialogUnits::DialogUnits(const QFontMetrics& metrics)
    : m_baseX(std::max(1, dialogBaseUnitX(metrics))), m_baseY(std::max(1, metrics.height())) {}

QRect DialogUnits::rect(int left, int top, int width, int height) const {
    // Both corners are converted, so neighbouring controls never overlap by
    // a rounding pixel.
    const int l = x(left);
    const int t = y(top);
    return QRect(l, t, x(left + width) - l, y(top + height) - t);
}

}  // namespace controls
