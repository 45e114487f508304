/*
 * Draws a pair of arrows that step the number in a neighbouring line edit, the buddy, or tell the
 * parent widget when there is none. Mouse presses, timer ticks while the button is held, keys on
 * the arrows and Up and Down in the buddy all end in step(), which picks the buddy or the parent.
 * The buddy is looked up once, at the first show or step, by the id in the widget's text. m_state
 * holds the arrow under the held mouse, +1, -1 or 0, and both painting and repeating go by it. Hit
 * testing and the arithmetic on the text are done by free functions, whose results are applied
 * here.
 */
#include "controls/spin_button.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>

#include "controls/control_id.h"
#include "controls/spin_button_accessible.h"
#include "controls/spin_button_bitmap.h"
#include "controls/spin_button_logic.h"

namespace controls {

namespace {

// The repeat timer used unless setRepeatTimer puts another in its place. The connection captures
// this without a context object, which works because m_timer is a member and its connections end
// with it.
class QtRepeatTimer : public SpinRepeatTimer {
  public:
    QtRepeatTimer() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (m_tick) m_tick();
        });
    }
    void start(int periodMs, std::function<void()> tick) override {
        // Each start replaces the callback as well as the period; stop leaves the callback in
        // place, but it is not called until the next start.
        m_tick = std::move(tick);
        m_timer.start(periodMs);
    }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

  private:
    QTimer m_timer;
    std::function<void()> m_tick;
};

// atoi's reading of the text: blanks, a sign, the leading digits; a text
// that does not start with a number names no buddy.
int buddyIdOf(const QString& text) {
    // " 12abc" gives 12, "-5" gives -5 and "abc" gives 0, the value that stands for no buddy.
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace()) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    long long value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        // Tested after each digit, so value can't overflow however long the row of digits is.
        if (value > 0x7fffffff) return 0;  // no control has such an id
    }
    return static_cast<int>(negative ? -value : value);
}

}  // namespace

SpinButtonNotifyEvent::SpinButtonNotifyEvent(QWidget* spinButton, int step)
    : QEvent(eventType()), m_spinButton(spinButton), m_step(step) {}

QEvent::Type SpinButtonNotifyEvent::eventType() {
    // Registered once, at the first call, so all notifications share one type and a parent can
    // recognise them by comparing with eventType().
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

SpinButton::SpinButton(const QString& text, unsigned style, QWidget* parent)
    : QWidget(parent),
      m_text(text),
      m_horizontal(spinButtonIsHorizontal(style)),
      m_period(spinButtonRepeatPeriod(style)),
      m_buddyId(buddyIdOf(text)),
      m_bitmap(spinButtonBitmap(SpinButtonColors::fromPalette(palette()))),
      m_timer(std::make_unique<QtRepeatTimer>()),
      m_beep([] { QApplication::beep(); }) {
    // The bitmap is a grid of four cells by two. Columns 0 and 1 are the vertical arrows, released
    // and pressed, with up in the first row and down in the second; columns 2 and 3 are left and
    // right, with released in the first row and pressed in the second.
    m_cellWidth = m_bitmap.width() / 4;
    m_cellHeight = m_bitmap.height() / 2;
    // Tab reaches the arrows, a click does not: clicking must not take the
    // focus from the buddy, or the buddy would lose the selection that a
    // step works on.
    setFocusPolicy(Qt::TabFocus);
    setObjectName(QStringLiteral("SpinButton"));
    // Qt no longer clears the background, so paintEvent has to cover the whole widget; it does, as
    // the fixed size below is exactly two cells. That size is computed from the cell sizes, which
    // must be set before it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(SpinButton::sizeHint());
    // A static initialiser runs once per process, so the factory is installed with the first spin
    // button and not again for each one.
    static const bool accessibilityInstalled = [] {
        QAccessible::installFactory(spinButtonAccessibleFactory);
        return true;
    }();
    Q_UNUSED(accessibilityInstalled);
}

SpinButton::~SpinButton() = default;

QSize SpinButton::sizeHint() const {
    return m_horizontal ? QSize(2 * m_cellWidth, m_cellHeight)
                        : QSize(m_cellWidth, 2 * m_cellHeight);
}

// The old timer is stopped first. A hold in progress does not carry over to the new timer, which
// must not be null, as press() uses it unchecked.
void SpinButton::setRepeatTimer(std::unique_ptr<SpinRepeatTimer> timer) {
    if (m_timer) m_timer->stop();
    m_timer = std::move(timer);
}

void SpinButton::setBeep(std::function<void()> beep) {
    m_beep = std::move(beep);
}

int SpinButton::hitTest(const QPoint& point) const {
    return spinButtonHitTest(point.x(), point.y(), width(), height(), m_horizontal);
}

void SpinButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QSize cell(m_cellWidth, m_cellHeight);
    auto cellAt = [&](int column, int row) {
        return QRect(QPoint(column * m_cellWidth, row * m_cellHeight), cell);
    };
    if (m_horizontal) {
        painter.drawImage(QPoint(0, 0), m_bitmap, cellAt(2, m_state == -1 ? 1 : 0));
        painter.drawImage(QPoint(m_cellWidth, 0), m_bitmap, cellAt(3, m_state == +1 ? 1 : 0));
    } else {
        painter.drawImage(QPoint(0, 0), m_bitmap, cellAt(m_state == +1 ? 1 : 0, 0));
        painter.drawImage(QPoint(0, m_cellHeight), m_bitmap, cellAt(m_state == -1 ? 1 : 0, 1));
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

// Returns 0 for a key that is not a step. Left and Right count only when the arrows lie side by
// side; Up, Down, plus and minus work either way.
int SpinButton::keyStep(int key) const {
    switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Plus:
            return +1;
        case Qt::Key_Down:
        case Qt::Key_Minus:
            return -1;
        case Qt::Key_Right:
            return m_horizontal ? +1 : 0;
        case Qt::Key_Left:
            return m_horizontal ? -1 : 0;
        default:
            return 0;
    }
}

void SpinButton::keyPressEvent(QKeyEvent* event) {
    // The keypad flag is masked out so that plus, minus and the arrows of the keypad work too;
    // with another modifier the key is not a step.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const int direction = plain ? keyStep(event->key()) : 0;
    if (direction == 0) {
        // The base class ignores the key, which lets it travel on to the parent, so a dialog still
        // gets its Enter and Escape.
        QWidget::keyPressEvent(event);
        return;
    }
    step(direction);
}

// Up and Down in the buddy step it as the arrows do, as in a spin box.
bool SpinButton::eventFilter(QObject* watched, QEvent* event) {
    // The type first: a buddy being destroyed sends events from its QWidget
    // part, and reading the pointer to it then would cast a half-destroyed
    // object.
    if (event->type() == QEvent::KeyPress && watched == m_buddy) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool upOrDown = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
        if (upOrDown && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            step(key->key() == Qt::Key_Up ? +1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SpinButton::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Looking the buddy up here installs the event filter before the first step, so Up and Down
    // work in the buddy at once. A failed lookup is final, so the buddy must exist under the same
    // parent by the first show or step.
    findBuddy();
}

void SpinButton::press(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_captured = true;
    m_state = hitTest(event->position().toPoint());
    update();
    // The timer starts even when no arrow was hit, as the mouse may still slide onto one. It
    // starts before the first step because that step may hide the widget, and releaseCapture()
    // must then find a running timer to stop.
    m_timer->start(m_period, [this] { repeat(); });
    if (m_state != 0) step(m_state);
}

void SpinButton::mousePressEvent(QMouseEvent* event) {
    press(event);
}

// Qt reports the second press of a quick pair as a double click instead of a press; without this,
// every other fast click would be lost.
void SpinButton::mouseDoubleClickEvent(QMouseEvent* event) {
    press(event);
}

// Moving only changes m_state; the next tick does the stepping. Sliding off the arrows pauses the
// repeat, and sliding onto the other arrow reverses it.
void SpinButton::mouseMoveEvent(QMouseEvent* event) {
    if (!m_captured) return;
    const int hit = hitTest(event->position().toPoint());
    if (hit != m_state) {
        m_state = hit;
        update();
    }
}

void SpinButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_captured) return;
    releaseCapture();
}

void SpinButton::hideEvent(QHideEvent* event) {
    // A control that disappears while held must not keep stepping.
    if (m_captured) releaseCapture();
    QWidget::hideEvent(event);
}

void SpinButton::releaseCapture() {
    m_captured = false;
    m_timer->stop();
    m_state = 0;
    update();
}

void SpinButton::repeat() {
    if (m_state != 0) step(m_state);
}

void SpinButton::findBuddy() {
    if (m_buddyId == 0 || m_buddyFound) return;
    QWidget* control = findControl(parentWidget(), m_buddyId);
    auto* edit = qobject_cast<QLineEdit*>(control);
    if (edit == nullptr) {
        // No such control, or not an edit: tell the parent from now on.
        m_buddyId = 0;
    } else {
        m_buddy = edit;
        // Stays true even if the edit is destroyed later: step() then does nothing and does not
        // turn to the parent.
        m_buddyFound = true;
        edit->installEventFilter(this);
    }
}

void SpinButton::step(int direction) {
    findBuddy();
    if (m_buddyFound) {
        if (m_buddy) stepBuddy(m_buddy, direction);
        return;
    }
    if (QWidget* parent = parentWidget()) {
        SpinButtonNotifyEvent notify(this, direction);
        QCoreApplication::sendEvent(parent, &notify);
    }
}

void SpinButton::stepBuddy(QLineEdit* buddy, int direction) {
    const QString text = buddy->text();
    int start = buddy->cursorPosition();
    // Without a selection, start and end are both the cursor position.
    int end = start;
    if (buddy->hasSelectedText()) {
        start = buddy->selectionStart();
        end = buddy->selectionEnd();
    }
    const SpinStep result = spinButtonStep(text, start, end, direction, m_range);
    switch (result.outcome) {
        case SpinStep::Outcome::Ignored:
            return;
        case SpinStep::Outcome::Invalid:
            if (m_beep) m_beep();
            return;
        case SpinStep::Outcome::Changed:
            break;
    }
    if (result.replacedSelection) {
        // Replacing just the selected part with insert() keeps the edit's undo history, which
        // setText() clears.
        buddy->setSelection(start, end - start);
        buddy->insert(result.replacement);
    } else {
        buddy->setText(result.text);
    }
    // Set last, because changing the text moves the cursor and drops the selection; the next step
    // starts from this selection.
    buddy->setSelection(result.selectionStart, result.selectionLength);
    // A screen reader on the spin button itself says the new number.
    if (QAccessible::isActive()) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(this);
        if (iface != nullptr && iface->valueInterface() != nullptr) {
            // The value is read after the text has changed, so the event carries the new number.
            QAccessibleValueChangeEvent changed(this, iface->valueInterface()->currentValue());
            QAccessible::updateAccessibility(&changed);
        }
    }
}

}  // namespace controls
