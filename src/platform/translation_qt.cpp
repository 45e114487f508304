// The translation of the program's texts: Qt's translators, which the
// program installs at start from its translation files.
#include <QCoreApplication>
#include <QString>

#include "platform/translation.h"

namespace platform {

std::string translate(const char* context, const char* text) {
    return QCoreApplication::translate(context, text).toStdString();
}

}  // namespace platform
