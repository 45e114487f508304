// The main menu's dialogs: Joke Search with its rules, the import with its
// explanation, the About box and the help pages.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <memory>
#include <set>

#include "controls/dialog_frame.h"
#include "data/command_ids.h"
#include "data/joke_list.h"
#include "data/joke_telling.h"
#include "options/output_options_dialog.h"
#include "options/startup_options_dialog.h"
#include "options/type_names_dialog.h"
#include "print/abort_dialog.h"
#include "shell/about_dialog.h"
#include "shell/application.h"
#include "shell/duplicates_dialog.h"
#include "shell/help_window.h"
#include "shell/import_dialog.h"
#include "shell/joke_list_model.h"
#include "shell/main_window.h"
#include "shell/search_dialog.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

using namespace shell;

// Finds a list by its number under either prefix: 200 matches "field200" at once, while 220 fails
// as "field220" and is then found as "type220". Text row n pairs field list 200 + n with edit 210
// + n. The callers use the result unchecked, so a wrong number crashes the test instead of failing
// it.
QComboBox* combo(QDialog& d, int id) {
    for (const QString& prefix : {QStringLiteral("field"), QStringLiteral("type")}) {
        if (auto* c = d.findChild<QComboBox*>(prefix + QString::number(id))) {
            return c;
        }
    }
    return nullptr;
}
QLineEdit* edit(QDialog& d, int id) {
    return d.findChild<QLineEdit*>(QStringLiteral("text%1").arg(id));
}

class SearchTest : public ShellTest {
  protected:
    // The default database is written to the settings before start(), because start-up is what
    // opens it. The base SetUp comes first, as the sample is stored in the folder it prepares.
    void SetUp() override {
        ShellTest::SetUp();
        setting("OptDefDB", sampleDatabase());
        start();
    }
    data::SearchCriteria& criteria() { return app().jokeList().criteria(); }
    // Runs Search from the menu; script fills the dialog and presses its buttons.
    void runSearch(const std::function<void(SearchDialog&)>& script) {
        // The runner takes the place of the dialog's own modal loop: the script runs straight
        // through, and the main window gets the result the dialog was closed with. A dialog of
        // another class fails the test and skips the script.
        window().setModalRunner([&](QDialog& dialog) {
            auto* search = qobject_cast<SearchDialog*>(&dialog);
            EXPECT_NE(search, nullptr);
            if (search) {
                script(*search);
            }
            return dialog.result();
        });
        window().command(command::kSearch);
    }
};

// Searches once, reopens the dialog to see what it remembers, then lists everything again. The
// criteria outlive the dialog, so the second one starts with the field and text of the first.
TEST_F(SearchTest, ListsTheMatchingJokesAndShowsTheTextInCapitalsNextTime) {
    runSearch([&](SearchDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Joke Search"));
        EXPECT_EQ(combo(d, 200)->count(), 3);
        EXPECT_EQ(combo(d, 200)->itemText(2), QStringLiteral("Title"));
        EXPECT_EQ(combo(d, 220)->count(), 8);  // Reserved entries are left out
        combo(d, 200)->setCurrentIndex(0);
        edit(d, 210)->setText(QStringLiteral("knock"));
        d.command(SearchDialog::kIdSearch);
    });
    EXPECT_EQ(window().jokeListModel()->rowCount(), 5);
    EXPECT_EQ(pane(2), QStringLiteral("5 of 40 recs"));
    // initMenu() brings the items' states up to date, so it has to run before isEnabled() is read.
    window().initMenu();
    EXPECT_TRUE(window().action(command::kFullDatabase)->isEnabled());

    runSearch([&](SearchDialog& d) {
        EXPECT_EQ(edit(d, 210)->text(), QStringLiteral("KNOCK"));
        EXPECT_EQ(combo(d, 200)->currentIndex(), 0);
        // Row 201 was not used in the first search, so its list has no selection, which Qt reports
        // as -1.
        EXPECT_EQ(combo(d, 201)->currentIndex(), -1);
        // Cancel leaves the filter of the first search in place, so Full Database still has
        // something to undo below.
        d.command(SearchDialog::kIdCancel);
    });
    window().command(command::kFullDatabase);
    EXPECT_EQ(window().jokeListModel()->rowCount(), 40);
    window().initMenu();
    EXPECT_FALSE(window().action(command::kFullDatabase)->isEnabled());
}

TEST_F(SearchTest, FavouritesOnlyListsTheStarredJokesAlongWithTheOtherConditions) {
    data::JokeState* state = app().jokeState().current();
    ASSERT_NE(state, nullptr);
    xbase::Table& table = *app().database().jokeTable();
    const data::JokeFields& fields = app().database().fields();
    for (const long number : {3L, 20L}) {
        // The search by number moves the table to the joke's record, and jokeKeyOf() takes the key
        // from the record the table is on. Without this step the star would go to another joke.
        ASSERT_TRUE(data::findJokeByNumber(table, number));
        ASSERT_TRUE(state->favourites.add(data::jokeKeyOf(table, fields)));
    }
    runSearch([&](SearchDialog& d) {
        auto* favourites = d.findChild<QCheckBox*>(QStringLiteral("favouritesOnly"));
        ASSERT_NE(favourites, nullptr);
        EXPECT_FALSE(favourites->isChecked());
        favourites->setChecked(true);
        d.command(SearchDialog::kIdSearch);
    });
    std::set<long> listed;
    // A row starts with the joke's number and a tab, and atol stops at the tab: "20\t..." gives
    // 20. A set makes the check independent of the list's order.
    for (const std::string& row : rows()) listed.insert(std::atol(row.c_str()));
    EXPECT_EQ(listed, (std::set<long>{3, 20}));
    EXPECT_EQ(pane(2), QStringLiteral("2 of 40 recs"));
    window().initMenu();
    EXPECT_TRUE(window().action(command::kFullDatabase)->isEnabled());

    // With a text as well: the favourites among the jokes that match.
    runSearch([&](SearchDialog& d) {
        EXPECT_TRUE(d.findChild<QCheckBox*>(QStringLiteral("favouritesOnly"))->isChecked());
        // Entry 2 is Title. Of the starred jokes 3 and 20, number 3 alone has the word in its
        // title, so the two conditions are joined by "and".
        combo(d, 200)->setCurrentIndex(2);
        edit(d, 210)->setText(QStringLiteral("omelette"));
        d.command(SearchDialog::kIdSearch);
    });
    ASSERT_EQ(rows().size(), 1u);
    // The tab is part of the comparison; with the digit alone, a joke numbered 30 would pass as
    // well.
    EXPECT_EQ(rows()[0].substr(0, 2), "3\t");
    // A star taken away leaves the list at once.
    ASSERT_TRUE(data::findJokeByNumber(table, 3));
    // The key is removed directly from the set, behind the list's back, so favouritesChanged() has
    // to be called for the list to drop the joke. The text condition still holds, and no row is
    // left.
    ASSERT_TRUE(state->favourites.remove(data::jokeKeyOf(table, fields)));
    app().jokeState().favouritesChanged();
    EXPECT_TRUE(rows().empty());

    window().command(command::kFullDatabase);
    // Full Database resets the criterion itself and not just the listed rows, so the next Joke
    // Search opens with the box unchecked.
    EXPECT_FALSE(criteria().favouritesOnly);
    EXPECT_EQ(rows().size(), 40u);
}

TEST_F(SearchTest, TextWithoutFieldIsRefusedAndTheDialogStaysOpen) {
    // Set beforehand to show that a refused search leaves the type criteria as they were.
    criteria().types[0] = 4;
    bool finished = false;
    runSearch([&](SearchDialog& d) {
        // QDialog emits finished whenever it is closed with a result, so the flag tells a dialog
        // that stayed open from one that closed.
        QObject::connect(&d, &QDialog::finished, [&] { finished = true; });
        combo(d, 200)->setCurrentIndex(2);
        edit(d, 210)->setText(QStringLiteral("cat"));
        edit(d, 211)->setText(QStringLiteral("dog"));  // no field chosen
        combo(d, 202)->setCurrentIndex(1);
        edit(d, 212)->setText(QStringLiteral("bird"));
        d.command(SearchDialog::kIdSearch);
        EXPECT_FALSE(finished);
        EXPECT_EQ(
            prompts.messageTexts(),
            std::vector<std::string>{"You must select a field in which to look for the string."});
        // The rows are taken from the top and the refusal comes at row 1. Row 0 is already stored
        // by then, with its text as typed and its field, while row 1 stays without a text.
        EXPECT_EQ(criteria().text[0].text, std::optional<std::string>("cat"));
        EXPECT_EQ(criteria().text[0].field, 2);
        EXPECT_FALSE(criteria().text[1].text.has_value());
        EXPECT_FALSE(criteria().text[2].text.has_value());  // rows below are not touched
        EXPECT_EQ(criteria().types[0], 4);
        d.command(SearchDialog::kIdCancel);
    });
    EXPECT_TRUE(finished);
}

// Clear acts on the stored criteria at once, and Cancel does not bring them back. The list keeps
// the filter of the last completed search, so criteria and listed rows may differ until the next
// search.
TEST_F(SearchTest, ClearThenCancelEmptiesTheCriteriaButKeepsTheListedFilter) {
    runSearch([&](SearchDialog& d) {
        combo(d, 202)->setCurrentIndex(2);
        edit(d, 212)->setText(QStringLiteral("x"));
        d.command(SearchDialog::kIdSearch);
    });
    // In xBase, $ tests whether the left string occurs in the right one. The typed "x" is put into
    // capitals and compared with the title in capitals, so case does not matter. The rows left
    // empty add no condition.
    EXPECT_EQ(app().jokeList().currentFilter(), "('X' $ UPPER(TITL))");
    runSearch([&](SearchDialog& d) {
        d.command(SearchDialog::kIdClear);
        EXPECT_EQ(edit(d, 212)->text(), QString());
        EXPECT_EQ(combo(d, 202)->currentIndex(), -1);
        d.command(SearchDialog::kIdCancel);
    });
    for (const data::TextCriterion& c : criteria().text) {
        EXPECT_FALSE(c.text.has_value());
    }
    EXPECT_EQ(app().jokeList().currentFilter(), "('X' $ UPPER(TITL))");
    // Whether Full Database is enabled depends on the filter in force: here the criteria are empty
    // and the item is still available.
    window().initMenu();
    EXPECT_TRUE(window().action(command::kFullDatabase)->isEnabled());
    runSearch([&](SearchDialog& d) {
        // A dialog opened afresh shows all five text rows empty, so the cleared state was stored
        // and not just displayed.
        for (int id = 210; id <= 214; ++id) {
            EXPECT_EQ(edit(d, id)->text(), QString()) << id;
        }
        d.command(SearchDialog::kIdCancel);
    });
}

// An emptied type list does not remove its criterion: types[0] stays 4 although its list has no
// selection when Search is pressed. A type chosen in another list is stored as usual.
TEST_F(SearchTest, ATypeListLeftEmptyKeepsItsCriterion) {
    criteria().types[0] = 4;  // Pun
    runSearch([&](SearchDialog& d) {
        EXPECT_EQ(combo(d, 220)->currentText(), QStringLiteral("Pun"));
        EXPECT_EQ(combo(d, 221)->currentIndex(), -1);
        combo(d, 220)->setCurrentIndex(-1);
        combo(d, 221)->setCurrentIndex(combo(d, 221)->findText(QStringLiteral("Story")));
        d.command(SearchDialog::kIdSearch);
    });
    EXPECT_EQ(criteria().types[0], 4);
    EXPECT_EQ(criteria().types[1], 7);
    // The counts of the two types add up to ten rows, so several type criteria widen the search,
    // unlike a text combined with the favourites.
    EXPECT_EQ(window().jokeListModel()->rowCount(), 6 + 4);
}

TEST_F(SearchTest, SearchTextThatTheTableCannotHoldIsRefused) {
    runSearch([&](SearchDialog& d) {
        combo(d, 200)->setCurrentIndex(0);
        // The character has no place in the table's code page. Search reports that in one message
        // and stores no text, and the dialog stays open until Cancel.
        edit(d, 210)->setText(QStringLiteral("\u263A"));
        d.command(SearchDialog::kIdSearch);
        EXPECT_EQ(prompts.messages().size(), 1u);
        EXPECT_FALSE(criteria().text[0].text.has_value());
        d.command(SearchDialog::kIdCancel);
    });
}

TEST_F(ShellTest, SearchDialogShowsTheTypeOfAnEntryBehindAnEmptyOne) {
    setting("NumTypes", "5");
    setting("Type0", "Knock Knock");
    setting("Type1", "");
    setting("Type2", "List");
    setting("Type3", "Other");
    setting("Type4", "Pun");
    setting("OptDefDB", sampleDatabase());
    start();
    // types[1] belongs to list 221. List 220 has no criterion and must stay without a selection.
    app().jokeList().criteria().types[1] = 3;
    SearchDialog d(app().jokeList(), app().typeNames(), prompts);
    EXPECT_EQ(combo(d, 221)->count(), 4);
    EXPECT_EQ(combo(d, 221)->currentText(), QStringLiteral("Other"));
    EXPECT_EQ(combo(d, 220)->currentIndex(), -1);
}

// Type names live in the settings file as UTF-8, not in the table's code page.
TEST_F(ShellTest, SearchDialogShowsAccentedTypeNamesAsWritten) {
    setting("NumTypes", "2");
    setting("Type0", "Knock Knock");
    // In UTF-8 the accented letter takes two bytes, so reading the name in a single-byte code page
    // would show two wrong characters in its place. The second symbol is the one the table cannot
    // hold.
    setting("Type1", "Lim\u00e9rick \u263A");
    setting("OptDefDB", sampleDatabase());
    start();
    SearchDialog d(app().jokeList(), app().typeNames(), prompts);
    for (const int id : {220, 221}) {
        EXPECT_EQ(combo(d, id)->itemText(1), QStringLiteral("Lim\u00e9rick \u263A")) << id;
    }
}

TEST_F(ShellTest, ImportMakesANewDatabaseFromTheTaggedFile) {
    start();
    bool explained = false;
    window().setModalRunner([&](QDialog& dialog) {
        explained = qobject_cast<ImportDialog*>(&dialog) != nullptr &&
                    dialog.windowTitle() == QStringLiteral("Importing Text Files");
        // Accepts the explanation without showing it, so the command goes straight on to the file
        // dialogs.
        return static_cast<int>(QDialog::Accepted);
    });
    // The prompts hand out queued files in order, and the import asks for the new database first
    // and the text file second. Swapped, the samples would be named as the database to create.
    prompts.queueFile(path("imported.dbf"));
    prompts.queueFile(JESTWELL_SAMPLES);
    window().command(command::kImportText);
    EXPECT_TRUE(explained);
    ASSERT_TRUE(app().database().isOpen());
    EXPECT_EQ(window().jokeListModel()->rowCount(), 40);
    // The imported jokes are in the working copy and have not been saved, hence Modified although
    // the database is new.
    EXPECT_EQ(pane(1), QStringLiteral("Modified"));
    EXPECT_EQ(pane(2), QStringLiteral("40 of 40 recs"));
    ASSERT_EQ(prompts.fileDialogs().size(), 2u);
    EXPECT_EQ(prompts.fileDialogs()[1].title, "Import from Text File");
}

// The jokes before an error stay in the working copy: the list shows them
// and the database is marked modified, so Exit asks before they are lost.
TEST_F(ShellTest, AnImportStoppedByAnErrorShowsWhatItKept) {
    start();
    window().setModalRunner([](QDialog&) { return static_cast<int>(QDialog::Accepted); });
    const std::string text = path("broken.txt");
    {
        QFile file(QString::fromStdString(text));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The first two jokes are complete up to their Memo tag. The third ends without one, which
        // stops the import, so two jokes are kept and one message appears.
        file.write(
            "Type\nPun\nTitle\nOne\nText\nx\nMemo\n"
            "Type\nPun\nTitle\nTwo\nText\ny\nMemo\n"
            "Type\nPun\nTitle\nThree\nText\nno memo tag\n");
    }
    prompts.queueFile(path("kept.dbf"));
    prompts.queueFile(text);
    window().command(command::kImportText);
    EXPECT_EQ(prompts.messages().size(), 1u);  // text 16
    EXPECT_EQ(window().jokeListModel()->rowCount(), 2);
    EXPECT_EQ(pane(1), QStringLiteral("Modified"));
    EXPECT_EQ(pane(2), QStringLiteral("2 of 2 recs"));
}

// After a failed open nothing is open, and the status bar says so.
TEST_F(ShellTest, AFailedOpenClearsTheStatusBar) {
    setting("OptDefDB", sampleDatabase());
    start();
    // The panes have to be filled first; otherwise finding them empty at the end would prove
    // nothing.
    ASSERT_EQ(pane(2), QStringLiteral("40 of 40 recs"));
    const std::string damaged = path("damaged.dbf");
    {
        QFile file(QString::fromStdString(damaged));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a table at all");
    }
    // A valid memo file is put beside the damaged table, so the open fails because of the table's
    // content and not because its memo file is missing.
    QFile::copy(QString::fromStdString(sampleDatabase()).replace(".dbf", ".dbt"),
                QString::fromStdString(path("damaged.dbt")));
    prompts.queueFile(damaged);
    window().command(command::kOpenDatabase);
    EXPECT_FALSE(app().database().isOpen());
    // An empty pane equals QString(), while a missing status bar would read "<no bar>" and fail
    // here.
    EXPECT_EQ(pane(0), QString());
    EXPECT_EQ(pane(2), QString());
}

TEST_F(ShellTest, ImportCancelledAtTheExplanationChangesNothing) {
    start();
    window().setModalRunner([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
    window().command(command::kImportText);
    // No file was queued for this test: a rejected explanation ends the command before it asks for
    // one.
    EXPECT_TRUE(prompts.fileDialogs().empty());
    EXPECT_FALSE(app().database().isOpen());
}

TEST(OperationProgress, AppearsOnlyForLongWorkAndStopsWhenAsked) {
    OperationProgress quick(nullptr, QStringLiteral("Importing jokes ..."));
    EXPECT_TRUE(quick.update(1, 10));
    EXPECT_FALSE(quick.wasShown());  // a quick import shows nothing

    OperationProgress slow(nullptr, QStringLiteral("Importing jokes ..."));
    // With no delay the first update already shows the dialog, so the test does not have to wait.
    slow.setDelayMs(0);
    EXPECT_TRUE(slow.update(25, 100));
    ASSERT_TRUE(slow.wasShown());
    // The dialog counts in thousandths: 25 of 100 becomes 250.
    EXPECT_EQ(slow.dialog()->value(), 250);
    slow.dialog()->cancel();  // the Stop button
    // A false result is how the working code learns that it should stop. Cancelling the dialog
    // does not interrupt anything by itself.
    EXPECT_FALSE(slow.update(50, 100));
    EXPECT_FALSE(slow.update(60, 0));  // stays stopped; an unknown total does not divide by zero
}

// The progress dialogs shown while it lives: their labels, whether each
// kept every window from input, and whether the list was frozen meanwhile.
class ProgressWatch : public QObject {
  public:
    explicit ProgressWatch(const JokeListModel* model) : m_model(model) {
        // A filter on the application object sees the events of all the widgets, so dialogs
        // created later, deep inside a command, are noticed without a pointer to them.
        qApp->installEventFilter(this);
    }
    ~ProgressWatch() override { qApp->removeEventFilter(this); }
    QStringList labels;
    bool allBlockedEveryWindow = true;
    bool listAlwaysFrozen = true;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QProgressDialog*>(watched);
        // The object name keeps other progress dialogs out. The check is made on Show, because the
        // dialog may be gone by the time the command returns.
        if (dialog && event->type() == QEvent::Show &&
            dialog->objectName() == QStringLiteral("progress")) {
            labels << dialog->labelText();
            // One dialog that fails turns the flag false for good. With no dialog at all the flags
            // stay true, so the labels have to be checked along with them.
            allBlockedEveryWindow &= dialog->windowModality() == Qt::ApplicationModal;
            listAlwaysFrozen &= m_model->isFrozen();
        }
        // The event is passed on in every case; returning true would swallow it and change what is
        // being watched.
        return false;
    }

  private:
    const JokeListModel* m_model;
};

TEST_F(ShellTest, OpenSaveAndSaveAsShowTheirProgressForLongCopies) {
    start();
    const std::string db = sampleDatabase();
    // Open and Save of the sample are quick: no dialog gets in the way.
    {
        ProgressWatch watch(window().jokeListModel());
        // The answer is queued before the command, which asks for the file while it runs.
        prompts.queueFile(db);
        window().command(command::kOpenDatabase);
        ASSERT_TRUE(app().database().isOpen());
        window().command(command::kSaveDatabase);
        EXPECT_TRUE(watch.labels.isEmpty());
    }
    // As if each copy had run past the delay.
    window().copyProgress().setDelayMs(0);
    // A new watch, since the first went out of scope with its block. It has to exist before the
    // commands, as it records the dialogs at the moment they appear.
    ProgressWatch watch(window().jokeListModel());
    window().command(command::kSaveDatabase);
    prompts.queueFile(path("copy.dbf"));
    window().command(command::kSaveDatabaseAs);
    // The whole list is compared, so an extra dialog, a missing one or another order fails. The
    // last label is an open because Save As goes on to open the copy it made.
    EXPECT_EQ(watch.labels, (QStringList{QStringLiteral("Saving database ..."),
                                         QStringLiteral("Saving database ..."),
                                         QStringLiteral("Opening database ...")}));
    EXPECT_TRUE(watch.allBlockedEveryWindow);
    EXPECT_TRUE(watch.listAlwaysFrozen);
    EXPECT_EQ(window().copyProgress().current(), nullptr);  // each gone with its copy
    // The list is frozen for the length of a copy and must be released afterwards, or it would
    // stop following the database.
    EXPECT_FALSE(window().jokeListModel()->isFrozen());
    EXPECT_TRUE(app().database().isSaved());
}

TEST_F(ShellTest, AppendAddsTheJokesUnderNewNumbers) {
    setting("OptDefDB", sampleDatabase());
    start();
    const std::string other = path("other.dbf");
    // The second database holds the same samples under the same numbers 1 to 40, so every appended
    // number clashes with one already in use.
    ASSERT_EQ(makeSampleDatabase(other), 40);
    prompts.queueFile(other);
    window().command(command::kAppendDatabase);
    EXPECT_EQ(window().jokeListModel()->rowCount(), 80);
    EXPECT_EQ(pane(1), QStringLiteral("Modified"));
    std::string last;
    // Rows count from 0, so row 79 is the last of 80. Its number shows that the appended jokes go
    // on from 41 to 80.
    ASSERT_TRUE(window().jokeListModel()->rowText(79, last));
    EXPECT_EQ(last.substr(0, 3), "80\t");
}

TEST_F(ShellTest, FindDuplicatesDeletesTheCheckedCopiesAsOneStepThatUndoTakesBack) {
    setting("OptDefDB", sampleDatabase());
    start();
    prompts.queueFile(sampleDatabase());
    window().command(command::kAppendDatabase);  // every joke twice: n and n + 40
    ASSERT_EQ(window().jokeListModel()->rowCount(), 80);

    shell::DuplicatesDialog dialog(app().database(), app().jokeList(), app().prompts(), &window());
    ASSERT_EQ(dialog.groups().size(), 40u);
    for (const data::DuplicateGroup& group : dialog.groups()) {
        ASSERT_EQ(group.numbers.size(), 2u);
        // The numbers within a group are in rising order, the original before its copy: 1 with 41,
        // 2 with 42 and so on to 40 with 80.
        EXPECT_EQ(group.numbers[1], group.numbers[0] + 40);
    }
    std::vector<long> copies;
    for (long n = 41; n <= 80; ++n) copies.push_back(n);
    EXPECT_EQ(dialog.checked(), copies);  // each group keeps its lowest number

    // The first group shows its two jokes side by side; the copy stays after all.
    auto* keep = dialog.findChild<QCheckBox*>(QStringLiteral("delete41"));
    ASSERT_NE(keep, nullptr);
    ASSERT_NE(dialog.findChild<QCheckBox*>(QStringLiteral("delete1")), nullptr);
    EXPECT_TRUE(keep->isChecked());
    keep->setChecked(false);
    dialog.findChild<QPushButton*>(QStringLiteral("deleteChecked"))->click();
    // Of the 40 checked copies one was unchecked, so 39 go and 80 - 39 = 41 jokes remain.
    EXPECT_EQ(window().jokeListModel()->rowCount(), 41);
    EXPECT_EQ(pane(2), QStringLiteral("41 of 41 recs"));
    EXPECT_EQ(pane(1), QStringLiteral("Modified"));
    // The dialog groups the jokes again after deleting. The pair that was spared is the only group
    // left.
    ASSERT_EQ(dialog.groups().size(), 1u);
    EXPECT_EQ(dialog.groups()[0].numbers, (std::vector<long>{1, 41}));

    window().command(command::kUndo);
    // A single Undo brings back all 39 jokes. The append was a step of its own and stays, so the
    // count is 80 and not 40.
    EXPECT_EQ(window().jokeListModel()->rowCount(), 80);
}

TEST_F(ShellTest, AboutBoxShowsVersionAndClosesWithOkEscAndCtrlW) {
    start();
    bool checked = false;
    window().setModalRunner([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("About Jestwell"));
        auto* version = dialog.findChild<QLabel*>(QStringLiteral("version"));
        // The project's version, and no web address that leads nowhere.
        EXPECT_TRUE(version &&
                    version->text() == QStringLiteral("Version " JESTWELL_PROJECT_VERSION));
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            EXPECT_FALSE(label->text().contains(QStringLiteral("://")))
                << label->text().toStdString();
        }
        auto* icon = dialog.findChild<QLabel*>(QStringLiteral("icon"));
        EXPECT_TRUE(icon && !icon->pixmap().isNull());
        for (const QKeySequence& key :
             {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
            // Each key closes the dialog, so it is shown again for the next one. The keys work as
            // shortcuts, which Qt handles in the active window, so the test waits until the dialog
            // is active.
            dialog.show();
            dialog.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            QTest::keySequence(&dialog, key);
            EXPECT_FALSE(dialog.isVisible()) << key.toString().toStdString();
        }
        dialog.show();
        static_cast<AboutDialog&>(dialog).command(1);
        EXPECT_FALSE(dialog.isVisible());
        checked = true;
        return dialog.result();
    });
    window().command(command::kAbout);
    // The checks sit inside the runner; without this flag the test would pass if the command never
    // opened a dialog.
    EXPECT_TRUE(checked);
}

TEST_F(ShellTest, HelpIndexOpensOurPagesAndTheImportLayoutIsThere) {
    start();
    window().command(command::kHelpIndex);
    HelpWindow* help = window().helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->pageTitle(), QStringLiteral("Jestwell Help"));
    EXPECT_EQ(help->windowTitle(), QStringLiteral("Jestwell Help"));  // not named twice
    help->showPage(QUrl(QStringLiteral("qrc:/help/import.html")));
    EXPECT_EQ(help->windowTitle(), QStringLiteral("Jestwell Help - Importing a text file"));
    // Without a page title the window title is the program's part alone, with no dash left
    // hanging.
    EXPECT_EQ(helpWindowTitle(QString()), QStringLiteral("Jestwell Help"));
    const QString text = help->findChild<QTextBrowser*>()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Memo")));
    EXPECT_TRUE(text.contains(QStringLiteral("Hugo first")));
    // Every link between the pages leads to a page that is there.
    const QStringList pages = QDir(QStringLiteral(":/help")).entryList({QStringLiteral("*.html")});
    // Guards the loop below: with no pages found it would check nothing and still pass.
    EXPECT_GE(pages.size(), 6);
    // Matches targets that are a plain page name. A link with a colon, such as a web address, or
    // with a # for a place within a page is left out.
    const QRegularExpression link(QStringLiteral("href=\"([^\"#:]+)\""));
    for (const QString& page : pages) {
        QFile file(QStringLiteral(":/help/") + page);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        for (auto it = link.globalMatch(html); it.hasNext();) {
            const QString target = it.next().captured(1);
            EXPECT_TRUE(pages.contains(target))
                << page.toStdString() << " links to " << target.toStdString();
        }
    }
    window().command(command::kHelpIndex);  // the same window again
    // The window is kept and reused, so the pointer stays valid when it is closed and opened again
    // below.
    EXPECT_EQ(window().helpWindow(), help);
    // Esc and Ctrl+W close it, as they close the other windows.
    for (const QKeySequence& key :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        // Each key hides the window, so the command shows it again before the next one.
        window().command(command::kHelpIndex);
        ASSERT_TRUE(QTest::qWaitForWindowActive(help));
        QTest::keySequence(help, key);
        EXPECT_FALSE(help->isVisible()) << key.toString().toStdString();
    }
}

// Qt appends an application display name to every window title that does
// not end in it (the caption the window system shows: "Joke Search —
// Jestwell", "Warning — Jestwell"), but only one set explicitly; left unset,
// the display name follows the application name. The offscreen platform
// shows no caption, so the test checks that condition after the program's
// own set-up.
// Dialogs are framed as dialogs: no minimise or maximise button, and room
// in the title bar for the whole caption.
TEST_F(ShellTest, DialogsHaveNoMinimiseOrMaximiseAndRoomForTheirCaption) {
    start();
    // The dialogs have the main window as their parent but are owned here. They are destroyed when
    // the test body ends, before TearDown destroys the application; a QWidget that is deleted
    // leaves its parent, so nothing is deleted twice.
    std::vector<std::unique_ptr<QDialog>> dialogs;
    dialogs.push_back(std::make_unique<AboutDialog>(&window()));
    dialogs.push_back(std::make_unique<ImportDialog>(&window()));
    dialogs.push_back(
        std::make_unique<SearchDialog>(app().jokeList(), app().typeNames(), prompts, &window()));
    dialogs.push_back(
        std::make_unique<options::OutputOptionsDialog>(app().profile(), prompts, &window()));
    dialogs.push_back(std::make_unique<options::StartupOptionsDialog>(app().profile(), prompts,
                                                                      window(), &window()));
    dialogs.push_back(std::make_unique<options::TypeNamesDialog>(app().typeNames(), app().profile(),
                                                                 prompts, &window()));
    dialogs.push_back(std::make_unique<print::AbortDialog>(&window(), [] {}));
    for (const auto& dialog : dialogs) {
        // Names the dialog in any failure below, as all of them share the same checks.
        SCOPED_TRACE(dialog->windowTitle().toStdString());
        const Qt::WindowFlags flags = dialog->windowFlags();
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
        // The room needed is worked out from the dialog's own title and font, so a longer caption
        // asks for a wider dialog.
        EXPECT_GE(dialog->width(), controls::captionRoom(dialog->windowTitle(), dialog->font()));
    }
}

TEST(WindowCaptions, ReachTheWindowSystemAsWritten) {
    // The application name is shared by the whole test process, so it is kept here and put back
    // after the probe.
    const QString name = QCoreApplication::applicationName();
    setApplicationIdentity();
    EXPECT_EQ(QCoreApplication::applicationName().toStdString(), "Jestwell");
    EXPECT_EQ(QGuiApplication::desktopFileName().toStdString(), "org.jestwell.Jestwell");
    EXPECT_FALSE(QGuiApplication::windowIcon().isNull());
    // A display name set explicitly would not follow this change. Reading the probe back therefore
    // shows that the set-up left it unset.
    QCoreApplication::setApplicationName(QStringLiteral("caption probe"));
    const QString displayName = QGuiApplication::applicationDisplayName();
    QCoreApplication::setApplicationName(name);
    EXPECT_EQ(displayName.toStdString(), "caption probe");
}

// Docks match a window to its launcher by the desktop file name (Wayland)
// or by the entry's StartupWMClass against the window's class, which is the
// application name (X11).
TEST(WindowCaptions, TheDesktopEntryMatchesTheWindows) {
    // Called again here because the test above puts the earlier application name back, and the
    // tests may also run singly or in another order.
    setApplicationIdentity();
    QFile entry(QStringLiteral(JESTWELL_DESKTOP_ENTRY));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList wmClass;
    for (const QString& line : QString::fromUtf8(entry.readAll()).split(u'\n')) {
        // "StartupWMClass=" is 15 characters long, so the rest of the line is the value.
        // Collecting the values in a list makes a missing or repeated key fail the comparison.
        if (line.startsWith(QStringLiteral("StartupWMClass="))) wmClass << line.mid(15);
    }
    EXPECT_EQ(wmClass, QStringList{QCoreApplication::applicationName()});
    // completeBaseName() cuts off the last suffix alone, so "org.jestwell.Jestwell.desktop" keeps
    // its inner dots; baseName() would leave just "org".
    EXPECT_EQ(QFileInfo(entry).completeBaseName(), QGuiApplication::desktopFileName());
}

}  // namespace
}  // namespace shell_test
