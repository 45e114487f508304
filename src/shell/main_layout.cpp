/*
 * Computes pixel rectangles from the sizes passed in and maps a sort setting to a button; it keeps
 * no state, so callers recompute after each change.
 */
#include "shell/main_layout.h"

#include "controls/dialog_units.h"
#include "data/command_ids.h"

namespace shell {

MainLayout mainLayout(QSize client, int statusBarHeight, int baseUnitX, int numberShift,
                      int filterHeight) {
    const int w = client.width();
    const int below = filterHeight > 0 ? filterHeight + 5 : 0;
    const int h = client.height() - below;
    const controls::DialogUnits du(baseUnitX, 1);
    const int numRight = du.x(25) + numberShift;
    const int typeRight = du.x(75) + numberShift;
    MainLayout layout;
    // 45 is the 35 above plus a margin of 10: client height 400, bar 20 and filter 25 give top 65,
    // height 305.
    layout.jokeList = QRect(10, 35 + below, w - 20, h - statusBarHeight - 45);
    layout.numButton = QRect(10, 10 + below, numRight, 25);
    // Truncated apart from typeRight, so at base unit 7 it ends one pixel short of Title (43 + 87
    // against 131).
    layout.typeButton = QRect(numRight + 10, 10 + below, du.x(75 - 25), 25);
    layout.titleButton = QRect(typeRight + 10, 10 + below, w - typeRight - 20, 25);
    if (filterHeight > 0) layout.filterField = QRect(10, 10, w - 20, filterHeight);
    // Adding below back undoes its subtraction from h.
    layout.background = QRect(0, 0, w, h + below - statusBarHeight);
    return layout;
}

int pressedSortButton(int sortSetting) {
    if (sortSetting == command::kSortByType || sortSetting == command::kSortByTitle) {
        return sortSetting;
    }
    return command::kSortByNumber;
}

}  // namespace shell
