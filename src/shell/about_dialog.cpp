#include "shell/about_dialog.h"

#include <QLabel>
#include <QPushButton>

#include "controls/dialog_frame.h"
#include "controls/dialog_units.h"
#include "platform/version.h"
#include "resources/app_icon.h"
#include "shell/help_window.h"

namespace shell {
namespace {

// The maker's lines under the version. No web address: the program has none
// to point to.
constexpr const char* kMakerLines[] = {
    QT_TRANSLATE_NOOP("shell::AboutDialog", "Written by the Jestwell developers"),
    QT_TRANSLATE_NOOP("shell::AboutDialog", "Share a smile every day."),
};

}  // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("About"));
    setWindowTitle(tr("About Jestwell"));
    const controls::DialogUnits du(font());
    const int width = du.x(140);
    const int lineHeight = fontMetrics().height();

    // The box keeps its old arrangement (name on top, the icon at the left
    // with the version beside it, the maker's lines, OK at the foot), with
    // each row placed under the one above so that no font makes them overlap.
    auto* name = new QLabel(QStringLiteral("Jestwell"), this);
    name->setObjectName(QStringLiteral("name"));
    name->setAlignment(Qt::AlignCenter);
    QFont nameFont = name->font();
    nameFont.setBold(true);
    name->setFont(nameFont);
    name->setGeometry(du.x(30), du.y(5), du.x(84), QFontMetrics(nameFont).height());

    constexpr int kIconSize = 32;
    const int iconTop = qMax(du.y(16), name->geometry().bottom() + 1 + du.y(3));
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setPixmap(QPixmap::fromImage(resources::drawLipsIcon(kIconSize)));
    icon->setGeometry(du.x(8), iconTop, kIconSize, kIconSize);

    auto* version = new QLabel(tr("Version %1").arg(QString::fromUtf8(platform::kVersion)), this);
    version->setObjectName(QStringLiteral("version"));
    version->setGeometry(qMax(du.x(35), icon->geometry().right() + 1 + du.x(6)),
                         iconTop + (kIconSize - lineHeight) / 2, du.x(80), lineHeight);

    int y = iconTop + kIconSize + du.y(4);
    for (const char* line : kMakerLines) {
        auto* label = new QLabel(tr(line), this);
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(du.x(2), y, du.x(135), lineHeight);
        y += lineHeight + 2;
    }

    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("button1"));
    ok->setDefault(true);
    const int okWidth = qMax(du.x(29), ok->sizeHint().width());
    const int okHeight = qMax(du.y(14), ok->sizeHint().height());
    ok->setGeometry((width - okWidth) / 2, y + du.y(5), okWidth, okHeight);
    connect(ok, &QPushButton::clicked, this, [this] { command(1); });
    setFixedSize(width, qMax(du.y(96), ok->geometry().bottom() + 1 + du.y(6)));
    controls::fitTexts(*this);
    controls::fitDialogFrame(*this);
    addAction(closeKeysAction(this));
}

void AboutDialog::command(int id) {
    if (id == 1) {
        done(0);
    }
}

}  // namespace shell
