// One spelling check: the words of a text, from the caret on, put to the
// user one misspelled word at a time.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include "word_checker.h"
#include "word_scan.h"

class QWidget;

namespace spell {

// What the check sees of an edit control.
class TextTarget {
  public:
    virtual ~TextTarget() = default;
    virtual QString text() const = 0;
    virtual qsizetype caret() const = 0;
    virtual void replace(qsizetype start, qsizetype length, const QString& with) = 0;
    // Shows the word being asked about in the control.
    virtual void select(qsizetype start, qsizetype length) = 0;
};

// The edit widgets a program hands over; null for any other widget.
std::unique_ptr<TextTarget> textTargetFor(QWidget* widget);

struct Question {
    QString word;
    WordContext context;
    QStringList suggestions;
};

enum class Choice { Replace, Ignore, IgnoreAll, Cancel };

struct Decision {
    Choice choice = Choice::Cancel;
    QString replacement;  // for Replace
};

class Decider {
  public:
    virtual ~Decider() = default;
    virtual Decision decide(const Question& question) = 0;
};

class SpellSession {
  public:
    // Forgets the Ignore All words and a Cancel: a new check begins.
    void reset();

    // Checks target from its caret to the end; false when the user cancelled
    // (now or earlier in this check, in which case nothing is asked).
    bool check(TextTarget& target, const WordChecker& checker, Decider& decider);

    // Ends this check: later calls of check ask nothing until reset.
    void cancel() { m_cancelled = true; }
    bool cancelled() const { return m_cancelled; }

  private:
    QSet<QString> m_ignoredForCheck;
    bool m_cancelled = false;
};

}  // namespace spell
