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
    QRect filterField;  // the filter as you type, above the buttons; empty without one
    QRect background;   // the part of the client the window paints itself
};

// statusBarHeight is -1 while there is no status bar. Every "/ 4" truncates
// toward zero, as the dialog units always did. numberShift widens the Num
// button and moves the others right with the list's columns, when the
// list's numbers are too wide for their column. filterHeight is the height
// of the filter field; the buttons and the list move down below it.
MainLayout mainLayout(QSize client, int statusBarHeight, int baseUnitX, int numberShift = 0,
                      int filterHeight = 0);

// Tab stops of the list rows, in dialog units.
inline constexpr int kListTabStops[3] = {25, 75, 125};

// The sort button shown pressed for a Sort setting: 110 and 111 as they
// are; any other value sorts by number, so Num is shown pressed.
int pressedSortButton(int sortSetting);

}  // namespace shell
