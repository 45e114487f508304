#include "controls/status_bar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QResizeEvent>
#include <QToolTip>
#include <QWidget>
#include <climits>
#include <memory>

namespace controls {
namespace {

// The main window's three panes with a frame width of 4 (inset 2) and a font
// whose line is 13 pixels high.
StatusBarPanes mainWindowPanes() {
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
    // returns void.
    StatusBarPanes panes(statusBarInset(4), 13);
    EXPECT_TRUE(panes.addPane(QString(), 300, -1, 0));
    EXPECT_TRUE(panes.addPane(QString(), 60, -1, 0));
    EXPECT_TRUE(panes.addPane(QString(), 120, -1, 0));
    return panes;
}

// With inset 2 the first pane runs from 2 to 2 + 300 = 302, and each next one starts two insets
// further on, at 306 and 370. A text rectangle lies one inset inside its pane on every side, which
// leaves 5 to 18, exactly the 13 pixel line.
TEST(StatusBarLayout, MainWindowPanesLieWhereTheyAlwaysDid) {
    const StatusBarPanes panes = mainWindowPanes();
    EXPECT_EQ(panes.inset(), 2);
    EXPECT_EQ(panes.height(), 22);
    EXPECT_EQ(panes.paneRect(0), (PaneRect{2, 3, 302, 20}));
    EXPECT_EQ(panes.paneRect(1), (PaneRect{306, 3, 366, 20}));
    EXPECT_EQ(panes.paneRect(2), (PaneRect{370, 3, 490, 20}));
    EXPECT_EQ(panes.textRect(0), (PaneRect{4, 5, 300, 18}));
    EXPECT_EQ(panes.textRect(2), (PaneRect{372, 5, 488, 18}));
}

TEST(StatusBarLayout, InsetAndFontSizeTruncate) {
    EXPECT_EQ(statusBarInset(4), 2);
    // An odd frame width does not round down here: 3 gives the same inset as 4.
    EXPECT_EQ(statusBarInset(3), 2);
    EXPECT_EQ(statusBarInset(0), 0);
    EXPECT_EQ(statusBarHeightFor(13, 2), 22);
    EXPECT_EQ(statusBarFontPixelSize(8, 96), 10);  // 10.67 truncates
    // Points become pixels as size * dpi / 72, so 8 * 120 / 72 = 13.33 gives 13.
    EXPECT_EQ(statusBarFontPixelSize(8, 120), 13);
    EXPECT_EQ(statusBarFontPixelSize(0, 96), 0);
    // The face height comes from a file the user edits: a number too large
    // for any font is unusable, not an overflow.
    EXPECT_EQ(statusBarFontPixelSize(INT_MAX, 96), 0);
    EXPECT_EQ(statusBarFontPixelSize(INT_MIN, 96), 0);
}

// The third argument of addPane is the position: -1 appends, 0 inserts in front. The new pane
// takes 50 pixels and a gap of 4, so the others move right by 54: "a" from 2 to 56, "b" from 306
// to 360.
TEST(StatusBarLayout, InsertedPaneMovesTheOthersRight) {
    StatusBarPanes panes(2, 13);
    ASSERT_TRUE(panes.addPane(QStringLiteral("a"), 300, -1, 0));
    ASSERT_TRUE(panes.addPane(QStringLiteral("b"), 60, -1, 0));
    // setAlign returns the alignment it replaces, so 0 here is the one a new pane starts with.
    ASSERT_EQ(panes.setAlign(1, 1), 0);
    ASSERT_TRUE(panes.addPane(QStringLiteral("new"), 50, 0, 0));

    ASSERT_EQ(panes.count(), 3);
    EXPECT_EQ(panes.paneRect(0), (PaneRect{2, 3, 52, 20}));
    EXPECT_EQ(panes.paneRect(1), (PaneRect{56, 3, 356, 20}));
    EXPECT_EQ(panes.paneRect(2), (PaneRect{360, 3, 420, 20}));
    // Texts and alignments travel with their panes.
    EXPECT_EQ(panes.text(0), QStringLiteral("new"));
    EXPECT_EQ(panes.text(1), QStringLiteral("a"));
    EXPECT_EQ(panes.text(2), QStringLiteral("b"));
    EXPECT_EQ(panes.align(0), 0);
    EXPECT_EQ(panes.align(2), 1);
}

TEST(StatusBarLayout, InsertInTheMiddleAndPastTheEnd) {
    StatusBarPanes panes(2, 13);
    ASSERT_TRUE(panes.addPane(QStringLiteral("a"), 100, -1, 0));
    ASSERT_TRUE(panes.addPane(QStringLiteral("c"), 100, 7, 0));  // past the end appends
    // Takes index 1 from "c", which moves up to 2: "a" ends at 102, "b" spans 106 to 116 and "c"
    // starts at 120.
    ASSERT_TRUE(panes.addPane(QStringLiteral("b"), 10, 1, 0));
    EXPECT_EQ(panes.text(1), QStringLiteral("b"));
    EXPECT_EQ(panes.paneRect(1), (PaneRect{106, 3, 116, 20}));
    EXPECT_EQ(panes.paneRect(2), (PaneRect{120, 3, 220, 20}));
}

// A width of -1 asks for a pane as wide as its text plus three insets. Without a text there is
// nothing to size it by, so null and empty texts are refused alike, as is the width -7.
TEST(StatusBarLayout, TextWidthPaneAndRefusedPanes) {
    StatusBarPanes panes(2, 13);
    ASSERT_TRUE(panes.addPane(QStringLiteral("Modified"), -1, -1, 40));
    EXPECT_EQ(panes.paneRect(0).right, 2 + 40 + 3 * 2);

    EXPECT_FALSE(panes.addPane(QString(), -1, -1, 0));
    EXPECT_FALSE(panes.addPane(QStringLiteral(""), -1, -1, 0));
    EXPECT_FALSE(panes.addPane(QStringLiteral("x"), -7, -1, 0));
    EXPECT_EQ(panes.count(), 1);

    for (int i = 1; i < kStatusBarMaxPanes; ++i) ASSERT_TRUE(panes.addPane(QString(), 5, -1, 0));
    // Remembered before the refused insert at the front: had that insert moved anything before
    // failing, this rectangle or the first text would differ afterwards.
    const PaneRect last = panes.paneRect(kStatusBarMaxPanes - 1);
    EXPECT_FALSE(panes.addPane(QStringLiteral("eleventh"), 5, 0, 0));
    EXPECT_EQ(panes.count(), kStatusBarMaxPanes);
    EXPECT_EQ(panes.paneRect(kStatusBarMaxPanes - 1), last);
    EXPECT_EQ(panes.text(0), QStringLiteral("Modified"));
}

TEST(StatusBarLayout, TextAndAlignOutsideThePanesChangeNothing) {
    StatusBarPanes panes = mainWindowPanes();
    EXPECT_FALSE(panes.setText(3, QStringLiteral("x")));
    EXPECT_FALSE(panes.setText(-1, QStringLiteral("x")));
    EXPECT_EQ(panes.setAlign(3, 1), -1);
    EXPECT_EQ(panes.setAlign(-1, 1), -1);
    // 6 is binary 110 and its low two bits are 10, so the pane now has alignment 2, which the next
    // call returns as the old value.
    EXPECT_EQ(panes.setAlign(2, 6), 0);  // only the low two bits are kept
    EXPECT_EQ(panes.setAlign(2, 0), 2);
    ASSERT_TRUE(panes.setText(0, QStringLiteral("path")));
    ASSERT_TRUE(panes.setText(0, QString()));
    EXPECT_TRUE(panes.text(0).isNull());
}

// The rows work on the same panes, so earlier texts still count. The long path needs 400 + 6 = 406
// and ends at 408, which pushes pane 2 to 476; that pane still needs 150 + 6 = 156 and ends at
// 632. Once the path is cleared it is back at 370, but still 156 wide.
TEST(StatusBarLayout, APaneGrowsToItsTextForAsLongAsItShowsIt) {
    StatusBarPanes panes = mainWindowPanes();  // inset 2: a text needs its width + 6
    struct Case {
        int pane;
        const char* text;
        int textWidth;
        PaneRect pane0, pane1, pane2;
    } cases[] = {
        // Texts that fit keep every pane where it was.
        {1, "Modified", 50, {2, 3, 302, 20}, {306, 3, 366, 20}, {370, 3, 490, 20}},
        {2, "40 of 40 recs", 80, {2, 3, 302, 20}, {306, 3, 366, 20}, {370, 3, 490, 20}},
        // Seven-digit counts: the counts pane grows, nothing moves.
        {2, "1000000 of 1000000 recs", 150, {2, 3, 302, 20}, {306, 3, 366, 20}, {370, 3, 526, 20}},
        // A long path: the panes after it move right.
        {0, "/a/long/path", 400, {2, 3, 408, 20}, {412, 3, 472, 20}, {476, 3, 632, 20}},
        // Shorter texts give the room back.
        {0, "", 0, {2, 3, 302, 20}, {306, 3, 366, 20}, {370, 3, 526, 20}},
        {2, "9 of 9 recs", 60, {2, 3, 302, 20}, {306, 3, 366, 20}, {370, 3, 490, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(panes.setText(c.pane, QString::fromUtf8(c.text), c.textWidth));
        EXPECT_EQ(panes.paneRect(0), c.pane0);
        EXPECT_EQ(panes.paneRect(1), c.pane1);
        EXPECT_EQ(panes.paneRect(2), c.pane2);
        const PaneRect text = panes.textRect(c.pane);
        EXPECT_GE(text.right - text.left, c.textWidth);
    }
}

// The right panes are served first and the path pane gets what is left. Next to panes of 60 and
// 120 and two gaps of 4 it can reach 310 instead of the 408 it wants. When the counts need 156,
// they start at 498 - 156 = 342, the middle pane at 278, and the path pane ends at 274.
TEST(StatusBarLayout, InANarrowBarTheLeftPanesGiveRoomUpFirst) {
    StatusBarPanes panes = mainWindowPanes();
    panes.setBarWidth(500);  // room up to x 498
    ASSERT_TRUE(panes.setText(0, QStringLiteral("/a/very/long/path/to/the/jokes.dbf"), 400));
    // The path pane grows only as far as the bar allows.
    EXPECT_EQ(panes.paneRect(0), (PaneRect{2, 3, 310, 20}));
    EXPECT_EQ(panes.paneRect(2), (PaneRect{378, 3, 498, 20}));
    // The counts keep their whole text: the path pane gives up the room.
    ASSERT_TRUE(panes.setText(2, QStringLiteral("1000000 of 1000000 recs"), 150));
    EXPECT_EQ(panes.paneRect(2), (PaneRect{342, 3, 498, 20}));
    EXPECT_EQ(panes.paneRect(1), (PaneRect{278, 3, 338, 20}));
    EXPECT_EQ(panes.paneRect(0), (PaneRect{2, 3, 274, 20}));
    // However narrow the bar, a pane keeps the smallest width.
    panes.setBarWidth(100);
    for (int pane = 0; pane < 3; ++pane) {
        EXPECT_GE(panes.paneRect(pane).right - panes.paneRect(pane).left, kStatusBarMinPaneWidth);
    }
    // A wide bar again: all of it back.
    panes.setBarWidth(0);
    // A bar width of 0 sets no limit, so the panes return to their full needs, 400 + 6 and 150 +
    // 6.
    EXPECT_EQ(panes.paneRect(0).right - panes.paneRect(0).left, 406);
    EXPECT_EQ(panes.paneRect(2).right - panes.paneRect(2).left, 156);
}

// The stretching pane takes what a wider bar has beyond the panes' widths,
// and gives it back when the bar narrows again.
TEST(StatusBarLayout, TheStretchingPaneFillsTheBar) {
    StatusBarPanes panes = mainWindowPanes();
    panes.setStretchPane(0);
    panes.setBarWidth(800);  // room up to x 798
    EXPECT_EQ(panes.paneRect(0), (PaneRect{2, 3, 610, 20}));
    EXPECT_EQ(panes.paneRect(2), (PaneRect{678, 3, 798, 20}));
    EXPECT_EQ(panes.paneAt(5), 0);
    EXPECT_EQ(panes.paneAt(700), 2);
    EXPECT_EQ(panes.paneAt(612), -1);  // between two panes
    panes.setBarWidth(400);
    EXPECT_EQ(panes.paneRect(0), (PaneRect{2, 3, 210, 20}));  // gives room up as before
    EXPECT_EQ(panes.paneRect(2).right, 398);
}

// A path too long for its pane shows its two ends; the tooltip holds it whole.
TEST(StatusBarWidget, APaneTooNarrowForItsTextHasTheWholeTextAsTooltip) {
    QWidget parent;
    parent.resize(300, 60);
    parent.show();
    StatusBar* bar = StatusBarCreate(&parent);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(StatusBarAddPane(&parent, QString(), 100, -1));
    ASSERT_TRUE(StatusBarAddPane(&parent, QString(), 60, -1));
    const QString path = QStringLiteral("/home/someone/a/rather/long/folder/name/jokes.dbf");
    ASSERT_TRUE(StatusBarSetText(&parent, path, 0));
    const PaneRect r = bar->panes().paneRect(0);
    QHelpEvent help(QEvent::ToolTip, QPoint(r.left + 5, 10),
                    bar->mapToGlobal(QPoint(r.left + 5, 10)));
    QApplication::sendEvent(bar, &help);
    EXPECT_EQ(QToolTip::text(), path);
    // The pane gave room up to the second one and shows the path's two ends.
    const PaneRect t = bar->panes().textRect(0);
    EXPECT_LT(t.right - t.left, QFontMetrics(bar->barFont()).horizontalAdvance(path));
    QToolTip::hideText();
}

// No text width is passed here: the widget has to measure the text with its own font and widen the
// pane of 120 if that is too narrow.
TEST(StatusBar, ASevenDigitCountIsShownWhole) {
    QWidget parent;
    parent.resize(700, 200);
    ASSERT_NE(StatusBarCreate(&parent, QString(), StatusBarSettings{}), nullptr);
    for (const int width : {300, 60, 120})
        ASSERT_TRUE(StatusBarAddPane(&parent, QString(), width, -1));
    StatusBar* bar = StatusBarFind(&parent);
    const QString counts = QStringLiteral("1000000 of 1000000 recs");
    ASSERT_TRUE(StatusBarSetText(&parent, counts, 2));
    const PaneRect text = bar->panes().textRect(2);
    EXPECT_GE(text.right - text.left, QFontMetrics(bar->barFont()).horizontalAdvance(counts));
}

// A parent that records, inside its own resize handling, what the bar looks like.
class RecordingParent : public QWidget {
  public:
    int heightSeen = 0;
    QRect barSeen;

  protected:
    // Runs while the parent handles its resize, so it catches the bar as the parent's own layout
    // code would see it. Without a bar heightSeen becomes -1 and barSeen keeps its old value.
    void resizeEvent(QResizeEvent*) override {
        heightSeen = StatusBarHeight(this);
        if (StatusBar* bar = StatusBarFind(this)) barSeen = bar->geometry();
    }
};

TEST(StatusBarWidget, NoBarMeansEveryOperationFails) {
    QWidget parent;
    EXPECT_EQ(StatusBarFind(&parent), nullptr);
    EXPECT_EQ(StatusBarFind(nullptr), nullptr);
    EXPECT_EQ(StatusBarHeight(&parent), -1);
    EXPECT_FALSE(StatusBarAddPane(&parent, QStringLiteral("x"), 10, -1));
    EXPECT_FALSE(StatusBarSetText(&parent, QStringLiteral("x"), 0));
    EXPECT_EQ(StatusBarSetAlign(&parent, 0, 1), -1);
    EXPECT_EQ(StatusBarCreate(nullptr), nullptr);
}

// A second create call returns the existing bar instead of adding another. The bar is a strip
// along the bottom edge, so its y is the parent's height less its own.
TEST(StatusBarWidget, OneBarPerParentFoundThroughTheParent) {
    QWidget parent;
    parent.resize(500, 300);
    StatusBar* bar = StatusBarCreate(&parent);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(StatusBarFind(&parent), bar);
    EXPECT_EQ(StatusBarCreate(&parent), bar);
    EXPECT_EQ(parent.findChildren<StatusBar*>().size(), 1);
    EXPECT_EQ(StatusBarHeight(&parent), bar->panes().height());
    EXPECT_EQ(bar->geometry(), QRect(0, 300 - bar->height(), 500, bar->height()));

    ASSERT_TRUE(StatusBarAddPane(&parent, QString(), 300, -1));
    EXPECT_EQ(StatusBarSetAlign(&parent, 0, 1), 0);  // a new pane is left-aligned
    EXPECT_TRUE(StatusBarSetText(&parent, QStringLiteral("/home/me/jokes.dbf"), 0));
    EXPECT_EQ(bar->panes().text(0), QStringLiteral("/home/me/jokes.dbf"));
}

TEST(StatusBarWidget, CreationTextBecomesAPaneAsWideAsTheText) {
    QWidget parent;
    StatusBar* bar = StatusBarCreate(&parent, QStringLiteral("Ready"));
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->panes().count(), 1);
    const int inset = bar->panes().inset();
    const int textWidth = QFontMetrics(bar->barFont()).horizontalAdvance(QStringLiteral("Ready"));
    EXPECT_EQ(bar->panes().paneRect(0).right, inset + textWidth + 3 * inset);
}

// An event filter on a widget runs before the widget's own handler. The bar relies on this to move
// first, so the parent's resizeEvent must already find it at y 120 - h with the new width of 250.
TEST(StatusBarWidget, BarHasMovedBeforeTheParentHandlesItsResize) {
    RecordingParent parent;
    parent.resize(400, 200);
    StatusBar* bar = StatusBarCreate(&parent);
    ASSERT_NE(bar, nullptr);
    const int h = bar->height();
    parent.resize(420, 210);
    parent.show();  // a hidden widget gets its resize events when it is shown
    EXPECT_EQ(bar->geometry(), QRect(0, 210 - h, 420, h));

    parent.resize(250, 120);
    EXPECT_EQ(parent.heightSeen, h);
    EXPECT_EQ(parent.barSeen, QRect(0, 120 - h, 250, h));

    // Narrower than the panes: the bar still spans exactly the parent.
    ASSERT_TRUE(StatusBarAddPane(&parent, QString(), 300, -1));
    parent.resize(100, 80);
    EXPECT_EQ(bar->geometry(), QRect(0, 80 - h, 100, h));
}

TEST(StatusBarWidget, FontFollowsTheDesktopSettings) {
    StatusBarSettings settings;
    settings.faceName = QStringLiteral("DejaVu Sans");
    settings.faceHeight = 12;
    const QFont font = statusBarFont(settings, 96);
    // 12 points at 96 dpi: 12 * 96 / 72 = 16 pixels.
    EXPECT_EQ(font.pixelSize(), 16);
    EXPECT_EQ(font.weight(), QFont::Normal);
    EXPECT_FALSE(font.italic());
    EXPECT_EQ(font.family(), QStringLiteral("DejaVu Sans"));

    QWidget parent;
    StatusBar* bar = StatusBarCreate(&parent, QString(), settings);
    ASSERT_NE(bar, nullptr);
    // Computed from the metrics of the font really in use, since the system may substitute another
    // face when the named one is not installed.
    const int expected = statusBarHeightFor(QFontMetrics(bar->barFont()).height(),
                                            statusBarInset(settings.frameWidth));
    EXPECT_EQ(bar->panes().height(), expected);
}

// After the delete the parent must count as having no bar, or the second create would hand back
// the dead one. The new bar takes its width from the parent's current size, 320.
TEST(StatusBarWidget, DestroyingTheBarReleasesTheParent) {
    QWidget parent;
    parent.resize(300, 100);
    StatusBar* bar = StatusBarCreate(&parent);
    parent.show();
    delete bar;
    EXPECT_EQ(StatusBarFind(&parent), nullptr);
    EXPECT_EQ(StatusBarHeight(&parent), -1);
    parent.resize(320, 120);  // the filter is gone with the bar
    StatusBar* second = StatusBarCreate(&parent);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->geometry().width(), 320);
}

// The bar is a child, so it is destroyed in the middle of its parent's own destruction.
TEST(StatusBarWidget, ParentDestroyedWithItsBar) {
    auto parent = std::make_unique<QWidget>();
    ASSERT_NE(StatusBarCreate(parent.get()), nullptr);
    ASSERT_TRUE(StatusBarAddPane(parent.get(), QStringLiteral("x"), 50, -1));
    parent.reset();  // must neither crash nor leak under the sanitizers
}

// Sets the alpha bits, because QColor::rgb() is always opaque while a grabbed pixel need not be;
// only the colours are then compared.
QRgb rgbAt(const QImage& image, int x, int y) {
    return image.pixel(x, y) | 0xff000000u;
}

// Paints the bar and checks the pixels that give its look.
TEST(StatusBarWidget, PaintsSunkenPanesThatHoldTheirWholeText) {
    QWidget parent;
    parent.resize(400, 60);
    StatusBar* bar = StatusBarCreate(&parent);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(StatusBarAddPane(&parent, QString(), 60, -1));
    ASSERT_TRUE(StatusBarAddPane(&parent, QString(), 60, -1));
    const QString wide(12, QChar(u'W'));  // wider than the pane was made
    ASSERT_TRUE(StatusBarSetText(&parent, wide, 0));

    const QImage image = bar->grab().toImage();
    const QPalette& pal = bar->palette();
    const PaneRect r = bar->panes().paneRect(0);
    const PaneRect second = bar->panes().paneRect(1);
    const int mid = (r.top + r.bottom) / 2;
    EXPECT_EQ(rgbAt(image, 5, 0), pal.color(QPalette::Shadow).rgb());
    EXPECT_EQ(rgbAt(image, 5, 1), pal.color(QPalette::Light).rgb());
    // Dark on the left and top and light on the right and bottom makes the pane look sunken. The
    // right line is drawn in column r.right itself, so the gap checked below starts one further
    // on.
    EXPECT_EQ(rgbAt(image, r.left, mid), pal.color(QPalette::Dark).rgb());
    EXPECT_EQ(rgbAt(image, r.left + 5, r.top), pal.color(QPalette::Dark).rgb());
    EXPECT_EQ(rgbAt(image, r.right, mid), pal.color(QPalette::Light).rgb());
    EXPECT_EQ(rgbAt(image, r.left + 5, r.bottom), pal.color(QPalette::Light).rgb());
    // The gap after the pane shows only the background: the pane grew to
    // the text and the next one moved away.
    EXPECT_GT(r.right - r.left, 60);
    for (int x = r.right + 1; x < second.left; ++x)
        for (int y = r.top; y < r.bottom; ++y)
            ASSERT_EQ(rgbAt(image, x, y), pal.color(QPalette::Button).rgb()) << x << "," << y;
    // The long text reaches the pane's right text edge.
    bool inked = false;
    // One column close to the right edge is enough: a text that was cut short or drawn smaller
    // would leave it blank.
    const PaneRect t = bar->panes().textRect(0);
    for (int y = t.top; y < t.bottom; ++y)
        inked = inked || rgbAt(image, t.right - 3, y) != pal.color(QPalette::Button).rgb();
    EXPECT_TRUE(inked);
    // Past the last pane: background only.
    EXPECT_EQ(rgbAt(image, second.right + 10, mid), pal.color(QPalette::Button).rgb());
}

// The columns of a pane's text rectangle that carry ink.
std::pair<int, int> inkedColumns(StatusBar* bar, int pane) {
    const QImage image = bar->grab().toImage();
    const QRgb background = bar->palette().color(QPalette::Button).rgb();
    const PaneRect t = bar->panes().textRect(pane);
    int first = -1;
    int last = -1;
    for (int x = t.left; x < t.right; ++x)
        for (int y = t.top; y < t.bottom; ++y)
            if (rgbAt(image, x, y) != background) {
                if (first < 0) first = x;
                last = x;
            }
    return {first, last};
}

// Alignment 0 is left, 1 centre and 2 right. The pane is much wider than "MW", so the ink falls
// clearly on one side of the middle; the few pixels of tolerance allow for the blank margin around
// the letters.
TEST(StatusBarWidget, AlignmentPlacesTheTextAndAnEmptyTextKeepsTheFrame) {
    QWidget parent;
    parent.resize(300, 60);
    StatusBar* bar = StatusBarCreate(&parent);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(StatusBarAddPane(&parent, QStringLiteral("MW"), 200, -1));
    const PaneRect t = bar->panes().textRect(0);
    const int middle = (t.left + t.right) / 2;

    auto [leftFirst, leftLast] = inkedColumns(bar, 0);
    ASSERT_GE(leftFirst, 0);
    EXPECT_LT(leftFirst, t.left + 4);
    EXPECT_LT(leftLast, middle);

    EXPECT_EQ(StatusBarSetAlign(&parent, 0, 2), 0);
    auto [rightFirst, rightLast] = inkedColumns(bar, 0);
    EXPECT_GT(rightFirst, middle);
    EXPECT_GT(rightLast, t.right - 5);

    EXPECT_EQ(StatusBarSetAlign(&parent, 0, 1), 2);
    auto [centreFirst, centreLast] = inkedColumns(bar, 0);
    EXPECT_NEAR((centreFirst + centreLast) / 2, middle, 3);

    ASSERT_TRUE(StatusBarSetText(&parent, QString(), 0));
    EXPECT_EQ(inkedColumns(bar, 0).first, -1);
    const QImage image = bar->grab().toImage();
    const PaneRect r = bar->panes().paneRect(0);
    EXPECT_EQ(rgbAt(image, r.left, (r.top + r.bottom) / 2),
              bar->palette().color(QPalette::Dark).rgb());
    EXPECT_EQ(rgbAt(image, r.right, (r.top + r.bottom) / 2),
              bar->palette().color(QPalette::Light).rgb());
}

}  // namespace
}  // namespace controls

namespace controls {
namespace {

// Ink of `text` drawn in a pane of the bar, against the same text drawn
// alone at the same place with nothing to clip it: the bar cuts off no part
// of a character (the underscore below the line, say) at any screen scale.
TEST(StatusBarWidget, NoPartOfACharacterIsClippedAtAnyScale) {
    const QString text = QStringLiteral("my_jokes_gjpqy_|");
    for (const int points : {6, 8, 9, 11, 14}) {
        for (const qreal scale : {1.0, 1.25, 1.5, 1.75, 2.0}) {
            SCOPED_TRACE(std::to_string(points) + " pt at " + std::to_string(scale));
            QWidget parent;
            parent.resize(400, 60);
            StatusBarSettings settings;
            settings.faceName = QStringLiteral("DejaVu Sans");
            settings.faceHeight = points;
            StatusBar* bar = StatusBarCreate(&parent, QString(), settings);
            ASSERT_NE(bar, nullptr);
            ASSERT_TRUE(StatusBarAddPane(&parent, text, -1, -1));
            const auto inkOf = [&](bool alone) {
                QImage image(bar->size() * scale, QImage::Format_RGB32);
                image.setDevicePixelRatio(scale);
                image.fill(Qt::white);
                QPainter painter(&image);
                if (alone) {
                    painter.setFont(bar->barFont());
                    painter.setPen(Qt::black);
                    const PaneRect t = bar->panes().textRect(0);
                    painter.drawText(QRect(t.left, t.top, t.right - t.left, t.bottom - t.top),
                                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
                } else {
                    QPalette white = bar->palette();
                    white.setColor(QPalette::Button, Qt::white);
                    white.setColor(QPalette::ButtonText, Qt::black);
                    bar->setPalette(white);
                    bar->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
                }
                painter.end();
                // Inside the pane's frame only.
                const PaneRect r = bar->panes().paneRect(0);
                long ink = 0;
                for (int y = qRound((r.top + 1) * scale); y < qRound(r.bottom * scale); ++y)
                    for (int x = qRound((r.left + 1) * scale); x < qRound(r.right * scale); ++x)
                        ink += 255 - qGray(image.pixel(x, y));
                return ink;
            };
            EXPECT_EQ(inkOf(false), inkOf(true));
        }
    }
}

}  // namespace
}  // namespace controls
