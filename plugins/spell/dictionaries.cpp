/*
 * Finds Hunspell dictionaries as pairs of .aff and .dic files, and keeps the user's choice among
 * them in a small text file. The name without extension ties the parts together: the search
 * removes duplicates by it, the choice file stores it, and pickDictionary looks it up again. A
 * stored name may belong to a dictionary since removed, so it counts only if it is found among
 * those installed.
 */
#include "dictionaries.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>

namespace spell {

QStringList dictionaryFolders() {
    QStringList folders;
    const QString dicPath = qEnvironmentVariable("DICPATH");
    if (!dicPath.isEmpty()) folders += dicPath.split(QDir::listSeparator(), Qt::SkipEmptyParts);
    folders << QDir::homePath() + QStringLiteral("/.local/share/hunspell");
    // applicationDirPath needs an application object; without one the entry would shrink to
    // "/dictionaries".
    if (QCoreApplication::instance() != nullptr)
        folders << QCoreApplication::applicationDirPath() + QStringLiteral("/dictionaries");
    folders << QStringLiteral("/usr/local/share/hunspell") << QStringLiteral("/usr/share/hunspell")
            << QStringLiteral("/usr/share/myspell/dicts") << QStringLiteral("/usr/share/myspell");
    return folders;
}

std::vector<Dictionary> findDictionaries(const QStringList& folders) {
    std::vector<Dictionary> found;
    QSet<QString> names;
    for (const QString& folder : folders) {
        const QDir dir(folder);
        const QFileInfoList affixes =
            dir.entryInfoList({QStringLiteral("*.aff")}, QDir::Files | QDir::Readable, QDir::Name);
        for (const QFileInfo& aff : affixes) {
            const QString name = aff.completeBaseName();
            const QString dic = dir.filePath(name + QStringLiteral(".dic"));
            // A name is recorded only once its .dic proves readable, so a lone en_US.aff in an
            // early folder doesn't hide a complete pair in a later one.
            if (names.contains(name) || !QFileInfo(dic).isReadable()) continue;
            names.insert(name);
            found.push_back({name, aff.absoluteFilePath(), QFileInfo(dic).absoluteFilePath()});
        }
    }
    std::sort(found.begin(), found.end(),
              [](const Dictionary& a, const Dictionary& b) { return a.name < b.name; });
    return found;
}

QString displayName(const Dictionary& dictionary) {
    const QLocale locale(dictionary.name);
    // QLocale falls back to the C locale for a name it can't interpret; the bare name is shown
    // then.
    if (locale.language() == QLocale::C) return dictionary.name;
    QString language = QLocale::languageToString(locale.language());
    // QLocale fills in a likely territory for a bare language, so without the underscore test "en"
    // would be shown as if it were for the United States.
    if (dictionary.name.contains(u'_') && locale.territory() != QLocale::AnyTerritory)
        language += QStringLiteral(" (%1)").arg(QLocale::territoryToString(locale.territory()));
    return QStringLiteral("%1 - %2").arg(language, dictionary.name);
}

QString choiceFilePath() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/jestwell/spelling-dictionary");
}

QString loadChoice() {
    QFile file(choiceFilePath());
    // With no file yet the name is empty, which pickDictionary takes as no choice.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readLine(256)).trimmed();
}

bool storeChoice(const QString& name) {
    const QString path = choiceFilePath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    // QSaveFile replaces the old file only in commit, which also fails if the write before it
    // failed, so an earlier choice survives an error.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(name.toUtf8() + '\n');
    return file.commit();
}

std::optional<Dictionary> pickDictionary(const std::vector<Dictionary>& installed,
                                         const QString& storedChoice, const QString& localeName) {
    auto named = [&](const QString& name) -> std::optional<Dictionary> {
        if (name.isEmpty()) return std::nullopt;
        for (const Dictionary& d : installed)
            if (d.name == name) return d;
        return std::nullopt;
    };
    if (auto d = named(storedChoice)) return d;
    if (auto d = named(localeName)) return d;
    // For "de_AT" this is "de", which matches the first installed dictionary of that language,
    // such as "de_CH".
    const QString language = localeName.section(u'_', 0, 0);
    for (const Dictionary& d : installed)
        if (!language.isEmpty() && d.name.section(u'_', 0, 0) == language) return d;
    if (auto d = named(QStringLiteral("en_US"))) return d;
    if (!installed.empty()) return installed.front();
    return std::nullopt;
}

}  // namespace spell
