/*
 * Brings a window to a wanted outer rectangle in up to two passes: place records it, and report
 * turns it into an inside size once the frame shows or the wait runs out. OuterPlacement holds the
 * pending and settled flags, while the keeper feeds it geometry from the window's events and a
 * single-shot timer. After the size is applied, the settled callback runs.
 */
#include "joke_windows/outer_placement.h"

#include <QWidget>
#include <algorithm>

namespace joke_windows {

QMargins frameMarginsOf(const QRect& frameGeometry, const QRect& geometry) {
    // QRect's right and bottom are the last pixel inside, one less than left plus width, but both
    // rectangles count that way and the difference cancels out.
    return QMargins(geometry.left() - frameGeometry.left(), geometry.top() - frameGeometry.top(),
                    frameGeometry.right() - geometry.right(),
                    frameGeometry.bottom() - geometry.bottom());
}

QRect innerRectFor(const QRect& outer, const QMargins& frame) {
    // An outer 608x434 with margins 4, 30, 4 and 4 (left, top, right, bottom) leaves 600x400
    // inside.
    const QRect inner = outer.marginsRemoved(frame);
    return QRect(inner.topLeft(), QSize(std::max(1, inner.width()), std::max(1, inner.height())));
}

void OuterPlacement::request(const QRect& outer) {
    m_wanted = outer;
    m_pending = true;
    m_settled = false;
}

std::optional<QRect> OuterPlacement::report(const QMargins& frame, bool waitOver) {
    // Zero margins can mean a frame not reported yet or none at all; only the end of the wait
    // decides for none.
    if (!m_pending || (frame.isNull() && !waitOver)) {
        return std::nullopt;
    }
    m_pending = false;
    m_settled = true;
    return innerRectFor(m_wanted, frame);
}

OuterPlacementKeeper::OuterPlacementKeeper(QWidget& window, std::function<void()> settled)
    : m_window(window), m_settled(std::move(settled)) {
    m_wait.setSingleShot(true);
    m_wait.setInterval(OuterPlacement::kFrameWaitMs);
    QObject::connect(&m_wait, &QTimer::timeout, [this] { report(true); });
}

void OuterPlacementKeeper::place(const QRect& outer) {
    m_rule.request(outer);
    if (m_window.isVisible()) {
        // A known frame settles the request here at once; otherwise the window stays as it is
        // until an event or the timer reports.
        report(false);
        if (!m_rule.settled()) {
            m_wait.start();
        }
        return;
    }
    // Hidden, the window has no frame yet: the best guess is none.
    apply(innerRectFor(outer, QMargins()).size());
}

void OuterPlacementKeeper::windowShown() {
    report(false);
    if (!m_rule.settled()) {
        m_wait.start();
    }
}

void OuterPlacementKeeper::windowChanged() {
    if (m_window.isVisible()) {
        report(false);
    }
}

void OuterPlacementKeeper::windowStateChanged() {
    if (m_onRestore && !m_window.isMaximized() && !m_window.isFullScreen() &&
        !m_window.isMinimized()) {
        apply(*m_onRestore);
    }
}

// A window's move() places its outer corner, frame included. A maximised
// window keeps the screen; resizing it would end the maximised state.
void OuterPlacementKeeper::apply(const QSize& inner) {
    if (m_window.isMaximized() || m_window.isFullScreen()) {
        // Kept until windowStateChanged finds the window in its normal state.
        m_onRestore = inner;
        return;
    }
    m_onRestore.reset();
    m_window.resize(inner);
    m_window.move(m_rule.wanted().topLeft());
}

void OuterPlacementKeeper::report(bool waitOver) {
    // Applying the rectangle sends move and resize events back here.
    if (m_reporting) {
        return;
    }
    const std::optional<QRect> inner =
        m_rule.report(frameMarginsOf(m_window.frameGeometry(), m_window.geometry()), waitOver);
    if (!inner) {
        return;
    }
    m_wait.stop();
    m_reporting = true;
    apply(inner->size());
    // Cleared before the callback, so a move or resize made there is reported normally.
    m_reporting = false;
    if (m_settled) {
        m_settled();
    }
}

}  // namespace joke_windows
