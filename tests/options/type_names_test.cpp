/*
 * Tests the upkeep of the joke type names, first through the functions that add, rename and list
 * them, then through the dialog that calls on them. Names live in the settings as NumTypes and
 * Type0, Type1 and so on, and the table holds what the last loadTypeNames read. A test therefore
 * sets up settings, loads the table, makes a change, then checks the returned TypeChange, the
 * stored keys and the recorded prompts. The dialog tests start from the first-run table and send
 * real key and mouse events, because focus and the default button decide what Enter does.
 */
#include <QTest>

#include "options/type_name_maintenance.h"
#include "options/type_names_dialog.h"
#include "options_fixture.h"

namespace options {
namespace {

class TypeNamesTest : public OptionsTest {
  protected:
    // The base fixture is constructed before this class's members, so profile is there when the
    // table takes it.
    TypeNamesTest() : table(profile) {}
    // The first-run table: 25 entries, 8 to 24 "Reserved".
    void loadDefaults() { table.loadTypeNames(); }

    data::TypeNames table;
};

TEST_F(TypeNamesTest, ListLeavesOutReservedAndEmptyEntriesAndSorts) {
    // Six entries give four names: Type1 is "Reserved" and Type2 is empty. Letter case does not
    // count in the order, or "Limerick" would come before "apple". Names that differ in case alone
    // put the capital first, so "Pun" (index 4) precedes "pun" (index 0) whatever their indexes.
    writeSettings(
        "NumTypes=6\nType0=pun\nType1=Reserved\nType2=\nType3=Limerick\n"
        "Type4=Pun\nType5=apple\n");
    table.loadTypeNames();
    EXPECT_EQ(listedTypeNames(table),
              (std::vector<std::string>{"apple", "Limerick", "Pun", "pun"}));
    loadDefaults();
    writeSettings("");
    table.loadTypeNames();
    // Empty settings bring back the first-run table: 25 entries less the 17 reserved ones at 8 to
    // 24 leave these eight.
    EXPECT_EQ(listedTypeNames(table),
              (std::vector<std::string>{"Knock Knock", "Limerick", "List", "Other", "Pun",
                                        "Ques & Ans", "Quote", "Story"}));
}

TEST_F(TypeNamesTest, ButtonsFollowTheNameAndTheSelection) {
    // The first argument says that the name edit is empty, the second that a list entry is
    // selected. A selection alone enables nothing, since a rename needs a new name too.
    const TypeButtons empty = typeButtonsFor(true, true);
    EXPECT_FALSE(empty.addEnabled);
    EXPECT_FALSE(empty.renameEnabled);
    EXPECT_EQ(empty.defaultId, kDoneId);
    const TypeButtons typed = typeButtonsFor(false, false);
    EXPECT_TRUE(typed.addEnabled);
    EXPECT_FALSE(typed.renameEnabled);
    EXPECT_EQ(typed.defaultId, kAddId);
    const TypeButtons both = typeButtonsFor(false, true);
    EXPECT_TRUE(both.renameEnabled);
    EXPECT_EQ(both.defaultId, kAddId);  // Enter adds, even with a selection
}

TEST_F(TypeNamesTest, AddToTheDefaultTableGoesToIndex25) {
    // Indexes 0 to 24 are taken, so the new name goes to the index equal to the old NumTypes.
    // "Reserved" entries count as taken: all 17 must still be there afterwards.
    loadDefaults();
    EXPECT_EQ(addTypeName("Shaggy Dog", table, profile, prompts), TypeChange::Stored);
    EXPECT_EQ(value("Type25"), "Shaggy Dog");
    EXPECT_EQ(value("NumTypes"), "26");
    for (int i = 8; i < 25; ++i) EXPECT_EQ(value("Type" + std::to_string(i)), "Reserved");
    EXPECT_EQ(table.count(), 26);  // reloaded
    EXPECT_EQ(table.name(25), "Shaggy Dog");
}

TEST_F(TypeNamesTest, AddFillsTheFirstEmptyEntry) {
    loadDefaults();
    ASSERT_TRUE(profile.writeString("Type3", ""));
    // The line above changes the settings only; the reload lets the table see that entry 3 is
    // empty.
    table.loadTypeNames();
    EXPECT_EQ(addTypeName("One-liner", table, profile, prompts), TypeChange::Stored);
    EXPECT_EQ(value("Type3"), "One-liner");
    // A filled gap does not lengthen the table, so the count stays 25 and no Type25 key appears.
    EXPECT_EQ(value("NumTypes"), "25");
    EXPECT_FALSE(hasKey("Type25"));
}

TEST_F(TypeNamesTest, DuplicatesAreRefusedWhateverTheirLetterCase) {
    loadDefaults();
    struct Case {
        const char* name;
        TypeChange expected;
    };
    // The cases run in order on one table. "Puns" is really stored, so a later case would meet it
    // as an existing name.
    const Case cases[] = {
        {"Reserved", TypeChange::Duplicate},  // while any "Reserved" entry exists
        {"Pun", TypeChange::Duplicate},
        {"  Pun ", TypeChange::Duplicate},  // the file would give back "Pun"
        {"pUN", TypeChange::Duplicate},     // names match without regard to case
        {"sTORY", TypeChange::Duplicate},
        {"Puns", TypeChange::Stored},
        {"   ", TypeChange::Unchanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages pile up over calls, so they are cleared to let the size check below count this
        // case alone.
        prompts.clearRecords();
        EXPECT_EQ(addTypeName(c.name, table, profile, prompts), c.expected);
        if (c.expected == TypeChange::Duplicate) {
            ASSERT_EQ(prompts.messages().size(), 1u);
            EXPECT_EQ(prompts.messages()[0].text, "Cannot create a Type with a duplicate name!");
            EXPECT_EQ(prompts.messages()[0].caption, "Error");
            EXPECT_EQ(prompts.messages()[0].icon, platform::Icon::None);
        } else {
            EXPECT_TRUE(prompts.messages().empty());
        }
    }
    // One case of the seven stores a name, so 25 becomes 26 and "Puns" lands at index 25.
    EXPECT_EQ(value("NumTypes"), "26");
    EXPECT_EQ(value("Type25"), "Puns");
}

TEST_F(TypeNamesTest, RenameKeepsTheIndex) {
    loadDefaults();
    // The very same spelling is refused, while a change of letter case alone, further down, is
    // stored.
    EXPECT_EQ(renameTypeName("Pun", "Pun", table, profile, prompts), TypeChange::Duplicate);
    EXPECT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(renameTypeName("Pun", "story", table, profile, prompts), TypeChange::Duplicate);
    // The count is 2 because the records were not cleared: one message for each refusal.
    EXPECT_EQ(prompts.messages().size(), 2u);
    // A name may be written in other letters: it stays the one entry.
    EXPECT_EQ(renameTypeName("Pun", "PUN", table, profile, prompts), TypeChange::Stored);
    EXPECT_EQ(value("Type4"), "PUN");
    // The old name must be given as it now stands, "PUN", because the rename before this one has
    // already changed entry 4.
    EXPECT_EQ(renameTypeName("PUN", "Wordplay", table, profile, prompts), TypeChange::Stored);
    EXPECT_EQ(value("Type4"), "Wordplay");
    EXPECT_EQ(value("NumTypes"), "25");
    EXPECT_EQ(table.typeNameOf(4), "Wordplay");  // jokes of type 4 show the new name
    // An empty old name means that nothing is selected, so there is no entry to rename and nothing
    // is stored.
    EXPECT_EQ(renameTypeName("", "Other name", table, profile, prompts), TypeChange::Unchanged);
    // A pasted name of two lines: said why, and nothing changes.
    prompts.clearRecords();
    EXPECT_EQ(renameTypeName("Wordplay", "Word\nplay", table, profile, prompts),
              TypeChange::LineBreak);
    EXPECT_EQ(addTypeName("Two\r\nlines", table, profile, prompts), TypeChange::LineBreak);
    // One message came from the rename with a bare line feed, the second from the add with CR LF;
    // both kinds of line break are refused.
    ASSERT_EQ(prompts.messages().size(), 2u);
    EXPECT_EQ(prompts.messages()[1].text, kTypeLineBreakText);
    EXPECT_EQ(value("Type4"), "Wordplay");
    EXPECT_EQ(value("NumTypes"), "25");
}

TEST_F(TypeNamesTest, FullTableRefusesToGrow) {
    // Fills indexes 0 to 1023 with distinct names, T0 to T1023. None is empty, so an add has no
    // gap to fill and would need a Type1024.
    std::string body = "NumTypes=1024\n";
    for (int i = 0; i < 1024; ++i)
        body += "Type" + std::to_string(i) + "=T" + std::to_string(i) + "\n";
    writeSettings(body);
    table.loadTypeNames();
    ASSERT_EQ(table.count(), 1024);
    EXPECT_EQ(addTypeName("One more", table, profile, prompts), TypeChange::TableFull);
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].text, kTypeTableFullText);
    EXPECT_EQ(value("NumTypes"), "1024");
    EXPECT_FALSE(hasKey("Type1024"));
    // Renaming still works, and an emptied entry takes a new name again.
    EXPECT_EQ(renameTypeName("T7", "Seven", table, profile, prompts), TypeChange::Stored);
    // Emptying an entry frees its index, so the add below succeeds without raising NumTypes past
    // 1024.
    ASSERT_TRUE(profile.writeString("Type9", ""));
    table.loadTypeNames();
    EXPECT_EQ(addTypeName("One more", table, profile, prompts), TypeChange::Stored);
    EXPECT_EQ(value("Type9"), "One more");
}

TEST_F(TypeNamesTest, UnwritableSettingsAreReported) {
    loadDefaults();
    // A settings file the program may only read refuses every write.
    platform::Profile readOnly = platform::Profile::readOnly(profile.filePath(), "VIREVE");
    data::TypeNames locked(readOnly);
    locked.loadTypeNames();
    // "Fable" is a new name and the table has room, so the refused write is what decides the
    // outcome.
    EXPECT_EQ(addTypeName("Fable", locked, readOnly, prompts), TypeChange::WriteFailed);
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_NE(prompts.messages()[0].text.find("could not be saved"), std::string::npos);
    // Read back through the writable profile on the same file: the failed add must not leave a
    // raised count behind.
    EXPECT_EQ(value("NumTypes"), "25");
}

class TypeNamesDialogTest : public TypeNamesTest {
  protected:
    // The table is loaded before the dialog is built on it. Focus belongs to the active window, so
    // the dialog is also activated, or the focus checks and key events could not be relied on.
    void SetUp() override {
        loadDefaults();
        dialog = std::make_unique<TypeNamesDialog>(table, profile, prompts, nullptr);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
    }
    QStringList listed() const {
        QStringList names;
        for (int i = 0; i < dialog->nameList()->count(); ++i)
            names << dialog->nameList()->item(i)->text();
        return names;
    }
    // The name must be in the list exactly once. A failed ASSERT leaves only this helper; the
    // calling test runs on.
    void select(const QString& name) {
        const auto items = dialog->nameList()->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        items.first()->setSelected(true);
    }

    // Destroyed before the table, profile and prompts it was built with, since those belong to the
    // base fixtures.
    std::unique_ptr<TypeNamesDialog> dialog;
};

TEST_F(TypeNamesDialogTest, OpensWithTheListAndOnlyDoneUsable) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Type Name Maintenance"));
    EXPECT_EQ(listed().size(), 8);
    EXPECT_FALSE(dialog->addButton()->isEnabled());
    EXPECT_FALSE(dialog->renameButton()->isEnabled());
    EXPECT_TRUE(dialog->doneButton()->isDefault());
    EXPECT_EQ(dialog->addButton()->text(), QStringLiteral("&Add"));
    EXPECT_EQ(dialog->renameButton()->text(), QStringLiteral("&Rename"));
    EXPECT_EQ(dialog->doneButton()->text(), QStringLiteral("Done"));
}

TEST_F(TypeNamesDialogTest, RenameByKeyboardAlone) {
    // Mnemonics such as Alt+R work only in the active window, so the test waits for activation
    // before it sends keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    ASSERT_TRUE(dialog->nameEdit()->hasFocus());
    QTest::keyClick(dialog->nameEdit(), Qt::Key_Backtab);  // the list is a tab stop
    ASSERT_TRUE(dialog->nameList()->hasFocus());
    QTest::keyClick(dialog->nameList(), Qt::Key_Down);
    ASSERT_EQ(dialog->nameList()->selectedItems().size(), 1);
    // Which entry the Down key picks is not assumed; its name is kept to check later that it has
    // gone.
    const QString chosen = dialog->nameList()->selectedItems().first()->text();
    QTest::keyClick(dialog->nameList(), Qt::Key_Tab);
    ASSERT_TRUE(dialog->nameEdit()->hasFocus());
    QTest::keyClicks(dialog->nameEdit(), QStringLiteral("Renamed"));
    ASSERT_TRUE(dialog->renameButton()->isEnabled()) << dialog->nameList()->selectedItems().size();
    QTest::keyClick(dialog->nameEdit(), Qt::Key_R, Qt::AltModifier);
    // A mnemonic clicks its button after showing it pressed for a moment.
    EXPECT_TRUE(QTest::qWaitFor([this] { return listed().contains(QStringLiteral("Renamed")); }));
    EXPECT_FALSE(listed().contains(chosen));
    EXPECT_TRUE(prompts.messages().empty());
}

TEST_F(TypeNamesDialogTest, EnterAddsTheTypedNameEvenWithASelection) {
    select(QStringLiteral("Story"));
    QTest::keyClicks(dialog->nameEdit(), QStringLiteral("Dad Joke"));
    EXPECT_TRUE(dialog->addButton()->isEnabled());
    EXPECT_TRUE(dialog->renameButton()->isEnabled());
    EXPECT_TRUE(dialog->addButton()->isDefault());
    EXPECT_FALSE(dialog->doneButton()->isDefault());

    QTest::keyClick(dialog->nameEdit(), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    // The add went to a new index and left the selected "Story" at 7 alone, so Enter did not
    // rename.
    EXPECT_EQ(value("Type25"), "Dad Joke");
    EXPECT_EQ(value("Type7"), "Story");
    EXPECT_TRUE(listed().contains(QStringLiteral("Dad Joke")));
    // The edit is emptied, the selection gone, Done the default again.
    EXPECT_TRUE(dialog->nameEdit()->text().isEmpty());
    EXPECT_TRUE(dialog->nameList()->selectedItems().isEmpty());
    EXPECT_FALSE(dialog->addButton()->isEnabled());
    EXPECT_TRUE(dialog->doneButton()->isDefault());

    // With nothing typed, Enter closes the dialog.
    QTest::keyClick(dialog->nameEdit(), Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    // 1 is QDialog::Accepted, the result the tests expect however the dialog ends.
    EXPECT_EQ(dialog->result(), 1);
}

TEST_F(TypeNamesDialogTest, RenameThroughTheDialogAndDuplicateKeepsTheEdit) {
    select(QStringLiteral("Quote"));
    dialog->nameEdit()->setText(QStringLiteral("Pun"));
    dialog->renameButton()->click();
    EXPECT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(dialog->nameEdit()->text(), QStringLiteral("Pun"));
    EXPECT_EQ(value("Type6"), "Quote");

    // "Quote" is not selected again: the refused rename must have kept the selection, or this
    // second try would have nothing to rename.
    dialog->nameEdit()->setText(QStringLiteral("Quotation"));
    dialog->renameButton()->click();
    EXPECT_EQ(value("Type6"), "Quotation");
    EXPECT_TRUE(listed().contains(QStringLiteral("Quotation")));
    EXPECT_FALSE(listed().contains(QStringLiteral("Quote")));
}

// A click gives the button the focus, and a focused button in a dialog is
// Enter's button for that moment; when the change empties the edit, Done must
// be what Enter presses again, not the Add button that has just been grayed.
TEST_F(TypeNamesDialogTest, EnterClosesAfterAClickedAddOrRename) {
    struct Case {
        const char* name;
        bool rename;
    };
    for (const Case& c : {Case{"Add", false}, Case{"Rename", true}}) {
        SCOPED_TRACE(c.name);
        // SetUp has already shown the first dialog, but the one built at the end of each pass is
        // still hidden.
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        if (c.rename) select(QStringLiteral("Quote"));
        QTest::keyClicks(dialog->nameEdit(), QStringLiteral("Shaggy Dog"));
        QPushButton* button = c.rename ? dialog->renameButton() : dialog->addButton();
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(listed().contains(QStringLiteral("Shaggy Dog")));
        EXPECT_TRUE(dialog->doneButton()->isDefault());
        EXPECT_FALSE(dialog->addButton()->isDefault());

        // The clicked button is disabled once the edit is empty, and Qt then moves the focus. The
        // key goes to whichever widget holds it now, or to the dialog if none does.
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : dialog.get(), Qt::Key_Return);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), 1);
        // Back to the first-run table for the next case.
        writeSettings("");
        // Must come before the new dialog is built. Without the reset, "Shaggy Dog" from the first
        // pass would still be stored and the rename in the second would be refused as a duplicate.
        table.loadTypeNames();
        dialog = std::make_unique<TypeNamesDialog>(table, profile, prompts, nullptr);
    }
}

// A plain QDialog treats both Escape and closing as a rejection with result 0. Here Escape leaves
// the dialog open, and closing it gives 1, as Done does.
TEST_F(TypeNamesDialogTest, EscapeIsIgnoredAndClosingEndsWithDone) {
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), 1);
}

}  // namespace
}  // namespace options
