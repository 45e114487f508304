/*
 * Keeps a strip of text panes along the bottom edge of a parent widget and paints it.
 * StatusBarCreate builds and places the bar, stores it in a property of the parent and makes it
 * the parent's event filter; the free functions after it find the bar through StatusBarFind and
 * forward to its members. Those members measure text with m_font, pass the change to m_panes,
 * which holds the geometry, and request a repaint. m_descriptions runs parallel to the panes, so
 * both must change together.
 */
#include "controls/status_bar.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>

#include "controls/status_bar_accessible.h"

namespace controls {

namespace {

// The right and bottom of a PaneRect are exclusive here: left 2 and right 52 become a width of 50,
// covering pixels 2 to 51.
QRect toQRect(const PaneRect& r) {
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

int horizontalAlignment(int align) {
    // The stored bits as DrawText read them: 1 centres, 2 right-aligns.
    if (align & 2) return Qt::AlignRight;
    // Reached only when bit 2 is clear, so a value of 3 aligns right, not centred.
    if (align & 1) return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

}  // namespace

QFont statusBarFont(const StatusBarSettings& settings, int dpiY) {
    QFont font(settings.faceName);
    font.setStyleHint(QFont::SansSerif);
    font.setFixedPitch(false);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    const int pixels = statusBarFontPixelSize(settings.faceHeight, dpiY);
    // Qt accepts only positive pixel sizes; otherwise the font keeps its default size.
    if (pixels > 0) font.setPixelSize(pixels);
    return font;
}

StatusBar::StatusBar(QWidget* parent, const QFont& font, int textHeight, int inset)
    : QWidget(parent), m_font(font), m_panes(inset, textHeight) {
    setObjectName(QStringLiteral("StatusBar"));
    setFont(m_font);
    // Qt no longer clears the background before painting, so paintEvent has to fill the whole
    // exposed area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The static initialiser runs once per process, so further bars do not register the factory
    // again.
    static const bool accessibilityInstalled = [] {
        QAccessible::installFactory(statusBarAccessibleFactory);
        return true;
    }();
    Q_UNUSED(accessibilityInstalled);
}

StatusBar::~StatusBar() {
    if (QWidget* parent = parentWidget()) {
        parent->removeEventFilter(this);
        // The property is cleared only if it still leads to this bar, so another bar's entry
        // survives; left in place, it would hold a dangling pointer.
        if (StatusBarFind(parent) == this) parent->setProperty(kStatusBarProperty, QVariant());
    }
}

// Needs a parent. The height comes from the panes and the rest from the parent: a 400 x 300 parent
// and a height of 20 place the bar at (0, 280), 400 wide. The panes are told the width too, since
// the stretch pane depends on it.
void StatusBar::reposition() {
    const QWidget* parent = parentWidget();
    const int h = m_panes.height();
    setGeometry(0, parent->height() - h, parent->width(), h);
    m_panes.setBarWidth(parent->width());
    update();
}

bool StatusBar::eventFilter(QObject* watched, QEvent* event) {
    // Qt has already given the parent its new size when it delivers the resize event, so
    // reposition can read it directly.
    if (watched == parentWidget() && event->type() == QEvent::Resize) reposition();
    return false;  // the parent's own handling always runs afterwards
}

QRect StatusBar::paneArea(int pane) const {
    // The frame's right column and bottom row lie on the rectangle's right
    // and bottom lines, so repaint one pixel more each way.
    return toQRect(m_panes.paneRect(pane)).adjusted(0, 0, 1, 1);
}

bool StatusBar::addPane(const QString& text, int width, int position) {
    const int textWidth = text.isEmpty() ? 0 : QFontMetrics(m_font).horizontalAdvance(text);
    if (!m_panes.addPane(text, width, position, textWidth)) return false;
    // Runs only after m_panes has accepted the pane, and must insert at the same index. With three
    // panes, position 1 moves descriptions 1 and 2 up by one, while -1 or 7 appends at 3.
    m_descriptions.insert(
        position < 0 || position > m_descriptions.size() ? m_descriptions.size() : position,
        QString());
    update();
    // Tells assistive technology that the bar's list of children has changed, so it reads the
    // panes again.
    QAccessibleEvent added(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&added);
    return true;
}

bool StatusBar::setPaneText(int pane, const QString& text) {
    const int textWidth = text.isEmpty() ? 0 : QFontMetrics(m_font).horizontalAdvance(text);
    // Taken before setText, which may change the pane's width. An invalid pane gets an empty
    // rectangle, so paneRect is not asked about it.
    const PaneRect before = m_panes.isPane(pane) ? m_panes.paneRect(pane) : PaneRect{};
    if (!m_panes.setText(pane, text, textWidth)) return false;
    // A pane that grew or shrank moves the panes after it.
    if (m_panes.paneRect(pane) == before) {
        update(paneArea(pane));
    } else {
        update();
    }
    // A screen reader keeps the panes it has read; tell it this one changed.
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    // The event is sent for the bar, and the child index picks out the pane.
    changed.setChild(pane);
    QAccessible::updateAccessibility(&changed);
    return true;
}

bool StatusBar::setPaneDescription(int pane, const QString& description) {
    // The check also guards the index into m_descriptions, which has one entry per pane.
    if (!m_panes.isPane(pane)) return false;
    m_descriptions[pane] = description;
    return true;
}

QString StatusBar::paneDescription(int pane) const {
    return m_panes.isPane(pane) ? m_descriptions.value(pane) : QString();
}

bool StatusBar::setStretchPane(int pane) {
    if (!m_panes.isPane(pane)) return false;
    m_panes.setStretchPane(pane);
    update();
    return true;
}

bool StatusBar::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    // Only x is looked up, so the bar's full height counts, including the space above and below a
    // pane's frame.
    const int pane = m_panes.paneAt(help->pos().x());
    if (pane < 0 || m_panes.text(pane).isEmpty()) {
        QToolTip::hideText();
        // Ignoring the event lets Qt offer it to the parent, which may have a tooltip of its own.
        event->ignore();
        return true;
    }
    // The tip closes when the pointer leaves the rectangle passed here, so moving to another pane
    // does not leave the old text showing.
    QToolTip::showText(help->globalPos(), m_panes.text(pane), this, paneArea(pane));
    return true;
}

int StatusBar::setPaneAlign(int pane, int align) {
    const int previous = m_panes.setAlign(pane, align);
    // A negative result means that there is no such pane, and so no area to repaint.
    if (previous >= 0) update(paneArea(pane));
    return previous;
}

void StatusBar::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QPalette& pal = palette();
    const int w = width();
    // The background goes first because the lines, frames and text are drawn over it. The two
    // lines below it form the bar's top edge.
    painter.fillRect(event->rect(), pal.color(QPalette::Button));
    painter.fillRect(QRect(0, 0, w, 1), pal.color(QPalette::Shadow));
    painter.fillRect(QRect(0, 1, w, 1), pal.color(QPalette::Light));

    const QColor light = pal.color(QPalette::Light);
    const QColor dark = pal.color(QPalette::Dark);
    painter.setFont(m_font);
    painter.setPen(pal.color(QPalette::ButtonText));
    for (int i = 0; i < m_panes.count(); ++i) {
        const PaneRect r = m_panes.paneRect(i);
        // Light right and bottom, dark left and top: the pane looks sunken.
        painter.fillRect(QRect(r.right, r.top, 1, r.bottom - r.top), light);
        // The light lines lie on r.right and r.bottom, just outside the pane's own pixels. For a
        // pane from (2, 4) to (52, 20) they are column 52 and row 20, and the corner pixel (52,
        // 20) keeps the background colour.
        painter.fillRect(QRect(r.left, r.bottom, r.right - r.left, 1), light);
        painter.fillRect(QRect(r.left, r.top, 1, r.bottom - r.top), dark);
        painter.fillRect(QRect(r.left, r.top, r.right - r.left, 1), dark);
        const QString& text = m_panes.text(i);
        if (text.isEmpty()) continue;
        const QRect textRect = toQRect(m_panes.textRect(i));
        // Saved for each pane with text, because a clip left in place would cut off the frames of
        // the panes after it.
        painter.save();
        // Inside the frame, not the text line: a glyph may reach below the
        // font's descent (an underscore, a bar), more so at some scales.
        painter.setClipRect(
            QRect(r.left + 1, r.top + 1, r.right - r.left - 1, r.bottom - r.top - 1));
        // A text the bar has no room for shows its two ends, never a
        // piece of it that reads as something else (a cut number).
        const QString shown =
            painter.fontMetrics().elidedText(text, Qt::ElideMiddle, textRect.width());
        painter.drawText(
            textRect, horizontalAlignment(m_panes.align(i)) | Qt::AlignVCenter | Qt::TextSingleLine,
            shown);
        painter.restore();
    }
}

StatusBar* StatusBarFind(QWidget* parent) {
    if (parent == nullptr) return nullptr;
    auto* held = parent->property(kStatusBarProperty).value<QObject*>();
    // Only trust a pointer that is still one of the parent's children; the
    // comparison never touches the object itself.
    if (held == nullptr || !parent->children().contains(held)) return nullptr;
    return qobject_cast<StatusBar*>(held);
}

StatusBar* StatusBarCreate(QWidget* parent, const QString& text,
                           const StatusBarSettings& settings) {
    if (parent == nullptr) return nullptr;
    // A second call returns the bar as it is; the new text and settings are not applied.
    if (StatusBar* existing = StatusBarFind(parent)) return existing;

    const QFont font = statusBarFont(settings, parent->logicalDpiY());
    const int textHeight = QFontMetrics(font).height();
    // The parent owns the bar as its child and deletes it, so callers need not.
    auto* bar = new StatusBar(parent, font, textHeight, statusBarInset(settings.frameWidth));
    // Placed before the first pane is added, so m_panes already knows the bar's width; the event
    // filter handles later resizes.
    bar->reposition();
    parent->setProperty(kStatusBarProperty, QVariant::fromValue<QObject*>(bar));
    parent->installEventFilter(bar);
    if (!text.isEmpty()) bar->addPane(text, -1, -1);
    // A child added to a parent that is already visible stays hidden until shown.
    bar->show();
    return bar;
}

bool StatusBarAddPane(QWidget* parent, const QString& text, int width, int position) {
    StatusBar* bar = StatusBarFind(parent);
    return bar != nullptr && bar->addPane(text, width, position);
}

bool StatusBarSetText(QWidget* parent, const QString& text, int pane) {
    StatusBar* bar = StatusBarFind(parent);
    return bar != nullptr && bar->setPaneText(pane, text);
}

int StatusBarSetAlign(QWidget* parent, int pane, int align) {
    StatusBar* bar = StatusBarFind(parent);
    // The result is -1 without a bar, the same negative answer that setPaneAlign gives for a bad
    // pane.
    return bar != nullptr ? bar->setPaneAlign(pane, align) : -1;
}

bool StatusBarSetDescription(QWidget* parent, int pane, const QString& description) {
    StatusBar* bar = StatusBarFind(parent);
    return bar != nullptr && bar->setPaneDescription(pane, description);
}

bool StatusBarSetStretch(QWidget* parent, int pane) {
    StatusBar* bar = StatusBarFind(parent);
    return bar != nullptr && bar->setStretchPane(pane);
}

int StatusBarHeight(QWidget* parent) {
    StatusBar* bar = StatusBarFind(parent);
    // Read from the pane layout rather than the widget's geometry, as reposition does, so the two
    // agree.
    return bar != nullptr ? bar->panes().height() : -1;
}

}  // namespace controls
