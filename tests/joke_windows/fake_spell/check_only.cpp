// A spelling library with nothing but SpellCheck: it writes down which
// control it was handed, and where its caret stood, on the application
// object, so the test sees the order of the calls.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVariant>

extern "C" Q_DECL_EXPORT void SpellCheck(QWidget* edit) {
    int caret = -1;
    if (auto* line = qobject_cast<QLineEdit*>(edit)) caret = line->cursorPosition();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(edit)) caret = plain->textCursor().position();
    QStringList calls = qApp->property("spellCalls").toStringList();
    calls << QStringLiteral("%1@%2").arg(edit->objectName()).arg(caret);
    qApp->setProperty("spellCalls", calls);
}
