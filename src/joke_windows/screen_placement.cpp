/*
 * Decides by rectangle arithmetic where a window goes. ontoNearestScreen leaves a rectangle alone
 * when reachableOnScreens finds enough of its title strip on one screen, and otherwise clamps it
 * into the closest screen. besideWindow clamps a candidate for each side of the owner into the
 * screen and keeps the one that covers the owner least.
 */
#include "joke_windows/screen_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <limits>

namespace joke_windows {
namespace {

constexpr int kTitleHeight = 20;  // the strip along the top that must show
constexpr int kGraspWidth = 50;   // how much of it, at the least
constexpr int kGraspHeight = 10;

// Moved (and if need be shrunk) so that it lies inside area.
QRect clampedInto(const QRect& rect, const QRect& area) {
    // The size is limited first: a window wider than the area would put the upper bound of
    // std::clamp below the lower one, which is undefined.
    const int width = std::min(rect.width(), area.width());
    const int height = std::min(rect.height(), area.height());
    const int x = std::clamp(rect.left(), area.left(), area.left() + area.width() - width);
    const int y = std::clamp(rect.top(), area.top(), area.top() + area.height() - height);
    return QRect(x, y, width, height);
}

long long distanceSquared(const QRect& a, const QRect& b) {
    // The gap along one axis, 0 where the rectangles overlap on it. As right() is the last pixel
    // inside, rectangles that just touch count 1: right 99 and left 100.
    const long long dx = std::max({0, b.left() - a.right(), a.left() - b.right()});
    const long long dy = std::max({0, b.top() - a.bottom(), a.top() - b.bottom()});
    return dx * dx + dy * dy;
}

long long overlapArea(const QRect& a, const QRect& b) {
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : static_cast<long long>(both.width()) * both.height();
}

}  // namespace

std::vector<QRect> availableScreenAreas() {
    std::vector<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        areas.push_back(screen->availableGeometry());
    }
    return areas;
}

bool reachableOnScreens(const QRect& outer, const std::vector<QRect>& screens) {
    // A size the window system will correct (none, or negative) still has a title.
    const QRect title(outer.left(), outer.top(), std::max(outer.width(), kGraspWidth),
                      outer.height() > 0 ? std::min(outer.height(), kTitleHeight) : kTitleHeight);
    // One screen must show enough by itself; parts on two screens are not added up. A window
    // 800x600 needs 50 pixels across and 10 down of its 20-pixel strip, and one only 6 high needs
    // all 6.
    return std::any_of(screens.begin(), screens.end(), [&](const QRect& screen) {
        const QRect shown = title.intersected(screen);
        return !shown.isEmpty() && shown.width() >= std::min(title.width(), kGraspWidth) &&
               shown.height() >= std::min(title.height(), kGraspHeight);
    });
}

QRect ontoNearestScreen(const QRect& outer, const std::vector<QRect>& screens) {
    if (screens.empty() || reachableOnScreens(outer, screens)) {
        return outer;
    }
    const auto nearest =
        std::min_element(screens.begin(), screens.end(), [&](const QRect& a, const QRect& b) {
            return distanceSquared(outer, a) < distanceSquared(outer, b);
        });
    return clampedInto(outer, *nearest);
}

QRect besideWindow(const QRect& owner, const QSize& size, const QRect& screen, int gap) {
    // The order is the order of preference. With an owner at (100, 100) sized 400x300 and a gap of
    // 10, the right-hand candidate starts at x 510; a 200 wide one on the left starts at -110, and
    // a screen beginning at 0 pushes it back over the owner.
    const QRect candidates[] = {
        QRect(QPoint(owner.right() + 1 + gap, owner.top()), size),
        QRect(QPoint(owner.left(), owner.bottom() + 1 + gap), size),
        QRect(QPoint(owner.left() - gap - size.width(), owner.top()), size),
        QRect(QPoint(owner.left(), owner.top() - gap - size.height()), size),
    };
    QRect best;
    long long leastCovered = std::numeric_limits<long long>::max();
    for (const QRect& candidate : candidates) {
        const QRect placed = clampedInto(candidate, screen);
        const long long covered = overlapArea(placed, owner);
        // Strictly less, so on a tie the earlier side stays; a side that covers nothing cannot be
        // replaced.
        if (covered < leastCovered) {
            best = placed;
            leastCovered = covered;
        }
    }
    return best;
}

}  // namespace joke_windows
