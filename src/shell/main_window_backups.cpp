// File > Restore Backup: the versions kept of the open database, one of them
// put back in its place.
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/backups.h"
#include "shell/application.h"
#include "shell/main_window.h"

namespace shell {

namespace {

// Builds one row of the backup list. A negative joke count marks a backup whose jokes cannot be
// read, and a count of one has its own wording. The size is rounded up to whole KB: 1024 bytes
// show as 1 KB, 1025 as 2 KB.
QString backupLine(const data::Backup& backup) {
    // A free function has no tr() of its own, so the texts are looked up under the window's
    // context by hand.
    const char* context = "shell::MainWindow";
    const QString jokes = backup.jokes < 0 ? QCoreApplication::translate(context, "cannot be read")
                          : backup.jokes == 1
                              ? QCoreApplication::translate(context, "1 joke")
                              : QCoreApplication::translate(context, "%1 jokes").arg(backup.jokes);
    return QStringLiteral("%1    %2    %3 KB")
        .arg(QString::fromStdString(data::backupTimeText(backup.when)), jokes)
        .arg((backup.bytes + 1023) / 1024);
}

}  // namespace

// Reached from command() with a database open, after mayReplaceDatabase() has agreed. Nothing on
// disk is touched until the user has chosen a row and settled the unsaved changes.
void MainWindow::restoreBackup() {
    data::OpenDatabase& database = m_app.database();
    const std::string path = database.userDatabasePath();
    const std::vector<data::Backup> backups = data::listBackups(path);
    if (backups.empty()) {
        m_app.prompts().okBox(
            "Jestwell",
            tr("No backups of %1 have been kept yet. Each Save keeps the version it replaces.")
                .arg(QString::fromStdString(path))
                .toStdString(),
            platform::Icon::Information);
        return;
    }
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("restoreBackupDialog"));
    dialog.setWindowTitle(tr("Restore Backup"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("backupList"));
    list->setAccessibleName(tr("Backups, the newest first"));
    // Rows keep the order of the vector, which the place worked out below relies on.
    for (const data::Backup& backup : backups) list->addItem(backupLine(backup));
    list->setCurrentRow(0);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("&Restore"));
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    dialog.resize(460, 260);
    if (runModal(dialog) != QDialog::Accepted || list->currentRow() < 0) return;
    // Places count from 1 while rows count from 0, so the top row is place 1 and the third row
    // place 3.
    const int place = list->currentRow() + 1;
    // Unsaved changes first: the database opens again from the restored files.
    if (!database.changesMayGo()) return;
    const data::RestoreResult restored = data::restoreBackup(
        path, place, m_app.profile().getInt("OptBackups", data::kDefaultBackupsKept),
        data::kDatabaseWait);
    // Leaving here skips the reopening, the refresh and the recent list.
    if (!restored.restored) {
        m_app.prompts().errorBox(restored.message);
        return;
    }
    // The same path is opened again so that the program reads the restored files; the list must
    // not read the table while it is exchanged.
    withListFrozen([&] { database.openDatabase(path); });
    m_app.jokeList().markStaleAndRefresh();
    rememberOpenDatabase();
    // A restore that worked can still carry a message, shown as a warning once the database is
    // open again.
    if (!restored.message.empty())
        m_app.prompts().okBox("Jestwell", restored.message, platform::Icon::Warning);
}

}  // namespace shell
