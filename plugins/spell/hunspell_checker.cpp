/*
 * Checks words with Hunspell, converting each one from QString to the dictionary's own encoding
 * and the suggestions back again. openHunspell is the way in: it tests that both files are
 * readable and finds the encoding before it builds a checker. A word that can't be written in that
 * encoding passes as correct and gets no suggestions.
 */
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <hunspell/hunspell.hxx>

#include "dictionaries.h"
#include "word_checker.h"

namespace spell {

namespace {

class HunspellChecker : public WordChecker {
  public:
    // The encoded path names last only while m_hunspell is being built, which is enough because
    // Hunspell loads both files in its constructor.
    HunspellChecker(const Dictionary& dictionary, QStringConverter::Encoding encoding)
        : m_hunspell(QFile::encodeName(dictionary.affPath).constData(),
                     QFile::encodeName(dictionary.dicPath).constData()),
          m_encoding(encoding) {}

    bool isCorrect(const QString& word) const override {
        const std::string encoded = encode(word);
        if (encoded.empty()) return true;  // nothing the dictionary could judge
        return m_hunspell.spell(encoded);
    }

    QStringList suggestions(const QString& word) const override {
        const std::string encoded = encode(word);
        QStringList result;
        if (encoded.empty()) return result;
        for (const std::string& s : m_hunspell.suggest(encoded)) {
            QStringDecoder decoder(m_encoding);
            result << decoder(QByteArrayView(s.data(), static_cast<qsizetype>(s.size())));
        }
        return result;
    }

  private:
    // Empty when the word holds a character the dictionary's encoding lacks.
    std::string encode(const QString& word) const {
        // A new encoder for each word starts without an error flag left by an earlier one.
        QStringEncoder encoder(m_encoding, QStringConverter::Flag::Stateless);
        const QByteArray bytes = encoder(word);
        if (encoder.hasError()) return {};
        // Latin-1 ends at U+00FF, so a word with "œ" (U+0153) is turned down here whatever the
        // encoder put in its place.
        if (m_encoding == QStringConverter::Latin1) {
            for (QChar c : word)
                if (c.unicode() > 0xFF) return {};
        }
        return bytes.toStdString();
    }

    // Hunspell's spell and suggest are not const, but do not change what a
    // later answer is; the checker is used from one thread only.
    mutable Hunspell m_hunspell;
    QStringConverter::Encoding m_encoding;
};

// The SET line of the affix file names its encoding; ISO8859-1 when absent.
std::optional<QStringConverter::Encoding> affixEncoding(const QString& affPath, QString* name) {
    QFile aff(affPath);
    *name = QStringLiteral("ISO8859-1");
    if (aff.open(QIODevice::ReadOnly)) {
        // The search stops at the first SET line or after 200 reads. A read takes at most 4096
        // bytes, so a longer line counts as several.
        for (int i = 0; i < 200 && !aff.atEnd(); ++i) {
            const QByteArray line = aff.readLine(4096).trimmed();
            if (line.startsWith("SET ")) {
                *name = QString::fromLatin1(line.mid(4).trimmed());
                break;
            }
        }
    }
    // Only the comparison uses upper case; name keeps the file's own spelling for the error
    // message.
    const QString upper = name->toUpper();
    if (upper == u"UTF-8") return QStringConverter::Utf8;
    if (upper == u"ISO8859-1" || upper == u"ISO-8859-1") return QStringConverter::Latin1;
    // Gives nullopt for an encoding Qt has no value for, such as KOI8-R, and openHunspell then
    // reports it by name.
    return QStringConverter::encodingForName(name->toLatin1().constData());
}

}  // namespace

// Returns null on failure, with the reason in error unless the caller passed null for it.
std::unique_ptr<WordChecker> openHunspell(const Dictionary& dictionary, QString* error) {
    // Tested beforehand because Hunspell's constructor doesn't report a file it can't open.
    if (!QFileInfo(dictionary.affPath).isReadable() ||
        !QFileInfo(dictionary.dicPath).isReadable()) {
        if (error)
            *error = QStringLiteral("The dictionary %1 cannot be read.").arg(dictionary.name);
        return nullptr;
    }
    QString encodingName;
    const auto encoding = affixEncoding(dictionary.affPath, &encodingName);
    if (!encoding) {
        if (error)
            *error =
                QStringLiteral("The dictionary %1 uses the encoding %2, which cannot be used here.")
                    .arg(dictionary.name, encodingName);
        return nullptr;
    }
    return std::make_unique<HunspellChecker>(dictionary, *encoding);
}

}  // namespace spell
