// The spelling window: one misspelled word in its context, suggestions, and
// the answers Replace, Ignore, Ignore All and Cancel.
#pragma once

#include <QDialog>
#include <QPointer>

#include "spell_session.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace spell {

class MisspelledWordDialog : public QDialog {
    Q_OBJECT

  public:
    MisspelledWordDialog(const QString& title, QWidget* parent);

    // Shows question; the answer comes with the button pressed.
    void present(const Question& question);
    Decision decision() const { return m_decision; }

  private:
    void answer(Choice choice);

    QLabel* m_context;
    QLineEdit* m_changeTo;
    QListWidget* m_suggestions;
    QPushButton* m_replace;
    QString m_word;
    Decision m_decision;
};

// Asks with the window, reusing one window for every word of a check.
class DialogDecider : public Decider {
  public:
    DialogDecider(const QString& title, QWidget* parent) : m_title(title), m_parent(parent) {}
    ~DialogDecider() override;
    Decision decide(const Question& question) override;

  private:
    QString m_title;
    QWidget* m_parent;
    QPointer<MisspelledWordDialog> m_dialog;  // gone with its parent, if that closes first
};

}  // namespace spell
