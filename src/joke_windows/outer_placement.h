// A top-level window's stored placement is its outer rectangle, the window
// manager's frame included. On X11 the frame is reported some time after the
// window is shown (until then frameGeometry() equals geometry()), so a
// rectangle given before that puts the outer size on the inside, and storing
// what the window shows then adds the frame to the stored size: the window
// would grow by its frame at every opening. The wanted outer rectangle is
// therefore applied again once the frame is known, and nothing is stored
// before that.
#pragma once

#include <QMargins>
#include <QRect>
#include <QTimer>
#include <functional>
#include <optional>

class QWidget;

namespace joke_windows {

// The frame around geometry (the inside) that gives frameGeometry.
QMargins frameMarginsOf(const QRect& frameGeometry, const QRect& geometry);
// The inside rectangle (QWidget::geometry) of a window whose outer rectangle
// is outer; the inside keeps at least one pixel each way.
QRect innerRectFor(const QRect& outer, const QMargins& frame);

// The rule, without a window: when the frame counts as known and what is
// applied then.
class OuterPlacement {
  public:
    // How long a shown window waits for a frame before it counts as having
    // none (no window manager, or one that draws no frame).
    static constexpr int kFrameWaitMs = 1000;

    // A new wanted outer rectangle; nothing is to be stored until the frame
    // is known.
    void request(const QRect& outer);
    // What the shown window's frame is now; waitOver once it has been shown
    // for kFrameWaitMs. When this report makes the frame known, gives the
    // inside rectangle to apply (once); nothing otherwise.
    std::optional<QRect> report(const QMargins& frame, bool waitOver);
    // Whether the frame is known and the wanted rectangle applied, so that
    // what the window shows may be stored.
    bool settled() const { return m_settled; }
    const QRect& wanted() const { return m_wanted; }

  private:
    QRect m_wanted;
    bool m_pending = false;
    bool m_settled = false;
};

// The rule applied to a window. The window tells it when it is shown, moved
// or resized; once the frame is known it gets the wanted outer rectangle and
// settled() is called, so the window stores its placement then.
class OuterPlacementKeeper {
  public:
    OuterPlacementKeeper(QWidget& window, std::function<void()> settled);

    // Places the window at the outer rectangle as far as its frame is known
    // now, and again once it is.
    void place(const QRect& outer);
    // From the window's showEvent, moveEvent and resizeEvent.
    void windowShown();
    void windowChanged();
    // From the window's changeEvent on a state change: a window shown
    // maximised gets the wanted rectangle once it is restored.
    void windowStateChanged();
    bool settled() const { return m_rule.settled(); }

  private:
    void report(bool waitOver);
    void apply(const QSize& inner);

    QWidget& m_window;
    std::function<void()> m_settled;
    OuterPlacement m_rule;
    QTimer m_wait;
    std::optional<QSize> m_onRestore;
    bool m_reporting = false;
};

}  // namespace joke_windows
