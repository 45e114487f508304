/*
 * Puts misspelled words to the user in a modal window, one at a time, and hands each answer back
 * as a Decision. DialogDecider creates the window on first use, then for each question has present
 * refill it, runs it and reads the decision. The buttons all end in answer, which records the
 * choice before it closes the window. Because the widgets are reused, present has to clear what
 * the previous word left behind.
 */
#include "misspelled_word_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace spell {

MisspelledWordDialog::MisspelledWordDialog(const QString& title, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("misspelledWordDialog"));
    setWindowTitle(title);

    auto* notFound = new QLabel(tr("Not in the dictionary:"), this);
    m_context = new QLabel(this);
    m_context->setObjectName(QStringLiteral("contextLabel"));
    m_context->setTextFormat(Qt::RichText);
    m_context->setWordWrap(true);
    m_context->setFrameShape(QFrame::StyledPanel);
    m_context->setMinimumWidth(320);

    m_changeTo = new QLineEdit(this);
    m_changeTo->setObjectName(QStringLiteral("changeToEdit"));
    auto* changeLabel = new QLabel(tr("Change &to:"), this);
    changeLabel->setBuddy(m_changeTo);

    m_suggestions = new QListWidget(this);
    m_suggestions->setObjectName(QStringLiteral("suggestionList"));
    auto* suggestionLabel = new QLabel(tr("&Suggestions:"), this);
    suggestionLabel->setBuddy(m_suggestions);

    m_replace = new QPushButton(tr("&Replace"), this);
    m_replace->setObjectName(QStringLiteral("replaceButton"));
    m_replace->setDefault(true);
    auto* ignore = new QPushButton(tr("&Ignore"), this);
    ignore->setObjectName(QStringLiteral("ignoreButton"));
    auto* ignoreAll = new QPushButton(tr("Ignore &All"), this);
    ignoreAll->setObjectName(QStringLiteral("ignoreAllButton"));
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_replace);
    buttons->addWidget(ignore);
    buttons->addWidget(ignoreAll);
    buttons->addStretch();
    buttons->addWidget(cancel);

    auto* grid = new QGridLayout(this);
    grid->addWidget(notFound, 0, 0);
    grid->addWidget(m_context, 1, 0);
    grid->addWidget(changeLabel, 2, 0);
    grid->addWidget(m_changeTo, 3, 0);
    grid->addWidget(suggestionLabel, 4, 0);
    grid->addWidget(m_suggestions, 5, 0);
    grid->addLayout(buttons, 0, 1, 6, 1);

    connect(m_replace, &QPushButton::clicked, this, [this] { answer(Choice::Replace); });
    connect(ignore, &QPushButton::clicked, this, [this] { answer(Choice::Ignore); });
    connect(ignoreAll, &QPushButton::clicked, this, [this] { answer(Choice::IgnoreAll); });
    connect(cancel, &QPushButton::clicked, this, [this] { answer(Choice::Cancel); });
    connect(m_changeTo, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_replace->setEnabled(!text.isEmpty()); });
    connect(m_suggestions, &QListWidget::currentTextChanged, this, [this](const QString& text) {
        // Clearing the list reports an empty text with no current item, so the text is tested
        // before currentItem is used. The flag test keeps the "(no suggestions)" row out of the
        // field.
        if (!text.isEmpty() && (m_suggestions->currentItem()->flags() & Qt::ItemIsEnabled))
            m_changeTo->setText(text);
    });
    connect(m_suggestions, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // Activating a suggestion answers Replace with whatever the field holds; the disabled
        // placeholder row answers nothing.
        if (item->flags() & Qt::ItemIsEnabled) answer(Choice::Replace);
    });
}

void MisspelledWordDialog::present(const Question& question) {
    m_word = question.word;
    // Back to Cancel, so that no answer to the previous word survives into this question.
    m_decision = Decision{};
    const QString& text = question.context.text;
    const qsizetype at = question.context.wordStart;
    m_context->setText(
        text.left(at).toHtmlEscaped() + QStringLiteral("<b><font color=\"#c00000\">") +
        text.mid(at, question.word.size()).toHtmlEscaped() + QStringLiteral("</font></b>") +
        text.mid(at + question.word.size()).toHtmlEscaped());

    m_suggestions->clear();
    if (question.suggestions.isEmpty()) {
        auto* none = new QListWidgetItem(tr("(no suggestions)"), m_suggestions);
        none->setFlags(Qt::NoItemFlags);
        // The word itself fills the field; SpellSession::check leaves the text alone when a word
        // is replaced by itself.
        m_changeTo->setText(question.word);
    } else {
        m_suggestions->addItems(question.suggestions);
        m_suggestions->setCurrentRow(0);
        m_changeTo->setText(question.suggestions.front());
    }
    m_changeTo->selectAll();
    m_changeTo->setFocus();
}

void MisspelledWordDialog::answer(Choice choice) {
    // Replace can also come from the list, past the disabled button; with an empty field the
    // window then stays open.
    if (choice == Choice::Replace && m_changeTo->text().isEmpty()) return;
    m_decision.choice = choice;
    m_decision.replacement = choice == Choice::Replace ? m_changeTo->text() : QString();
    // Ignore and Ignore All accept as well, because DialogDecider::decide reads the decision only
    // from an accepted window.
    if (choice == Choice::Cancel)
        reject();
    else
        accept();
}

DialogDecider::~DialogDecider() {
    // The QPointer is null if the parent has already deleted the window, and deleting null does
    // nothing.
    delete m_dialog.data();
}

// exec runs an event loop in which the parent, and the window with it, can be destroyed. That is
// why m_dialog is tested again before the decision is read, and why a vanished window counts as
// Cancel.
Decision DialogDecider::decide(const Question& question) {
    if (m_dialog == nullptr) m_dialog = new MisspelledWordDialog(m_title, m_parent);
    m_dialog->present(question);
    // Esc and the close box answer Cancel, as the Cancel button does.
    if (m_dialog->exec() != QDialog::Accepted || m_dialog.isNull()) return {Choice::Cancel, {}};
    return m_dialog->decision();
}

}  // namespace spell
