/*
 * Starts, runs and ends the program around one main window. The constructor joins the data objects
 * to one another; run then goes through startUp, Qt's event loop and shutDown, and returns the
 * exit code. Two flags tie these steps together: m_shutDown lets the closing work happen once, and
 * m_running tells it whether an event loop has to be ended.
 */
#include "shell/application.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "controls/status_bar.h"
#include "data/backups.h"
#include "data/command_ids.h"
#include "data/working_copy_recovery.h"
#include "platform/version.h"
#include "resources/app_icon.h"
#include "shell/accelerator_filter.h"
#include "shell/joke_list_model.h"
#include "shell/main_window.h"
#include "shell/minutes_tick.h"
#include "shell/peer_wiring.h"
#include "shell/trace.h"

namespace shell {

// The target is a QPointer, so it turns null when the window is destroyed and later texts are
// dropped. The hook is called even then.
void StatusRelay::setPaneText(int pane, const std::string& text) {
    if (m_target) {
        controls::StatusBarSetText(m_target, QString::fromStdString(text), pane);
    }
    if (m_changed) {
        m_changed();
    }
}

Application::Application(std::string profilePath, platform::Prompts& prompts)
    : m_profile(std::move(profilePath)),
      m_prompts(prompts),
      m_typeNames(m_profile),
      m_database(m_engine, m_prompts, m_relay),
      m_list(m_database, m_typeNames),
      m_printJob(m_printerSetup, m_abortUi, m_prompts) {
    m_database.setListHooks(&m_list);
    // Passed as a function, so the setting is read when the database asks for it, not fixed here.
    m_database.setBackupsKept(
        [this] { return m_profile.getInt("OptBackups", data::kDefaultBackupsKept); });
    m_list.setStatusPanes(&m_relay);
    m_list.setJokeState(&m_jokeState);
    wirePeers(m_peers);
}

// Shuts down only when a main window was made; after a startUp that found no screen there is
// nothing to close.
Application::~Application() {
    if (m_main && !m_shutDown) {
        shutDown();
    }
    if (m_accelerators && qApp) {
        qApp->removeEventFilter(m_accelerators.get());
    }
    // The list lets go of its sink before the window is destroyed. The database drops its hooks
    // last, because m_list is declared after m_database and so is destroyed before it.
    m_list.setSink(nullptr);
    m_main.reset();
    m_database.setListHooks(nullptr);
}

QWidget* Application::jokeWindow() const {
    // A joke window that was closed but not yet deleted counts as gone.
    return m_jokeWindow && m_jokeWindow->isVisible() ? m_jokeWindow.data() : nullptr;
}

bool Application::startUp() {
    if (QGuiApplication::primaryScreen() == nullptr) {
        return false;
    }
    trace("*** Starting ***");
    // What happens while the main window is created. Boxes shown here have
    // no owner: the main window is not there yet.
    m_typeNames.loadTypeNames();
    // Only the user's choice is kept here; openStartupDatabase acts on it later.
    m_leftWork = data::offerLeftWork(m_prompts, data::workingCopyFolder());
    m_engine.initEngine();
    m_engine.engineOption();
    m_main = std::make_unique<MainWindow>(*this);
    m_main->placeFromSettings();
    // The setting holds a command id, not a list position, and sorting by number is the default.
    m_list.setSortMode(m_profile.getInt("Sort", command::kSortByNumber));
    if (m_peers.fetchDefaultPrinter) {
        m_peers.fetchDefaultPrinter(*this);
    }
    m_printerSetup.setDialogOwner(m_main.get());
    if (m_mainWindowHook) {
        m_mainWindowHook(m_main.get());
    }

    m_main->showAsPlaced();
    m_main->firstPaint();
    if (m_database.isOpen()) {
        trace("Database: " + m_database.userDatabasePath());
    }
    trace("List: " + std::to_string(m_main->jokeListModel()->rowCount()) + " rows");

    // Decided once, right after the first layout: only with a database open.
    if (m_database.isOpen()) {
        if (genRandTellsAtStart(m_profile.getString("OptGenRand", "0", 10))) {
            m_main->command(command::kTellJoke);
        }
        if (autoRandStartsTimer(m_profile.getString("OptAutoRand", "0", 10))) {
            m_main->startMinutesTimer();
        }
    }

    // Installed on the application object, the filter sees key events before the widgets they are
    // meant for.
    m_accelerators = std::make_unique<AcceleratorFilter>();
    qApp->installEventFilter(m_accelerators.get());
    // A database named on the command line is left out here, since only other files are imported.
    if (!m_startupFile.empty() && !isDatabaseFile(m_startupFile)) {
        // Once the window shows: the import asks its questions over it.
        QMetaObject::invokeMethod(
            m_main.get(), [this] { m_main->openFile(m_startupFile); }, Qt::QueuedConnection);
    }
    if (const BenchRun bench = benchRun(); bench != BenchRun::None) {
        // Runs once the event loop turns: the window is shown and answering.
        QTimer::singleShot(0, m_main.get(), [this, bench] { finishBenchRun(bench); });
    }
    return true;
}

void Application::finishBenchRun(BenchRun bench) {
    timingLine("answering");
    bool saved = true;
    if (bench == BenchRun::Save) {
        // Marks the database as changed, so that the save is timed on a run in which nobody edited
        // anything.
        m_database.setSaved(false);
        timingLine("saving");
        saved = m_database.saveDatabaseCommand();
        timingLine(saved ? "saved" : "save failed");
    }
    // While the event loop runs, shutDown itself calls exit(0). The exit after it replaces that
    // code, so a failed save ends the program with 1.
    shutDown();
    QCoreApplication::exit(saved ? 0 : 1);
}

// Left work is tried once: m_leftWork is emptied before the recovery starts. If the recovery
// fails, the default database is opened as if nothing had been left.
bool Application::openStartupDatabase(const std::string& defaultDatabase) {
    if (m_leftWork) {
        const data::LeftWork work = *m_leftWork;
        m_leftWork.reset();
        if (m_database.recoverLeftWork(work)) return true;
    }
    return !defaultDatabase.empty() && m_database.openDatabase(defaultDatabase);
}

int Application::run() {
    if (!startUp()) {
        return 1;
    }
    // Set only around exec, so that a shutDown from inside the loop also ends the loop, while one
    // from outside does not call exit.
    m_running = true;
    const int code = QApplication::exec();
    m_running = false;
    if (!m_shutDown) {
        shutDown();
    }
    return code;
}

void Application::shutDown() {
    if (m_shutDown) {
        return;
    }
    // Set before any step, so that a call arriving while the windows close returns at once. The
    // database is shut down after the joke window, which still needs it to write to.
    m_shutDown = true;
    // The joke window goes first: closing it writes its joke back.
    if (QWidget* window = m_jokeWindow.data()) {
        window->close();
    }
    if (m_main) {
        m_main->stopMinutesTimer();
    }
    m_list.discardRelation();
    m_database.shutdown();
    m_typeNames.clear();
    trace("*** Ending ***");
    if (m_running) {
        QCoreApplication::exit(0);
    }
}

// The scan starts at 1 to pass over the program's name. With "prog -x -- -a.txt" it skips "-x",
// takes "--" as the end of the options and returns "-a.txt". A lone "-" before "--" counts as an
// option and is skipped.
std::string fileArgument(const QStringList& arguments) {
    bool optionsOver = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (!optionsOver && argument == QLatin1String("--")) {
            optionsOver = true;
        } else if (optionsOver || !argument.startsWith(QLatin1Char('-'))) {
            return argument.toStdString();
        }
    }
    return {};
}

std::string Application::openDatabaseFolder() const {
    if (!m_database.isOpen() || m_database.userDatabasePath().empty()) {
        return {};
    }
    // A relative path is resolved against the current directory, so a non-empty result is always
    // absolute.
    return QFileInfo(QString::fromStdString(m_database.userDatabasePath()))
        .absolutePath()
        .toStdString();
}

void setApplicationIdentity() {
    QApplication::setApplicationName(QStringLiteral("Jestwell"));
    QApplication::setApplicationVersion(QString::fromUtf8(platform::kVersion));
    // The desktop entry's name, so that the desktop matches the windows to it.
    QApplication::setDesktopFileName(QStringLiteral("org.jestwell.Jestwell"));
    QApplication::setWindowIcon(resources::appIcon());
}

}  // namespace shell
