#include "shell/dialog_units.h"

#include <QFontMetrics>

namespace shell {

DialogUnits dialogUnitsFor(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    DialogUnits units;
    // Adding 1 before halving rounds up: 390 pixels give 15, then 8. The minimum of 1 keeps sizes
    // from becoming zero.
    units.bx = qMax(1, (letters / 26 + 1) / 2);
    units.by = qMax(1, metrics.height());
    return units;
}

}  // namespace shell
