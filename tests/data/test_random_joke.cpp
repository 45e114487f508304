#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "data/random_joke.h"
#include "datalist_fixture.h"
#include "platform/random_generator.h"

namespace datalist_test {
namespace {

// Draws from a list, then from the program's generator.
class ScriptedDraws {
  public:
    explicit ScriptedDraws(std::deque<int> draws) : m_draws(std::move(draws)) {}
    int operator()() {
        ++m_count;
        if (m_draws.empty()) return m_generator.next();
        const int r = m_draws.front();
        m_draws.pop_front();
        return r;
    }
    long count() const { return m_count; }

  private:
    std::deque<int> m_draws;
    platform::RandomGenerator m_generator{7};
    long m_count = 0;
};

class RandomJokeTest : public DataListTest {
  protected:
    std::optional<long> pick(ScriptedDraws& draws) {
        return data::pickRandomJoke(*m_database.jokeTable(), [&] { return draws(); });
    }
};

TEST_F(RandomJokeTest, CandidateIsDrawModuloRecordCountPlusOne) {
    openJokes({{1, 0, "", "", ""}, {2, 0, "", "", ""}, {4, 0, "", "", ""}, {9, 0, "", "", ""}});
    // 4 records: 6 gives 3 (no such joke, draw again), 7 gives 4.
    ScriptedDraws draws({6, 7});
    EXPECT_EQ(pick(draws), 4);
    EXPECT_EQ(draws.count(), 2);
    ScriptedDraws first({32767});
    EXPECT_EQ(pick(first), 4);  // 32767 mod 4 = 3
}

TEST_F(RandomJokeTest, NoReachableNumberPicksAmongThoseThatExist) {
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

TEST_F(RandomJokeTest, ALoneReachableNumberIsFoundEvenByAPoorDraw) {
    std::vector<Joke> jokes = {{2, 0, "", "", ""}};
    for (long n = 1000; n < 1100; ++n) jokes.push_back({n, 0, "", "", ""});
    openJokes(jokes);
    // A draw that always misses: the pick still ends, on the only reachable joke.
    EXPECT_EQ(data::pickRandomJoke(*m_database.jokeTable(), [] { return 0; }), 2);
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
