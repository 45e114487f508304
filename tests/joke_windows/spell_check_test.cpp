#include "joke_windows/spell_check.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QVariant>
#include <functional>
#include <memory>

#include "checked_prompts.h"
#include "jestwell_spell.h"
#include "platform/scripted_prompts.h"
#include "qt_printers.h"

namespace joke_windows {
namespace {

// The editor's three fields, as the check receives them.
class SpellCheckTest : public ::testing::Test {
  protected:
    SpellCheckTest() {
        m_title.setObjectName("title");
        m_text.setObjectName("text");
        m_memo.setObjectName("memo");
        m_title.setText("A titel");
        m_text.setPlainText("Knock knock.\nWho is there?");
        m_text.moveCursor(QTextCursor::End);
        m_title.setCursorPosition(4);
        qApp->setProperty("spellCalls", QVariant());
        qApp->setProperty("spellTitle", QVariant());
    }
    std::vector<QWidget*> fields() { return {&m_title, &m_text, &m_memo}; }

    QLineEdit m_title;
    QPlainTextEdit m_text;
    QPlainTextEdit m_memo;  // left empty: it is handed over all the same
    test_support::CheckedPrompts m_prompts;
};

TEST_F(SpellCheckTest, WithoutTheLibraryNothingIsCheckedAndTheUserIsTold) {
    QTemporaryDir emptyFolder;
#ifdef JESTWELL_SPELL_DIR
    // The real library is loaded in this process already: the check must
    // still look in the given folder only.
    QLibrary elsewhere(QStringLiteral(JESTWELL_SPELL_DIR "/") +
                       QString::fromStdString(spellLibraryFileName()));
    ASSERT_TRUE(elsewhere.load()) << elsewhere.errorString().toStdString();
#endif
    EXPECT_EQ(checkSpelling(m_prompts, fields(), emptyFolder.path().toStdString()),
              SpellOutcome::LibraryMissing);
    ASSERT_EQ(m_prompts.messages().size(), 1u);
    const platform::MessageRequest& box = m_prompts.messages()[0];
    EXPECT_EQ(box.caption, "Spell setup");
    EXPECT_EQ(box.icon, platform::Icon::Error);
    EXPECT_EQ(box.buttons, platform::Buttons::Ok);
    // It names both places it looked in.
    for (const std::string& folder : spellLibraryFolders(emptyFolder.path().toStdString())) {
        EXPECT_NE(box.text.find(folder), std::string::npos) << folder;
    }
    EXPECT_EQ(m_title.text(), "A titel");
    EXPECT_EQ(m_text.toPlainText(), "Knock knock.\nWho is there?");
}

TEST_F(SpellCheckTest, LibraryWithOnlySpellCheckChecksEveryFieldFromTheStart) {
    EXPECT_EQ(checkSpelling(m_prompts, fields(), FAKE_SPELL_CHECK_ONLY_DIR), SpellOutcome::Checked);
    EXPECT_EQ(qApp->property("spellCalls").toStringList(),
              (QStringList{"title@0", "text@0", "memo@0"}));
    ASSERT_EQ(m_prompts.messages().size(), 1u);
    const platform::MessageRequest& done = m_prompts.messages()[0];
    EXPECT_EQ(done.text, "Spelling Check Complete");
    EXPECT_EQ(done.caption, "Check Spelling");
    EXPECT_EQ(done.icon, platform::Icon::None);
    EXPECT_EQ(done.buttons, platform::Buttons::Ok);
}

// An installation keeps the plug-in in its library folder, which the program
// finds from its own folder whatever the prefix.
TEST_F(SpellCheckTest, InstalledLibraryIsFoundInTheLibraryFolderOfTheInstallation) {
    QTemporaryDir prefix;
    const QString bin = prefix.filePath(QStringLiteral("bin"));
    const QString lib = bin + QStringLiteral("/" JESTWELL_SPELL_FROM_PROGRAM);
    ASSERT_TRUE(QDir().mkpath(bin) && QDir().mkpath(lib));
    const QString name = QString::fromStdString(spellLibraryFileName());
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(FAKE_SPELL_CHECK_ONLY_DIR "/") + name, lib + "/" + name));
    EXPECT_EQ(checkSpelling(m_prompts, fields(), bin.toStdString()), SpellOutcome::Checked);
    EXPECT_EQ(qApp->property("spellCalls").toStringList(),
              (QStringList{"title@0", "text@0", "memo@0"}));
}

TEST_F(SpellCheckTest, LibraryWithoutSpellCheckIsReported) {
    EXPECT_EQ(checkSpelling(m_prompts, fields(), FAKE_SPELL_TITLE_ONLY_DIR),
              SpellOutcome::FunctionMissing);
    EXPECT_EQ(qApp->property("spellTitle").toString(), "Misspelled Word?");
    ASSERT_EQ(m_prompts.messages().size(), 1u);
    EXPECT_EQ(m_prompts.messages()[0].caption, "Spell setup");
    EXPECT_EQ(m_prompts.messages()[0].icon, platform::Icon::Error);
    EXPECT_NE(m_prompts.messages()[0].text.find("SpellCheck"), std::string::npos);
}

TEST_F(SpellCheckTest, SetupOfALibraryWithoutOneDoesNothing) {
    EXPECT_EQ(setupSpelling(m_prompts, nullptr, FAKE_SPELL_CHECK_ONLY_DIR),
              SpellSetupOutcome::NoSetup);
    EXPECT_TRUE(m_prompts.messages().empty());
}

#ifdef JESTWELL_SPELL_DIR
TEST_F(SpellCheckTest, HunspellLibraryCorrectsTheText) {
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());  // no stored dictionary choice
    qunsetenv("DICPATH");
    QLibrary spell(QStringLiteral(JESTWELL_SPELL_DIR "/") +
                   QString::fromStdString(spellLibraryFileName()));
    ASSERT_TRUE(spell.load()) << spell.errorString().toStdString();
    auto answer =
        reinterpret_cast<SpellSetNextAnswersFunction>(spell.resolve("SpellSetNextAnswers"));
    ASSERT_NE(answer, nullptr);

    m_title.setText("The chiken");
    m_text.setPlainText("Why did the chiken cross\nthe raod? To get to the othr side.");
    // One answer per misspelled word, in the order the fields are checked.
    answer("replace:chicken\nreplace:chicken\nreplace\nignore\n");
    EXPECT_EQ(checkSpelling(m_prompts, fields(), JESTWELL_SPELL_DIR), SpellOutcome::Checked);
    // The check released the library, and Qt unloads it then even though this
    // test loaded it too: the old address is gone. A fresh load says "show
    // the window" again, in case the system kept the library.
    QLibrary again(spell.fileName());
    ASSERT_TRUE(again.load()) << again.errorString().toStdString();
    answer = reinterpret_cast<SpellSetNextAnswersFunction>(again.resolve("SpellSetNextAnswers"));
    ASSERT_NE(answer, nullptr);
    answer(nullptr);
    again.unload();

    EXPECT_EQ(m_title.text(), "The chicken");
    EXPECT_EQ(m_text.toPlainText(),
              "Why did the chicken cross\nthe road? To get to the othr side.");
    EXPECT_EQ(m_memo.toPlainText(), "");
    ASSERT_FALSE(m_prompts.messages().empty());
    EXPECT_EQ(m_prompts.messages().back().text, "Spelling Check Complete");
}

// A copy of the library in a folder of its own, loaded for each check and
// released after it, with the spelling window driven as a user would.
TEST_F(SpellCheckTest, SpellingWindowAnswersAndALaterCheckStartsAfresh) {
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QTemporaryDir program;
    const QString name = QString::fromStdString(spellLibraryFileName());
    ASSERT_TRUE(QFile::copy(QStringLiteral(JESTWELL_SPELL_DIR "/") + name, program.filePath(name)));

    m_title.setText("chiken");
    m_text.setPlainText("chiken and raod");
    QStringList asked;
    // Each time the window shows, answer it: Ignore All, then Replace with the typed word.
    auto answer = std::make_shared<std::function<void()>>();
    *answer = [&asked, answer] {
        QWidget* window = QApplication::activeModalWidget();
        if (window == nullptr || window->objectName() != "misspelledWordDialog") {
            QTimer::singleShot(10, *answer);
            return;
        }
        asked << window->windowTitle();
        auto* changeTo = window->findChild<QLineEdit*>("changeToEdit");
        if (asked.size() == 1) {
            window->findChild<QPushButton*>("ignoreAllButton")->click();
        } else {
            changeTo->setText("road");
            window->findChild<QPushButton*>("replaceButton")->click();
        }
        if (asked.size() < 2) QTimer::singleShot(10, *answer);
    };
    QTimer::singleShot(10, *answer);
    EXPECT_EQ(checkSpelling(m_prompts, fields(), program.path().toStdString()),
              SpellOutcome::Checked);
    EXPECT_EQ(asked, (QStringList{"Misspelled Word?", "Misspelled Word?"}));
    EXPECT_EQ(m_title.text(), "chiken");  // ignored, for the text field too
    EXPECT_EQ(m_text.toPlainText(), "chiken and road");

    // The program goes on after the library was released, and a later check
    // starts afresh: the Ignore All of this one no longer holds.
    QApplication::processEvents();
    m_text.setPlainText("chiken");
    asked.clear();
    *answer = [&asked, answer] {
        QWidget* window = QApplication::activeModalWidget();
        if (window == nullptr || window->objectName() != "misspelledWordDialog") {
            QTimer::singleShot(10, *answer);
            return;
        }
        asked << window->findChild<QLineEdit*>("changeToEdit")->text();
        window->findChild<QPushButton*>("cancelButton")->click();
    };
    QTimer::singleShot(10, *answer);
    m_prompts.clearRecords();
    EXPECT_EQ(checkSpelling(m_prompts, fields(), program.path().toStdString()),
              SpellOutcome::Cancelled);
    EXPECT_EQ(asked, (QStringList{"chicken"}));  // asked about the title's word again
    EXPECT_EQ(m_text.toPlainText(), "chiken");   // Cancel ended the whole check
    EXPECT_TRUE(m_prompts.messages().empty());   // and nothing says it is complete
    *answer = nullptr;  // the answering function holds its own pointer: let it go
    qunsetenv("XDG_CONFIG_HOME");
}
#endif

}  // namespace
}  // namespace joke_windows
