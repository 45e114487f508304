// The program in the user's language: with a German or French locale the
// texts come out in that language, from every kind of place that holds the
// program's texts; in English, and in a language the program does not
// speak, they stay as written.
#include <QApplication>
#include <QDialog>
#include <QLocale>

#include "data/command_ids.h"
#include "data/data_texts.h"
#include "data/exchange/exchange_import.h"
#include "data/exchange/joke_export.h"
#include "data/exchange/text_import.h"
#include "data/type_names.h"
#include "options/output_options_dialog.h"
#include "options/startup_options_dialog.h"
#include "options/type_names_dialog.h"
#include "platform/profile.h"
#include "platform/strings.h"
#include "shell/about_dialog.h"
#include "shell/help_window.h"
#include "shell/import_dialog.h"
#include "shell/main_window.h"
#include "shell/search_dialog.h"
#include "shell/translations.h"
#include "shell_fixture.h"
#include "tidy_dialog.h"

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

TEST_F(Translations, GermanAndFrenchLocalesShowTheirTexts) {
    setting("OptDefDB", sampleDatabase());
    start();
    ASSERT_TRUE(installTranslations(*QCoreApplication::instance(),
                                    QLocale(QLocale::German, QLocale::Germany)));
    // The string table, the joke layer's status text and a dialog's caption.
    EXPECT_EQ(platform::loadString(platform::text::kWarning), "Warnung");
    app().database().setSaved(false);
    EXPECT_EQ(pane(1), QStringLiteral("Geändert"));
    EXPECT_EQ(searchCaption(), QStringLiteral("Witze suchen"));
    EXPECT_EQ(platform::loadString(platform::text::kSelectJokeToEdit),
              "Bitte wählen Sie einen Witz zum Bearbeiten.");
    EXPECT_EQ(data::texts::countsText(3, 40), "3 von 40 Sätzen");
    // A list of numbers in a message speaks the message's language.
    EXPECT_EQ(data::describeJokeNumbers({1, 3}), "Witze 1 und 3");
    data::ImportResult imported;
    imported.replacedCharacters = 2;
    imported.replacedLines.add(3);
    imported.replacedLines.add(7);
    EXPECT_EQ(data::importWarningText(imported),
              "2 Zeichen der Datei haben in einer Witzdatenbank keinen Platz und wurden als „?“ "
              "abgelegt (in den Zeilen 3 und 7).");

    // French, as the system's language may change between two starts.
    ASSERT_TRUE(installTranslations(*QCoreApplication::instance(),
                                    QLocale(QLocale::French, QLocale::France)));
    EXPECT_EQ(platform::loadString(platform::text::kWarning), "Avertissement");
    EXPECT_EQ(searchCaption(), QStringLiteral("Recherche de blagues"));

    // Back to English: the texts exactly as written.
    installTranslations(*QCoreApplication::instance(), QLocale(QLocale::English));
    EXPECT_EQ(platform::loadString(platform::text::kWarning), "Warning");
    app().database().setSaved(true);
    app().database().setSaved(false);
    EXPECT_EQ(pane(1), QStringLiteral("Modified"));
    EXPECT_EQ(searchCaption(), QStringLiteral("Joke Search"));
}

TEST_F(Translations, TheHelpPagesFollowTheLanguageOfTheTexts) {
    const struct {
        QLocale locale;
        const char* page;
        const char* caption;
    } cases[] = {
        {QLocale(QLocale::German, QLocale::Austria), "qrc:/help/de/index.html", "Jestwell-Hilfe"},
        {QLocale(QLocale::French, QLocale::Canada), "qrc:/help/fr/index.html", "Aide de Jestwell"},
        {QLocale(QLocale::English), "qrc:/help/index.html", "Jestwell Help"},
        {QLocale(QLocale::Finnish), "qrc:/help/index.html", "Jestwell Help"},
    };
    for (const auto& c : cases) {
        installTranslations(*QCoreApplication::instance(), c.locale);
        EXPECT_EQ(helpIndexPage().toString(), QLatin1String(c.page)) << c.page;
        HelpWindow help;
        EXPECT_EQ(help.windowTitle(), QString::fromUtf8(c.caption)) << c.page;
    }
}

// The longer texts of German and French widen their controls and the
// dialog rather than being cut off.
TEST_F(Translations, EveryDialogFitsItsTextsInGermanAndFrench) {
    struct NoTimer : options::RestartableTimer {
        void restart() override {}
    } timer;
    app().typeNames().loadTypeNames();
    for (const QLocale& locale : {QLocale(QLocale::German), QLocale(QLocale::French)}) {
        SCOPED_TRACE(locale.name().toStdString());
        ASSERT_TRUE(installTranslations(*QCoreApplication::instance(), locale));
        options::StartupOptionsDialog startup(app().profile(), prompts, timer, nullptr);
        options::OutputOptionsDialog output(app().profile(), prompts, nullptr);
        options::TypeNamesDialog types(app().typeNames(), app().profile(), prompts, nullptr);
        SearchDialog search(app().jokeList(), app().typeNames(), prompts, nullptr);
        ImportDialog import;
        AboutDialog about;
        for (QDialog* dialog :
             std::initializer_list<QDialog*>{&startup, &output, &types, &search, &import, &about}) {
            SCOPED_TRACE(dialog->objectName().toStdString());
            test_support::expectTidy(*dialog);
        }
    }
}

// A first run writes the type names in the language it speaks; they are
// the user's own from then on, whatever language a later run speaks.
TEST_F(Translations, AFirstRunWritesTheTypeNamesInItsLanguage) {
    ASSERT_TRUE(installTranslations(*QCoreApplication::instance(), QLocale(QLocale::German)));
    platform::Profile firstRun(path("first/vireve.ini"));
    data::TypeNames names(firstRun);
    names.loadTypeNames();
    EXPECT_EQ(names.name(0), "Klopf-Klopf");
    EXPECT_EQ(names.name(4), "Wortspiel");
    // A fortune takes "Other" in the language of the names.
    EXPECT_EQ(data::defaultFortuneType(names), names.indexOfName("Sonstiges"));

    installTranslations(*QCoreApplication::instance(), QLocale(QLocale::French));
    data::TypeNames later(firstRun);
    later.loadTypeNames();
    EXPECT_EQ(later.name(4), "Wortspiel");
}

TEST_F(Translations, ALanguageWithoutTranslationKeepsEnglish) {
    EXPECT_FALSE(installTranslations(*QCoreApplication::instance(),
                                     QLocale(QLocale::Finnish, QLocale::Finland)));
    EXPECT_EQ(platform::loadString(platform::text::kWarning), "Warning");
}

}  // namespace
}  // namespace shell_test
