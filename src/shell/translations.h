// The program's texts in the user's language: the translation files built
// into the program, one per language, and Qt's own for its standard
// dialogs where the system has them.
#pragma once

#include <QLocale>

class QCoreApplication;

namespace shell {

// Replaces the translations installed by an earlier call with the ones for
// locale's languages, in the order the user prefers them. True when the
// program has a translation file for one of them (English has one without
// translations: its texts are the program's own); the texts stay in English
// otherwise.
bool installTranslations(QCoreApplication& app, const QLocale& locale);

// The language of the program's texts that installTranslations installed
// ("de", "fr"); empty while they are the program's own English.
QString translatedLanguage();

}  // namespace shell
