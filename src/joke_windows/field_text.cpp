/*
 * Converts line breaks by plain replacement, with fromField building on forField.
 */
#include "joke_windows/field_text.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace joke_windows {

QString forField(const QString& text) {
    QString result = text;
    // Pairs go first; otherwise the next replacement would turn one CR LF into two line breaks.
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

QString fieldText(const QPlainTextEdit& field) {
    QString text = field.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

QString fromField(const QString& fieldText) {
    // Normalising first keeps an existing CR LF from becoming CR CR LF.
    QString result = forField(fieldText);
    result.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return result;
}

}  // namespace joke_windows
