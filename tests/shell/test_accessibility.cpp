// The main window as a screen reader reads it: every control named, the
// list rows without their padding, the status panes.
#include <QAccessible>
#include <QDialog>
#include <QListView>
#include <QPushButton>

#include "accessible_names.h"
#include "controls/status_bar.h"
#include "data/command_ids.h"
#include "shell/help_window.h"
#include "shell/main_window.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

using namespace shell;

// Starts the application on the sample database and reads the sort buttons, the joke list, the
// status bar and the dialogs through Qt's accessibility interfaces, so the checks concern the text
// a screen reader is given and not what is painted. Each test writes OptDefDB before start(),
// because start-up opens the database named there. The class adds nothing to ShellTest and only
// gives these tests a suite name of their own.
class MainWindowAccessibility : public ShellTest {};

TEST_F(MainWindowAccessibility, EveryControlHasANameAndTheFieldsADescription) {
    setting("OptDefDB", sampleDatabase());
    start();
    // Comparing with an empty list, not just testing for emptiness, makes a failure print the
    // controls that have no name.
    EXPECT_EQ(accessibility_test::unnamedControls(&window()), std::vector<std::string>{});

    const struct {
        int command;
        const char* name;
    } sorts[] = {{command::kSortByNumber, "Sort by number"},
                 {command::kSortByType, "Sort by type"},
                 {command::kSortByTitle, "Sort by title"}};
    for (const auto& sort : sorts) {
        QAccessibleInterface* button =
            QAccessible::queryAccessibleInterface(window().sortButton(sort.command));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(QAccessible::Name), QString::fromUtf8(sort.name));
        EXPECT_FALSE(button->text(QAccessible::Description).isEmpty()) << sort.name;
    }
    // No sort command has run yet, so this is the order the program starts with.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(window().sortButton(command::kSortByNumber))
                    ->state()
                    .checked);
}

TEST_F(MainWindowAccessibility, RowsReadAsNumberTypeAndTitleWithoutPadding) {
    setting("OptDefDB", sampleDatabase());
    start();
    // Sorting by type brings a Knock Knock joke to row 0, which the expected name below relies on.
    window().command(command::kSortByType);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(window().jokeListView());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("Jokes List"));
    ASSERT_NE(list->tableInterface(), nullptr);
    EXPECT_EQ(list->tableInterface()->rowCount(), 40);
    QAccessibleInterface* first = list->tableInterface()->cellAt(0, 0);
    ASSERT_NE(first, nullptr);
    const QString read = first->text(QAccessible::Name);
    // The row on screen is "<number>\tKnock Knock\tAvery" and blanks to the
    // title's width.
    const QString shown = QString::fromStdString(rows()[0]);
    // A precondition of the test: without blanks at the end of the row, their absence from the
    // spoken name would prove nothing.
    ASSERT_TRUE(shown.endsWith(QLatin1Char(' '))) << shown.toStdString();
    // The number is whatever stands before the first tab. A row " 12\tKnock Knock\tAvery   " gives
    // "12", and the name expected is "12, Knock Knock, Avery".
    const QString number = shown.section(QLatin1Char('\t'), 0, 0).trimmed();
    EXPECT_EQ(read, number + QStringLiteral(", Knock Knock, Avery"));
}

TEST_F(MainWindowAccessibility, StatusPanesReadPathChangesAndCounts) {
    setting("OptDefDB", sampleDatabase());
    start();
    QAccessibleInterface* bar =
        QAccessible::queryAccessibleInterface(controls::StatusBarFind(window().client()));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->role(), QAccessible::StatusBar);
    ASSERT_EQ(bar->childCount(), 3);
    // Clearing the saved flag is what turns the second pane to "Modified"; no command is needed in
    // between.
    app().database().setSaved(0);
    EXPECT_EQ(bar->child(0)->text(QAccessible::Name).toStdString(), sampleDatabase());
    EXPECT_EQ(bar->child(1)->text(QAccessible::Name), QStringLiteral("Modified"));
    EXPECT_EQ(bar->child(2)->text(QAccessible::Name), QStringLiteral("40 of 40 recs"));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(bar->child(i)->text(QAccessible::Description).isEmpty()) << i;
}

TEST_F(MainWindowAccessibility, DialogsOfTheMainMenuNameEveryControl) {
    setting("OptDefDB", sampleDatabase());
    start();
    std::vector<std::string> seen;
    // Takes the place of each dialog's modal loop. Returning 0, which is QDialog::Rejected, ends
    // the dialog as cancelled, so Import stops at its explanation.
    window().setModalRunner([&](QDialog& dialog) {
        SCOPED_TRACE(dialog.objectName().toStdString());
        seen.push_back(dialog.objectName().toStdString());
        dialog.show();
        EXPECT_EQ(accessibility_test::unnamedControls(&dialog), std::vector<std::string>{});
        return 0;
    });
    for (const int id : {command::kSearch, command::kImportText, command::kAbout})
        window().command(id);
    // Without this count, a command that opened no dialog would skip the checks in the runner
    // unnoticed.
    EXPECT_EQ(seen.size(), 3u);

    window().command(command::kHelpIndex);
    ASSERT_NE(window().helpWindow(), nullptr);
    EXPECT_EQ(accessibility_test::unnamedControls(window().helpWindow()),
              std::vector<std::string>{});
}

}  // namespace
}  // namespace shell_test
