/*
 * Drives the two spelling dialogs without showing them: child widgets are found by object name,
 * operated from code, and the outcome is read back through decision() or chosenName(). For the
 * misspelled word dialog the order is present() with a question, then a change to the list or the
 * edit field, then a button click, then decision(). The same dialog object takes several questions
 * in a row, so present() has to set up its fields afresh each time.
 */
#include "misspelled_word_dialog.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "dictionary_setup_dialog.h"
#include "qt_printers.h"

namespace spell {
namespace {

// The 12 is the index of the word in the context line: "Why did the " takes up positions 0 to 11.
// Position and text have to be changed together, or the wrong part would be highlighted.
Question chikenQuestion() {
    Question q;
    q.word = "chiken";
    q.context = {"Why did the chiken <cross>", 12};
    q.suggestions = {"chicken", "chicane"};
    return q;
}

class MisspelledWordDialogTest : public ::testing::Test {
  protected:
    // Looks a child up by object name, so renaming a widget in the dialog breaks these cases.
    // EXPECT is used because the ASSERT macros cannot be used in a function that returns a value.
    template <typename T>
    T* child(const char* name) {
        T* w = m_dialog.findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    MisspelledWordDialog m_dialog{"Misspelled Word?", nullptr};
};

TEST_F(MisspelledWordDialogTest, ShowsTheWordInContextWithSuggestions) {
    m_dialog.present(chikenQuestion());
    EXPECT_EQ(m_dialog.windowTitle(), "Misspelled Word?");
    const QString context = child<QLabel>("contextLabel")->text();
    // The label holds rich text: the highlight is real markup, while angle brackets from the
    // user's text must arrive escaped.
    EXPECT_TRUE(context.contains("<b><font color=\"#c00000\">chiken</font></b>"));
    EXPECT_TRUE(context.contains("&lt;cross&gt;"));  // the text is shown, never interpreted
    auto* list = child<QListWidget>("suggestionList");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), "chicane");
    // The first suggestion is filled in beforehand, so Replace works without picking a row.
    EXPECT_EQ(child<QLineEdit>("changeToEdit")->text(), "chicken");
}

TEST_F(MisspelledWordDialogTest, ButtonsGiveTheirAnswers) {
    struct Case {
        const char* button;
        Choice choice;
        QString replacement;
    };
    for (const Case& c :
         {Case{"replaceButton", Choice::Replace, "chicane"},
          Case{"ignoreButton", Choice::Ignore, {}}, Case{"ignoreAllButton", Choice::IgnoreAll, {}},
          Case{"cancelButton", Choice::Cancel, {}}}) {
        // Every round starts from a new question, so the answer of the previous button cannot pass
        // for this one's.
        m_dialog.present(chikenQuestion());
        // The row is picked for the other buttons too: their decisions must carry an empty
        // replacement even though a suggestion was selected.
        child<QListWidget>("suggestionList")->setCurrentRow(1);  // picks "chicane"
        child<QPushButton>(c.button)->click();
        EXPECT_EQ(m_dialog.decision().choice, c.choice) << c.button;
        EXPECT_EQ(m_dialog.decision().replacement, c.replacement) << c.button;
    }
}

TEST_F(MisspelledWordDialogTest, TypedReplacementWinsAndEmptyOneIsRefused) {
    m_dialog.present(chikenQuestion());
    auto* changeTo = child<QLineEdit>("changeToEdit");
    // "hen" is not among the suggestions, so the answer must come from the edit field and not from
    // the list.
    changeTo->setText("hen");
    child<QPushButton>("replaceButton")->click();
    EXPECT_EQ(m_dialog.decision().replacement, "hen");

    m_dialog.present(chikenQuestion());
    changeTo->clear();
    EXPECT_FALSE(child<QPushButton>("replaceButton")->isEnabled());
}

TEST_F(MisspelledWordDialogTest, WithoutSuggestionsTheWordItselfIsOffered) {
    Question q = chikenQuestion();
    q.suggestions.clear();
    m_dialog.present(q);
    EXPECT_EQ(child<QLineEdit>("changeToEdit")->text(), "chiken");
    auto* list = child<QListWidget>("suggestionList");
    // The single row is a disabled placeholder that cannot be picked as a replacement.
    ASSERT_EQ(list->count(), 1);
    EXPECT_FALSE(list->item(0)->flags() & Qt::ItemIsEnabled);
}

}  // namespace
}  // namespace spell

namespace spell {
namespace {

// Rows show a readable language and country followed by the dictionary's name, while chosenName()
// returns the bare name, which follows the current row.
TEST(DictionarySetupDialogTest, OffersTheInstalledDictionariesWithTheCurrentOneChosen) {
    const std::vector<Dictionary> installed{{"de_DE", "/d/de_DE.aff", "/d/de_DE.dic"},
                                            {"en_US", "/d/en_US.aff", "/d/en_US.dic"}};
    DictionarySetupDialog dialog(installed, "en_US", nullptr);
    auto* list = dialog.findChild<QListWidget*>("dictionaryList");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "German (Germany) - de_DE");
    EXPECT_EQ(dialog.chosenName(), "en_US");
    list->setCurrentRow(0);
    EXPECT_EQ(dialog.chosenName(), "de_DE");
}

// An empty list leaves no row to choose, so the name is empty and Ok is disabled.
TEST(DictionarySetupDialogTest, WithoutDictionariesThereIsNothingToConfirm) {
    DictionarySetupDialog dialog({}, "", nullptr);
    EXPECT_EQ(dialog.chosenName(), "");
    auto* box = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->button(QDialogButtonBox::Ok)->isEnabled());
}

}  // namespace
}  // namespace spell
