/*
 * Presents a status bar and its panes to Qt's accessibility layer. The factory makes one interface
 * for the bar, and that interface makes a pane's interface the first time the pane is asked for,
 * registers it and keeps the id for later lookups. A pane's interface holds just a guarded pointer
 * and an index and reads text, description and place from the bar at each call, so a changed text
 * or a moved pane needs no update here.
 */
#include "controls/status_bar_accessible.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>
#include <vector>

#include "controls/status_bar.h"

namespace controls {

namespace {

// One pane. Panes are not objects of their own, so the bar's interface
// makes these and hands them to Qt's registry, which owns them.
class StatusPaneAccessible : public QAccessibleInterface {
  public:
    StatusPaneAccessible(StatusBar* bar, int pane) : m_bar(bar), m_pane(pane) {}

    // False once the bar is destroyed or the index is past the last pane. text() and rect() ask
    // this first, because the pane accessors index their arrays without a check.
    bool isValid() const override { return m_bar && m_bar->panes().isPane(m_pane); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_bar ? m_bar->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return m_bar ? QAccessible::queryAccessibleInterface(m_bar.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        switch (t) {
            case QAccessible::Name:
            case QAccessible::Value:
                return m_bar->panes().text(m_pane);
            case QAccessible::Description:
                return m_bar->paneDescription(m_pane);
            default:
                return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        // PaneRect's right and bottom are one past the last pixel, so plain differences give the
        // size: left 2 and right 50 make a width of 48. Accessibility wants screen coordinates,
        // hence mapToGlobal.
        const PaneRect r = m_bar->panes().paneRect(m_pane);
        const QPoint topLeft = m_bar->mapToGlobal(QPoint(r.left, r.top));
        return QRect(topLeft, QSize(r.right - r.left, r.bottom - r.top));
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        if (m_bar && !m_bar->isVisible()) s.invisible = true;
        return s;
    }

  private:
    // Becomes null by itself when the bar is destroyed, so a client that still holds this
    // interface gets empty answers and not a dangling pointer.
    QPointer<StatusBar> m_bar;
    // A position, not an identity: after an insertion before it, the same interface speaks for
    // whichever pane now has this index.
    int m_pane;
};

class StatusBarAccessible : public QAccessibleWidget {
  public:
    explicit StatusBarAccessible(StatusBar* bar) : QAccessibleWidget(bar, QAccessible::StatusBar) {}
    // The registry owns the pane interfaces, so they are removed through their ids; an id of 0
    // marks a pane that was never asked for.
    ~StatusBarAccessible() override {
        for (const QAccessible::Id id : m_paneIds) {
            if (id != 0) QAccessible::deleteAccessibleInterface(id);
        }
    }

    int childCount() const override { return bar()->panes().count(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        // Slots are filled on demand: asking for pane 2 first makes three slots and leaves 0 and 1
        // at id 0 until they are asked for.
        if (m_paneIds.size() <= static_cast<std::size_t>(index)) m_paneIds.resize(index + 1, 0);
        QAccessible::Id& id = m_paneIds[static_cast<std::size_t>(index)];
        if (id == 0)
            id = QAccessible::registerAccessibleInterface(new StatusPaneAccessible(bar(), index));
        return QAccessible::accessibleInterface(id);
    }
    // Compares with the interfaces already handed out and creates none; an interface that did not
    // come from child() gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < childCount(); ++i) {
            if (static_cast<std::size_t>(i) < m_paneIds.size() && m_paneIds[i] != 0 &&
                QAccessible::accessibleInterface(m_paneIds[i]) == child)
                return i;
        }
        return -1;
    }
    // Takes screen coordinates. The right and bottom tests are exclusive, and a point in the gap
    // between two panes belongs to neither and gives null.
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint local = bar()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < childCount(); ++i) {
            const PaneRect r = bar()->panes().paneRect(i);
            if (local.x() >= r.left && local.x() < r.right && local.y() >= r.top &&
                local.y() < r.bottom)
                return child(i);
        }
        return nullptr;
    }

  private:
    StatusBar* bar() const { return static_cast<StatusBar*>(widget()); }

    // Indexed by pane; mutable because the const child() fills it.
    mutable std::vector<QAccessible::Id> m_paneIds;
};

}  // namespace

// Qt tries the factories with the class name of the object and then of its base classes; null for
// another name or object lets that search go on.
QAccessibleInterface* statusBarAccessibleFactory(const QString& className, QObject* object) {
    auto* bar = qobject_cast<StatusBar*>(object);
    if (bar == nullptr || className != QLatin1String(StatusBar::staticMetaObject.className()))
        return nullptr;
    return new StatusBarAccessible(bar);
}

}  // namespace controls
