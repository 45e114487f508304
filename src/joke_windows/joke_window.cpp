/*
 * Gives a modeless dialog one way out: reject and closeEvent ask userLetsGo where the user is
 * closing, and closeWindow then runs the shutdown steps a single time, guarded by m_closing. Menu
 * commands become actions that pass their id to a dispatch function. KeepActivation remembers
 * whether the window was active and, when it goes out of scope, makes it active again if that
 * still makes sense.
 */
#include "joke_windows/joke_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>

namespace joke_windows {

JokeWindow::JokeWindow(QWidget* owner, Qt::WindowFlags extraHints)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | extraHints) {
    setModal(false);
    auto* close = new QAction(this);
    close->setObjectName(QStringLiteral("closeWindowAction"));
    // Ctrl+W goes in first and is skipped when the platform's own Close keys contain it too, so no
    // key is listed twice.
    QList<QKeySequence> keys{QKeySequence(Qt::CTRL | Qt::Key_W)};
    for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Close))
        if (!keys.contains(key)) keys.append(key);
    close->setShortcuts(keys);
    connect(close, &QAction::triggered, this, &JokeWindow::reject);
    addAction(close);
}

JokeWindow::KeepActivation::KeepActivation(JokeWindow& window)
    : m_window(&window), m_wasActive(window.isActiveWindow()) {}

JokeWindow::KeepActivation::~KeepActivation() {
    // A window the user minimised meanwhile stays so.
    if (m_window == nullptr || !m_wasActive || m_window->isClosing() || !m_window->isVisible() ||
        m_window->isMinimized())
        return;
    if (!m_window->isActiveWindow()) m_window->activateWindow();
}

void JokeWindow::closeWindow() {
    if (m_closing) return;
    // Set before aboutToClose and closed run, so that a second close started from either returns
    // at once.
    m_closing = true;
    aboutToClose();
    emit closed();
    hide();
    // Deferred because this often runs inside one of the window's own event handlers or slots,
    // which must still return through a live object.
    deleteLater();
}

void JokeWindow::closeEvent(QCloseEvent* event) {
    if (!m_closing) {
        event->ignore();
        // The close box asks like Esc; the program closing the window
        // (its own shutdown, another database) has asked already.
        if (!event->spontaneous() || userLetsGo()) closeWindow();
        return;
    }
    QDialog::closeEvent(event);
}

void JokeWindow::reject() {
    if (userLetsGo()) closeWindow();
}

QAction* JokeWindow::addCommand(QMenu* menu, int id, const QString& text, const QKeySequence& key,
                                const std::function<void(int)>& dispatch) {
    QAction* action = menu->addAction(text);
    action->setShortcut(key);
    action->setData(id);
    action->setObjectName(QStringLiteral("action%1").arg(id));
    // The lambda holds its own copy of dispatch, so the caller's function object may go away after
    // the menu is built.
    connect(action, &QAction::triggered, this, [dispatch, id] { dispatch(id); });
    return action;
}

}  // namespace joke_windows
