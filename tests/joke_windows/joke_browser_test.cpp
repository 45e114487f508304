/*
 * Checks how a JokeBrowser moves through a joke table by number: where a random pick, an opening
 * on a number and a step to either side land, and which steps it offers afterwards. A test fills a
 * table with openJokes, makes a browser on the fixture's database, steps it and compares the
 * Outcome with shownNumber and the two enabled flags. Where a known record is needed, m_draws is
 * set before pickRandom. The browser works on whatever table the database holds, so a test may
 * open another one under it and go on with openOn.
 */
#include "joke_windows/joke_browser.h"

#include <gtest/gtest.h>

#include "window_fixture.h"

namespace windows_test {
namespace {

using joke_windows::JokeBrowser;
using Outcome = joke_windows::JokeBrowser::Outcome;

class JokeBrowserTest : public WindowTest {
  protected:
    JokeBrowser browser() { return JokeBrowser(m_database, m_jokeState, context().draw); }
};

TEST_F(JokeBrowserTest, RandomPickAtTheTopOffersOnlyPrevious) {
    openJokes(jokesUpTo(10));
    m_draws = {9};  // record 10
    JokeBrowser b = browser();
    ASSERT_EQ(b.pickRandom(), Outcome::Shown);
    EXPECT_EQ(b.shownNumber(), 10);
    EXPECT_TRUE(b.previousEnabled());
    EXPECT_FALSE(b.nextEnabled());
    EXPECT_EQ(b.previous(), Outcome::Shown);
    EXPECT_EQ(b.shownNumber(), 9);
    EXPECT_TRUE(b.nextEnabled());
}

TEST_F(JokeBrowserTest, OpenedOnTheLastJokeNextLooksAndStays) {
    openJokes(jokesUpTo(10));
    JokeBrowser b = browser();
    ASSERT_EQ(b.openOn(10), Outcome::Shown);
    EXPECT_TRUE(b.previousEnabled());
    EXPECT_TRUE(b.nextEnabled());  // opening on a joke looks for no neighbour
    // The search above 10 finds nothing, and only this failed step turns nextEnabled off; the
    // shown joke stays.
    EXPECT_EQ(b.next(), Outcome::Unchanged);
    EXPECT_FALSE(b.nextEnabled());
    EXPECT_EQ(b.shownNumber(), 10);
    ASSERT_TRUE(b.shownJoke());
    EXPECT_EQ(b.shownJoke()->title.substr(0, 7), "Joke 10");
}

TEST_F(JokeBrowserTest, NextStopsAtAGapOf99OrMorePreviousCrossesAnyGap) {
    openJokes(numberedJokes({1, 2, 150}));
    JokeBrowser b = browser();
    ASSERT_EQ(b.openOn(2), Outcome::Shown);
    EXPECT_EQ(b.next(), Outcome::Unchanged);  // 3 .. 101 are tried, 150 is out of reach
    EXPECT_FALSE(b.nextEnabled());
    EXPECT_EQ(b.shownNumber(), 2);
    EXPECT_EQ(b.previous(), Outcome::Shown);
    EXPECT_EQ(b.shownNumber(), 1);
    EXPECT_FALSE(b.previousEnabled());
    EXPECT_TRUE(b.nextEnabled());

    // The same browser goes on with the new table, but the joke it shows is from the old one, so
    // openOn has to come before the next step.
    openJokes(numberedJokes({5, 400}));
    ASSERT_EQ(b.openOn(400), Outcome::Shown);
    EXPECT_EQ(b.previous(), Outcome::Shown);
    EXPECT_EQ(b.shownNumber(), 5);
}

TEST_F(JokeBrowserTest, PreviousCrossesAGapWiderThanItsProbes) {
    // The records are not in number order. From 2600 the step has to find 2500, the nearest lower
    // number, although joke 5 is the next record.
    openJokes(numberedJokes({2600, 5, 2500, 9000}));
    JokeBrowser b = browser();
    ASSERT_EQ(b.openOn(2600), Outcome::Shown);
    EXPECT_EQ(b.previous(), Outcome::Shown);
    EXPECT_EQ(b.shownNumber(), 2500);
    EXPECT_TRUE(b.previousEnabled());  // 5 lies beyond a gap of 2494
    EXPECT_EQ(b.previous(), Outcome::Shown);
    EXPECT_EQ(b.shownNumber(), 5);
    EXPECT_FALSE(b.previousEnabled());
    EXPECT_EQ(b.shownJoke()->title.substr(0, 6), "Joke 5");

    openJokes(numberedJokes({4000}));
    ASSERT_EQ(b.openOn(4000), Outcome::Shown);
    EXPECT_EQ(b.previous(), Outcome::Unchanged);
    EXPECT_FALSE(b.previousEnabled());
}

TEST_F(JokeBrowserTest, NextReachesAJokeJustInsideItsReach) {
    openJokes(numberedJokes({1, 100, 200}));
    JokeBrowser b = browser();
    ASSERT_EQ(b.openOn(1), Outcome::Shown);
    EXPECT_EQ(b.next(), Outcome::Shown);  // 1 + 99
    EXPECT_EQ(b.shownNumber(), 100);
    EXPECT_FALSE(b.nextEnabled());  // 200 is 100 away
}

TEST_F(JokeBrowserTest, RandomPickShowsThePickedJokeNotANeighbour) {
    openJokes(numberedJokes({6, 7, 8, 1, 2, 3, 4, 5}));
    m_draws = {1};  // record 2, joke 7
    JokeBrowser b = browser();
    ASSERT_EQ(b.pickRandom(), Outcome::Shown);
    const auto joke = b.shownJoke();
    ASSERT_TRUE(joke);
    EXPECT_EQ(joke->number, 7);
    EXPECT_EQ(joke->title.substr(0, 6), "Joke 7");
    EXPECT_EQ(joke->text, "Text of joke 7");
}

TEST_F(JokeBrowserTest, RandomPickReachesNumbersAboveTheRecordCount) {
    // No draw is queued, so either record may come up. Both numbers lie far above the count of 2,
    // so a drawn position taken for a joke number would find nothing.
    openJokes(numberedJokes({500, 600}));
    JokeBrowser b = browser();
    ASSERT_EQ(b.pickRandom(), Outcome::Shown);
    EXPECT_TRUE(b.shownNumber() == 500 || b.shownNumber() == 600) << b.shownNumber();
}

TEST_F(JokeBrowserTest, NothingToShow) {
    JokeBrowser none = browser();
    EXPECT_EQ(none.pickRandom(), Outcome::NoRecords);  // no database open

    openJokes({});
    JokeBrowser b = browser();
    EXPECT_EQ(b.pickRandom(), Outcome::NoRecords);
    EXPECT_EQ(b.shownNumber(), -1);

    openJokes(jokesUpTo(3));
    // The table has jokes 1 to 3 only. A failed openOn leaves shownJoke empty, so callers must
    // test it before they read the title.
    EXPECT_EQ(b.openOn(7), Outcome::NoSuchJoke);
    EXPECT_FALSE(b.shownJoke());
}

TEST_F(JokeBrowserTest, WholeNumbersAboveSixteenBitsAndBelowOne) {
    // 70000 cut to 16 bits is 4464: the whole number must be used.
    openJokes(numberedJokes({4464, 70000, -5}));
    JokeBrowser b = browser();
    ASSERT_EQ(b.openOn(70000), Outcome::Shown);
    EXPECT_EQ(b.shownJoke()->title.substr(0, 10), "Joke 70000");
    // Nothing lies below a number under 1; the step must end at once.
    ASSERT_EQ(b.openOn(-5), Outcome::Shown);
    EXPECT_EQ(b.previous(), Outcome::Unchanged);
    EXPECT_FALSE(b.previousEnabled());
    EXPECT_EQ(b.shownNumber(), -5);
}

}  // namespace
}  // namespace windows_test
