/*
 * Covers the way from dictionary files on disk to a working checker: findDictionaries turns a list
 * of folders into entries, pickDictionary chooses one of them, storeChoice and loadChoice keep a
 * chosen name, and openHunspell builds a checker from an entry. The folder and choice cases work
 * on temporary folders and made-up entries, so they need no installed dictionary. Only the case
 * that judges real words depends on the system's en_US, and it skips itself without it.
 */
#include "dictionaries.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "qt_printers.h"
#include "word_checker.h"

namespace spell {
namespace {

// The parent folder is created first because QFile does not create one. The file is flushed and
// closed when f goes out of scope, so it is complete once the call returns.
void touch(const QString& path, const QByteArray& content = "SET UTF-8\n") {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

TEST(DictionariesTest, FindsPairsFirstFolderWinning) {
    QTemporaryDir dir;
    const QString a = dir.filePath("a"), b = dir.filePath("b");
    touch(a + "/en_GB.aff");
    touch(a + "/en_GB.dic");
    touch(a + "/de_DE.aff");  // no word list: not a dictionary
    touch(b + "/en_GB.aff");
    touch(b + "/en_GB.dic");
    touch(b + "/de_AT.aff");
    touch(b + "/de_AT.dic");
    // A folder that does not exist adds nothing and does not stop the search. The result is
    // ordered by name, not by folder: de_AT from b comes before en_GB from a.
    const std::vector<Dictionary> found = findDictionaries({a, b, dir.filePath("missing")});
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].name, "de_AT");
    EXPECT_EQ(found[1].name, "en_GB");
    EXPECT_EQ(found[1].affPath, a + "/en_GB.aff");
}

TEST(DictionariesTest, PicksTheStoredChoiceThenTheLocaleThenItsLanguageThenEnglish) {
    const std::vector<Dictionary> installed{
        {"de_DE", "", ""}, {"en_US", "", ""}, {"fr_FR", "", ""}};
    struct Case {
        QString stored, locale, expected;
    };
    // xx_XX is not installed, so the locale decides; C matches no entry and ends at en_US; fr_CA
    // has no exact match and takes fr_FR by its language.
    for (const Case& c : {Case{"fr_FR", "de_DE", "fr_FR"}, Case{"xx_XX", "de_DE", "de_DE"},
                          Case{"", "C", "en_US"}, Case{"", "fr_CA", "fr_FR"}}) {
        const auto picked = pickDictionary(installed, c.stored, c.locale);
        ASSERT_TRUE(picked);
        EXPECT_EQ(picked->name, c.expected)
            << c.stored.toStdString() << " " << c.locale.toStdString();
    }
    // Another country's variant of the locale's language is enough. With an empty list there is no
    // result, even though both names ask for en_US.
    EXPECT_EQ(pickDictionary({{"fr_FR", "", ""}, {"pt_BR", "", ""}}, "", "pt_PT")->name, "pt_BR");
    EXPECT_FALSE(pickDictionary({}, "en_US", "en_US"));
}

TEST(DictionariesTest, ChoiceIsKeptInTheUsersConfigurationFolder) {
    QTemporaryDir config;
    // Keeps the case away from the real user's stored choice. The variable holds for the whole
    // process, so it is removed again at the end.
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    EXPECT_EQ(loadChoice(), "");
    ASSERT_TRUE(storeChoice("de_AT"));
    EXPECT_EQ(choiceFilePath(), config.filePath("jestwell/spelling-dictionary"));
    EXPECT_EQ(loadChoice(), "de_AT");
    qunsetenv("XDG_CONFIG_HOME");
}

TEST(HunspellCheckerTest, JudgesAndSuggestsWithTheInstalledEnglish) {
    const auto english = pickDictionary(findDictionaries({"/usr/share/hunspell"}), "en_US", "C");
    // pickDictionary can fall back to another entry, so a result alone does not prove that en_US
    // is there.
    if (!english || english->name != "en_US") GTEST_SKIP() << "hunspell-en-us is not installed";
    QString error;
    const auto checker = openHunspell(*english, &error);
    ASSERT_NE(checker, nullptr) << error.toStdString();
    EXPECT_TRUE(checker->isCorrect("chicken"));
    EXPECT_TRUE(checker->isCorrect("Knock"));
    EXPECT_TRUE(checker->isCorrect(QString::fromUtf8("don\u2019t")));  // typographic apostrophe
    EXPECT_FALSE(checker->isCorrect("chiken"));
    EXPECT_TRUE(checker->suggestions("chiken").contains("chicken"));
}

TEST(HunspellCheckerTest, UnreadableDictionaryIsRefusedWithAReason) {
    QString error;
    EXPECT_EQ(openHunspell({"xx_XX", "/nonexistent/xx_XX.aff", "/nonexistent/xx_XX.dic"}, &error),
              nullptr);
    EXPECT_TRUE(error.contains("xx_XX"));
}

}  // namespace
}  // namespace spell
