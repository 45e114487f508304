/*
 * Fills the table of entry points with lambdas that open the joke windows, run printing and show
 * the option dialogs. Each lambda gets the Application when it is called and passes its parts on,
 * so the callers need not know the classes behind the entries. wirePeers has to run before an
 * entry is used.
 */
#include "shell/peer_wiring.h"

#include "joke_windows/display_window.h"
#include "joke_windows/joke_editor.h"
#include "joke_windows/joke_window_context.h"
#include "joke_windows/statistics_window.h"
#include "options/option_dialogs.h"
#include "platform/paths.h"
#include "platform/qt/wait_cursor.h"
#include "print/printer_setup.h"
#include "shell/application.h"
#include "shell/listing_print.h"
#include "shell/main_window.h"

namespace shell {
namespace {

// What a joke window works with; each window keeps its own copy.
joke_windows::JokeWindowContext jokeWindowContext(Application& app) {
    // The values follow the order of the members of JokeWindowContext. The lambda keeps a
    // reference to app, so the application must outlive each window that holds this context.
    return {app.engine(),
            app.database(),
            app.jokeState(),
            app.jokeList(),
            app.typeNames(),
            app.profile(),
            app.prompts(),
            app.printJob(),
            app.printerSetup(),
            [&app](long count) {
                // count must not be negative: the cast to an unsigned type would turn it into a
                // huge bound.
                return static_cast<long>(app.random().below(static_cast<std::uint64_t>(count)));
            },
            platform::programFolder()};
}

}  // namespace

void wirePeers(PeerEntries& peers) {
    peers.openDisplayWindow = [](Application& app, std::optional<long> joke) -> QWidget* {
        auto* window =
            joke_windows::DisplayWindow::open(jokeWindowContext(app), joke, app.mainWindow());
        // open may give no window; the caller then gets null and nothing is connected.
        if (window != nullptr) {
            QObject::connect(window, &joke_windows::DisplayWindow::editRequested, app.mainWindow(),
                             &MainWindow::openEditorOn);
        }
        return window;
    };
    peers.openTimedDisplayWindow = [](Application& app) -> QWidget* {
        // The timed window starts without a given joke, and its edit request is not connected to
        // the main window here.
        return joke_windows::DisplayWindow::open(jokeWindowContext(app), std::nullopt,
                                                 app.mainWindow(), true);
    };
    peers.openEditor = [](Application& app, std::optional<long> joke) -> QWidget* {
        return joke_windows::JokeEditor::open(jokeWindowContext(app), joke, app.mainWindow());
    };
    // The printer chosen in an earlier run, where it is still there; the
    // system's default printer otherwise. Every choice is kept for the next run.
    peers.fetchDefaultPrinter = [](Application& app) {
        // On the first call the hook is set after the setup, so the printer found at the start is
        // not written back as if the user had chosen it. From then on a reported change goes to
        // the settings file.
        std::optional<print::PrinterSetup> setup = print::storedPrinterSetup(app.profile());
        app.printerSetup().setSetup(setup ? setup : print::fetchDefaultPrinterSetup());
        app.printerSetup().setChangedHook([&app](const print::PrinterSetup& chosen) {
            print::storePrinterSetup(app.profile(), chosen);
        });
    };
    peers.printSetup = [](Application& app) { app.printerSetup().printSetup(); };
    peers.printJokes = [](Application& app) {
        // The callback for the busy state refers to this local object, so it may be called only
        // until printJokesCommand returns.
        platform::QtWaitIndicator wait;
        printJokesCommand(
            app.jokeList(), app.database(), app.printJob(), app.printerSetup(), app.profile(),
            app.prompts(),
            [&app](long long pages, print::PageRange& range) {
                return app.printerSetup().printDialog(pages, range);
            },
            [&wait](bool busy) { busy ? wait.beginWait() : wait.endWait(); });
    };
    peers.startupOptions = [](Application& app) {
        options::runStartupOptions(app.mainWindow(), app.profile(), app.prompts(),
                                   *app.mainWindow());
    };
    peers.outputOptions = [](Application& app) {
        options::runOutputOptions(app.mainWindow(), app.profile(), app.prompts());
    };
    peers.collectionStatistics = [](Application& app) {
        joke_windows::StatisticsWindow::showFor(app.database(), app.jokeState(), app.typeNames(),
                                                app.mainWindow());
    };
    peers.typeNamesDialog = [](Application& app) {
        // The dialog's outcome is not looked at: the list is read again even if no name was
        // changed.
        options::runTypeNames(app.mainWindow(), app.typeNames(), app.profile(), app.prompts());
        // The rows show type names: let them be read again.
        app.jokeList().markStale();
        app.jokeList().refreshJokeList();
    };
}

}  // namespace shell
