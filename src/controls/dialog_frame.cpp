#include "controls/dialog_frame.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QStyle>

namespace controls {

namespace {

bool holdsText(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return !label->wordWrap() && !label->text().isEmpty();
    }
    return qobject_cast<const QAbstractButton*>(widget) != nullptr;
}

// The width a control needs for its whole text. A push button's size hint
// has a style's minimum of about 80 pixels, more than a short text needs, so
// a button is measured by its text and the style's margins alone.
int neededWidth(const QWidget* control) {
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        const QStyle* style = button->style();
        return button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width() +
               2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
               2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    }
    return control->sizeHint().width();
}

bool onOneRow(const QRect& a, const QRect& b) {
    return a.top() <= b.bottom() && a.bottom() >= b.top();
}

void setDialogWidth(QDialog& dialog, int width) {
    if (dialog.minimumWidth() == dialog.maximumWidth()) {
        dialog.setFixedWidth(width);
    } else {
        dialog.setMinimumWidth(width);
        dialog.resize(width, dialog.height());
    }
}

}  // namespace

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
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    const int wanted = captionRoom(dialog.windowTitle(), dialog.font());
    if (dialog.width() >= wanted) {
        return;
    }
    setDialogWidth(dialog, wanted);  // a dialog of fixed size stays fixed
}

void fitTexts(QDialog& dialog) {
    const QList<QWidget*> controls = dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QHash<QWidget*, QRect> placed;
    int contentRight = 0;
    for (QWidget* control : controls) {
        placed.insert(control, control->geometry());
        contentRight = qMax(contentRight, control->geometry().right());
    }
    const int rightMargin = dialog.width() - 1 - contentRight;
    // Moves a control right, and with it what stands to its right on its row.
    const auto pushRight = [&controls](QWidget* control, int by) {
        const QRect place = control->geometry();
        for (QWidget* other : controls) {
            const QRect at = other->geometry();
            if (other != control && onOneRow(at, place) && at.left() > place.right()) {
                other->move(at.x() + by, at.y());
            }
        }
    };

    for (QWidget* control : controls) {
        const int missing = neededWidth(control) - control->width();
        if (!holdsText(control) || missing <= 0) continue;
        pushRight(control, missing);
        control->resize(control->width() + missing, control->height());
    }
    // Controls that stood in one column still do, at the place of the one
    // that moved furthest.
    QMap<int, QList<QWidget*>> columns;
    for (QWidget* control : controls) columns[placed.value(control).left()].append(control);
    for (const QList<QWidget*>& column : columns) {
        int left = 0;
        for (const QWidget* control : column) left = qMax(left, control->x());
        for (QWidget* control : column) {
            const int by = left - control->x();
            if (by <= 0) continue;
            pushRight(control, by);
            control->move(left, control->y());
        }
    }

    int newRight = contentRight;
    for (QWidget* control : controls) newRight = qMax(newRight, control->geometry().right());
    if (newRight == contentRight) return;
    // What ended at the right edge follows it: a button moves, the rest grows.
    for (QWidget* control : controls) {
        if (placed.value(control).right() != contentRight) continue;
        const int gap = newRight - control->geometry().right();
        if (qobject_cast<QPushButton*>(control)) {
            control->move(control->x() + gap, control->y());
        } else {
            control->resize(control->width() + gap, control->height());
        }
    }
    setDialogWidth(dialog, newRight + 1 + rightMargin);
}

}  // namespace controls
