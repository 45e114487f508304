// Where a window goes on the screens there are: a stored placement that
// no screen shows any more (a monitor unplugged, a smaller desktop) comes
// back onto the nearest screen, and a window without a stored placement
// opens beside the window it belongs to. Plain arithmetic over rectangles,
// so that a test gives any screens it likes.
#pragma once

#include <QRect>
#include <vector>

namespace joke_windows {

// The screens' areas that windows may use, as the desktop reports them now.
std::vector<QRect> availableScreenAreas();

// Whether a window's top edge, where its title bar is, shows on a screen
// far enough to take hold of it.
bool reachableOnScreens(const QRect& outer, const std::vector<QRect>& screens);

// outer as it is when reachable, else moved (and shrunk where it is larger)
// into the screen nearest it. Unchanged when there are no screens.
QRect ontoNearestScreen(const QRect& outer, const std::vector<QRect>& screens);

// A window of outer size `size` beside `owner` (to its right, else below,
// left or above), gap pixels away and within `screen`; where no side has
// room, the place that covers the owner least.
QRect besideWindow(const QRect& owner, const QSize& size, const QRect& screen, int gap);

}  // namespace joke_windows
