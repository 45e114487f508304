/*
 * Loads Qt's own texts and the program's for a locale and installs them on the application,
 * replacing those of an earlier call.
 */
#include "shell/translations.h"

#include <QCoreApplication>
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

bool installTranslations(QCoreApplication& app, const QLocale& locale) {
    // Only direct children with this name are found, so translators that other code installed
    // under other names stay.
    for (QTranslator* old : app.findChildren<QTranslator*>(QLatin1String(kTranslatorName),
                                                           Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(old);
        delete old;
    }
    loaded(app, locale, QStringLiteral("qtbase"),
           QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // Qt asks the translator installed last first, so the program's texts win over Qt's; only
    // their success is reported.
    return loaded(app, locale, QStringLiteral("jestwell"), QStringLiteral(":/i18n")) != nullptr;
}

}  // namespace shell
