// Whether a dialog is tidy as the user sees it: every visible control lies
// inside the dialog with room for its whole text, and no two overlap.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace test_support {

inline void expectTidy(QDialog& dialog) {
    dialog.show();
    QCoreApplication::processEvents();  // a dialog with a layout places its controls now
    const QRect inside = dialog.rect();
    const QList<QWidget*> children =
        dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* w : children) {
        if (!w->isVisible()) continue;
        const QString what =
            w->metaObject()->className() + QStringLiteral(" ") + w->property("text").toString();
        EXPECT_TRUE(inside.contains(w->geometry())) << what.toStdString();
        if (auto* button = qobject_cast<QPushButton*>(w)) {
            // A push button's size hint has a style minimum; what matters
            // is that the text itself fits, with a little room each side.
            const int text =
                button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
            EXPECT_GE(button->width(), text + 8) << what.toStdString();
        } else if (auto* label = qobject_cast<QLabel*>(w); label && label->wordWrap()) {
            // A wrapping text needs its lines' height at its width.
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << what.toStdString();
        } else if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) {
            EXPECT_GE(w->width(), w->sizeHint().width()) << what.toStdString();
        }
        for (QWidget* other : children) {
            if (other == w || !other->isVisible()) continue;
            EXPECT_FALSE(w->geometry().intersects(other->geometry()))
                << what.toStdString() << " overlaps "
                << other->property("text").toString().toStdString();
        }
    }
}

}  // namespace test_support
