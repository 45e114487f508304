#include "platform/qt/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform {

// The override cursors form a stack in Qt, so nested scopes restore each other.
WaitCursor::WaitCursor() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor() {
    QGuiApplication::restoreOverrideCursor();
}

void QtWaitIndicator::beginWait() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void QtWaitIndicator::endWait() {
    QGuiApplication::restoreOverrideCursor();
}

}  // namespace platform
