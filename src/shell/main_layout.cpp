/*
 * Turns the client size into rectangles for three sort buttons in a row above the joke list, and
 * maps the sort setting to one button.
 */
#include "shell/main_layout.h"

#include "controls/dialog_units.h"
#include "data/command_ids.h"

namespace shell {

MainLayout mainLayout(QSize client, int statusBarHeight, int baseUnitX, int numberShift) {
    const int w = client.width();
    const int h = client.height();
    const controls::DialogUnits du(baseUnitX, 1);
    const int numRight = du.x(25) + numberShift;
    const int typeRight = du.x(75) + numberShift;
    MainLayout layout;
    // 45 is the list's top, 35, plus a 10-pixel margin above the status bar.
    layout.jokeList = QRect(10, 35, w - 20, h - statusBarHeight - 45);
    layout.numButton = QRect(10, 10, numRight, 25);
    layout.typeButton = QRect(numRight + 10, 10, du.x(75 - 25), 25);
    // At base unit 8, unshifted, Title starts at 150 + 10 = 160, where Type ends (60 + 100).
    layout.titleButton = QRect(typeRight + 10, 10, w - typeRight - 20, 25);
    layout.background = QRect(0, 0, w, h - statusBarHeight);
    return layout;
}

int pressedSortButton(int sortSetting) {
    if (sortSetting == command::kSortByType || sortSetting == command::kSortByTitle) {
        return sortSetting;
    }
    return command::kSortByNumber;
}

}  // namespace shell
