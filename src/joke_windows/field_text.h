// Line breaks between the jokes and the windows' fields. A joke's text and
// memo keep CR LF line breaks; the fields hold Qt strings with "\n" line
// breaks.
#pragma once

#include <QString>

class QPlainTextEdit;

namespace joke_windows {

// For an edit field: every CR LF, and a lone CR or LF, becomes one "\n".
QString forField(const QString& text);
// The text of a multi-line field exactly as typed, with "\n" line breaks
// (toPlainText would turn a non-breaking space into a plain one).
QString fieldText(const QPlainTextEdit& field);
// A field's text with each "\n" as CR LF, the form the table and the
// folding and printing rules expect.
QString fromField(const QString& fieldText);

}  // namespace joke_windows
