#include "spell_session.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <deque>

#include "qt_printers.h"

namespace spell {
namespace {

// Knows a handful of words, in any case, and suggests from a fixed table.
class SmallDictionary : public WordChecker {
  public:
    bool isCorrect(const QString& word) const override {
        static const QStringList known{"why", "did", "the",   "chicken", "cross", "road",
                                       "to",  "get", "other", "side",    "a",     "and"};
        return known.contains(word.toLower());
    }
    QStringList suggestions(const QString& word) const override {
        if (word == u"chiken") return {"chicken", "chicane"};
        if (word == u"raod") return {"road"};
        return {};
    }
};

class Script : public Decider {
  public:
    explicit Script(std::deque<Decision> answers) : m_answers(std::move(answers)) {}
    Decision decide(const Question& q) override {
        asked << q.word;
        lastSuggestions = q.suggestions;
        if (m_answers.empty()) return {Choice::Cancel, {}};
        Decision d = m_answers.front();
        m_answers.pop_front();
        return d;
    }
    QStringList asked;
    QStringList lastSuggestions;

  private:
    std::deque<Decision> m_answers;
};

class SpellSessionTest : public ::testing::Test {
  protected:
    // The program puts the caret at the start before handing a field over.
    std::unique_ptr<TextTarget> target(QWidget* w) {
        if (auto* line = qobject_cast<QLineEdit*>(w); line && !m_keepCaret)
            line->setCursorPosition(0);
        auto t = textTargetFor(w);
        EXPECT_NE(t, nullptr);
        return t;
    }
    bool m_keepCaret = false;
    SmallDictionary m_dictionary;
    SpellSession m_session;
};

TEST_F(SpellSessionTest, ReplacementsLandInTheControlAndLaterWordsStillFollow) {
    QPlainTextEdit edit;
    edit.setPlainText("Why did the chiken cross\nthe raod? To get to the othr side.");
    Script script(
        {{Choice::Replace, "chicken"}, {Choice::Replace, "road"}, {Choice::Replace, "other"}});
    EXPECT_TRUE(m_session.check(*target(&edit), m_dictionary, script));
    EXPECT_EQ(script.asked, (QStringList{"chiken", "raod", "othr"}));
    EXPECT_EQ(edit.toPlainText(), "Why did the chicken cross\nthe road? To get to the other side.");
    // The corrections can be undone in the control, as any typing can.
    edit.undo();
    EXPECT_EQ(edit.toPlainText(), "Why did the chicken cross\nthe road? To get to the othr side.");
}

TEST_F(SpellSessionTest, QuestionCarriesTheSuggestions) {
    QLineEdit edit("a chiken");
    Script script({{Choice::Ignore, {}}});
    m_session.check(*target(&edit), m_dictionary, script);
    EXPECT_EQ(script.lastSuggestions, (QStringList{"chicken", "chicane"}));
    EXPECT_EQ(edit.text(), "a chiken");  // Ignore changes nothing
}

TEST_F(SpellSessionTest, ChecksFromTheCaretOn) {
    QLineEdit edit("othr chiken raod");
    m_keepCaret = true;
    edit.setCursorPosition(7);  // inside "chiken": that word is checked from its start
    Script script({{Choice::Ignore, {}}, {Choice::Ignore, {}}});
    m_session.check(*target(&edit), m_dictionary, script);
    EXPECT_EQ(script.asked, (QStringList{"chiken", "raod"}));
}

TEST_F(SpellSessionTest, IgnoreAllHoldsForTheRestOfTheCheckAcrossFields) {
    QLineEdit title("chiken and chiken");
    QPlainTextEdit text;
    text.setPlainText("the chiken");
    Script script({{Choice::IgnoreAll, {}}});
    EXPECT_TRUE(m_session.check(*target(&title), m_dictionary, script));
    EXPECT_TRUE(m_session.check(*target(&text), m_dictionary, script));
    EXPECT_EQ(script.asked, (QStringList{"chiken"}));

    // A new check forgets it.
    m_session.reset();
    Script again({{Choice::Ignore, {}}});
    m_session.check(*target(&text), m_dictionary, again);
    EXPECT_EQ(again.asked, (QStringList{"chiken"}));
}

TEST_F(SpellSessionTest, CancelEndsTheWholeCheckUntilReset) {
    QLineEdit title("chiken raod");
    QPlainTextEdit text;
    text.setPlainText("othr");
    Script script({{Choice::Cancel, {}}});
    EXPECT_FALSE(m_session.check(*target(&title), m_dictionary, script));
    EXPECT_FALSE(m_session.check(*target(&text), m_dictionary, script));
    EXPECT_EQ(script.asked, (QStringList{"chiken"}));
    EXPECT_EQ(title.text(), "chiken raod");

    m_session.reset();
    Script again({{Choice::Ignore, {}}});
    EXPECT_TRUE(m_session.check(*target(&text), m_dictionary, again));
    EXPECT_EQ(again.asked, (QStringList{"othr"}));
}

TEST_F(SpellSessionTest, ReplacementByTwoWordsIsNotAskedAgain) {
    QLineEdit edit("raod chiken");
    // The replacement holds a word the dictionary lacks; it is the user's own and not asked.
    Script script({{Choice::Replace, "rood ok"}, {Choice::Replace, "chicken"}});
    m_session.check(*target(&edit), m_dictionary, script);
    EXPECT_EQ(script.asked, (QStringList{"raod", "chiken"}));
    EXPECT_EQ(edit.text(), "rood ok chicken");
}

// A joke of many pages: reading the whole field again for every word made
// the check quadratic (half a minute for 450 KB). The field is read anew
// only when the user has answered a question.
TEST_F(SpellSessionTest, TheFieldIsReadAgainOnlyAfterAnAnswer) {
    class CountingTarget : public TextTarget {
      public:
        explicit CountingTarget(QString text) : m_text(std::move(text)) {}
        QString text() const override {
            ++reads;
            return m_text;
        }
        qsizetype caret() const override { return 0; }
        void replace(qsizetype start, qsizetype length, const QString& with) override {
            m_text.replace(start, length, with);
        }
        void select(qsizetype, qsizetype) override {}
        mutable int reads = 0;
        QString m_text;
    };
    QString text;
    for (int i = 0; i < 2000; ++i) text += QStringLiteral("why did the chicken cross the road ");
    CountingTarget target(text + QStringLiteral("raod and chiken"));
    Script script({{Choice::Replace, "road"}, {Choice::Ignore, {}}});
    EXPECT_TRUE(m_session.check(target, m_dictionary, script));
    EXPECT_EQ(script.asked, (QStringList{"raod", "chiken"}));
    EXPECT_TRUE(target.m_text.endsWith(QStringLiteral("road and chiken")));
    EXPECT_LE(target.reads, 3);  // at the start and after each of the two answers
}

TEST_F(SpellSessionTest, OnlyEditControlsAreTargets) {
    QWidget plain;
    EXPECT_EQ(textTargetFor(&plain), nullptr);
    EXPECT_EQ(textTargetFor(nullptr), nullptr);
}

}  // namespace
}  // namespace spell
