// The program in the user's language: with a German locale the texts that
// have a German translation come out in German, from every kind of place
// that holds the program's texts; every other text stays as written.
#include <QApplication>
#include <QDialog>
#include <QLocale>

#include "data/command_ids.h"
#include "data/data_texts.h"
#include "platform/strings.h"
#include "shell/main_window.h"
#include "shell/translations.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

using namespace shell;

class Translations : public ShellTest {
  protected:
    void TearDown() override {
        installTranslations(*QCoreApplication::instance(), QLocale::c());
        ShellTest::TearDown();
    }

    // The caption of the dialog that Search opens.
    QString searchCaption() {
        QString caption;
        window().setModalRunner([&caption](QDialog& dialog) {
            caption = dialog.windowTitle();
            return 0;
        });
        window().command(command::kSearch);
        return caption;
    }
};

TEST_F(Translations, GermanLocaleShowsTheGermanTexts) {
    setting("OptDefDB", sampleDatabase());
    start();
    ASSERT_TRUE(installTranslations(*QCoreApplication::instance(),
                                    QLocale(QLocale::German, QLocale::Germany)));
    // The string table, the joke layer's status text and a dialog's caption.
    EXPECT_EQ(platform::loadString(platform::text::kWarning), "Warnung");
    app().database().setSaved(false);
    EXPECT_EQ(pane(1), QStringLiteral("Geändert"));
    EXPECT_EQ(searchCaption(), QStringLiteral("Witze suchen"));
    // A text without a translation is the program's own.
    EXPECT_EQ(platform::loadString(platform::text::kSelectJokeToEdit),
              "Please select a joke to edit.");
    EXPECT_EQ(data::texts::countsText(3, 40), "3 of 40 recs");

    // Back to English: the texts exactly as written.
    installTranslations(*QCoreApplication::instance(), QLocale(QLocale::English));
    EXPECT_EQ(platform::loadString(platform::text::kWarning), "Warning");
    app().database().setSaved(true);
    app().database().setSaved(false);
    EXPECT_EQ(pane(1), QStringLiteral("Modified"));
    EXPECT_EQ(searchCaption(), QStringLiteral("Joke Search"));
}

TEST_F(Translations, ALanguageWithoutTranslationKeepsEnglish) {
    EXPECT_FALSE(installTranslations(*QCoreApplication::instance(),
                                     QLocale(QLocale::Finnish, QLocale::Finland)));
    EXPECT_EQ(platform::loadString(platform::text::kWarning), "Warning");
}

}  // namespace
}  // namespace shell_test
