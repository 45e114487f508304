// Jestwell: keeps a joke collection in dBASE tables and tells jokes.
#include <QApplication>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "data/command_ids.h"
#include "platform/profile.h"
#include "platform/qt/qt_prompts.h"
#include "shell/application.h"
#include "shell/command_line.h"
#include "shell/main_window.h"
#include "shell/termination_watcher.h"
#include "shell/trace.h"
#include "shell/translations.h"

int main(int argc, char** argv) {
    // Before QApplication, which aborts where there is no display.
    if (const auto status = shell::answerWithoutWindow(
            std::vector<std::string>(argv + 1, argv + argc), std::cout)) {
        return *status;
    }
    QApplication qtApp(argc, argv);
    shell::setApplicationIdentity();
    if (shell::installTranslations(qtApp, QLocale::system()))
        shell::trace("Translation: " + QLocale::system().name().toStdString());
    // Closing the main window ends the program through its own shutdown,
    // whatever other windows are open.
    QApplication::setQuitOnLastWindowClosed(false);

    platform::QtPrompts prompts;
    shell::Application app(platform::Profile::defaultPath(), prompts);
    app.setStartupFile(shell::fileArgument(QApplication::arguments()));
    app.setMainWindowHook([&prompts](QWidget* window) { prompts.setOwner(window); });
    prompts.setOpenFolder([&app] { return app.openDatabaseFolder(); });
    shell::TerminationWatcher termination([&app] {
        if (shell::MainWindow* window = app.mainWindow()) {
            window->command(command::kExit);
        }
    });
    const int code = app.run();
    if (code != 0) {
        std::fprintf(stderr, "jestwell: the main window could not be shown\n");
    }
    return code;
}
