// Files that reach the main window from outside its menu commands: a file
// named at start-up, a file dropped on the window, and File's list of the
// databases opened last.
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include "data/command_ids.h"
#include "shell/application.h"
#include "shell/joke_list_model.h"
#include "shell/main_window.h"
#include "shell/recent_databases.h"

namespace shell {
namespace {

constexpr qsizetype kLongestShownPath = 60;

// The one local file of a drop that the program opens or imports, or
// nothing: folders, several files, anything but files and files of other
// kinds are not taken.
std::optional<std::string> droppedFile(const QMimeData* mime) {
    if (mime == nullptr || !mime->hasUrls() || mime->urls().size() != 1) {
        return std::nullopt;
    }
    const QUrl url = mime->urls().first();
    if (!url.isLocalFile() || QFileInfo(url.toLocalFile()).isDir()) {
        return std::nullopt;
    }
    const std::string path = url.toLocalFile().toStdString();
    if (!opensOrImports(path)) {
        return std::nullopt;
    }
    return path;
}

// A file the program cannot take is refused while it is dragged, so the
// desktop shows it will not drop. A taken file is copied from, never moved:
// the program it came from keeps it.
std::optional<std::string> takesDrop(QDropEvent& event) {
    std::optional<std::string> file = droppedFile(event.mimeData());
    if (!file || !(event.possibleActions() & Qt::CopyAction)) {
        event.ignore();
        return std::nullopt;
    }
    event.setDropAction(Qt::CopyAction);
    event.accept();
    return file;
}

// "&1 /home/me/jokes.dbf", the middle of a long path left out.
QString recentEntryText(int place, const std::string& path) {
    QString shown = QString::fromStdString(path);
    if (shown.size() > kLongestShownPath) {
        const qsizetype half = (kLongestShownPath - 3) / 2;
        shown = shown.left(half) + QStringLiteral("...") + shown.right(half);
    }
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QStringLiteral("&%1 %2").arg(place + 1).arg(shown);
}

std::string notThereText(const std::string& path) {
    return QCoreApplication::translate("shell::MainWindow",
                                       "The database %1 is not there any more.  It was taken off "
                                       "the list of recent databases.")
        .arg(QString::fromStdString(path))
        .toStdString();
}

}  // namespace

bool isDatabaseFile(const std::string& path) {
    return QFileInfo(QString::fromStdString(path))
               .suffix()
               .compare(QLatin1String("dbf"), Qt::CaseInsensitive) == 0;
}

// By name, as the import decides the format of a file it is given: tagged
// text is .txt, a fortune file has no extension (as the fortunes packages
// name them).
bool opensOrImports(const std::string& path) {
    const QFileInfo file(QString::fromStdString(path));
    if (!file.fileName().contains(u'.') || file.fileName().startsWith(u'.')) {
        return !file.fileName().startsWith(u'.');
    }
    const QString suffix = file.suffix().toLower();
    return suffix == u"dbf" || suffix == u"txt" || suffix == u"csv" || suffix == u"json";
}

void MainWindow::openFile(const std::string& path) {
    if (!mayReplaceDatabase()) {
        return;
    }
    if (isDatabaseFile(path)) {
        m_app.database().openDatabaseCommand(path);
        afterOpening();
    } else {
        importTextFile(path);
    }
}

void MainWindow::afterOpening() {
    rememberOpenDatabase();
    if (m_app.database().isOpen()) {
        focusFirstRow();
    }
}

void MainWindow::focusFirstRow() {
    if (!m_list) {
        return;
    }
    m_list->setFocus();
    if (m_app.database().isOpen() && m_model->rowCount() > 0) {
        m_list->setCurrentIndex(m_model->index(0, 0));
    }
}

void MainWindow::rememberOpenDatabase() {
    if (m_app.database().isOpen() && !m_app.database().userDatabasePath().empty()) {
        addRecentDatabase(m_app.profile(), m_app.database().userDatabasePath());
    }
    updateRecentMenu();
    watchOpenDatabase();
    noticeOpenElsewhere();
}

void MainWindow::openRecentDatabase(const std::string& path) {
    if (!QFileInfo::exists(QString::fromStdString(path))) {
        removeRecentDatabase(m_app.profile(), path);
        updateRecentMenu();
        m_app.prompts().errorBox(notThereText(path));
        return;
    }
    openFile(path);
}

// The entries sit between the separator above Exit and a separator of their own.
void MainWindow::updateRecentMenu() {
    QAction* exit = action(command::kExit);
    if (m_fileMenu == nullptr || exit == nullptr) {
        return;
    }
    for (QAction* old : m_recentActions) {
        // Later: the entry chosen may be the one being replaced.
        m_fileMenu->removeAction(old);
        old->setObjectName(QString());
        old->deleteLater();
    }
    m_recentActions.clear();
    const std::vector<std::string> paths = recentDatabases(m_app.profile());
    for (int place = 0; place < static_cast<int>(paths.size()); ++place) {
        const std::string path = paths[static_cast<std::size_t>(place)];
        auto* entry = new QAction(recentEntryText(place, path), m_fileMenu);
        entry->setObjectName(QStringLiteral("recentDatabase%1").arg(place + 1));
        entry->setData(QString::fromStdString(path));
        entry->setToolTip(QString::fromStdString(path));
        connect(entry, &QAction::triggered, this, [this, path] { openRecentDatabase(path); });
        m_fileMenu->insertAction(exit, entry);
        m_recentActions.push_back(entry);
    }
    if (!m_recentActions.empty()) {
        m_recentActions.push_back(m_fileMenu->insertSeparator(exit));
    }
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    takesDrop(*event);
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
    takesDrop(*event);
}

void MainWindow::dropEvent(QDropEvent* event) {
    const std::optional<std::string> file = takesDrop(*event);
    if (!file) {
        return;
    }
    // After the drop has ended: the questions of Open and Import run loops
    // of their own, and the program the file came from waits for the drop.
    QMetaObject::invokeMethod(
        this, [this, path = *file] { openFile(path); }, Qt::QueuedConnection);
}

}  // namespace shell
