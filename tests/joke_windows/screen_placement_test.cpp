#include "joke_windows/screen_placement.h"

#include <gtest/gtest.h>

namespace joke_windows {
namespace {

const QRect kLeftScreen(0, 0, 1920, 1080);
const QRect kRightScreen(1920, 0, 1280, 1024);

TEST(ScreenPlacement, PlacesShowingTheirTitleStayWhereTheyAre) {
    const std::vector<QRect> screens{kLeftScreen, kRightScreen};
    for (const QRect& outer : {QRect(10, 10, 500, 300), QRect(1800, 100, 500, 300),
                               QRect(3100, 500, 500, 300),  // 100 pixels of it on the right screen
                               QRect(-400, 20, 500, 300)}) {
        EXPECT_TRUE(reachableOnScreens(outer, screens)) << outer.x() << "," << outer.y();
        EXPECT_EQ(ontoNearestScreen(outer, screens), outer);
    }
}

TEST(ScreenPlacement, PlacesOffEveryScreenMoveOntoTheNearest) {
    const std::vector<QRect> screens{kLeftScreen, kRightScreen};
    const struct {
        QRect outer;
        QRect placed;
    } cases[] = {
        // A monitor that was to the right of both is gone.
        {QRect(3500, 200, 500, 300), QRect(2700, 200, 500, 300)},
        // Above the desktop: the title bar could not be reached.
        {QRect(100, -290, 500, 300), QRect(100, 0, 500, 300)},
        // Only the bottom of the window shows: moved down.
        {QRect(100, -200, 500, 300), QRect(100, 0, 500, 300)},
        // Far below the right screen.
        {QRect(2500, 1500, 500, 300), QRect(2500, 724, 500, 300)},
        // Only 30 pixels of the title on the left screen's left edge.
        {QRect(-470, 100, 500, 300), QRect(0, 100, 500, 300)},
        // Larger than the screen it comes back to: shrunk to it.
        {QRect(-5000, 0, 3000, 2000), QRect(0, 0, 1920, 1080)},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(reachableOnScreens(c.outer, screens)) << c.outer.x() << "," << c.outer.y();
        EXPECT_EQ(ontoNearestScreen(c.outer, screens), c.placed)
            << c.outer.x() << "," << c.outer.y();
    }
    EXPECT_EQ(ontoNearestScreen(QRect(9000, 9000, 10, 10), {}), QRect(9000, 9000, 10, 10));
}

TEST(ScreenPlacement, BesideTheOwnerOnTheSideWithRoom) {
    const QSize size(512, 300);
    const struct {
        QRect owner;
        QRect placed;
    } cases[] = {
        {QRect(10, 10, 500, 300), QRect(520, 10, 512, 300)},      // to the right
        {QRect(1400, 10, 500, 300), QRect(1400, 320, 512, 300)},  // no room right: below
        {QRect(1400, 770, 500, 300), QRect(878, 770, 512, 300)},  // left
        {QRect(10, 700, 1900, 300), QRect(10, 390, 512, 300)},    // only above
        // The owner fills the screen: the corner that covers it least.
        {QRect(0, 0, 1920, 1080), QRect(1408, 0, 512, 300)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(besideWindow(c.owner, size, kLeftScreen, 10), c.placed) << c.owner.x();
    }
}

}  // namespace
}  // namespace joke_windows
