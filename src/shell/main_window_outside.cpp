// The open database changed by another program (the companion, a second
// copy of this one): noticed by a watch on its folder and whenever the main
// window becomes active; without unsaved changes the database is read
// again at once, the selected joke kept. With unsaved changes Save merges.
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QListView>
#include <QMessageBox>

#include "data/command_ids.h"
#include "shell/application.h"
#include "shell/joke_list_model.h"
#include "shell/main_window.h"
#include "shell/minutes_tick.h"

namespace shell {

namespace {

// A replacement renames files in the database's folder several times: one
// look after they have settled.
constexpr int kSettleMs = 300;

}  // namespace

void MainWindow::watchOpenDatabase() {
    if (!m_outsideWatch) {
        m_outsideWatch = new QFileSystemWatcher(this);
        m_outsideSettle.setSingleShot(true);
        m_outsideSettle.setInterval(kSettleMs);
        connect(&m_outsideSettle, &QTimer::timeout, this, &MainWindow::checkOutsideChanges);
        connect(m_outsideWatch, &QFileSystemWatcher::directoryChanged, this,
                [this] { m_outsideSettle.start(); });
        connect(m_outsideWatch, &QFileSystemWatcher::fileChanged, this,
                [this] { m_outsideSettle.start(); });
    }
    const QStringList watched = m_outsideWatch->files() + m_outsideWatch->directories();
    if (!watched.isEmpty()) m_outsideWatch->removePaths(watched);
    const std::string& path = m_app.database().userDatabasePath();
    if (!m_app.database().isOpen() || path.empty()) return;
    const QFileInfo file(QString::fromStdString(path));
    m_outsideWatch->addPath(file.absolutePath());
    m_outsideWatch->addPath(file.absoluteFilePath());
}

bool MainWindow::checkOutsideChanges() {
    data::OpenDatabase& database = m_app.database();
    // A joke window shows a record of the table, a print reads it: later.
    if (!database.isSaved() || m_app.jokeWindowOpen() || m_app.printJob().isPrinting() ||
        m_app.printJob().documentOpen() || !database.changedOutside()) {
        return false;
    }
    std::optional<long> selected;
    std::string text;
    if (const int row = selectedRow(); row >= 0 && m_model->rowText(row, text)) {
        selected = leadingInteger(std::string_view(text).substr(0, text.find('\t')));
    }
    const std::string path = database.userDatabasePath();
    withListFrozen([&] { database.openDatabase(path); });
    m_app.jokeList().markStaleAndRefresh();
    watchOpenDatabase();
    if (selected) selectJoke(*selected);
    if (database.isOpen()) {
        m_app.statusRelay().setPaneText(data::kPaneModified, tr("Reloaded").toStdString());
    }
    return true;
}

void MainWindow::noticeOpenElsewhere() {
    const std::string& path = m_app.database().userDatabasePath();
    if (path.empty() || path == m_toldOpenElsewhere || !m_app.database().openElsewhere()) return;
    m_toldOpenElsewhere = path;
    auto* notice = new QMessageBox(
        QMessageBox::Information, QStringLiteral("Jestwell"),
        tr("%1 is open in another Jestwell too. You can both work on it: each Save keeps the "
           "jokes the other one saved.")
            .arg(QFileInfo(QString::fromStdString(path)).fileName()),
        QMessageBox::Ok, this);
    notice->setObjectName(QStringLiteral("openElsewhereNotice"));
    notice->setTextFormat(Qt::PlainText);
    notice->setModal(false);
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->show();
}

void MainWindow::selectJoke(long number) {
    std::string text;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->rowText(row, text) &&
            leadingInteger(std::string_view(text).substr(0, text.find('\t'))) == number) {
            m_list->setCurrentIndex(m_model->index(row, 0));
            m_list->scrollTo(m_model->index(row, 0));
            return;
        }
    }
}

}  // namespace shell
