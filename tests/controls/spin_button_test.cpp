/*
 * Sends synthetic mouse and key events to a SpinButton and checks what happens to the control
 * whose id its text names. makeSpin fits a button with a fake repeat timer and a beep counter, so
 * a held arrow repeats when the test calls fire(), not when time passes. Buttons made this way
 * share the fixture's one TimerProbe and one beep count. Steps that find no edit show up as
 * notification events, which a filter on the parent collects.
 */
#include "controls/spin_button.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "controls/control_id.h"
#include "controls/spin_button_bitmap.h"

namespace controls {
namespace {

// A repeat timer the test fires by hand.
struct TimerProbe {
    // period and tick hold the arguments of the latest start(); stop() only clears active, so both
    // can still be read after a release.
    int period = 0;
    bool active = false;
    int starts = 0;
    std::function<void()> tick;

    // active is looked at again before each tick, so once a tick stops the timer the remaining
    // rounds do nothing.
    void fire(int times = 1) {
        for (int i = 0; i < times; ++i)
            if (active && tick) tick();
    }
};

class FakeRepeatTimer : public SpinRepeatTimer {
  public:
    explicit FakeRepeatTimer(TimerProbe* probe) : m_probe(probe) {}
    void start(int periodMs, std::function<void()> tick) override {
        m_probe->period = periodMs;
        m_probe->active = true;
        ++m_probe->starts;
        m_probe->tick = std::move(tick);
    }
    void stop() override { m_probe->active = false; }
    bool isActive() const override { return m_probe->active; }

  private:
    TimerProbe* m_probe;
};

// Counts the notifications a parent receives.
class NotifyCounter : public QObject {
  public:
    std::vector<int> steps;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == SpinButtonNotifyEvent::eventType())
            steps.push_back(static_cast<SpinButtonNotifyEvent*>(event)->step());
        return false;
    }
};

// Delivers the event before returning, so its effect can be checked at once. The point is in w's
// own coordinates and may lie outside w, as it can while a pressed widget holds the mouse.
void sendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}
void press(QWidget* w, QPoint at) {
    sendMouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton);
}
void doubleClick(QWidget* w, QPoint at) {
    sendMouse(w, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
}
void move(QWidget* w, QPoint at) {
    sendMouse(w, QEvent::MouseMove, at, Qt::LeftButton);
}
void release(QWidget* w, QPoint at) {
    sendMouse(w, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

// Points for the vertical 11 by 22 button, whose halves meet at y 11: y 3 is in the upper half, y
// 18 in the lower one, and (30, 30) is beyond both edges.
const QPoint kUpHalf(5, 3);
const QPoint kDownHalf(5, 18);
const QPoint kOutside(30, 30);

// A dialog-like parent with edit 153 and spin button "153".
class SpinButtonTest : public ::testing::Test {
  protected:
    // parent owns both children and deletes them. It is shown last because children made before
    // that appear with it, while one added later stays hidden until it is shown itself.
    void SetUp() override {
        parent.resize(200, 100);
        edit = new QLineEdit(&parent);
        setControlId(edit, 153);
        spin = makeSpin(QStringLiteral("153"), 0);
        parent.show();
    }

    SpinButton* makeSpin(const QString& text, unsigned style) {
        auto* s = new SpinButton(text, style, &parent);
        s->move(120, 10);
        s->setRepeatTimer(std::make_unique<FakeRepeatTimer>(&timer));
        s->setBeep([this] { ++beeps; });
        return s;
    }

    void click(QPoint at) {
        press(spin, at);
        release(spin, at);
    }

    QWidget parent;
    QLineEdit* edit = nullptr;
    SpinButton* spin = nullptr;
    TimerProbe timer;
    int beeps = 0;
};

// A style of 0 gives a period of 125 ms, and 10 or-ed into the style gives 40. A text that is no
// number gives buddy id 0.
TEST_F(SpinButtonTest, SizedFromItsBitmapAtItsPlace) {
    EXPECT_EQ(spin->geometry(), QRect(120, 10, 11, 22));
    EXPECT_FALSE(spin->isHorizontal());
    EXPECT_EQ(spin->repeatPeriod(), 125);
    EXPECT_EQ(spin->buddyId(), 153);

    SpinButton* horizontal = makeSpin(QStringLiteral("153"), kSpinHorizontal | 10);
    EXPECT_EQ(horizontal->size(), QSize(22, 11));
    EXPECT_EQ(horizontal->repeatPeriod(), 40);
    EXPECT_EQ(SpinButton(QStringLiteral("abc"), 0, nullptr).buddyId(), 0);
}

// The text follows one hold: the press makes the empty edit 1, three ticks make it 4, two ticks
// outside leave it, and one tick on the lower half gives 3. Moving only chooses the direction of
// the next tick; it does not step by itself.
TEST_F(SpinButtonTest, HoldingAnArrowStepsAtOnceThenOncePerPeriod) {
    press(spin, kUpHalf);
    EXPECT_EQ(edit->text(), QStringLiteral("1"));  // one step at once
    EXPECT_EQ(spin->state(), +1);
    EXPECT_TRUE(timer.active);
    EXPECT_EQ(timer.period, 125);

    timer.fire(3);
    EXPECT_EQ(edit->text(), QStringLiteral("4"));

    // Off the control: both arrows raised, the timer runs but nothing steps.
    move(spin, kOutside);
    EXPECT_EQ(spin->state(), 0);
    timer.fire(2);
    EXPECT_EQ(edit->text(), QStringLiteral("4"));
    EXPECT_TRUE(timer.active);

    // Back onto the lower half: it steps down from there.
    move(spin, kDownHalf);
    EXPECT_EQ(spin->state(), -1);
    timer.fire();
    EXPECT_EQ(edit->text(), QStringLiteral("3"));

    release(spin, kDownHalf);
    EXPECT_FALSE(timer.active);
    EXPECT_EQ(spin->state(), 0);
    EXPECT_EQ(timer.starts, 1);
    EXPECT_EQ(edit->text(), QStringLiteral("3"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("3"));
}

// Qt delivers the second press of a double click as MouseButtonDblClick, so a control that handled
// only MouseButtonPress would lose it. The click takes 10 to 9, the double click takes it to 8.
TEST_F(SpinButtonTest, DoubleClickStepsLikeAPress) {
    edit->setText(QStringLiteral("10"));
    click(kDownHalf);
    doubleClick(spin, kDownHalf);
    release(spin, kDownHalf);
    EXPECT_EQ(edit->text(), QStringLiteral("8"));
    EXPECT_FALSE(timer.active);
}

TEST_F(SpinButtonTest, HorizontalArrowsStepLeftDownRightUp) {
    SpinButton* horizontal = makeSpin(QStringLiteral("153"), kSpinHorizontal);
    edit->setText(QStringLiteral("5"));
    press(horizontal, QPoint(3, 5));
    release(horizontal, QPoint(3, 5));
    EXPECT_EQ(edit->text(), QStringLiteral("4"));
    press(horizontal, QPoint(18, 5));
    release(horizontal, QPoint(18, 5));
    EXPECT_EQ(edit->text(), QStringLiteral("5"));
}

TEST_F(SpinButtonTest, KeysStepFromTheBuddyAndFromTheFocusedArrows) {
    edit->setText(QStringLiteral("10"));
    QWidget* horizontalSpin = makeSpin(QStringLiteral("153"), kSpinHorizontal);
    horizontalSpin->show();
    parent.activateWindow();
    // Keyboard focus takes effect only in the active window, so the focus checks below depend on
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
    edit->setFocus();
    // Tab goes from the edit to its arrows, a click does not take the focus.
    EXPECT_EQ(spin->focusPolicy(), Qt::TabFocus);
    click(kUpHalf);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->text(), QStringLiteral("11"));
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(spin->hasFocus());

    // Each row starts from the text the row before it left, beginning with the 11 from the click,
    // so rows cannot be reordered freely. Both spin buttons serve this edit, yet Up or Down in it
    // makes one step, not two.
    const struct {
        QWidget* target;
        Qt::Key key;
        const char* after;
    } cases[] = {
        {spin, Qt::Key_Up, "12"},
        {spin, Qt::Key_Down, "11"},
        {spin, Qt::Key_Plus, "12"},
        {spin, Qt::Key_Minus, "11"},
        {spin, Qt::Key_Right, "11"},  // vertical arrows: Left and Right do nothing
        {edit, Qt::Key_Up, "12"},
        {edit, Qt::Key_Down, "11"},
        {horizontalSpin, Qt::Key_Right, "12"},
        {horizontalSpin, Qt::Key_Left, "11"},
    };
    for (const auto& c : cases) {
        c.target->setFocus();
        QTest::keyClick(c.target, c.key);
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.after)) << c.key;
    }
    QTest::keyClick(edit, Qt::Key_Up, Qt::ControlModifier);  // not a step
    EXPECT_EQ(edit->text(), QStringLiteral("11"));
}

TEST_F(SpinButtonTest, SelectedNumberStepsAloneAndStaysSelected) {
    edit->setText(QStringLiteral("12 more words"));
    edit->setSelection(0, 2);
    click(kUpHalf);
    EXPECT_EQ(edit->text(), QStringLiteral("13 more words"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("13"));
    EXPECT_EQ(edit->selectionStart(), 0);
    EXPECT_EQ(beeps, 0);
}

// The trailing space makes the number invalid. The press and the two ticks are three attempts,
// hence three beeps.
TEST_F(SpinButtonTest, InvalidNumberBeepsOncePerStepAndChangesNothing) {
    edit->setText(QStringLiteral("7 "));
    press(spin, kUpHalf);
    timer.fire(2);
    release(spin, kUpHalf);
    EXPECT_EQ(beeps, 3);
    EXPECT_EQ(edit->text(), QStringLiteral("7 "));

    edit->setText(QString(64, u'1'));  // too long: silently ignored
    click(kUpHalf);
    EXPECT_EQ(beeps, 3);
    EXPECT_EQ(edit->text(), QString(64, u'1'));
}

TEST_F(SpinButtonTest, ButtonAsBuddyNotifiesTheParentForGood) {
    auto* button = new QPushButton(QStringLiteral("OK"), &parent);
    setControlId(button, 160);
    SpinButton* other = makeSpin(QStringLiteral("160"), 0);
    NotifyCounter counter;
    parent.installEventFilter(&counter);

    press(other, kUpHalf);
    release(other, kUpHalf);
    EXPECT_EQ(other->buddyId(), 0);

    // Even an edit that takes the id later is never looked for again.
    delete button;
    auto* lateEdit = new QLineEdit(&parent);
    setControlId(lateEdit, 160);
    press(other, kDownHalf);
    release(other, kDownHalf);

    EXPECT_EQ(counter.steps, (std::vector<int>{+1, -1}));
    EXPECT_TRUE(lateEdit->text().isEmpty());
    EXPECT_EQ(edit->text(), QString());
}

// The two cases differ: an id that no control carries turns the step into a notification, while a
// buddy destroyed after use causes neither a notification nor a beep.
TEST_F(SpinButtonTest, MissingOrVanishedBuddy) {
    NotifyCounter counter;
    parent.installEventFilter(&counter);
    SpinButton* noBuddy = makeSpin(QStringLiteral("999"), 0);
    press(noBuddy, kUpHalf);
    release(noBuddy, kUpHalf);
    EXPECT_EQ(counter.steps, std::vector<int>{+1});

    // A buddy that was found and then destroyed: the step does nothing.
    click(kUpHalf);
    delete edit;
    edit = nullptr;
    click(kUpHalf);
    EXPECT_EQ(counter.steps, std::vector<int>{+1});
    EXPECT_EQ(beeps, 0);
}

// The bitmap is a grid of 11 by 11 cells: column 0 raised, column 1 pressed, with the up arrow in
// the upper row and the down arrow below. expectCells(1, 0) thus wants the upper half to equal the
// cell at x 11, y 0.
TEST_F(SpinButtonTest, PressedHalfIsDrawnFromThePressedCell) {
    const QImage bitmap = spin->bitmap().convertToFormat(QImage::Format_RGB32);
    auto expectCells = [&](int topColumn, int bottomColumn) {
        const QImage shot = spin->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shot.size(), QSize(11, 22));
        EXPECT_EQ(shot.copy(0, 0, 11, 11), bitmap.copy(topColumn * 11, 0, 11, 11));
        EXPECT_EQ(shot.copy(0, 11, 11, 11), bitmap.copy(bottomColumn * 11, 11, 11, 11));
    };
    expectCells(0, 0);
    press(spin, kUpHalf);
    expectCells(1, 0);
    move(spin, kDownHalf);
    expectCells(0, 1);
    move(spin, kOutside);
    expectCells(0, 0);
    release(spin, kOutside);
}

// A hidden widget can miss the release, so hiding has to end the hold itself. It adds no step: the
// text stays at 1.
TEST_F(SpinButtonTest, HidingWhileHeldStopsTheRepeat) {
    press(spin, kUpHalf);
    spin->hide();
    EXPECT_FALSE(timer.active);
    EXPECT_EQ(spin->state(), 0);
    EXPECT_EQ(edit->text(), QStringLiteral("1"));
}

}  // namespace
}  // namespace controls
