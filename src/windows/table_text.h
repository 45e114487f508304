// Text between the joke table and the windows' fields. The table holds
// Windows-1252 bytes with CR LF line breaks; the fields hold Qt strings with
// "\n" line breaks.
#pragma once

#include <QString>
#include <string>
#include <string_view>

class QPlainTextEdit;

namespace windows {

// Table bytes as the user reads them.
QString fromTable(std::string_view bytes);

// For an edit field: every CR LF, and a lone CR or LF, becomes one "\n".
QString forField(const QString& text);
// The text of a multi-line field exactly as typed, with "\n" line breaks
// (toPlainText would turn a non-breaking space into a plain one).
QString fieldText(const QPlainTextEdit& field);
// A field's text with each "\n" as CR LF, the form the table and the
// folding and printing rules expect.
QString fromField(const QString& fieldText);

struct TableText {
    std::string bytes;        // '?' where a character cannot be held
    std::u32string unmapped;  // those characters, in order
};
TableText toTable(const QString& text);

}  // namespace windows
