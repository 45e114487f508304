// A spelling library that lacks SpellCheck.
#include <QApplication>
#include <QVariant>

extern "C" Q_DECL_EXPORT void SetSpellCheckTitle(const char* title) {
    qApp->setProperty("spellTitle", QString::fromUtf8(title));
}
