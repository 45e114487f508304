#include "shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSessionManager>

#include "controls/dialog_units.h"
#include "controls/status_bar.h"
#include "data/command_ids.h"
#include "joke_windows/screen_placement.h"
#include "platform/profile.h"
#include "platform/qt/wait_cursor.h"
#include "resources/app_icon.h"
#include "shell/application.h"
#include "shell/filter_warmup.h"
#include "shell/joke_list_model.h"
#include "shell/main_layout.h"
#include "shell/menu_state.h"
#include "shell/menu_table.h"
#include "shell/minutes_tick.h"

namespace shell {

// The client area: paints the background above the status bar and lays the
// children out on every resize (after the status bar has moved itself).
class MainClient : public QWidget {
  public:
    explicit MainClient(MainWindow& window) : QWidget(&window), m_window(window) {
        setObjectName(QStringLiteral("client"));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        m_window.paintBackground(painter);
    }
    void resizeEvent(QResizeEvent*) override { m_window.layoutChildren(); }

  private:
    MainWindow& m_window;
};

namespace {

constexpr int kPaneWidths[3] = {300, 60, 120};
constexpr int kAlignCentre = 1;
constexpr int kSortCommands[3] = {command::kSortByNumber, command::kSortByType,
                                  command::kSortByTitle};
constexpr const char* kSortTexts[3] = {QT_TRANSLATE_NOOP("shell::MainWindow", "&Num"),
                                       QT_TRANSLATE_NOOP("shell::MainWindow", "T&ype"),
                                       QT_TRANSLATE_NOOP("shell::MainWindow", "&Title")};
// What the sort buttons and the status panes are to assistive technology.
constexpr const char* kSortNames[3] = {QT_TRANSLATE_NOOP("shell::MainWindow", "Sort by number"),
                                       QT_TRANSLATE_NOOP("shell::MainWindow", "Sort by type"),
                                       QT_TRANSLATE_NOOP("shell::MainWindow", "Sort by title")};
constexpr const char* kSortDescriptions[3] = {
    QT_TRANSLATE_NOOP("shell::MainWindow", "Lists the jokes in the order of their numbers"),
    QT_TRANSLATE_NOOP("shell::MainWindow", "Lists the jokes by type, and of one type by title"),
    QT_TRANSLATE_NOOP("shell::MainWindow", "Lists the jokes in the order of their titles")};
constexpr const char* kPaneDescriptions[3] = {
    QT_TRANSLATE_NOOP("shell::MainWindow", "Open database"),
    QT_TRANSLATE_NOOP("shell::MainWindow", "Unsaved changes"),
    QT_TRANSLATE_NOOP("shell::MainWindow", "Jokes listed of all jokes")};
constexpr const char* kStillPrintingExit = QT_TRANSLATE_NOOP(
    "shell::MainWindow",
    "Jestwell is still printing.  Cancel the printing or let it finish, then exit.");

}  // namespace

MainWindow::MainWindow(Application& app)
    : QMainWindow(nullptr), m_app(app), m_outer(*this, [this] { savePlacement(); }) {
    setObjectName(QStringLiteral("VIREVE"));
    setWindowTitle(mainWindowTitle({}));
    setWindowIcon(resources::appIcon());
    m_baseUnitX = controls::DialogUnits(QApplication::font()).baseX();
    m_client = new MainClient(*this);
    setCentralWidget(m_client);
    buildMenu();
    updateRecentMenu();
    setAcceptDrops(true);
    m_minutesTimer.setInterval(kMinutesTimerPeriodMs);
    connect(&m_minutesTimer, &QTimer::timeout, this, &MainWindow::minutesTimerTick);
    m_app.database().setCopyProgress(&m_copyProgress);
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (!sessionMayEnd(manager.allowsInteraction())) manager.cancel();
        manager.release();
    });
    m_app.statusRelay().setChangeHook([this] { updateTitle(); });
}

MainWindow::~MainWindow() {
    m_app.jokeState().setFavouritesListener({});
    m_app.statusRelay().setChangeHook({});
    m_app.database().setCopyProgress(nullptr);
}

QString mainWindowTitle(const std::string& openDatabasePath) {
    if (openDatabasePath.empty()) {
        return QStringLiteral("Jestwell");
    }
    QString name = QFileInfo(QString::fromStdString(openDatabasePath)).fileName();
    // Qt reads "[*]" as the modified mark; doubled, a name shows it as written.
    name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    //: The main window's title: the open database's file name, then the program's name.
    return MainWindow::tr("%1[*] — Jestwell").arg(name);
}

void MainWindow::updateTitle() {
    const data::OpenDatabase& database = m_app.database();
    const bool open = database.isOpen();
    setWindowTitle(mainWindowTitle(open ? database.userDatabasePath() : std::string()));
    setWindowModified(open && !database.isSaved());
}

void MainWindow::buildMenu() {
    for (const MenuPopupDef& popup : mainMenu()) {
        // Every text of the menu table is a literal, so it ends in a zero.
        QString title = QCoreApplication::translate("shell::menu", popup.title.data());
        // The leading backspace asks for the right end of the bar; Qt's menu
        // bar keeps its menus together, so Help simply comes last.
        title.remove(QLatin1Char('\b'));
        QMenu* menu = menuBar()->addMenu(title);
        if (m_fileMenu == nullptr) {
            m_fileMenu = menu;
            connect(menu, &QMenu::aboutToShow, this, &MainWindow::updateRecentMenu);
        }
        connect(menu, &QMenu::aboutToShow, this, &MainWindow::initMenu);
        connect(menu, &QMenu::aboutToHide, this, [this] { updateUndoActions(false); });
        for (const MenuItemDef& item : popup.items) {
            if (item.command == 0) {
                menu->addSeparator();
                continue;
            }
            // The accelerators' keys are shown here but taken by the
            // accelerator filter first; the desktop's standard keys (Open,
            // Find, Print, Quit, Help) work through the action itself.
            QAction* action =
                menu->addAction(QCoreApplication::translate("shell::menu", item.text.data()));
            action->setShortcuts(menuItemShortcuts(item));
            action->setData(item.command);
            action->setObjectName(QStringLiteral("action%1").arg(item.command));
            action->setEnabled(commandAvailable(item.command));
            const int id = item.command;
            connect(action, &QAction::triggered, this, [this, id] { command(id); });
            m_actions[id] = action;
        }
    }
}

QAction* MainWindow::action(int id) const {
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

bool MainWindow::commandAvailable(int id) const {
    const PeerEntries& peers = m_app.peers();
    switch (id) {
        case command::kNewJoke:
        case command::kEditJoke:
            return static_cast<bool>(peers.openEditor);
        case command::kTellJoke:
        case command::kJokeList:
            return static_cast<bool>(peers.openDisplayWindow);
        case command::kPrintSetup:
            return static_cast<bool>(peers.printSetup);
        case command::kPrintJokes:
            return static_cast<bool>(peers.printJokes);
        case command::kStartupOptions:
            return static_cast<bool>(peers.startupOptions);
        case command::kOutputOptions:
            return static_cast<bool>(peers.outputOptions);
        case command::kTypeNames:
            return static_cast<bool>(peers.typeNamesDialog);
        default:
            return true;
    }
}

void MainWindow::placeFromSettings() {
    platform::Profile& profile = m_app.profile();
    const int height = profile.getInt("APPHEIGHT", 300);
    const int width = profile.getInt("APPWIDTH", 500);
    const int top = profile.getInt("APPTOP", 10);
    const int left = profile.getInt("APPLEFT", 10);
    // A placement on a screen that is gone comes back onto the nearest one.
    m_outer.place(joke_windows::ontoNearestScreen(QRect(left, top, width, height),
                                                  joke_windows::availableScreenAreas()));
}

void MainWindow::firstPaint() {
    if (m_firstPaintDone) {
        return;
    }
    m_firstPaintDone = true;
    platform::Profile& profile = m_app.profile();

    // The bar's font follows the desktop profile beside the settings file.
    const platform::StatusBarFont font =
        platform::readStatusBarFont(platform::Profile::desktop(profile.filePath()));
    controls::StatusBarSettings barSettings;
    barSettings.faceName = QString::fromStdString(font.faceName);
    barSettings.faceHeight = font.pointSize;
    if (controls::StatusBar* bar = controls::StatusBarCreate(m_client, QString(), barSettings)) {
        bar->setAccessibleName(tr("Status"));
        for (int pane = 0; pane < 3; ++pane) {
            controls::StatusBarAddPane(m_client, QString(), kPaneWidths[pane], -1);
            controls::StatusBarSetDescription(m_client, pane, tr(kPaneDescriptions[pane]));
            if (pane > 0) {
                controls::StatusBarSetAlign(m_client, pane, kAlignCentre);
            }
        }
        // The path takes the room the other two leave: the panes fill the bar.
        controls::StatusBarSetStretch(m_client, 0);
    }
    m_app.statusRelay().setTarget(m_client);

    buildFilterField();
    m_list = new QListView(m_client);
    m_list->setObjectName(QStringLiteral("jokeList"));
    m_list->setAccessibleName(tr("Jokes List"));
    m_list->setAccessibleDescription(tr("Number, type and title of each joke listed"));
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_model = new JokeListModel(m_app.jokeList(), m_app.database(), m_list);
    // The user's favourites are marked with a star.
    m_model->setFavouriteTest([this](const xbase::Table& table) {
        const data::JokeState* state = m_app.jokeState().current();
        return state != nullptr &&
               state->favourites.contains(data::jokeKeyOf(table, m_app.database().fields()));
    });
    m_app.jokeState().setFavouritesListener([this] {
        m_model->favouritesChanged();
        m_app.jokeList().favouritesChanged();
    });
    m_delegate = new TabStopDelegate(m_list);
    const controls::DialogUnits du(m_baseUnitX, 1);
    std::vector<int> stops;
    for (const int stop : kListTabStops) {
        stops.push_back(du.x(stop));
    }
    m_delegate->setTabStops(stops);
    m_list->setModel(m_model);
    m_list->setItemDelegate(m_delegate);
    connect(m_list, &QListView::doubleClicked, this,
            [this] { command(command::kJokeList, kListDoubleClick); });
    m_list->installEventFilter(this);
    m_app.jokeList().setSink(m_model);
    // A refilled list starts at its top, as a list box does: after a search
    // the first rows of the result show, not where the old list stood.
    connect(m_model, &QAbstractItemModel::modelReset, m_list, &QAbstractItemView::scrollToTop);
    // The number column starts as wide as the record count's number, and
    // widens for any wider number drawn.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        const xbase::Table* table = m_app.database().jokeTable();
        const long records = table != nullptr ? table->recordCount() : 0;
        m_delegate->setNumberDigits(static_cast<int>(std::to_string(records).size()),
                                    m_list->fontMetrics());
    });
    connect(m_delegate, &TabStopDelegate::numberShiftChanged, this, [this] {
        layoutChildren();
        m_list->viewport()->update();
    });

    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(tr(kSortTexts[i]), m_client);
        button->setObjectName(QStringLiteral("sort%1").arg(kSortCommands[i]));
        button->setAccessibleName(tr(kSortNames[i]));
        button->setAccessibleDescription(tr(kSortDescriptions[i]));
        button->setAutoDefault(false);
        // Checked, not merely down: a button's down state ends when it loses
        // the focus, and the sort button must stay pressed while its order holds.
        button->setCheckable(true);
        const int id = kSortCommands[i];
        connect(button, &QPushButton::clicked, this, [this, id] { command(id); });
        m_sortButtons[static_cast<std::size_t>(i)] = button;
    }
    layoutChildren();
    m_list->show();
    for (QPushButton* button : m_sortButtons) {
        button->show();
    }
    setSortPressed(pressedSortButton(profile.getInt("Sort", command::kSortByNumber)));

    m_app.database().setSaved(true);
    // A database named at start-up opens instead of the default one.
    const std::string& named = m_app.startupFile();
    const std::string defaultDatabase =
        !named.empty() && isDatabaseFile(named) ? named : profile.getString("OptDefDB", "", 295);
    if (m_app.openStartupDatabase(defaultDatabase) || !defaultDatabase.empty()) {
        rememberOpenDatabase();
    }
    m_app.jokeList().markStale();
    m_app.jokeList().refreshJokeList();
    focusFirstRow();
    // Where the frame was known before this first paint, the placement
    // settled unstored: store it now.
    savePlacement();
}

void MainWindow::layoutChildren() {
    if (isMinimized()) {
        return;
    }
    const MainLayout layout = currentLayout();
    if (m_list) {
        m_list->setGeometry(layout.jokeList);
    }
    if (m_filter) {
        m_filter->setGeometry(layout.filterField);
    }
    if (m_sortButtons[0]) {
        m_sortButtons[0]->setGeometry(layout.numButton);
        m_sortButtons[1]->setGeometry(layout.typeButton);
        m_sortButtons[2]->setGeometry(layout.titleButton);
        setSortPressed(pressedSortButton(m_app.profile().getInt("Sort", command::kSortByNumber)));
    }
}

MainLayout MainWindow::currentLayout() const {
    return mainLayout(m_client->size(), controls::StatusBarHeight(m_client), m_baseUnitX,
                      m_delegate != nullptr ? m_delegate->numberShift() : 0,
                      m_filter != nullptr ? m_filter->sizeHint().height() : 0);
}

// Each key narrows the list at once; Esc clears it, Ctrl+K comes back to it.
void MainWindow::buildFilterField() {
    m_filter = new QLineEdit(m_client);
    m_filter->setObjectName(QStringLiteral("filterField"));
    m_filter->setPlaceholderText(tr("Filter: words of the title or the text (Ctrl+K)"));
    m_filter->setAccessibleName(tr("Filter"));
    m_filter->setAccessibleDescription(
        tr("Lists only the jokes whose title or text holds every word typed"));
    m_filter->setClearButtonEnabled(true);
    m_filter->installEventFilter(this);
    connect(m_filter, &QLineEdit::textChanged, this, [this](const QString& text) {
        const platform::WaitCursor wait;  // the first filter of a large database learns its words
        m_app.jokeList().setQuickFilter(text.toStdString());
    });
    m_filter->show();
    m_filterWarmup = new FilterWarmup(m_app.jokeList(), this);
}

void MainWindow::paintBackground(QPainter& painter) {
    const MainLayout layout = currentLayout();
    painter.fillRect(layout.background, m_client->palette().color(QPalette::Button));
}

QPushButton* MainWindow::sortButton(int id) const {
    for (int i = 0; i < 3; ++i) {
        if (kSortCommands[i] == id) {
            return m_sortButtons[static_cast<std::size_t>(i)];
        }
    }
    return nullptr;
}

void MainWindow::setSortPressed(int id) {
    for (int i = 0; i < 3; ++i) {
        if (QPushButton* button = m_sortButtons[static_cast<std::size_t>(i)]) {
            button->setChecked(kSortCommands[i] == id);
        }
    }
}

int MainWindow::selectedRow() const {
    if (!m_list || !m_list->selectionModel()) {
        return -1;
    }
    const QModelIndexList rows = m_list->selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void MainWindow::showAsPlaced() {
    if (m_app.profile().getInt("APPMAXIMIZED", 0) == 1) {
        showMaximized();
    } else {
        show();
    }
}

// A maximised window keeps the rectangle it had before, to come back to.
void MainWindow::savePlacement() {
    if (!m_firstPaintDone || !m_outer.settled() || isMinimized()) {
        return;
    }
    platform::Profile& profile = m_app.profile();
    const bool maximized = isMaximized();
    if (profile.getInt("APPMAXIMIZED", 0) != (maximized ? 1 : 0)) {
        profile.writeInt("APPMAXIMIZED", maximized ? 1 : 0);
    }
    if (maximized || isFullScreen()) {
        return;
    }
    const QRect outer = frameGeometry();
    profile.writeInt("APPTOP", outer.top());
    profile.writeInt("APPLEFT", outer.left());
    profile.writeInt("APPHEIGHT", outer.height());
    profile.writeInt("APPWIDTH", outer.width());
}

// Enter on a row does what a double click does.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_filter && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !m_filter->text().isEmpty()) {
        m_filter->clear();
        return true;
    }
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            command(command::kJokeList, kListDoubleClick);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    m_outer.windowShown();
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    m_outer.windowChanged();
    savePlacement();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    m_outer.windowChanged();
    savePlacement();
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Restoring a minimised window may bring no move or resize of its own.
    if (event->type() == QEvent::WindowStateChange) {
        m_outer.windowStateChanged();
        savePlacement();
    }
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_firstPaintDone) {
        checkOutsideChanges();
    }
}

namespace {

// A joke window with work of its own (the editor's typed fields) is asked
// first: it goes down with the main window.
bool jokeWindowLetsGo(QWidget* window) {
    if (window == nullptr || window->metaObject()->indexOfMethod("queryClose()") < 0) {
        return true;
    }
    bool agreed = true;
    QMetaObject::invokeMethod(window, "queryClose", Qt::DirectConnection,
                              Q_RETURN_ARG(bool, agreed));
    return agreed;
}

}  // namespace

// The editor writes the joke of its number into whatever database is open:
// left open, its Save would replace the joke of that number in the other one.
bool MainWindow::editorClosedFirst() {
    QWidget* window = m_app.jokeWindow();
    if (window == nullptr || window->metaObject()->indexOfMethod("queryClose()") < 0) {
        return true;
    }
    if (!jokeWindowLetsGo(window)) {
        return false;
    }
    window->close();
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (m_app.isShutDown()) {
        event->accept();
        return;
    }
    if (refusedWhilePrinting(kStillPrintingExit)) {
        event->ignore();
        return;
    }
    if (!jokeWindowLetsGo(m_app.jokeWindow()) || !m_app.database().queryClose()) {
        event->ignore();
        return;
    }
    if (m_help) {
        m_help->close();
    }
    m_app.shutDown();
    event->accept();
}

bool MainWindow::sessionMayEnd(bool mayAsk) {
    if (m_app.isShutDown() || !mayAsk) return true;
    return jokeWindowLetsGo(m_app.jokeWindow()) && m_app.database().changesMayGo();
}

void MainWindow::startMinutesTimer() {
    m_minutesTimer.stop();
    m_minutesTimer.start();
}

void MainWindow::stopMinutesTimer() {
    m_minutesTimer.stop();
}

void MainWindow::minutesTimerTick() {
    const std::string setting = m_app.profile().getString("OptAutoRand", "0", 295);
    switch (shell::minutesTimerTick(m_minuteCount, setting)) {
        case TickAction::StopTimer:
            m_minutesTimer.stop();
            break;
        case TickAction::TellJoke:
            tellJoke(false);
            break;
        case TickAction::Wait:
            break;
    }
}

void MainWindow::initMenu() {
    MenuContext context;
    context.databaseOpen = m_app.database().isOpen();
    context.jokeWindowOpen = m_app.jokeWindowOpen();
    context.rowSelected = context.databaseOpen && selectedRow() >= 0;
    context.fullDatabaseEnabled = m_app.jokeList().fullDatabaseEnabled();
    for (const auto& [id, enabled] : menuStateChanges(context)) {
        if (QAction* a = action(id)) {
            a->setEnabled(enabled);
        }
    }
    updateUndoActions(true);
    // Commands whose window or dialog is not part of this build stay grayed.
    for (const auto& [id, a] : m_actions) {
        if (!commandAvailable(id)) {
            a->setEnabled(false);
        }
    }
}

bool MainWindow::refusedWhilePrinting(const char* text) {
    // The print job reads the list and the table while its dialog lets the
    // windows work; closing the table under it would end the document with
    // rows of another database or none.
    if (!m_app.printJob().isPrinting() && !m_app.printJob().documentOpen()) {
        return false;
    }
    m_app.prompts().okBox("Jestwell", tr(text).toStdString(), platform::Icon::Information);
    return true;
}

int MainWindow::runModal(QDialog& dialog) {
    if (m_modalRunner) {
        return m_modalRunner(dialog);
    }
    return dialog.exec();
}

}  // namespace shell
