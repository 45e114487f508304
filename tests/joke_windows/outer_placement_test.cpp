#include "joke_windows/outer_placement.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <optional>
#include <vector>

namespace joke_windows {
namespace {

// An openbox-like frame: one pixel at the sides and foot, a title bar on top.
const QMargins kFrame(1, 20, 1, 4);

TEST(OuterGeometry, InsideAndFrameMakeTheOuterRectangle) {
    struct Case {
        QRect outer;
        QMargins frame;
        QRect inner;
    };
    const std::vector<Case> cases = {
        {QRect(10, 10, 500, 300), kFrame, QRect(11, 30, 498, 276)},
        {QRect(10, 10, 500, 300), QMargins(), QRect(10, 10, 500, 300)},
        {QRect(-40, 5, 640, 480), QMargins(2, 2, 2, 2), QRect(-38, 7, 636, 476)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(innerRectFor(c.outer, c.frame), c.inner) << c.outer.width();
        EXPECT_EQ(frameMarginsOf(c.outer, c.inner), c.frame) << c.outer.width();
    }
    // A stored size smaller than the frame, or negative, keeps an inside.
    EXPECT_EQ(innerRectFor(QRect(0, 0, 1, -20), kFrame).size(), QSize(1, 1));
}

// What X11 does: the window is shown without a frame, and the frame comes
// with a later move. The outer size has to land on the frame then.
TEST(OuterPlacement, WantedRectangleIsAppliedOnceTheFrameIsKnown) {
    OuterPlacement rule;
    EXPECT_EQ(rule.report(kFrame, false), std::nullopt);  // nothing asked yet
    EXPECT_FALSE(rule.settled());

    rule.request(QRect(10, 10, 500, 300));
    EXPECT_EQ(rule.report(QMargins(), false), std::nullopt);  // shown, no frame yet
    EXPECT_EQ(rule.report(QMargins(), false), std::nullopt);
    EXPECT_FALSE(rule.settled());  // nothing may be stored meanwhile

    const std::optional<QRect> inner = rule.report(kFrame, false);
    ASSERT_TRUE(inner.has_value());
    EXPECT_EQ(inner->marginsAdded(kFrame), QRect(10, 10, 500, 300));
    EXPECT_TRUE(rule.settled());
    // Applied once: later moves and sizes are the user's.
    EXPECT_EQ(rule.report(kFrame, false), std::nullopt);
    EXPECT_TRUE(rule.settled());

    rule.request(QRect(50, 60, 700, 400));  // placed anew: wait again
    EXPECT_FALSE(rule.settled());
    EXPECT_EQ(rule.report(kFrame, false), QRect(51, 80, 698, 376));
}

TEST(OuterPlacement, WithoutAFrameTheWaitEndsIt) {
    OuterPlacement rule;
    rule.request(QRect(10, 10, 512, 300));
    EXPECT_EQ(rule.report(QMargins(), false), std::nullopt);
    EXPECT_EQ(rule.report(QMargins(), true), QRect(10, 10, 512, 300));
    EXPECT_TRUE(rule.settled());
    // A frame reported after the wait comes with the user's changes, not ours.
    EXPECT_EQ(rule.report(kFrame, false), std::nullopt);
}

// A window that tells its keeper what happens, as the program's windows do.
class KeptWindow : public QWidget {
  public:
    explicit KeptWindow(Qt::WindowFlags flags)
        : QWidget(nullptr, flags), keeper(*this, [this] {
              ++settledCalls;
              stored = frameGeometry();
          }) {}

    OuterPlacementKeeper keeper;
    int settledCalls = 0;
    QRect stored;

  protected:
    void showEvent(QShowEvent*) override { keeper.windowShown(); }
    void moveEvent(QMoveEvent*) override { keeper.windowChanged(); }
    void resizeEvent(QResizeEvent*) override { keeper.windowChanged(); }
};

TEST(OuterPlacementKeeper, FramedWindowSettlesAtShowingOnTheOuterRectangle) {
    KeptWindow window{Qt::Window};  // the offscreen platform frames it at once
    window.keeper.place(QRect(40, 50, 300, 200));
    EXPECT_FALSE(window.keeper.settled());
    window.show();
    EXPECT_TRUE(window.keeper.settled());
    EXPECT_EQ(window.settledCalls, 1);
    EXPECT_EQ(window.frameGeometry(), QRect(40, 50, 300, 200));
    EXPECT_NE(window.geometry(), window.frameGeometry());
    EXPECT_EQ(window.stored, QRect(40, 50, 300, 200));
    window.resize(400, 250);  // the user's own size stays
    EXPECT_EQ(window.size(), QSize(400, 250));
    EXPECT_EQ(window.settledCalls, 1);
}

TEST(OuterPlacementKeeper, FramelessWindowSettlesAfterTheWait) {
    KeptWindow window{Qt::Window | Qt::FramelessWindowHint};
    window.keeper.place(QRect(40, 50, 300, 200));
    window.show();
    EXPECT_FALSE(window.keeper.settled());  // a frame may still come
    EXPECT_EQ(window.settledCalls, 0);
    QTRY_VERIFY_WITH_TIMEOUT(window.keeper.settled(), 3 * OuterPlacement::kFrameWaitMs);
    EXPECT_EQ(window.settledCalls, 1);
    EXPECT_EQ(window.stored, QRect(40, 50, 300, 200));
}

}  // namespace
}  // namespace joke_windows
