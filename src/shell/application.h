// The application object: it owns the one instance of everything the
// program shares (settings, engine, type names, open database, joke list,
// random generator, the one joke window) and hands out references; nothing
// of it lives in a global. Start-up and shutdown run here in their fixed order.
#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/joke_list.h"
#include "data/joke_telling.h"
#include "data/open_database.h"
#include "data/type_names.h"
#include "data/working_copy_recovery.h"
#include "platform/profile.h"
#include "platform/prompts.h"
#include "platform/random_generator.h"
#include "platform/status_panes.h"
#include "print/abort_dialog.h"
#include "print/print_job.h"
#include "print/printer_setup.h"
#include "shell/trace.h"
#include "xbase/xbase.h"

namespace shell {

class MainWindow;
class Application;

// The entry points that the joke windows, printing and the option dialogs
// plug in. A command whose entry is missing stays grayed in the menu and
// does nothing when it arrives anyway.
struct PeerEntries {
    // The display window and the editor, on a given joke number or, without
    // one, on a random joke (display) or a new joke (editor). The number is
    // passed whole: the old creation parameter kept only its low 16 bits,
    // which opened the wrong joke above number 65535.
    // They return the new window (owned by the main window), or null.
    std::function<QWidget*(Application&, std::optional<long> joke)> openDisplayWindow;
    std::function<QWidget*(Application&, std::optional<long> joke)> openEditor;
    // The display window on a random joke by the rules of a timed joke.
    std::function<QWidget*(Application&)> openTimedDisplayWindow;
    std::function<void(Application&)> fetchDefaultPrinter;
    std::function<void(Application&)> printSetup;
    std::function<void(Application&)> printJokes;
    std::function<void(Application&)> startupOptions;
    std::function<void(Application&)> outputOptions;
    std::function<void(Application&)> typeNamesDialog;
    std::function<void(Application&)> collectionStatistics;
};

// Status texts from the data layer, written into the main window's status
// bar once there is one.
class StatusRelay : public platform::StatusPanes {
  public:
    void setTarget(QWidget* window) { m_target = window; }
    // Called after each pane's new text: the main window's title follows
    // the open database and its unsaved changes.
    void setChangeHook(std::function<void()> hook) { m_changed = std::move(hook); }
    void setPaneText(int pane, const std::string& text) override;

  private:
    QPointer<QWidget> m_target;
    std::function<void()> m_changed;
};

class Application {
  public:
    // profilePath names vireve.ini. REQUIRES: prompts outlives the object.
    Application(std::string profilePath, platform::Prompts& prompts);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Called with the main window as soon as it exists, so that the real
    // prompts can own their boxes by it.
    void setMainWindowHook(std::function<void(QWidget*)> hook) {
        m_mainWindowHook = std::move(hook);
    }

    // A file named on the command line: a database opens instead of the
    // default one, any other file is imported once the window is up.
    void setStartupFile(std::string path) { m_startupFile = std::move(path); }
    const std::string& startupFile() const { return m_startupFile; }

    // Creates, places and shows the main window, lays it out and opens the
    // default database, then tells the start-up joke and starts the minutes
    // timer as the settings say. False when there is no screen to show it on.
    bool startUp();
    // The first database of the run: the work an earlier run left unsaved
    // when the user chose to recover it at start-up, else defaultDatabase
    // (none when empty). True when one is open.
    bool openStartupDatabase(const std::string& defaultDatabase);
    // startUp, then the event loop until the main window has closed; the exit code.
    int run();
    // The steps after the main window agreed to close, in their fixed order;
    // runs once.
    void shutDown();
    bool isShutDown() const { return m_shutDown; }

    platform::Profile& profile() { return m_profile; }
    platform::Prompts& prompts() { return m_prompts; }
    xbase::Engine& engine() { return m_engine; }
    data::TypeNames& typeNames() { return m_typeNames; }
    data::OpenDatabase& database() { return m_database; }
    data::JokeList& jokeList() { return m_list; }
    // What the user was told from the open database, and their favourites.
    data::OpenJokeState& jokeState() { return m_jokeState; }
    platform::RandomGenerator& random() { return m_random; }
    StatusRelay& statusRelay() { return m_relay; }
    PeerEntries& peers() { return m_peers; }
    MainWindow* mainWindow() { return m_main.get(); }
    // The stored printer setup and the one print job.
    print::QtPrinterSetup& printerSetup() { return m_printerSetup; }
    print::PrintJob& printJob() { return m_printJob; }

    // The folder of the open database; empty when none is open.
    std::string openDatabaseFolder() const;

    // The one joke window (display window or editor); null when none is open.
    QWidget* jokeWindow() const;
    bool jokeWindowOpen() const { return jokeWindow() != nullptr; }
    void setJokeWindow(QWidget* window) { m_jokeWindow = window; }

  private:
    // Times what the benchmark asked for (JESTWELL_BENCH) and ends the program.
    void finishBenchRun(BenchRun bench);

    platform::Profile m_profile;
    platform::Prompts& m_prompts;
    xbase::Engine m_engine;
    data::TypeNames m_typeNames;
    StatusRelay m_relay;
    data::OpenDatabase m_database;
    data::JokeList m_list;
    data::OpenJokeState m_jokeState{m_database};
    platform::RandomGenerator m_random;
    print::QtPrinterSetup m_printerSetup;
    print::QtAbortUi m_abortUi;
    print::PrintJob m_printJob;
    PeerEntries m_peers;
    QPointer<QWidget> m_jokeWindow;
    std::unique_ptr<MainWindow> m_main;
    std::unique_ptr<QObject> m_accelerators;
    std::function<void(QWidget*)> m_mainWindowHook;
    std::string m_startupFile;
    std::optional<data::LeftWork> m_leftWork;  // chosen at start-up, opened at the first paint
    bool m_running = false;
    bool m_shutDown = false;
};

// The file named on a command line (the program's name first, Qt's own
// options already taken out): the first argument that is no option, or
// after "--" the next one. Empty for none.
std::string fileArgument(const QStringList& arguments);

// Names the program to Qt and the desktop (application name, desktop entry,
// window icon). No application display name is set: Qt would append it to
// every window title that does not end in it, and the captions are to reach
// the window system exactly as written ("Joke Search", "Warning").
void setApplicationIdentity();

}  // namespace shell
