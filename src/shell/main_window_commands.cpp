// The main window's command dispatch and the handlers of its commands.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QTime>

#include "data/command_ids.h"
#include "data/database_append.h"
#include "data/exchange/export_command.h"
#include "data/exchange/text_import.h"
#include "data/joke_telling.h"
#include "data/timed_joke_way.h"
#include "joke_windows/window_texts.h"
#include "platform/qt/wait_cursor.h"
#include "platform/strings.h"
#include "shell/about_dialog.h"
#include "shell/accelerator_filter.h"
#include "shell/application.h"
#include "shell/duplicates_dialog.h"
#include "shell/filter_warmup.h"
#include "shell/help_window.h"
#include "shell/import_dialog.h"
#include "shell/joke_list_model.h"
#include "shell/joke_notifier.h"
#include "shell/main_window.h"
#include "shell/minutes_tick.h"
#include "shell/search_dialog.h"

namespace shell {
namespace {

// QT_TRANSLATE_NOOP marks these texts for the translation catalogue but leaves them in English;
// the lookup happens where they are shown, so a constant must be passed through the translation
// there.
constexpr const char* kStillPrinting =
    QT_TRANSLATE_NOOP("shell::MainWindow",
                      "Jestwell is still printing.  Cancel the printing or let it finish first.");
constexpr const char* kEditorOpen = QT_TRANSLATE_NOOP(
    "shell::MainWindow",
    "A joke is being edited.  Save it or cancel the editor, then ask for a joke again.");
constexpr const char* kNothingToPrint = QT_TRANSLATE_NOOP(
    "shell::MainWindow", "The list shows no jokes, so there is nothing to print.");
constexpr const char* kToldNotForgotten =
    QT_TRANSLATE_NOOP("shell::MainWindow",
                      "The jokes told are forgotten only until Jestwell ends: your state folder "
                      "cannot be written.");

// The display window, found the way the program always found it: the
// top-level window with its caption.
QWidget* findDisplayWindow() {
    // The comparison uses the translated caption, so the display window has to set its title from
    // this same text. Callers treat a null result with a joke window open as meaning that the
    // editor is the one open.
    const QString caption =
        QString::fromStdString(joke_windows::texts::translated(joke_windows::texts::kTellMeAJoke));
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowTitle() == caption) {
            return window;
        }
    }
    return nullptr;
}

}  // namespace

// Notification 0 is not kListDoubleClick, so the joke list's command sent this way does nothing.
void MainWindow::command(int id) {
    command(id, 0);
}

void MainWindow::acceleratorCommand(int id) {
    // The item states are otherwise as old as the last opening of the menu, so a key pressed since
    // then would be judged by outdated ones.
    initMenu();
    // An id without a menu item has no state to check and goes on to the dispatch.
    if (QAction* a = action(id); a != nullptr && !a->isEnabled()) {
        return;
    }
    command(id);
}

// Two guards come first and can end the command before its handler starts. After that each handler
// tests its own conditions, and many simply do nothing when these fail. openFile() does not pass
// through here and therefore calls mayReplaceDatabase() itself.
void MainWindow::command(int id, int notification) {
    data::OpenDatabase& database = m_app.database();
    data::JokeList& list = m_app.jokeList();
    PeerEntries& peers = m_app.peers();
    // This closes the joke table, which a running print still reads.
    if (id == command::kSaveDatabaseAs && refusedWhilePrinting(kStillPrinting)) {
        return;
    }
    // These put another database in place of the open one.
    if ((id == command::kNewDatabase || id == command::kOpenDatabase ||
         id == command::kRestoreBackup || id == command::kImportText) &&
        !mayReplaceDatabase()) {
        return;
    }
    switch (id) {
        case command::kNewJoke:
            // One joke window, editor or display, may be open at a time, so New Joke is ignored
            // while there is one.
            if (!m_app.jokeWindowOpen()) {
                openJokeWindow(true, std::nullopt);
            }
            break;
        case command::kEditJoke:
            editJoke();
            break;
        case command::kNewDatabase:
            database.newDatabaseCommand();
            afterOpening();
            break;
        case command::kOpenDatabase:
            database.openDatabaseCommand();
            afterOpening();
            break;
        case command::kSaveDatabase:
            if (database.isOpen()) {
                database.saveDatabaseCommand();
            }
            break;
        case command::kSaveDatabaseAs:
            if (database.isOpen()) {
                database.saveDatabaseAsCommand();
                // The open database may now have another path, so the recent list, the folder
                // watch and the notice about other running copies have to follow it.
                rememberOpenDatabase();
            }
            break;
        case command::kConvertToUnicode:
            if (database.isOpen() && !m_app.jokeWindowOpen()) {
                database.convertToUnicodeCommand();
            }
            break;
        case command::kImportText:
            // No afterOpening() here, unlike the two cases above that open a database:
            // importTextFile() ends with it, because openFile() calls that method directly too.
            importTextFile();
            break;
        case command::kAppendDatabase:
            if (database.isOpen()) {
                appendDatabase();
            }
            break;
        case command::kExport:
            if (database.isOpen()) {
                exportJokes();
            }
            break;
        case command::kSearch:
            search();
            break;
        case command::kFullDatabase:
            list.fullDatabase();
            break;
        case command::kPrintSetup:
            // An entry point that has not been plugged in is empty and must be tested before it is
            // called; the other peer commands below do the same.
            if (peers.printSetup) {
                peers.printSetup(m_app);
            }
            break;
        case command::kPrintJokes:
            if (peers.printJokes && database.isOpen()) {
                printJokes();
            }
            break;
        case command::kExit:
            // Goes through closeEvent(), as closing the window by its frame does, so both ways out
            // ask the same questions.
            close();
            break;
        case command::kTellJoke:
            tellJoke(true);
            break;
        case command::kTellTimedJoke:
            tellJoke(false);
            break;
        case command::kForgetToldJokes:
            forgetToldJokes();
            break;
        case command::kFindDuplicates:
            if (database.isOpen() && !m_app.jokeWindowOpen()) {
                DuplicatesDialog dialog(database, list, m_app.prompts(), this);
                runModal(dialog);
            }
            break;
        case command::kCollectionStatistics:
            if (peers.collectionStatistics && database.isOpen()) {
                peers.collectionStatistics(m_app);
            }
            break;
        case command::kStartupOptions:
            if (peers.startupOptions) {
                peers.startupOptions(m_app);
            }
            break;
        case command::kOutputOptions:
            if (peers.outputOptions) {
                peers.outputOptions(m_app);
            }
            break;
        case command::kTypeNames:
            if (peers.typeNamesDialog) {
                peers.typeNamesDialog(m_app);
            }
            break;
        case command::kRestoreBackup:
            if (database.isOpen()) {
                restoreBackup();
            }
            break;
        case command::kUndo:
        case command::kRedo:
            undoCommand(id == command::kRedo);
            break;
        case command::kHelpIndex:
            helpIndex();
            break;
        case command::kAbout:
            about();
            break;
        case command::kSortByNumber:
        case command::kSortByType:
        case command::kSortByTitle:
            // The command id doubles as the sort mode, so it is handed on unchanged.
            sortBy(id);
            break;
        case command::kJokeList:
            listNotification(notification);
            break;
        case command::kCheckSpelling:
            // Ctrl+K: in the main window, the filter as you type.
            if (m_filter != nullptr) {
                m_filter->setFocus(Qt::ShortcutFocusReason);
                // With the old filter text selected, the first key typed replaces it.
                m_filter->selectAll();
            }
            break;
        default:
            break;
    }
}

// Callers make sure that no joke window is open, since the handle stored here replaces the
// previous one. Without a joke number the editor is opened for New Joke and the display window for
// Tell Joke; a number opens that joke.
void MainWindow::openJokeWindow(bool editor, std::optional<long> joke) {
    const auto& open = editor ? m_app.peers().openEditor : m_app.peers().openDisplayWindow;
    if (!open) {
        return;
    }
    // A window that fails to open leaves no handle; the next command tries again.
    QWidget* window = open(m_app, joke);
    m_app.setJokeWindow(window);
}

// An empty list (a search that matched nothing) would make a document with
// nothing in it: no page on paper and no PDF file, and no word to the user.
void MainWindow::printJokes() {
    if (m_app.jokeList().countListedJokes() <= 0) {
        m_app.prompts().okBox("Jestwell", tr(kNothingToPrint).toStdString(),
                              platform::Icon::Information);
        return;
    }
    m_app.peers().printJokes(m_app);
}

// Creates the notifier on first use, as a child of this window, and connects its two requests
// once. Later calls return the same object.
JokeNotifier& MainWindow::notifier() {
    if (m_notifier == nullptr) {
        m_notifier = new JokeNotifier(this);
        connect(m_notifier, &JokeNotifier::showRequested, this, [this] {
            // Shows the joke announced last, whose number notifyTimedJoke() keeps; it is -1 until
            // a first one was drawn. With a joke window already open the request is dropped.
            if (!m_app.jokeWindowOpen() && m_notifiedNumber >= 0) {
                openJokeWindow(false, m_notifiedNumber);
            }
        });
        connect(m_notifier, &JokeNotifier::anotherRequested, this, [this] {
            // The result is ignored on purpose: when no joke can be drawn there is no fallback to
            // a window here, as there is in tellJoke().
            if (m_app.database().isOpen()) static_cast<void>(notifyTimedJoke());
        });
    }
    return *m_notifier;
}

// Draws a joke without opening a window. False makes tellJoke() go on to a joke window instead.
// The browser is created once and kept, so successive notifications draw from the same one.
bool MainWindow::notifyTimedJoke() {
    if (!m_notifiedJokes) {
        m_notifiedJokes = std::make_unique<joke_windows::JokeBrowser>(
            m_app.database(), m_app.jokeState(), [this](long count) {
                return static_cast<long>(m_app.random().below(static_cast<std::uint64_t>(count)));
            });
    }
    if (m_notifiedJokes->pickRandom(data::programTellRules(m_app.profile(), true)) !=
        joke_windows::JokeBrowser::Outcome::Shown) {
        return false;
    }
    const std::optional<joke_windows::JokeBrowser::Joke> joke = m_notifiedJokes->shownJoke();
    if (!joke) return false;
    // Kept before the notification goes out, so that a request to show it finds the right joke.
    m_notifiedNumber = joke->number;
    // Trailing blanks are cut before the title is shown: "Knock knock   " becomes "Knock knock".
    QString title = QString::fromStdString(joke->title);
    while (title.endsWith(u' ')) title.chop(1);
    // The title is appended after arg() has run, so a title that itself contains "%1" is left as
    // it is.
    notifier().notify(tr("Joke #%1: ").arg(joke->number) + title,
                      QString::fromStdString(data::notificationBody(joke->text)));
    return true;
}

// A request by the user goes straight to a joke window. A timed joke first passes the settings,
// which may keep it quiet or turn it into a notification; if neither ends it, it takes the window
// path too.
void MainWindow::tellJoke(bool askedByUser) {
    if (!m_app.database().isOpen() || !m_app.peers().openDisplayWindow) {
        return;
    }
    if (!askedByUser) {
        const data::TimedJokeSettings settings = data::timedJokeSettings(m_app.profile());
        const QTime now = QTime::currentTime();
        // The time of day is passed as minutes since midnight, so 22:30 is 22 * 60 + 30 = 1350.
        // The notifier is asked, and so created, only when the settings want notifications.
        const data::TimedJokeWay way = data::timedJokeWay(
            settings, settings.notify && notifier().available(), now.hour() * 60 + now.minute());
        if (way == data::TimedJokeWay::Quiet) return;
        // An open joke window tells it as ever; otherwise the notification.
        if (way == data::TimedJokeWay::Notification && !m_app.jokeWindowOpen() &&
            notifyTimedJoke()) {
            return;
        }
    }
    // The open display window receives a different command for a timed joke, so that it can tell
    // the two apart.
    const int tell = askedByUser ? command::kTellJoke : command::kTellTimedJoke;
    if (m_app.jokeWindowOpen()) {
        // Another random joke in the open display window. The editor is the
        // one joke window while it is open: the user who asked hears why
        // nothing is told and gets the editor back; the timer waits quietly.
        if (QWidget* display = findDisplayWindow()) {
            AcceleratorFilter::sendCommand(display, tell);
        } else if (askedByUser) {
            // The message box runs an event loop in which the editor can close. The pointer is
            // therefore compared with the current joke window before it is used, and a changed
            // handle leaves it alone.
            QWidget* editor = m_app.jokeWindow();
            m_app.prompts().okBox("Jestwell", tr(kEditorOpen).toStdString(),
                                  platform::Icon::Information);
            if (editor != nullptr && m_app.jokeWindow() == editor) {
                editor->raise();
                editor->activateWindow();
            }
        }
        return;
    }
    // A timed joke has its own way to open the window where one is plugged in; otherwise it opens
    // as an asked-for joke does.
    if (!askedByUser && m_app.peers().openTimedDisplayWindow) {
        m_app.setJokeWindow(m_app.peers().openTimedDisplayWindow(m_app));
        return;
    }
    openJokeWindow(false, std::nullopt);
}

// The open display window forgets them itself, to show it at once.
void MainWindow::forgetToldJokes() {
    if (QWidget* display = findDisplayWindow()) {
        AcceleratorFilter::sendCommand(display, command::kForgetToldJokes);
        return;
    }
    // Without a display window the record of told jokes is cleared directly. There may be no
    // current state, and then there is nothing to clear; a clear() that gives false leads to the
    // message that the jokes are forgotten for this run alone.
    data::JokeState* state = m_app.jokeState().current();
    if (state != nullptr && !state->told.clear()) {
        m_app.prompts().errorBox(tr(kToldNotForgotten).toStdString());
    }
}

void MainWindow::editJoke() {
    if (m_app.jokeWindowOpen() || !m_app.peers().openEditor) {
        return;
    }
    // A closed database counts as no selection, so both cases end in the same request to select a
    // joke.
    const int row = m_app.database().isOpen() ? selectedRow() : -1;
    std::string text;
    if (row < 0 || !m_model->rowText(row, text)) {
        m_app.prompts().errorBox(platform::loadString(platform::text::kSelectJokeToEdit));
        return;
    }
    // The row's text has tab-separated columns with the number first: "12\tPuns\tTitle" is cut to
    // "12" before it is read. Without a tab, find() gives npos and the whole text is used.
    const int number = leadingInteger(std::string_view(text).substr(0, text.find('\t')));
    openJokeWindow(true, number);
}

// Takes the number from the caller instead of the selected row, and does nothing, without a
// message, when a joke window is open or no database is.
void MainWindow::openEditorOn(long number) {
    if (!m_app.jokeWindowOpen() && m_app.database().isOpen()) {
        openJokeWindow(true, number);
    }
}

// Acts on a double click and drops other notifications. Unlike editJoke() it stays silent when no
// row is selected.
void MainWindow::listNotification(int notification) {
    if (notification != kListDoubleClick || !m_app.database().isOpen()) {
        return;
    }
    const int row = selectedRow();
    std::string text;
    if (row < 0 || !m_model->rowText(row, text)) {
        return;
    }
    if (m_app.jokeWindowOpen()) {
        // As the program always did: the open display window shows another
        // random joke, not the one double-clicked.
        if (QWidget* display = findDisplayWindow()) {
            // With the editor open no display window is found, and the double click has no effect.
            AcceleratorFilter::sendCommand(display, command::kTellJoke);
        }
        return;
    }
    const int number = leadingInteger(std::string_view(text).substr(0, text.find('\t')));
    openJokeWindow(false, number);
}

void MainWindow::sortBy(int id) {
    data::JokeList& list = m_app.jokeList();
    // The list is in this order already, so the query and the selection are left alone.
    if (id == list.sortMode()) {
        setSortPressed(id);  // the click has just unchecked it
        return;
    }
    if (m_list) {
        // A selection is a row position, not a joke; kept across the new order, it would point at
        // a different joke.
        m_list->clearSelection();
        m_list->setCurrentIndex(QModelIndex());
    }
    m_app.profile().writeInt("Sort", id);
    setSortPressed(id);
    // The order matters: the query is built from the mode just set, and the list is marked stale
    // before the refresh that is to fill it anew.
    list.setSortMode(id);
    list.rebuildListQuery();
    list.markStale();
    list.refreshJokeList();
}

void MainWindow::search() {
    if (!m_app.database().isOpen()) {
        return;
    }
    SearchDialog dialog(m_app.jokeList(), m_app.typeNames(), m_app.prompts(), this);
    if (runModal(dialog) == QDialog::Accepted) {
        // Only an accepted search makes the list stale; the refresh below runs after a cancelled
        // one as well.
        m_app.jokeList().markStale();
    }
    m_app.jokeList().refreshJokeList();
}

// Runs the work before returning, so callers may capture their locals by reference. Calls may
// nest, since freezeList() counts them.
void MainWindow::withListFrozen(const std::function<void()>& work) {
    freezeList(true);
    work();
    freezeList(false);
}

// Nested freezes (an import that opens a new database) thaw at the outermost.
void MainWindow::freezeList(bool frozen) {
    // An import raises the depth to 1 and a database opened inside it to 2; the inner thaw brings
    // it back to 1 and the list stays frozen until the outer one reaches 0.
    m_freezeDepth += frozen ? 1 : -1;
    if (m_filterWarmup != nullptr) m_filterWarmup->setPaused(m_freezeDepth > 0);
    if (m_freezeDepth > 0) {
        if (m_model) {
            m_model->setFrozen(true);
        }
        return;
    }
    // A thaw without a matching freeze would leave -1 here, and the next freeze would then reach 0
    // and not hold; resetting prevents that.
    m_freezeDepth = 0;
    if (m_model) {
        m_model->setFrozen(false);
    }
    if (m_list) {
        // Repaints the rows, which the list could not read from the table while it was frozen.
        m_list->viewport()->update();
    }
}

// The print is checked first, so the user is not asked about the editor when the command is
// refused anyway.
bool MainWindow::mayReplaceDatabase() {
    // The joke table closes, and a running print still reads it.
    return !refusedWhilePrinting(kStillPrinting) && editorClosedFirst();
}

// The hooks refer to the progress and wait objects of this call, so they must not outlive it.
void MainWindow::importTextFile(const std::string& textFile) {
    data::ImportCommandHooks hooks;
    hooks.textFile = textFile;
    hooks.explain = [this] {
        ImportDialog dialog(this);
        // False, when the dialog is dismissed, tells the import that the user did not agree to go
        // on.
        return runModal(dialog) == QDialog::Accepted;
    };
    OperationProgress progress(this, tr("Importing jokes ..."));
    hooks.progress = [&progress](long long done, long long total, long) {
        // The result goes back to the import, which learns from it whether to continue.
        return progress.update(done, total);
    };
    platform::QtWaitIndicator wait;
    hooks.busy = [&wait](bool busy) { busy ? wait.beginWait() : wait.endWait(); };
    withListFrozen([&] {
        data::importTextFileCommand(m_app.database(), m_app.jokeList(), m_app.typeNames(),
                                    m_app.prompts(), hooks);
    });
    // Runs after the list has thawed, because it selects the first row and needs the model's rows
    // for that.
    afterOpening();
}

// The list is not frozen here, unlike during an import or an append.
void MainWindow::exportJokes() {
    platform::QtWaitIndicator wait;
    data::exportCommand(m_app.database(), m_app.typeNames(), m_app.prompts(),
                        [&wait](bool busy) { busy ? wait.beginWait() : wait.endWait(); });
}

// Adds to the database that stays open, so neither mayReplaceDatabase() before it nor
// afterOpening() after it is needed. The list is frozen while the jokes are added.
void MainWindow::appendDatabase() {
    data::AppendCommandHooks hooks;
    OperationProgress progress(this, tr("Appending jokes ..."));
    hooks.progress = [&progress](long done, long total, long) {
        return progress.update(done, total);
    };
    platform::QtWaitIndicator wait;
    hooks.busy = [&wait](bool busy) { busy ? wait.beginWait() : wait.endWait(); };
    withListFrozen([&] {
        data::appendDatabaseCommand(m_app.database(), m_app.jokeList(), m_app.prompts(), hooks);
    });
}

void MainWindow::helpIndex() {
    // The QPointer turns null when the help window is destroyed, so a new one is made then;
    // otherwise the existing window is used again.
    if (!m_help) {
        m_help = new HelpWindow(this);
    }
    m_help->showPage(helpIndexPage());
    m_help->show();
    // Brings a help window that was already open, perhaps behind others, to the front.
    m_help->raise();
    m_help->activateWindow();
}

void MainWindow::about() {
    AboutDialog dialog(this);
    runModal(dialog);
}

}  // namespace shell
