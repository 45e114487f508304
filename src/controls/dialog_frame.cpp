/*
 * Sets a dialog's window flags and widens it when its caption needs more room, never narrowing it.
 */
#include "controls/dialog_frame.h"

#include <QDialog>
#include <QFontMetrics>

namespace controls {

int captionRoom(const QString& caption, const QFont& dialogFont) {
    QFont title = dialogFont;
    title.setBold(true);
    // A font sized in pixels reports a point size of -1, so the size is raised in the unit the
    // font uses.
    if (title.pointSizeF() > 0) {
        title.setPointSizeF(title.pointSizeF() + 1);
    } else if (title.pixelSize() > 0) {
        title.setPixelSize(title.pixelSize() + 1);
    }
    return QFontMetrics(title).horizontalAdvance(caption) + kTitleBarExtras;
}

void fitDialogFrame(QDialog& dialog) {
    // Qt hides a visible widget when its flags change, so call this before showing the dialog.
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    const int wanted = captionRoom(dialog.windowTitle(), dialog.font());
    if (dialog.width() >= wanted) {
        return;
    }
    if (dialog.minimumWidth() == dialog.maximumWidth()) {
        dialog.setFixedWidth(wanted);  // a dialog of fixed size stays fixed
    } else {
        dialog.setMinimumWidth(wanted);
        dialog.resize(wanted, dialog.height());
    }
}

}  // namespace controls
