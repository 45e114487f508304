// SpinButton: a pair of arrow buttons that step the whole number in a
// neighbouring line edit, its buddy, up or down by one: once when pressed,
// then once per repeat period while the button is held. From the keyboard,
// Up and Down step it, in the buddy or with the arrows focused by Tab. The buddy is named
// by the spin button's text, the buddy's control id in decimal (see
// control_id.h). Without a usable buddy the spin button tells its parent
// instead, with a SpinButtonNotifyEvent.
//
// Time and sound go through small seams so that tests drive the repeat and
// count the beeps without waiting or making noise.
#pragma once

#include <QEvent>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "controls/spin_button_logic.h"

namespace controls {

// The repeat timer behind the held button.
class SpinRepeatTimer {
  public:
    virtual ~SpinRepeatTimer() = default;
    // (Re)starts the timer: tick runs every periodMs until stop().
    virtual void start(int periodMs, std::function<void()> tick) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

// Sent to the parent for each step when there is no usable buddy.
class SpinButtonNotifyEvent : public QEvent {
  public:
    SpinButtonNotifyEvent(QWidget* spinButton, int step);
    static QEvent::Type eventType();
    QWidget* spinButton() const { return m_spinButton; }
    int step() const { return m_step; }  // +1 or -1

  private:
    QWidget* m_spinButton;
    int m_step;
};

class SpinButton : public QWidget {
    Q_OBJECT

  public:
    // text: the buddy's control id in decimal; style: kSpinHorizontal and
    // the repeat period bits. The control sizes itself from its bitmap,
    // keeping its top-left corner.
    SpinButton(const QString& text, unsigned style, QWidget* parent);
    ~SpinButton() override;

    const QString& text() const { return m_text; }
    bool isHorizontal() const { return m_horizontal; }
    int repeatPeriod() const { return m_period; }
    int buddyId() const { return m_buddyId; }
    // The half shown pressed: +1, -1 or 0.
    int state() const { return m_state; }
    const QImage& bitmap() const { return m_bitmap; }

    // Seams; the defaults are a QTimer and the desktop's beep.
    void setRepeatTimer(std::unique_ptr<SpinRepeatTimer> timer);
    void setBeep(std::function<void()> beep);

    // One step by +1 or -1, as a press or a repeat does.
    void step(int direction);

    // The numbers the buddy takes from the arrows; none (the default) for
    // any whole number.
    void setRange(int minimum, int maximum) { m_range = SpinRange{minimum, maximum}; }
    const std::optional<SpinRange>& range() const { return m_range; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The step of a key while the arrows have the focus; 0 for none.
    int keyStep(int key) const;
    // Looks the buddy up once, when first needed.
    void findBuddy();
    void press(QMouseEvent* event);
    void releaseCapture();
    void repeat();
    int hitTest(const QPoint& point) const;
    void stepBuddy(QLineEdit* buddy, int direction);

    QString m_text;
    bool m_horizontal;
    int m_period;
    int m_cellWidth;
    int m_cellHeight;
    int m_buddyId;
    bool m_buddyFound = false;
    QPointer<QLineEdit> m_buddy;
    int m_state = 0;
    bool m_captured = false;
    QImage m_bitmap;
    std::unique_ptr<SpinRepeatTimer> m_timer;
    std::function<void()> m_beep;
    std::optional<SpinRange> m_range;
};

}  // namespace controls
