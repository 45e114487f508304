// The Hunspell dictionaries installed on this machine, and the one the user
// chose for checking.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace spell {

struct Dictionary {
    QString name;     // the file name without extension: "en_US"
    QString affPath;  // the affix file
    QString dicPath;  // the word list beside it
};

// The folders searched, first match of a name winning: the folders of the
// DICPATH variable (as Hunspell's own tools read it), the user's
// ~/.local/share/hunspell, a "dictionaries" folder beside the program, and
// the system's hunspell and myspell folders.
QStringList dictionaryFolders();

// Every name.aff with a name.dic beside it in folders, sorted by name.
std::vector<Dictionary> findDictionaries(const QStringList& folders);

// A readable name: "English (United States) - en_US".
QString displayName(const Dictionary& dictionary);

// Where the choice is kept: jestwell/spelling-dictionary in the user's
// configuration folder ($XDG_CONFIG_HOME, else ~/.config).
QString choiceFilePath();
QString loadChoice();
bool storeChoice(const QString& name);

// The dictionary to check with: the stored choice while it is installed,
// else the one of the user's locale, else one of the user's language, else
// en_US, else the first.
std::optional<Dictionary> pickDictionary(const std::vector<Dictionary>& installed,
                                         const QString& storedChoice, const QString& localeName);

}  // namespace spell
