// The main window: the joke list under the Num, Type and Title sort buttons,
// the status bar at its foot, the main menu, and one dispatch from command
// id to handler, so that the menu, the accelerators, the buttons, the list
// and a test all send commands the same way.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "joke_windows/joke_browser.h"
#include "joke_windows/outer_placement.h"
#include "options/restartable_timer.h"
#include "shell/help_window.h"
#include "shell/import_dialog.h"
#include "shell/main_layout.h"

class QAction;
class QFileSystemWatcher;
class QDialog;
class QLineEdit;
class QListView;
class QMenu;
class QPushButton;

namespace shell {

class Application;
class FilterWarmup;
class JokeNotifier;
class JokeListModel;
class TabStopDelegate;

// The notification of a double click on the joke list.
inline constexpr int kListDoubleClick = 2;

// Whether a file is a joke database by its name (.dbf in any case), rather
// than a text file to import.
bool isDatabaseFile(const std::string& path);
// Whether a file is one the program opens or imports, by its name: a
// database (.dbf), tagged text (.txt), a fortune file (no extension), CSV or
// JSON. Drops of other files are refused.
bool opensOrImports(const std::string& path);

// The main window's title: "jokes.dbf[*] — Jestwell" with a database open
// (Qt shows the [*] as a mark while the window is modified), "Jestwell"
// with none.
QString mainWindowTitle(const std::string& openDatabasePath);

class MainWindow : public QMainWindow, public options::RestartableTimer {
    Q_OBJECT

  public:
    explicit MainWindow(Application& app);
    ~MainWindow() override;

    // The one dispatch. notification is the list's notification for 160.
    Q_INVOKABLE void command(int id);
    void command(int id, int notification);
    // A command from the accelerator table: it brings the menu up to date
    // first and is dropped when its menu item is grayed, so a key never does
    // what its menu item would refuse.
    void acceleratorCommand(int id);

    // Places the window from APPLEFT, APPTOP, APPWIDTH and APPHEIGHT (the
    // outer rectangle), moved onto the nearest screen only where no screen
    // shows its top; the size is given to the frame again once the window
    // manager's frame is known.
    void placeFromSettings();
    // Shows the window, maximised when it was maximised as the program last ran.
    void showAsPlaced();
    // Builds the children, marks the database saved, opens OptDefDB and
    // fills the list. Runs once; later calls do nothing.
    void firstPaint();

    // The minutes timer (id 2, one minute). start restarts the one timer.
    void startMinutesTimer();
    // The start-up options restart the same timer.
    void restart() override { startMinutesTimer(); }
    void stopMinutesTimer();
    bool minutesTimerActive() const { return m_minutesTimer.isActive(); }
    // One tick of the minutes timer, as the timer delivers it.
    void minutesTimerTick();
    int minuteCount() const { return m_minuteCount; }

    // A file from outside the menu (named at start-up, dropped on the
    // window, chosen from the recent databases): a database (.dbf) opens as
    // Open Database opens one, any other file is imported as Import Text
    // File imports one; the same questions are asked.
    void openFile(const std::string& path);
    // The editor on joke `number` (the display window's Edit Joke), unless a
    // joke window is open.
    void openEditorOn(long number);
    // File's list of the databases opened last, as the settings hold it.
    void updateRecentMenu();

    // Another program changed the open database: without unsaved changes it
    // is read again, the selected joke kept, and pane 1 says "Reloaded".
    // True when it was. Runs on a change in the database's folder and when
    // the window becomes active.
    bool checkOutsideChanges();

    // The desktop session is ending: asks about typed and unsaved work as
    // Exit does, where the session lets it ask (mayAsk). False asks the
    // session to stop ending. Without a question the work stays in the
    // working copy, offered back at the next start.
    bool sessionMayEnd(bool mayAsk);

    // The menu's item states as they are set each time the menu opens.
    void initMenu();
    QAction* action(int command) const;
    // Whether a command's entry point exists (the joke windows, printing and
    // the option dialogs plug theirs in).
    bool commandAvailable(int command) const;

    // How modal dialogs are run: exec() unless a test sets its own runner.
    void setModalRunner(std::function<int(QDialog&)> runner) { m_modalRunner = std::move(runner); }

    // Children, for tests and the list's owners.
    QWidget* client() const { return m_client; }
    QListView* jokeListView() const { return m_list; }
    // The filter as you type above the list (Ctrl+K).
    QLineEdit* filterField() const { return m_filter; }
    JokeListModel* jokeListModel() const { return m_model; }
    QPushButton* sortButton(int command) const;
    HelpWindow* helpWindow() const { return m_help; }
    DatabaseCopyProgress& copyProgress() { return m_copyProgress; }
    // The selected row, or -1.
    int selectedRow() const;
    // The horizontal base unit the children's geometry is made from.
    int baseUnitX() const { return m_baseUnitX; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    friend class MainClient;
    void buildMenu();
    void layoutChildren();
    MainLayout currentLayout() const;
    void paintBackground(QPainter& painter);
    void buildFilterField();
    void savePlacement();
    // The title names the open database and marks its unsaved changes.
    void updateTitle();
    void setSortPressed(int command);
    int runModal(QDialog& dialog);
    // While a print runs: tells the user (text) and gives true.
    bool refusedWhilePrinting(const char* text);
    // Before another database takes the open one's place: the editor closes,
    // asking first when it holds typed work. False when the user keeps it.
    bool editorClosedFirst();
    // Both checks before the open database is closed for another.
    bool mayReplaceDatabase();
    // The open database goes first on the list of recent databases.
    void rememberOpenDatabase();
    // After a command that opens another database (or was cancelled: the
    // list was refilled all the same): the list takes the keyboard with its
    // first row selected, so that Enter shows that joke.
    void afterOpening();
    void focusFirstRow();
    void openRecentDatabase(const std::string& path);
    // The watch on the open database's folder follows the database open.
    void watchOpenDatabase();
    void selectJoke(long number);
    // Says once per database, without waiting for an answer, that another
    // running copy of the program has it open too.
    void noticeOpenElsewhere();

    void sortBy(int command);
    void listNotification(int notification);
    void openJokeWindow(bool editor, std::optional<long> joke);
    // askedByUser: the user asked (menu, key, start-up), not the minutes
    // timer, whose jokes follow the rules of a timed joke.
    void tellJoke(bool askedByUser);
    void forgetToldJokes();
    void printJokes();
    JokeNotifier& notifier();
    // The timed joke as a notification; false when none could be drawn.
    bool notifyTimedJoke();
    void editJoke();
    void search();
    // textFile: the file chosen already; empty to ask for one.
    void importTextFile(const std::string& textFile = {});
    void appendDatabase();
    void exportJokes();
    // File > Restore Backup: the open database's backups listed, the chosen
    // one put back (the current version kept as a backup first) and opened.
    void restoreBackup();
    // Undo (kUndo) and Redo (kRedo) of the last change to the jokes.
    void undoCommand(bool redo);
    // Their menu texts name the step; enabled while the menu shows only
    // when there is one, and always between, so that their keys reach them.
    void updateUndoActions(bool menuShown);
    void helpIndex();
    void about();
    // Runs a data-layer operation that may take long: the list stops
    // reading the table meanwhile.
    void withListFrozen(const std::function<void()>& work);
    void freezeList(bool frozen);

    Application& m_app;
    QWidget* m_client = nullptr;
    QListView* m_list = nullptr;
    QLineEdit* m_filter = nullptr;
    FilterWarmup* m_filterWarmup = nullptr;
    // The timed joke as a notification: the service, the jokes it drew, the last one.
    JokeNotifier* m_notifier = nullptr;
    std::unique_ptr<joke_windows::JokeBrowser> m_notifiedJokes;
    long m_notifiedNumber = -1;
    JokeListModel* m_model = nullptr;
    TabStopDelegate* m_delegate = nullptr;
    std::array<QPushButton*, 3> m_sortButtons{};
    std::map<int, QAction*> m_actions;
    QMenu* m_fileMenu = nullptr;
    std::vector<QAction*> m_recentActions;
    QPointer<HelpWindow> m_help;
    QTimer m_minutesTimer;
    int m_minuteCount = 0;
    QFileSystemWatcher* m_outsideWatch = nullptr;
    QTimer m_outsideSettle;
    std::string m_toldOpenElsewhere;  // the database the notice was shown for
    int m_freezeDepth = 0;
    int m_baseUnitX = 8;
    bool m_firstPaintDone = false;
    // Nothing is stored until the window manager's frame is known.
    joke_windows::OuterPlacementKeeper m_outer;
    std::function<int(QDialog&)> m_modalRunner;
    DatabaseCopyProgress m_copyProgress{this, [this](bool frozen) { freezeList(frozen); }};
};

}  // namespace shell
