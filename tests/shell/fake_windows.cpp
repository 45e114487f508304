/*
 * Builds a small top-level window that deletes itself once closed and runs onClose, when set,
 * before Qt handles the close event.
 */
#include "fake_windows.h"

#include <QCloseEvent>

namespace shell_test {

FakeJokeWindow::FakeJokeWindow(QWidget* owner, QString title, std::optional<long> openedOn)
    : QWidget(owner, Qt::Window), joke(openedOn) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    resize(200, 120);
}

void FakeJokeWindow::closeEvent(QCloseEvent* event) {
    if (onClose) {
        onClose();
    }
    QWidget::closeEvent(event);
}

}  // namespace shell_test
