#include "shell/main_layout.h"

#include "shell/command_ids.h"

namespace shell {

int dialogUnitsToPixelsX(int units, int baseUnitX) {
    return units * baseUnitX / 4;
}

MainLayout mainLayout(QSize client, int statusBarHeight, int baseUnitX) {
    const int w = client.width();
    const int h = client.height();
    const int numRight = dialogUnitsToPixelsX(25, baseUnitX);
    const int typeRight = dialogUnitsToPixelsX(75, baseUnitX);
    MainLayout layout;
    layout.jokeList = QRect(10, 35, w - 20, h - statusBarHeight - 45);
    layout.numButton = QRect(10, 10, numRight, 25);
    layout.typeButton = QRect(numRight + 10, 10, dialogUnitsToPixelsX(75 - 25, baseUnitX), 25);
    layout.titleButton = QRect(typeRight + 10, 10, w - typeRight - 20, 25);
    layout.background = QRect(0, 0, w, h - statusBarHeight);
    return layout;
}

int pressedSortButton(int sortSetting) {
    if (sortSetting == kCmdSortByType || sortSetting == kCmdSortByTitle) {
        return sortSetting;
    }
    return kCmdSortByNumber;
}

}  // namespace shell
