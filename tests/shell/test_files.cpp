// Files that reach the program from outside its menu commands: a file named
// on the command line, a file dropped on the main window, and File's list of
// the databases opened last.
#include <QAction>
#include <QDialog>
#include <QDropEvent>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "data/command_ids.h"
#include "file_bytes.h"
#include "shell/application.h"
#include "shell/joke_list_model.h"
#include "shell/main_window.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

using namespace shell;
namespace fs = std::filesystem;

class FilesTest : public ShellTest {
  protected:
    // A copy of the sample database under another name; its .dbf path.
    std::string copyOfSample(const std::string& name) {
        const fs::path from = sampleDatabase();
        const std::string to = path(name + ".dbf");
        fs::copy_file(from, to, fs::copy_options::overwrite_existing);
        fs::copy_file(fs::path(from).replace_extension(".dbt"), path(name + ".dbt"),
                      fs::copy_options::overwrite_existing);
        return to;
    }
    QMenu* fileMenu() { return window().menuBar()->actions().first()->menu(); }
    // The File menu from the separator above the recent entries to Exit.
    std::vector<std::string> fileMenuTail() {
        std::vector<std::string> texts;
        for (QAction* a : fileMenu()->actions()) {
            texts.push_back(a->isSeparator() ? "--" : a->text().toStdString());
        }
        const auto search = std::find(texts.begin(), texts.end(), "Sear&ch ...");
        return std::vector<std::string>(search + 1, texts.end());
    }
    // Drops the files on the main window as the window system does, copying
    // or moving as the window wants; whether the window took them. A file
    // taken is always copied from, never moved.
    bool drop(const QList<QUrl>& urls) {
        QMimeData mime;
        mime.setUrls(urls);
        const QPoint at = window().rect().center();
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(at, offered, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window(), &enter);
        if (!enter.isAccepted()) {
            return false;
        }
        EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
        QDragMoveEvent move(at, offered, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window(), &move);
        EXPECT_TRUE(move.isAccepted());
        QDropEvent dropped(QPointF(at), offered, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window(), &dropped);
        QCoreApplication::processEvents();  // the file opens after the drop
        EXPECT_EQ(dropped.dropAction(), Qt::CopyAction);
        return dropped.isAccepted();
    }
    void acceptImportExplanation() {
        window().setModalRunner([](QDialog&) { return static_cast<int>(QDialog::Accepted); });
    }
};

TEST(FileArgument, IsTheFirstArgumentThatIsNoOption) {
    const struct {
        QStringList arguments;
        const char* file;
    } cases[] = {
        {{"jestwell"}, ""},
        {{"jestwell", "jokes.dbf"}, "jokes.dbf"},
        {{"jestwell", "/home/me/more jokes.txt", "second.dbf"}, "/home/me/more jokes.txt"},
        {{"jestwell", "--verbose", "b.txt"}, "b.txt"},
        {{"jestwell", "--", "-odd.dbf"}, "-odd.dbf"},
        {{"jestwell", "-x"}, ""},
    };
    // The first argument is the program's own name and is passed over. After "--" nothing counts
    // as an option, so "-odd.dbf" is a file there, while "-x" alone gives no file.
    for (const auto& c : cases) {
        EXPECT_EQ(fileArgument(c.arguments), c.file) << c.arguments.join(' ').toStdString();
    }
    // Only the ending of the file name counts, in capitals or not: a folder called a.dbf does not
    // make jokes.txt a database.
    EXPECT_TRUE(isDatabaseFile("/a/Jokes.DBF"));
    EXPECT_FALSE(isDatabaseFile("/a.dbf/jokes.txt"));
    EXPECT_FALSE(isDatabaseFile("/a/fortunes"));
}

TEST_F(FilesTest, ANamedDatabaseOpensInsteadOfTheDefaultOne) {
    setting("OptDefDB", sampleDatabase());
    const std::string other = copyOfSample("other");
    // Has to come before start(), which opens this file in place of the one in OptDefDB.
    app().setStartupFile(other);
    start();
    ASSERT_TRUE(app().database().isOpen());
    EXPECT_EQ(app().database().userDatabasePath(), other);
    EXPECT_EQ(settingValue("RecentDB1"), other);
    EXPECT_TRUE(prompts.messages().empty());
}

TEST_F(FilesTest, ANamedDatabaseThatIsNotThereIsReportedAsOpenReportsIt) {
    setting("OptDefDB", sampleDatabase());
    app().setStartupFile(path("missing.dbf"));
    start();
    // The default database is not opened as a substitute, although the setting names a good one.
    EXPECT_FALSE(app().database().isOpen());
    EXPECT_EQ(prompts.messages().size(), 1u);
    // The key was never written, so a failed open does not enter the list. An emptied key would
    // read as "".
    EXPECT_EQ(settingValue("RecentDB1"), "<missing>");
}

TEST_F(FilesTest, ANamedTextFileIsImportedWithTheUsualQuestions) {
    app().setStartupFile(JESTWELL_SAMPLES);
    start();
    // Still in time after start(): the import waits for the event loop and runs in processEvents()
    // below.
    acceptImportExplanation();
    prompts.queueFile(path("imported.dbf"));
    QCoreApplication::processEvents();
    ASSERT_TRUE(app().database().isOpen());
    EXPECT_EQ(app().database().userDatabasePath(), path("imported.dbf"));
    EXPECT_EQ(window().jokeListModel()->rowCount(), 40);
    // New Database asked for the name; the text file was not asked for again.
    ASSERT_EQ(prompts.fileDialogs().size(), 1u);
    EXPECT_EQ(prompts.fileDialogs()[0].title, "Create Joke Database");
}

TEST_F(FilesTest, ADroppedDatabaseOpensAfterTheUnsavedChangesQuestion) {
    setting("OptDefDB", sampleDatabase());
    start();
    const std::string other = copyOfSample("other");
    app().database().setSaved(false);
    prompts.queueAnswer(platform::Answer::Cancel);
    EXPECT_TRUE(drop({QUrl::fromLocalFile(QString::fromStdString(other))}));
    EXPECT_EQ(app().database().userDatabasePath(), sampleDatabase());  // kept
    ASSERT_EQ(prompts.messages().size(), 1u);

    prompts.queueAnswer(platform::Answer::Discard);
    EXPECT_TRUE(drop({QUrl::fromLocalFile(QString::fromStdString(other))}));
    EXPECT_EQ(app().database().userDatabasePath(), other);
    EXPECT_EQ(prompts.messages().size(), 2u);
}

TEST_F(FilesTest, ADroppedTextFileIsImported) {
    start();
    acceptImportExplanation();
    // Only the name of the new database is queued, since the drop itself supplies the text file.
    prompts.queueFile(path("dropped.dbf"));
    EXPECT_TRUE(drop({QUrl::fromLocalFile(QStringLiteral(JESTWELL_SAMPLES))}));
    ASSERT_TRUE(app().database().isOpen());
    EXPECT_EQ(window().jokeListModel()->rowCount(), 40);
    EXPECT_EQ(prompts.fileDialogs().size(), 1u);
}

TEST_F(FilesTest, ADroppedFortuneOrCsvFileIsImportedInItsFormat) {
    // Both files hold two jokes. The fortunes come without titles to look for, so only their
    // number is checked; the quoted comma in the CSV text must not split the field, or the columns
    // would shift.
    const struct {
        const char* name;
        const char* contents;
        std::vector<std::string> titles;
    } cases[] = {
        {"fortunes", "A first fortune.\n%\nA second\nfortune.\n%\n", {}},
        {"jokes.csv",
         "Number,Type,Title,Text,Memo\r\n1,Pun,Cheese,\"What cheese, then?\",\r\n"
         "2,Story,Walk,A long walk.,\r\n",
         {"Cheese", "Walk"}},
    };
    start();
    acceptImportExplanation();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = path(c.name);
        {
            // Binary mode keeps the line ends as written above, and the end of the block closes
            // the file before it is dropped.
            std::ofstream out(file, std::ios::binary);
            out << c.contents;
        }
        prompts.queueFile(path(std::string("from ") + c.name + ".dbf"));
        EXPECT_TRUE(drop({QUrl::fromLocalFile(QString::fromStdString(file))}));
        ASSERT_TRUE(app().database().isOpen());
        const std::vector<std::string> listed = rows();
        ASSERT_EQ(listed.size(), 2u);
        for (const std::string& title : c.titles) {
            // A tab stands before the title in a row, so searching for it together with the title
            // finds only a title that begins this way.
            EXPECT_TRUE(std::any_of(listed.begin(), listed.end(), [&](const std::string& row) {
                return row.find("\t" + title) != std::string::npos;
            })) << title;
        }
        app().database().setSaved(true);  // the next drop asks nothing about this one
    }
    // front() is evaluated only if the check fails, and then there is at least one message.
    EXPECT_TRUE(prompts.messages().empty()) << prompts.messageTexts().front();
}

TEST_F(FilesTest, DropsOfSeveralFilesFoldersAndAddressesAreRefused) {
    start();
    const QUrl sample = QUrl::fromLocalFile(QString::fromStdString(sampleDatabase()));
    EXPECT_FALSE(drop({sample, sample}));
    EXPECT_FALSE(drop({QUrl::fromLocalFile(QString::fromStdString(path("tmp")))}));
    EXPECT_FALSE(drop({QUrl(QStringLiteral("https://jokes.invalid/jokes.dbf"))}));
    EXPECT_FALSE(drop({}));
    EXPECT_FALSE(app().database().isOpen());
    EXPECT_TRUE(prompts.messages().empty());
}

// Only what the program opens or imports is taken, and it is refused while
// it is still being dragged: a picture never becomes a failed import.
TEST_F(FilesTest, OnlyDatabasesAndFilesToImportAreTakenByADrop) {
    const struct {
        const char* name;
        bool taken;
    } cases[] = {
        {"jokes.dbf", true},     {"Jokes.DBF", true},  {"jokes.txt", true},  {"fortunes", true},
        {"jokes.csv", true},     {"jokes.json", true}, {"photo.png", false}, {"jokes.dbt", false},
        {"fortunes.dat", false}, {".hidden", false},   {"notes.pdf", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(opensOrImports("/somewhere/" + std::string(c.name)), c.taken) << c.name;
    }
    setting("OptDefDB", sampleDatabase());
    start();
    const std::string picture = path("photo.png");
    test_support::writeFile(picture, "\x89PNG\r\n\x1a\n");
    EXPECT_FALSE(drop({QUrl::fromLocalFile(QString::fromStdString(picture))}));
    EXPECT_EQ(app().database().userDatabasePath(), sampleDatabase());  // still open
    EXPECT_TRUE(prompts.messages().empty());

    // A text file that is no joke file: the import fails, and the database
    // open before is open again, with no empty one left behind.
    const std::string notJokes = path("notes.txt");
    test_support::writeFile(notJokes, "Title\n");
    acceptImportExplanation();
    prompts.queueFile(path("from notes.dbf"));
    EXPECT_TRUE(drop({QUrl::fromLocalFile(QString::fromStdString(notJokes))}));
    EXPECT_EQ(prompts.messages().size(), 1u);  // what is wrong with the file
    EXPECT_EQ(app().database().userDatabasePath(), sampleDatabase());
    EXPECT_EQ(window().jokeListModel()->rowCount(), 40);
    EXPECT_FALSE(fs::exists(path("from notes.dbf")));
}

TEST_F(FilesTest, FileListsTheFourDatabasesOpenedLastAboveExit) {
    start();
    // With nothing opened yet, one separator stands between Search and Exit; the recent entries
    // bring a second one.
    EXPECT_EQ(fileMenuTail(), (std::vector<std::string>{"--", "E&xit"}));
    std::vector<std::string> names;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        names.push_back(copyOfSample(name));
        window().openFile(names.back());
        ASSERT_EQ(app().database().userDatabasePath(), names.back());
    }
    // After a to e the list is e, d, c, b, and a has dropped off the end. Opening c again moves it
    // to the front: c, e, d, b.
    window().openFile(names[2]);  // opened again: first once more, not twice
    EXPECT_EQ(fileMenuTail(),
              (std::vector<std::string>{"--", "&1 " + names[2], "&2 " + names[4], "&3 " + names[3],
                                        "&4 " + names[1], "--", "E&xit"}));
    EXPECT_EQ(settingValue("RecentDB1"), names[2]);
    EXPECT_EQ(settingValue("RecentDB4"), names[1]);

    // Kept for the next start.
    auto* second = window().findChild<QAction*>(QStringLiteral("recentDatabase2"));
    ASSERT_NE(second, nullptr);
    // The second entry is e by now; opening it from the menu moves it to the front like any other
    // open.
    second->trigger();
    EXPECT_EQ(app().database().userDatabasePath(), names[4]);
    EXPECT_EQ(settingValue("RecentDB1"), names[4]);
    EXPECT_TRUE(prompts.messages().empty());
}

// A database that opens (at start, from the menu, from the recent list)
// gives the list the keyboard with its first row selected, so that Enter
// tells that joke.
TEST_F(FilesTest, AnOpenedDatabaseGivesTheListTheKeyboardOnItsFirstRow) {
    const std::string other = copyOfSample("other");
    setting("RecentDB1", other);
    setting("OptDefDB", sampleDatabase());
    start();
    QListView* list = window().jokeListView();
    const auto listHasTheKeyboardOnRow = [&](int row) {
        return window().focusWidget() == list && window().selectedRow() == row;
    };
    EXPECT_TRUE(listHasTheKeyboardOnRow(0));

    selectRow(5);
    window().sortButton(command::kSortByTitle)->setFocus();
    // The open database went first on the list.
    auto* recent = window().findChild<QAction*>(QStringLiteral("recentDatabase2"));
    ASSERT_NE(recent, nullptr);
    recent->trigger();
    ASSERT_EQ(app().database().userDatabasePath(), other);
    EXPECT_TRUE(listHasTheKeyboardOnRow(0));
}

TEST_F(FilesTest, ARecentDatabaseThatIsGoneIsTakenOffTheListWithAMessage) {
    const std::string kept = copyOfSample("kept");
    const std::string gone = copyOfSample("gone");
    setting("RecentDB1", gone);
    setting("RecentDB2", kept);
    start();
    // The file disappears after start-up. Rebuilding the menu keeps its entry, and only choosing
    // it brings the message and takes it off.
    fs::remove(gone);
    window().updateRecentMenu();
    auto* first = window().findChild<QAction*>(QStringLiteral("recentDatabase1"));
    ASSERT_NE(first, nullptr);
    first->trigger();
    EXPECT_FALSE(app().database().isOpen());
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_NE(prompts.messageTexts()[0].find(gone), std::string::npos);
    EXPECT_EQ(fileMenuTail(), (std::vector<std::string>{"--", "&1 " + kept, "--", "E&xit"}));
    // The remaining entry moves up to fill the gap, so the list has no hole at its start.
    EXPECT_EQ(settingValue("RecentDB1"), kept);
    EXPECT_EQ(settingValue("RecentDB2"), "");  // the key stays, emptied
}

}  // namespace
}  // namespace shell_test
