/*
 * Gives these modeless dialogs a single way out: the close box, reject() and direct calls all end
 * in closeWindow(), which does its work once and leaves the deletion to the event loop.
 * KeepActivation gives the window its activation back at the end of a scope.
 */
#include "windows/joke_window.h"

#include <QCloseEvent>

namespace windows {

JokeWindow::JokeWindow(QWidget* owner, Qt::WindowFlags extraHints)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | extraHints) {
    setModal(false);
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
    // Set before aboutToClose() and closed() run, so a handler that closes the window again
    // returns at once.
    m_closing = true;
    aboutToClose();
    emit closed();
    hide();
    deleteLater();
}

void JokeWindow::closeEvent(QCloseEvent* event) {
    if (!m_closing) {
        event->ignore();
        closeWindow();
        return;
    }
    QDialog::closeEvent(event);
}

void JokeWindow::reject() {
    closeWindow();
}

}  // namespace windows
