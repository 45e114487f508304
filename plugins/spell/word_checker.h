// What the check asks of a dictionary.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace spell {

struct Dictionary;

class WordChecker {
  public:
    virtual ~WordChecker() = default;
    virtual bool isCorrect(const QString& word) const = 0;
    virtual QStringList suggestions(const QString& word) const = 0;
};

// A Hunspell dictionary. Null, with the reason in error, when the files
// cannot be read or use an encoding this build cannot convert to.
std::unique_ptr<WordChecker> openHunspell(const Dictionary& dictionary, QString* error);

}  // namespace spell
