#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "data/random_joke.h"
#include "datalist_fixture.h"
#include "platform/random_generator.h"

namespace datalist_test {
namespace {

// Draws from a list (each taken modulo the count), then from the program's
// generator with a fixed seed.
class ScriptedDraws {
  public:
    explicit ScriptedDraws(std::deque<long> draws) : m_draws(std::move(draws)) {}
    long operator()(long count) {
        ++m_count;
        if (m_draws.empty()) return static_cast<long>(m_generator.below(count));
        const long r = m_draws.front();
        m_draws.pop_front();
        return r % count;
    }
    long count() const { return m_count; }

  private:
    std::deque<long> m_draws;
    platform::RandomGenerator m_generator{7};
    long m_count = 0;
};

class RandomJokeTest : public DataListTest {
  protected:
    std::optional<long> pick(ScriptedDraws& draws) {
        return data::pickRandomJoke(*m_database.jokeTable(),
                                    [&](long count) { return draws(count); });
    }
};

TEST_F(RandomJokeTest, CandidateIsTheDrawPlusOneDrawnAgainUntilAJokeHasIt) {
    openJokes({{1, 0, "", "", ""}, {2, 0, "", "", ""}, {4, 0, "", "", ""}, {9, 0, "", "", ""}});
    // 4 records: the draw 2 gives 3 (no such joke, draw again), 3 gives 4.
    ScriptedDraws draws({2, 3});
    EXPECT_EQ(pick(draws), 4);
    EXPECT_EQ(draws.count(), 2);
}

TEST_F(RandomJokeTest, EveryJokeOfALargeTableCanBeTold) {
    // 40,000 jokes: the old 15-bit draw never told one above 32,768, and a
    // clock-seeded one gave the same joke to every pick within a second.
    openJokes(numberedJokes(40000));
    platform::RandomGenerator generator;  // seeded by the system, as the program's
    const data::RandomDraw draw = [&](long count) {
        return static_cast<long>(generator.below(static_cast<std::uint64_t>(count)));
    };
    std::set<long> picked;
    long aboveOld = 0;
    for (int i = 0; i < 2000; ++i) {
        const std::optional<long> number = data::pickRandomJoke(*m_database.jokeTable(), draw);
        ASSERT_TRUE(number.has_value());
        ASSERT_GE(*number, 1);
        ASSERT_LE(*number, 40000);
        picked.insert(*number);
        if (*number > 32768) ++aboveOld;
    }
    // About 18 % lie above 32,768 (360 of 2000); and the picks hardly repeat.
    EXPECT_GT(aboveOld, 250);
    EXPECT_GT(picked.size(), 1900u);
}

TEST_F(RandomJokeTest, SparseNumbersFallBackToTheNumbersInRange) {
    std::vector<Joke> jokes = {{2, 0, "", "", ""}};
    for (long n = 1000; n < 1100; ++n) jokes.push_back({n, 0, "", "", ""});
    openJokes(jokes);
    // A draw that always misses: the pick still ends, on the only joke in 1..101.
    EXPECT_EQ(data::pickRandomJoke(*m_database.jokeTable(), [](long) { return 0L; }), 2);
}

TEST_F(RandomJokeTest, NoNumberInRangePicksAmongThoseThatExist) {
    openJokes({{100, 0, "", "", ""}, {200, 0, "", "", ""}, {300, 0, "", "", ""}});
    std::set<long> seen;
    ScriptedDraws draws({});
    for (int i = 0; i < 40; ++i) {
        const std::optional<long> picked = pick(draws);
        ASSERT_TRUE(picked.has_value());
        seen.insert(*picked);
    }
    EXPECT_EQ(seen, (std::set<long>{100, 200, 300}));
}

TEST_F(RandomJokeTest, EmptyTableHasNoPickAndPositionStays) {
    openJokes({});
    ScriptedDraws draws({});
    EXPECT_FALSE(pick(draws).has_value());

    openJokes({{50, 0, "", "", ""}, {60, 0, "", "", ""}}, "two.dbf");
    xbase::Table& table = *m_database.jokeTable();
    ASSERT_EQ(table.goRecord(2), 0);
    ASSERT_TRUE(pick(draws).has_value());
    EXPECT_EQ(table.currentRecord(), 2);
}

}  // namespace
}  // namespace datalist_test
