// The display window's telling by the user's marks: each joke once, the
// star, favourites only, short timed jokes.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <set>

#include "data/joke_telling.h"
#include "joke_windows/display_window.h"
#include "joke_windows/joke_editor.h"
#include "scoped_env.h"
#include "window_fixture.h"

namespace windows_test {
namespace {

using joke_windows::DisplayWindow;

class DisplayTellingTest : public JokeWindowTest<DisplayWindow> {
  protected:
    long shown() { return m_window->browser().shownNumber(); }
    QString told() { return child<QLabel>("toldLabel")->text(); }
    QPushButton* star() { return child<QPushButton>("favouriteButton"); }
    // A new program's view of the same user's state.
    data::JokeState freshState() { return data::JokeState(m_database.userDatabasePath()); }
};

TEST_F(DisplayTellingTest, EachJokeIsToldOnceThenItStartsOverAndSaysSo) {
    openJokes(numberedJokes({1, 2, 3}));  // "Tell each joke once" is on by default
    ASSERT_NE(open(std::nullopt), nullptr);
    std::set<long> numbers{shown()};
    EXPECT_EQ(told(), "1 of 3 told");
    for (int i = 0; i < 2; ++i) {
        m_window->command(command::kTellJoke);
        numbers.insert(shown());
    }
    EXPECT_EQ(numbers, (std::set<long>{1, 2, 3}));
    EXPECT_EQ(told(), "3 of 3 told");
    m_window->command(command::kTellJoke);
    EXPECT_EQ(told(), "All 3 jokes told; starting over");
    m_window->command(command::kTellJoke);
    EXPECT_EQ(told(), "2 of 3 told");
    // What was told outlives the window and the program.
    m_window->command(command::kClose);
    EXPECT_EQ(freshState().told.size(), 2u);

    // Forget Told Jokes starts over at once.
    ASSERT_NE(open(2), nullptr);
    EXPECT_EQ(told(), "2 of 3 told");
    m_window->command(command::kForgetToldJokes);
    EXPECT_EQ(told(), "0 of 3 told");
    EXPECT_EQ(freshState().told.size(), 0u);
}

TEST_F(DisplayTellingTest, WithTheOptionOffJokesMayRepeat) {
    openJokes(numberedJokes({1, 2, 3}));
    m_profile.writeString(data::kUnseenKey, "0");
    ASSERT_NE(open(std::nullopt), nullptr);  // every draw is 0: record 1
    m_window->command(command::kTellJoke);
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(told(), "1 of 3 told");  // shown jokes still count as told
}

TEST_F(DisplayTellingTest, TheStarMarksAFavouriteForThisUserAlone) {
    openJokes(numberedJokes({1, 2}));
    ASSERT_NE(open(2), nullptr);
    EXPECT_FALSE(star()->isChecked());
    EXPECT_EQ(star()->accessibleName(), "Favourite");
    // Beside the heading, the count below the text.
    const QRect heading = child<QLabel>("jokeLabel")->geometry();
    EXPECT_GT(star()->x(), heading.right());
    EXPECT_LT(star()->y(), heading.bottom());
    EXPECT_GT(child<QLabel>("toldLabel")->y(), child<QWidget>("jokeText")->geometry().bottom());
    star()->click();
    EXPECT_TRUE(star()->isChecked());
    EXPECT_EQ(star()->text(), QStringLiteral("\u2605"));
    EXPECT_EQ(freshState().favourites.size(), 1u);
    // Ctrl+D is the same as the star, in the Edit menu.
    QAction* favourite = m_window->action(command::kFavourite);
    ASSERT_NE(favourite, nullptr);
    EXPECT_EQ(favourite->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
    EXPECT_TRUE(favourite->isChecked());
    favourite->trigger();
    EXPECT_FALSE(star()->isChecked());
    EXPECT_EQ(freshState().favourites.size(), 0u);
    favourite->trigger();

    m_window->command(command::kPreviousJoke);
    EXPECT_FALSE(star()->isChecked());  // joke 1 is none
    m_window->command(command::kNextJoke);
    EXPECT_TRUE(star()->isChecked());

    // Another user sees no star.
    m_window->command(command::kClose);
    const test_support::ScopedEnv otherUser("XDG_STATE_HOME", file("other user"));
    data::OpenJokeState otherState(m_database);
    ASSERT_NE(otherState.current(), nullptr);
    EXPECT_EQ(otherState.current()->favourites.size(), 0u);
}

TEST_F(DisplayTellingTest, FavouritesOnlyAndShortTimedJokesNarrowThePick) {
    std::vector<Joke> jokes = numberedJokes({1, 2, 3, 4});
    jokes[2].text = std::string(300, 'x');  // joke 3 is long
    openJokes(jokes);
    m_profile.writeString(data::kFavouritesOnlyKey, "1");
    // No favourite yet: nothing to tell, said so, no window.
    EXPECT_EQ(open(std::nullopt), nullptr);
    ASSERT_EQ(m_prompts.messages().size(), 1u);
    EXPECT_NE(m_prompts.messages()[0].text.find("none is a favourite"), std::string::npos);

    data::OpenJokeState& state = m_jokeState;
    ASSERT_NE(open(3), nullptr);
    star()->click();
    m_window->command(command::kNextJoke);
    star()->click();  // 3 and 4
    for (int i = 0; i < 4; ++i) {
        m_window->command(command::kTellJoke);
        EXPECT_TRUE(shown() == 3 || shown() == 4) << shown();
    }
    m_profile.writeString(data::kShortTimedKey, "1");
    for (int i = 0; i < 4; ++i) {
        m_window->command(command::kTellTimedJoke);
        EXPECT_EQ(shown(), 4);
    }
    m_window->command(command::kTellJoke);  // the option is for timed jokes alone
    EXPECT_TRUE(shown() == 3 || shown() == 4) << shown();
    // A timed joke when none qualifies keeps the joke on show.
    ASSERT_TRUE(state.current()->favourites.remove(data::jokeKey("Joke 4", "Text of joke 4")));
    m_prompts.clearRecords();
    const long before = shown();
    m_window->command(command::kTellTimedJoke);
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(m_prompts.messages().size(), 1u);
}

class EditorStarTest : public JokeWindowTest<joke_windows::JokeEditor> {
  protected:
    QPushButton* star() { return child<QPushButton>("favouriteButton"); }
    bool isFavourite(const char* title, const char* text) {
        return data::JokeState(m_database.userDatabasePath())
            .favourites.contains(data::jokeKey(title, text));
    }
};

TEST_F(EditorStarTest, TheStarIsKeptWithTheWordsSaved) {
    openJokes(numberedJokes({1, 2}));
    ASSERT_NE(open(2), nullptr);
    EXPECT_FALSE(star()->isChecked());
    QAction* favourite = m_window->action(command::kFavourite);
    ASSERT_NE(favourite, nullptr);
    EXPECT_EQ(favourite->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
    favourite->trigger();  // Ctrl+D
    EXPECT_TRUE(star()->isChecked());
    EXPECT_FALSE(isFavourite("Joke 2", "Text of joke 2"));  // not before Save
    m_window->command(command::kSave);
    EXPECT_TRUE(isFavourite("Joke 2", "Text of joke 2"));

    // Opened again it shows the star; new words keep it, the old ones lose it.
    ASSERT_NE(open(2), nullptr);
    EXPECT_TRUE(star()->isChecked());
    child<QPlainTextEdit>("textEdit")->setPlainText("Better words");
    m_window->command(command::kSave);
    EXPECT_TRUE(isFavourite("Joke 2", "Better words"));
    EXPECT_FALSE(isFavourite("Joke 2", "Text of joke 2"));

    // A star alone is a change the editor asks about before losing it.
    ASSERT_NE(open(1), nullptr);
    star()->click();
    m_prompts.queueAnswer(platform::Answer::No);
    m_window->command(command::kClose);
    ASSERT_EQ(m_prompts.messages().size(), 1u);
    EXPECT_EQ(m_prompts.messages()[0].text, "The joke in the editor is not saved.  Lose it?");
    star()->click();
    m_window->command(command::kClose);
    EXPECT_FALSE(isFavourite("Joke 1", "Text of joke 1"));
}

}  // namespace
}  // namespace windows_test
