// The library's exports. Their state lives as long as the library is
// loaded; a program that loads it for each check starts fresh every time.
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>

#include "dictionaries.h"
#include "dictionary_setup_dialog.h"
#include "jestwell_spell.h"
#include "misspelled_word_dialog.h"
#include "spell_session.h"
#include "word_checker.h"

namespace {

// Answers from the list in the plugin's state by reference, taking one entry per question, so what
// one control leaves over serves the next SpellCheck call.
class ScriptedDecider : public spell::Decider {
  public:
    explicit ScriptedDecider(QStringList& answers) : m_answers(answers) {}
    spell::Decision decide(const spell::Question& question) override {
        const QString answer =
            m_answers.isEmpty() ? QStringLiteral("cancel") : m_answers.takeFirst();
        if (answer == u"ignore") return {spell::Choice::Ignore, {}};
        if (answer == u"ignoreall") return {spell::Choice::IgnoreAll, {}};
        // Without a suggestion to take, "replace" matches nothing further down and ends as a
        // cancel, as an unknown answer does.
        if (answer == u"replace" && !question.suggestions.isEmpty())
            return {spell::Choice::Replace, question.suggestions.front()};
        // The prefix is eight characters long, so "replace:their" gives "their", and "replace:"
        // alone replaces the word with nothing.
        if (answer.startsWith(u"replace:")) return {spell::Choice::Replace, answer.mid(8)};
        return {spell::Choice::Cancel, {}};
    }

  private:
    QStringList& m_answers;
};

struct PluginState {
    QString title = QStringLiteral("Spelling");
    spell::SpellSession session;
    std::unique_ptr<spell::WordChecker> checker;
    // Holds the affix path of the loaded dictionary, not its short name, so a dictionary of the
    // same name in another folder counts as a different one.
    QString checkerName;
    bool scripted = false;
    QStringList answers;
};

PluginState& state() {
    static PluginState s;
    return s;
}

// The checker for the dictionary in use now; null, with the reason, when
// none can be used.
spell::WordChecker* currentChecker(QString* error) {
    // The folders and the stored choice are read again on each call, so a choice made in
    // SpellSetup takes effect at the next SpellCheck without any notice between the two.
    PluginState& s = state();
    const auto dictionary = spell::pickDictionary(
        spell::findDictionaries(spell::dictionaryFolders()), spell::loadChoice(), QLocale().name());
    if (!dictionary) {
        *error = QStringLiteral(
            "No Hunspell dictionary is installed, so spelling cannot be checked. Install one (on "
            "Debian, for example, the package hunspell-en-us).");
        return nullptr;
    }
    // Loads only when the path differs from the one in use. A failed load leaves checker null and
    // checkerName empty, so the next call tries again.
    if (!s.checker || s.checkerName != dictionary->affPath) {
        s.checker = spell::openHunspell(*dictionary, error);
        s.checkerName = s.checker ? dictionary->affPath : QString();
    }
    return s.checker.get();
}

}  // namespace

extern "C" {

void SetSpellCheckTitle(const char* title) {
    PluginState& s = state();
    if (title != nullptr) s.title = QString::fromUtf8(title);
    // The reset happens for a null title too; the loaded checker and any scripted answers are
    // kept.
    s.session.reset();
}

void SpellCheck(QWidget* editControl) {
    PluginState& s = state();
    if (editControl == nullptr || s.session.cancelled()) return;
    // A widget of another kind is passed over without touching the session, so it does not count
    // as a cancelled check.
    const std::unique_ptr<spell::TextTarget> target = spell::textTargetFor(editControl);
    if (!target) return;

    QString error;
    spell::WordChecker* checker = currentChecker(&error);
    if (checker == nullptr) {
        // Said once per check: the session stays cancelled until the next one.
        if (!s.scripted) QMessageBox::warning(editControl->window(), s.title, error);
        s.session.cancel();
        return;
    }
    if (s.scripted) {
        ScriptedDecider decider(s.answers);
        s.session.check(*target, *checker, decider);
    } else {
        // The decider, and with it the window, lasts for this control only. The Ignore All words
        // and a Cancel live in the session and carry over to the next control, which is why the
        // result of check can be dropped.
        spell::DialogDecider decider(s.title, editControl->window());
        s.session.check(*target, *checker, decider);
    }
}

int SpellCheckCancelled(void) {
    return state().session.cancelled() ? 1 : 0;
}

int SpellSetup(QWidget* parent) {
    const std::vector<spell::Dictionary> installed =
        spell::findDictionaries(spell::dictionaryFolders());
    const auto current = spell::pickDictionary(installed, spell::loadChoice(), QLocale().name());
    spell::DictionarySetupDialog dialog(installed, current ? current->name : QString(), parent);
    // With nothing installed the chosen name is empty, so even an accepted dialog stores nothing
    // and returns 0.
    if (dialog.exec() != QDialog::Accepted || dialog.chosenName().isEmpty()) return 0;
    if (!spell::storeChoice(dialog.chosenName())) {
        QMessageBox::warning(
            parent, dialog.windowTitle(),
            QStringLiteral("The choice could not be stored in %1.").arg(spell::choiceFilePath()));
        return 0;
    }
    return 1;
}

void SpellSetNextAnswers(const char* answers) {
    PluginState& s = state();
    // Set first because the next statement depends on it. An empty, non-null text still turns
    // scripting on, with no answers, so the first question is answered with cancel. Blank lines
    // are dropped: "ignore\n\nreplace" gives two answers.
    s.scripted = answers != nullptr;
    s.answers =
        s.scripted ? QString::fromUtf8(answers).split(u'\n', Qt::SkipEmptyParts) : QStringList();
}
}
