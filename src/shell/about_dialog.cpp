#include "shell/about_dialog.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include "resources/app_icon.h"
#include "shell/dialog_units.h"

namespace shell {
namespace {

// The maker's lines under the version.
constexpr const char* kMakerLines[] = {
    "Written by the Jestwell developers",
    "https://jestwell.example.org",
    "Share a smile every day.",
};

}  // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("About Jestwell"));
    const DialogUnits du = dialogUnitsFor(font());
    const int width = du.x(140);
    setFixedSize(width, du.y(96));

    auto* name = new QLabel(QStringLiteral("Jestwell"), this);
    name->setObjectName(QStringLiteral("name"));
    name->setAlignment(Qt::AlignCenter);
    QFont nameFont = name->font();
    nameFont.setBold(true);
    name->setFont(nameFont);
    name->setGeometry(du.x(30), du.y(5), du.x(84), du.y(8) + 4);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setPixmap(QPixmap::fromImage(resources::drawLipsIcon(32)));
    icon->setGeometry(du.x(8), du.y(16), 32, 32);

    // "Version 1.18" where the box has always put it, in the system font.
    auto* version = new QLabel(QStringLiteral("Version %1").arg(QString::fromUtf8(kVersion)), this);
    version->setObjectName(QStringLiteral("version"));
    version->setGeometry(du.x(35), du.y(12), du.x(45), du.by);

    int y = 34;
    for (const char* line : kMakerLines) {
        auto* label = new QLabel(QString::fromUtf8(line), this);
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(du.x(2), du.y(y), du.x(135), du.y(8) + 2);
        if (QString::fromUtf8(line).startsWith(QStringLiteral("https://"))) {
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        }
        y += 11;
    }

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("button1"));
    ok->setDefault(true);
    ok->setGeometry(du.x(55), du.y(78), du.x(29), qMax(du.y(14), ok->sizeHint().height()));
    connect(ok, &QPushButton::clicked, this, [this] { command(1); });
}

void AboutDialog::command(int id) {
    if (id == 1) {
        done(0);
    }
}

void AboutDialog::closeEvent(QCloseEvent* event) {
    event->ignore();
}

}  // namespace shell
