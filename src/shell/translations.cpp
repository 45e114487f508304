/*
 * Installs Qt's and the program's translators as named children of the application object. No
 * other record of them is kept: a later installation finds the old ones by that name and parent,
 * and so does the query for the current language.
 */
#include "shell/translations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace shell {
namespace {

constexpr char kTranslatorName[] = "jestwellTranslator";

QTranslator* loaded(QCoreApplication& app, const QLocale& locale, const QString& name,
                    const QString& folder) {
    auto* translator = new QTranslator(&app);
    translator->setObjectName(QLatin1String(kTranslatorName));
    if (translator->load(locale, name, QStringLiteral("_"), folder) &&
        QCoreApplication::installTranslator(translator))
        return translator;
    delete translator;
    return nullptr;
}

}  // namespace

QString translatedLanguage() {
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app) return {};
    for (const QTranslator* translator : app->findChildren<QTranslator*>(
             QLatin1String(kTranslatorName), Qt::FindDirectChildrenOnly)) {
        if (QFileInfo(translator->filePath()).fileName().startsWith(QLatin1String("jestwell_"))) {
            // The territory is cut off: "de_AT" gives "de", while "en_US" gives "en" and so an
            // empty result.
            const QString language = translator->language().section(QLatin1Char('_'), 0, 0);
            return language == QLatin1String("en") ? QString() : language;
        }
    }
    return {};
}

bool installTranslations(QCoreApplication& app, const QLocale& locale) {
    for (QTranslator* old : app.findChildren<QTranslator*>(QLatin1String(kTranslatorName),
                                                           Qt::FindDirectChildrenOnly)) {
        // The old translators go before the new ones load; otherwise translatedLanguage could
        // still come upon the earlier language.
        QCoreApplication::removeTranslator(old);
        delete old;
    }
    // Qt asks the translator installed last first, so the program's own file goes in second and
    // wins where both have a text. Failing to load Qt's texts does not affect the result.
    loaded(app, locale, QStringLiteral("qtbase"),
           QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return loaded(app, locale, QStringLiteral("jestwell"), QStringLiteral(":/i18n")) != nullptr;
}

}  // namespace shell
