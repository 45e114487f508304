// Every control of the three dialogs lies inside its dialog, with room for
// its whole text, and no two controls overlap; also in a larger font.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "options/output_options_dialog.h"
#include "options/startup_options_dialog.h"
#include "options/type_names_dialog.h"
#include "options_fixture.h"

namespace options {
namespace {

class DialogLayout : public OptionsTest, public ::testing::WithParamInterface<int> {
  protected:
    DialogLayout() : table(profile) {}
    data::TypeNames table;
};

void expectTidy(QDialog& dialog) {
    dialog.show();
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

TEST_P(DialogLayout, ControlsFitAndDoNotOverlap) {
    const QFont original = QApplication::font();
    QFont font = original;
    font.setPointSize(GetParam());
    QApplication::setFont(font);
    table.loadTypeNames();
    {
        StartupOptionsDialog startup(profile, prompts, timer, nullptr);
        SCOPED_TRACE("STARTUP");
        expectTidy(startup);
    }
    {
        OutputOptionsDialog output(profile, prompts, nullptr);
        SCOPED_TRACE("OUTPUT");
        expectTidy(output);
    }
    {
        TypeNamesDialog types(table, profile, prompts, nullptr);
        SCOPED_TRACE("TYPES");
        expectTidy(types);
    }
    QApplication::setFont(original);
}

INSTANTIATE_TEST_SUITE_P(FontSizes, DialogLayout, ::testing::Values(9, 14));

}  // namespace
}  // namespace options
