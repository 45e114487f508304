/*
 * Walks through the words of an edit control from the caret on and applies the user's answer to
 * each misspelled one. textTargetFor wraps the widget in a TextTarget, so SpellSession::check
 * works with plain character positions whatever the control is. The checker judges the words and
 * the Decider supplies the answers. Ignored words and a Cancel stay in the session across calls of
 * check until reset.
 */
#include "spell_session.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>

namespace spell {

namespace {

// QPlainTextEdit and QTextEdit share QTextDocument; a document's positions
// count a paragraph break as one character, like toPlainText's "\n".
template <typename Edit>
class DocumentTarget : public TextTarget {
  public:
    explicit DocumentTarget(Edit* edit) : m_edit(edit) {}
    QString text() const override { return m_edit->toPlainText(); }
    qsizetype caret() const override { return m_edit->textCursor().position(); }
    void replace(qsizetype start, qsizetype length, const QString& with) override {
        QTextCursor cursor(m_edit->document());
        cursor.setPosition(static_cast<int>(start));
        // KeepAnchor leaves the anchor at start, so the two calls together select the range that
        // insertText replaces.
        cursor.setPosition(static_cast<int>(start + length), QTextCursor::KeepAnchor);
        cursor.insertText(with);
        m_edit->setTextCursor(cursor);
    }
    void select(qsizetype start, qsizetype length) override {
        QTextCursor cursor(m_edit->document());
        cursor.setPosition(static_cast<int>(start));
        cursor.setPosition(static_cast<int>(start + length), QTextCursor::KeepAnchor);
        m_edit->setTextCursor(cursor);
        m_edit->ensureCursorVisible();
    }

  private:
    Edit* m_edit;
};

class LineTarget : public TextTarget {
  public:
    explicit LineTarget(QLineEdit* edit) : m_edit(edit) {}
    QString text() const override { return m_edit->text(); }
    qsizetype caret() const override { return m_edit->cursorPosition(); }
    void replace(qsizetype start, qsizetype length, const QString& with) override {
        // insert replaces the selected text, so the range has to be selected first.
        m_edit->setSelection(static_cast<int>(start), static_cast<int>(length));
        m_edit->insert(with);  // keeps the change undoable, unlike setText
    }
    void select(qsizetype start, qsizetype length) override {
        m_edit->setSelection(static_cast<int>(start), static_cast<int>(length));
    }

  private:
    QLineEdit* m_edit;
};

}  // namespace

std::unique_ptr<TextTarget> textTargetFor(QWidget* widget) {
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        return std::make_unique<DocumentTarget<QPlainTextEdit>>(plain);
    if (auto* rich = qobject_cast<QTextEdit*>(widget))
        return std::make_unique<DocumentTarget<QTextEdit>>(rich);
    if (auto* line = qobject_cast<QLineEdit*>(widget)) return std::make_unique<LineTarget>(line);
    return nullptr;
}

void SpellSession::reset() {
    m_ignoredForCheck.clear();
    m_cancelled = false;
}

bool SpellSession::check(TextTarget& target, const WordChecker& checker, Decider& decider) {
    if (m_cancelled) return false;
    // Read once, because select and replace move the control's own caret; from here on position
    // alone tracks the progress.
    qsizetype position = target.caret();
    // The text is read again after every answer (a replacement changes it),
    // not for every word: a long joke would take a copy of itself per word.
    QString text = target.text();
    for (;;) {
        const std::optional<WordRange> word = nextWord(text, position);
        if (!word) return true;
        const QString found = text.mid(word->start, word->length);
        // Moved past the word before any test, so the continue below cannot meet the same word
        // again.
        position = word->start + word->length;
        // Ignored words are compared exactly: ignoring "Foo" does not cover "foo".
        if (m_ignoredForCheck.contains(found) || checker.isCorrect(found)) continue;

        // Selected before the question, so the user sees the word in the control while answering.
        target.select(word->start, word->length);
        const Decision decision =
            decider.decide({found, wordContext(text, *word), checker.suggestions(found)});
        switch (decision.choice) {
            case Choice::Replace:
                if (decision.replacement != found) {
                    target.replace(word->start, word->length, decision.replacement);
                    // Continues after the replacement, which is therefore not checked itself. A
                    // word at 4 replaced by "kitten" gives 4 + 6 = 10, whatever the length of the
                    // old word.
                    position = word->start + decision.replacement.size();
                }
                break;
            case Choice::Ignore:
                break;
            case Choice::IgnoreAll:
                m_ignoredForCheck.insert(found);
                break;
            case Choice::Cancel:
                // Returns without touching target again, which matters when the control went away
                // while the question was open.
                m_cancelled = true;
                return false;
        }
        text = target.text();
    }
}

}  // namespace spell
