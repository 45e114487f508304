#include "platform/translation.h"

#include <QCoreApplication>
#include <QString>

namespace platform {

std::string translate(const char* context, const char* text) {
    return QCoreApplication::translate(context, text).toStdString();
}

std::string translate(const char* context, const char* text,
                      std::initializer_list<std::string_view> args) {
    return fillIn(translate(context, text), args);
}

std::string fillIn(std::string_view pattern, std::initializer_list<std::string_view> args) {
    const QString result =
        QString::fromUtf8(pattern.data(), static_cast<qsizetype>(pattern.size()));
    // One pass over all numbers: a replacement that itself holds "%2"
    // (a file name, say) is never replaced again.
    QStringList values;
    for (const std::string_view arg : args)
        values << QString::fromUtf8(arg.data(), static_cast<qsizetype>(arg.size()));
    QString filled;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const QChar c = result[i];
        if (c == u'%' && i + 1 < result.size() && result[i + 1] >= u'1' && result[i + 1] <= u'9') {
            const qsizetype index = result[i + 1].unicode() - u'1';
            if (index < values.size()) {
                filled += values[index];
                ++i;
                continue;
            }
        }
        filled += c;
    }
    return filled.toStdString();
}

}  // namespace platform
