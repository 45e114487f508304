/*
 * Opens four jokes, marks some as favourite or told, and checks the tab-separated rows the
 * statistics window makes from the collected counts.
 */
#include "joke_windows/statistics_window.h"

#include <gtest/gtest.h>

#include "data/joke_telling.h"
#include "window_fixture.h"

namespace windows_test {
namespace {

TEST_F(WindowTest, StatisticsWindowShowsTheCountsOfTheOpenDatabase) {
    std::vector<Joke> jokes = numberedJokes({1, 2, 3, 4});
    jokes[3].type = 5;  // "Ques & Ans": its & is shown, no mnemonic
    jokes[0].memo = "a memo";
    jokes[1].memo = "  \r\n";  // blanks are no memo
    openJokes(jokes);
    // The favourites and told sets are taken from the open database's state, so openJokes must
    // come first.
    data::JokeState* state = m_jokeState.current();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(state->favourites.add(data::jokeKey("Joke 2", "Text of joke 2")));
    ASSERT_TRUE(state->told.add(data::jokeKey("Joke 4", "Text of joke 4")));
    // A told key that matches no joke is left out: two keys are added, yet the rows expect Told 1
    // and Not yet told 3, which is 4 - 1.
    ASSERT_TRUE(state->told.add(data::jokeKey("Gone", "A joke no longer there")));

    const data::CollectionStats stats =
        data::collectStats(*m_database.jokeTable(), m_database.fields(), *state);
    const joke_windows::StatisticsWindow window(stats, m_typeNames, nullptr);
    EXPECT_EQ(window.windowTitle(), "Collection Statistics");
    EXPECT_EQ(m_typeNames.typeNameOf(5), "Ques & Ans");
    EXPECT_EQ(window.rows(),
              (QStringList{"Jokes\t4", QString::fromStdString(m_typeNames.typeNameOf(1)) + "\t3",
                           QString::fromStdString(m_typeNames.typeNameOf(5)) + "\t1",
                           "With a memo\t1", "Favourites\t1", "Told\t1", "Not yet told\t3"}));
}

}  // namespace
}  // namespace windows_test
