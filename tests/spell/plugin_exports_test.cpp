/*
 * Tests the spell checking library through its exported C functions. The fixture loads it with a
 * temporary configuration folder and resolves the functions by name. A test then sets a title,
 * which begins a new check, queues scripted answers and hands over widgets. The cancelled state
 * belongs to the library, not to a widget, so it spans fields until the next title.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QTemporaryDir>

#include "jestwell_spell.h"
#include "qt_printers.h"

namespace {

// The library as a program sees it: loaded at run time, functions by name.
class PluginExportsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set before the load, so that code run while loading sees it too.
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        qunsetenv("DICPATH");
        ASSERT_TRUE(m_library.load()) << m_library.errorString().toStdString();
        m_setTitle =
            reinterpret_cast<SetSpellCheckTitleFunction>(m_library.resolve("SetSpellCheckTitle"));
        m_check = reinterpret_cast<SpellCheckFunction>(m_library.resolve("SpellCheck"));
        m_answers =
            reinterpret_cast<SpellSetNextAnswersFunction>(m_library.resolve("SpellSetNextAnswers"));
        m_cancelled =
            reinterpret_cast<SpellCheckCancelledFunction>(m_library.resolve("SpellCheckCancelled"));
        // SpellSetup only has to exist; no test calls it.
        ASSERT_TRUE(m_setTitle && m_check && m_answers && m_cancelled &&
                    m_library.resolve("SpellSetup"));
    }
    void TearDown() override {
        // TearDown also runs when SetUp failed, and the pointer may then still be null.
        if (m_answers) m_answers(nullptr);
        qunsetenv("XDG_CONFIG_HOME");
    }

    QTemporaryDir m_config;
    QLibrary m_library{JESTWELL_SPELL_FILE};
    SetSpellCheckTitleFunction m_setTitle = nullptr;
    SpellCheckFunction m_check = nullptr;
    SpellSetNextAnswersFunction m_answers = nullptr;
    SpellCheckCancelledFunction m_cancelled = nullptr;
};

TEST_F(PluginExportsTest, CorrectsALineEditWithTheFirstSuggestion) {
    m_setTitle("Misspelled Word?");
    QLineEdit title("The chiken joke");
    // A QLineEdit built with text has its caret at the end, behind the word to be checked.
    title.setCursorPosition(0);
    m_answers("replace\n");
    m_check(&title);
    EXPECT_EQ(title.text(), "The chicken joke");
}

TEST_F(PluginExportsTest, CancelEndsTheCheckUntilTheNextTitle) {
    m_setTitle("Misspelled Word?");
    QLineEdit first("chiken");
    QLineEdit second("raod");
    first.setCursorPosition(0);
    second.setCursorPosition(0);
    m_answers("cancel\nreplace:road\n");
    m_check(&first);
    m_check(&second);  // same check: returns at once
    EXPECT_EQ(second.text(), "raod");
    EXPECT_EQ(m_cancelled(), 1);  // the program says nothing of a completed check

    m_setTitle("Misspelled Word?");  // a new check
    EXPECT_EQ(m_cancelled(), 0);
    second.setCursorPosition(0);
    // The skipped call used up no answer, so "replace:road" is still queued for this one.
    m_check(&second);
    EXPECT_EQ(second.text(), "road");
    EXPECT_EQ(first.text(), "chiken");
    EXPECT_EQ(m_cancelled(), 0);
}

TEST_F(PluginExportsTest, AnythingButAnEditControlIsLeftAlone) {
    m_setTitle(nullptr);
    QLabel label("chiken");
    // Were the label taken for a field, this answer would turn its text into "chicken".
    m_answers("replace:chicken\n");
    m_check(&label);
    m_check(nullptr);
    EXPECT_EQ(label.text(), "chiken");
}

}  // namespace
