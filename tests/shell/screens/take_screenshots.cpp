// Pictures of the program as a user sees it, for looking at by eye:
//   jestwell_screenshots <output folder>
// Starts the program on the sample collection with a settings folder of its
// own and writes main.png, main_million.png, buttons.png, file_menu.png,
// startup.png, output.png, types.png, display.png, display_favourite.png,
// main_favourite.png, statistics.png, screen.png, search.png, filter.png,
// display_filter.png, duplicates.png,
// import.png, import_file.png and export_file.png (with _types.png, their
// formats listed), about.png, editor.png, printing.png, help.png, icon.png,
// save_changes.png, recover.png and merge.png.
// Run it under a real X server (xvfb-run) to see the desktop's fonts and style.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "controls/status_bar.h"
#include "data/database_append.h"
#include "data/exchange/exchange_import.h"
#include "data/exchange/export_command.h"
#include "data/exchange/text_import.h"
#include "data/joke_list.h"
#include "data/joke_record.h"
#include "data/joke_store.h"
#include "data/type_names.h"
#include "data/working_copy_recovery.h"
#include "joke_windows/statistics_window.h"
#include "options/output_options_dialog.h"
#include "options/startup_options_dialog.h"
#include "options/type_names_dialog.h"
#include "platform/profile.h"
#include "platform/qt/qt_prompts.h"
#include "print/abort_dialog.h"
#include "resources/app_icon.h"
#include "shell/about_dialog.h"
#include "shell/application.h"
#include "shell/duplicates_dialog.h"
#include "shell/help_window.h"
#include "shell/import_dialog.h"
#include "shell/main_window.h"
#include "shell/search_dialog.h"
#include "shell/translations.h"

namespace {

void settle() {
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
    }
}

bool save(QWidget& widget, const QDir& out, const char* name) {
    settle();
    const bool ok = widget.grab().save(out.filePath(QString::fromUtf8(name)));
    std::printf("%s %s\n", ok ? "wrote" : "could not write", name);
    return ok;
}

// Shows the file dialog of request through the program's prompts and saves
// it, and the list of its file types opened, as name.png and name_types.png.
bool saveFileDialog(platform::Prompts& prompts, const platform::FileDialogRequest& request,
                    const QDir& out, const char* name) {
    bool ok = false;
    QTimer::singleShot(300, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        dialog->resize(640, 400);
        ok = save(*dialog, out, (std::string(name) + ".png").c_str());
        if (auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
            types->showPopup();
            ok = save(*types->view()->window(), out, (std::string(name) + "_types.png").c_str()) &&
                 ok;
            types->hidePopup();
        }
        dialog->reject();
    });
    prompts.fileDialog(request);
    return ok;
}

// Saves the message box that ask() shows as name, then answers Cancel.
bool saveMessageBox(const std::function<void()>& ask, const QDir& out, const char* name) {
    bool ok = false;
    QTimer::singleShot(300, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        ok = save(*box, out, name);
        if (QAbstractButton* cancel = box->button(QMessageBox::Cancel)) cancel->click();
    });
    ask();
    return ok;
}

// Saves the first message box that work() shows as name and answers each
// box with its default button.
bool saveFirstMessageBox(const std::function<void()>& work, const QDir& out, const char* name) {
    bool ok = false;
    bool first = true;
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        if (first) ok = save(*box, out, name);
        first = false;
        if (QAbstractButton* chosen = box->defaultButton()) chosen->click();
    });
    answering.start(300);
    work();
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: jestwell_screenshots <output folder>\n");
        return 2;
    }
    // In the language of LANG, as the program starts (LANG=de_DE.UTF-8 for German).
    shell::installTranslations(app, QLocale::system());
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());
    QTemporaryDir dir;
    const std::string ini = dir.filePath(QStringLiteral("vireve.ini")).toStdString();
    const std::string database = dir.filePath(QStringLiteral("jokes.dbf")).toStdString();
    qputenv("TEMP", dir.path().toLocal8Bit());
    // The jokes told and the favourites of a user of its own.
    qputenv("XDG_STATE_HOME", dir.filePath(QStringLiteral("state")).toLocal8Bit());
    {
        platform::Profile profile(ini);
        data::TypeNames names(profile);
        names.loadTypeNames();
        xbase::Engine engine;
        auto table = engine.createTable(database, data::jokeTableDefinition());
        if (!table) {
            return 1;
        }
        const data::JokeFields fields = data::lookUpFields(*table);
        if (data::importTaggedText(*table, fields, names, JESTWELL_SAMPLES).outcome !=
            data::ImportOutcome::Imported) {
            return 1;
        }
        // Numbers as long as a million-joke collection's.
        for (const long record : {1L, 2L}) {
            if (table->goRecord(record) == 0) {
                table->assignLong(fields.numb, 999998 + record * 117285);
                (void)table->flushRecord();
            }
        }
        if (!table->closeTable().ok()) {
            return 1;
        }
        profile.writeString("OptDefDB", database);
        profile.writeString("Sort", "111");
        // The databases opened last, as File lists them.
        profile.writeString("RecentDB1", database);
        profile.writeString("RecentDB2", "/home/me/Jokes/office party.dbf");
        profile.writeString("RecentDB3", "/home/me/Jokes/puns & limericks.dbf");
        profile.writeString("APPWIDTH", "560");
        profile.writeString("APPHEIGHT", "420");
    }

    platform::QtPrompts prompts;
    shell::Application jestwell(ini, prompts);
    jestwell.peers().fetchDefaultPrinter = {};
    if (!jestwell.startUp()) {
        return 1;
    }
    shell::MainWindow& window = *jestwell.mainWindow();
    window.jokeListView()->setCurrentIndex(window.jokeListView()->model()->index(2, 0));
    bool ok = save(window, out, "main.png");
    // The count pane of a million jokes.
    controls::StatusBarSetText(window.client(), QStringLiteral("1000000 of 1000000 recs"), 2);
    ok = save(window, out, "main_million.png") && ok;
    // The sort buttons close up, to judge the pressed look.
    const QPixmap buttons = window.grab(QRect(0, 0, 320, 80));
    ok = buttons.scaled(buttons.size() * 3).save(out.filePath(QStringLiteral("buttons.png"))) && ok;

    // The File menu as it opens (its items' states set on the way).
    QMenu* file = window.menuBar()->actions().first()->menu();
    file->popup(window.mapToGlobal(QPoint(0, window.menuBar()->height())));
    ok = save(*file, out, "file_menu.png") && ok;
    file->hide();

    jestwell.jokeList().criteria().types[0] = 4;
    shell::SearchDialog search(jestwell.jokeList(), jestwell.typeNames(), prompts, &window);
    search.findChild<QComboBox*>(QStringLiteral("field200"))->setCurrentIndex(2);
    search.findChild<QLineEdit*>(QStringLiteral("text210"))->setText(QStringLiteral("baker"));
    search.show();
    ok = save(search, out, "search.png") && ok;
    search.hide();

    options::StartupOptionsDialog startup(jestwell.profile(), prompts, window, &window);
    startup.show();
    ok = save(startup, out, "startup.png") && ok;
    startup.hide();
    options::OutputOptionsDialog output(jestwell.profile(), prompts, &window);
    output.show();
    ok = save(output, out, "output.png") && ok;
    output.hide();
    options::TypeNamesDialog types(jestwell.typeNames(), jestwell.profile(), prompts, &window);
    types.show();
    ok = save(types, out, "types.png") && ok;
    types.hide();

    // The display window the first time: beside the main window, the
    // whole screen shown.
    window.move(10, 10);
    settle();
    if (QWidget* display = jestwell.peers().openDisplayWindow(jestwell, 3)) {
        settle();
        ok = save(*display, out, "display.png") && ok;
        // The same joke made a favourite: the star filled.
        QMetaObject::invokeMethod(display, "command", Q_ARG(int, command::kFavourite));
        ok = save(*display, out, "display_favourite.png") && ok;
        ok = save(window, out, "main_favourite.png") && ok;  // the star in its row
        // What the collection holds, one joke told and one a favourite.
        if (data::JokeState* state = jestwell.jokeState().current()) {
            joke_windows::StatisticsWindow statistics(
                data::collectStats(*jestwell.database().jokeTable(), jestwell.database().fields(),
                                   *state),
                jestwell.typeNames(), display);
            ok = save(statistics, out, "statistics.png") && ok;
        }
        const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
        ok = screen.save(out.filePath(QStringLiteral("screen.png"))) && ok;
        display->close();
        settle();
    }

    // The filter as you type, and the words it found marked in the display window.
    window.filterField()->setText(QStringLiteral("knock who"));
    ok = save(window, out, "filter.png") && ok;
    std::string firstRow;
    if (jestwell.jokeList().jokeListRow(0, firstRow)) {
        if (QWidget* display =
                jestwell.peers().openDisplayWindow(jestwell, std::atol(firstRow.c_str()))) {
            settle();
            ok = save(*display, out, "display_filter.png") && ok;
            display->close();
            settle();
        }
    }
    window.filterField()->clear();

    shell::ImportDialog explain(&window);
    explain.show();
    ok = save(explain, out, "import.png") && ok;
    explain.hide();

    // The file dialogs of Import Text File and Export..., with their formats.
    platform::FileDialogRequest importing;
    importing.title = "Import from Text File";
    importing.filters = data::importFileFilters();
    importing.fileMustExist = true;
    ok = saveFileDialog(prompts, importing, out, "import_file") && ok;
    platform::FileDialogRequest exporting;
    exporting.save = true;
    exporting.title = "Export";
    exporting.filters = data::exportFileFilters();
    ok = saveFileDialog(prompts, exporting, out, "export_file") && ok;

    shell::AboutDialog about(&window);
    about.show();
    ok = save(about, out, "about.png") && ok;
    about.command(1);

    // The editor on the selected joke, and the dialog shown while printing.
    if (QWidget* editor = jestwell.peers().openEditor(jestwell, 3)) {
        ok = save(*editor, out, "editor.png") && ok;
        editor->close();
        settle();
    } else {
        ok = false;
    }
    print::AbortDialog printing(&window, [] {});
    printing.show();
    ok = save(printing, out, "printing.png") && ok;
    printing.hide();

    shell::HelpWindow help(&window);
    help.showPage(shell::helpIndexPage().resolved(QUrl(QStringLiteral("import.html"))));
    help.show();
    ok = save(help, out, "help.png") && ok;
    help.hide();

    ok = QPixmap::fromImage(resources::drawLipsIcon(32).scaled(256, 256, Qt::IgnoreAspectRatio,
                                                               Qt::FastTransformation))
             .save(out.filePath(QStringLiteral("icon.png"))) &&
         ok;
    // Find Duplicates after the collection was appended to itself, one copy
    // with a word changed: exact and near copies side by side.
    {
        xbase::Engine engine;
        data::OpenDatabase& open = jestwell.database();
        static_cast<void>(data::appendJokes(engine, *open.jokeTable(), open.fields(), database));
        if (std::optional<data::Joke> joke = data::findJoke(open, 45)) {
            joke->text.replace(0, 5, "Knick");
            static_cast<void>(data::replaceJoke(open, *joke));
        }
        jestwell.jokeList().markStaleAndRefresh();
        shell::DuplicatesDialog duplicates(open, jestwell.jokeList(), prompts, &window);
        duplicates.findChild<QCheckBox*>(QStringLiteral("nearCopies"))->setChecked(true);
        duplicates.show();
        ok = save(duplicates, out, "duplicates.png") && ok;
        duplicates.hide();
    }
    // The questions that keep work: unsaved changes before closing, and the
    // work a program left unsaved, offered at the next start.
    jestwell.database().setSaved(false);
    ok = saveMessageBox([&] { jestwell.database().changesMayGo(); }, out, "save_changes.png") && ok;
    jestwell.database().setSaved(true);
    {
        xbase::Engine engine;
        platform::QtPrompts quiet;
        shell::StatusRelay panes;
        data::OpenDatabase left(engine, quiet, panes);
        if (left.openDatabase(database)) left.setSaved(false);
    }
    ok = saveMessageBox([&] { data::offerLeftWork(prompts, dir.path().toStdString()); }, out,
                        "recover.png") &&
         ok;
    // A joke changed here and by another program: the merge at Save asks.
    if (auto joke = data::findJoke(jestwell.database(), 5)) {
        joke->title = "Edited in the program";
        (void)data::replaceJoke(jestwell.database(), *joke);
        jestwell.database().setSaved(false);
        xbase::Engine engine;
        if (auto other = engine.openTable(database)) {
            const data::JokeFields fields = data::lookUpFields(*other);
            if (data::findJokeByNumber(*other, 5)) {
                data::Joke theirs = data::readJoke(*other, fields);
                theirs.title = "Edited by the companion";
                (void)data::writeJoke(*other, fields, theirs);
            }
            (void)other->closeTable();
        }
        ok = saveFirstMessageBox([&] { jestwell.database().saveDatabaseCommand(); }, out,
                                 "merge.png") &&
             ok;
    }
    jestwell.shutDown();
    return ok ? 0 : 1;
}
