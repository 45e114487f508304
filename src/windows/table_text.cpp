/*
 * Converts joke text between the table's bytes and the strings of edit fields, with the character
 * set and the line breaks handled as separate steps.
 */
#include "windows/table_text.h"

#include <QPlainTextEdit>
#include <QTextDocument>

#include "platform/code_page.h"

namespace windows {

QString fromTable(std::string_view bytes) {
    return QString::fromStdString(platform::fromCp1252(bytes));
}

QString forField(const QString& text) {
    QString result = text;
    // The pair goes first; otherwise the one break in "a\r\nb" would become two.
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

QString fieldText(const QPlainTextEdit& field) {
    // The raw text parts paragraphs with U+2029 and breaks inside a paragraph with U+2028, hence
    // two replacements.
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

TableText toTable(const QString& text) {
    platform::Cp1252Text converted = platform::toCp1252(text.toStdString());
    return {std::move(converted.bytes), std::move(converted.unmapped)};
}

}  // namespace windows
