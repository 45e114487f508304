// Where the main window's children go, from the client size, the status
// bar height and the horizontal dialog base unit. Plain arithmetic so that a
// test checks it without a window.
#pragma once

#include <QRect>
#include <QSize>

namespace shell {

struct MainLayout {
    QRect jokeList;
    QRect numButton;
    QRect typeButton;
    QRect titleButton;
    QRect background;  // the part of the client the window paints itself
};

// statusBarHeight is -1 while there is no status bar. Every "/ 4" truncates
// toward zero, as the dialog units always did.
MainLayout mainLayout(QSize client, int statusBarHeight, int baseUnitX);

// Tab stops of the list rows, in dialog units.
inline constexpr int kListTabStops[3] = {25, 75, 125};

// The sort button shown pressed for a Sort setting: 110 and 111 as they
// are; any other value sorts by number, so Num is shown pressed.
int pressedSortButton(int sortSetting);

}  // namespace shell
