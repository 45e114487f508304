/*
 * Tests the random choice of a live joke record, both from a whole table and from the rows of a
 * relation. The tests hand JokePool::pick a draw function, which is either a ScriptedDraws with
 * chosen values or a generator with a fixed seed, so a run can be repeated. A successful pick
 * leaves the table on the record it returns, and the tests rely on that to read the joke's number.
 * Deleted records stay in the table, so a pick has to pass over them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <random>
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
        // Once the script is used up the generator takes over, so a pick that needs more draws
        // than were scripted can still go on.
        if (m_draws.empty()) return static_cast<long>(m_generator.below(count));
        const long r = m_draws.front();
        m_draws.pop_front();
        // The modulo keeps the result in 0 to count - 1. A draw is one less than the record it
        // means: 1 out of 3 stands for record 2.
        return r % count;
    }
    long count() const { return m_count; }

  private:
    std::deque<long> m_draws;
    platform::RandomGenerator m_generator{7};
    long m_count = 0;
};

// Records follow the order of the list, so {9, 4, 7} puts number 4 on record 2 and number and
// place differ.
std::vector<Joke> jokesNumbered(std::initializer_list<long> numbers) {
    std::vector<Joke> jokes;
    for (long n : numbers) jokes.push_back({n, 0, "Joke " + std::to_string(n), "", ""});
    return jokes;
}

class RandomJokeTest : public DataListTest {
  protected:
    xbase::Table& table() { return *m_database.jokeTable(); }
    // Moves the table to the record. It uses EXPECT because ASSERT returns without a value and
    // cannot stand in a function that returns one.
    long numberOn(long record) {
        EXPECT_EQ(table().goRecord(record), 0);
        return table().readLong(m_database.fields().numb);
    }
    // Marks the record deleted without packing, as a table from elsewhere may hold it.
    void markDeleted(long record) {
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_EQ(table().goRecord(record), 0);
        ASSERT_EQ(table().deleteRecord(), 0);
    }
    // The draws are taken by reference, so the script and its count carry on from one pick to the
    // next although each call builds a new pool.
    std::optional<long> pick(ScriptedDraws& draws, const data::JokeTest& accepts = {}) {
        return data::JokePool(table()).pick([&](long count) { return draws(count); }, accepts);
    }
};

TEST_F(RandomJokeTest, EveryJokeIsEquallyLikelyWhateverItsNumberAndPlace) {
    // Numbers 1-500 and 10001-10500 in shuffled order, ten records marked
    // deleted: a draw over the numbers 1..count never reached the upper half.
    std::vector<Joke> jokes;
    for (long n = 1; n <= 500; ++n) jokes.push_back({n, 0, "Low", "", ""});
    for (long n = 10001; n <= 10500; ++n) jokes.push_back({n, 0, "High", "", ""});
    std::shuffle(jokes.begin(), jokes.end(), std::mt19937_64(11));
    openJokes(jokes);
    std::set<long> deleted;
    // Records 50, 150 and so on to 950 are ten, which leaves 990 of the 1000 live. Their numbers
    // are noted here because the shuffle decides which jokes they are.
    for (long record = 50; record <= 950; record += 100) {
        markDeleted(record);
        deleted.insert(numberOn(record));
    }

    platform::RandomGenerator generator(20270103);  // fixed: the counts below repeat exactly
    const data::RandomDraw draw = [&](long count) {
        return static_cast<long>(generator.below(static_cast<std::uint64_t>(count)));
    };
    constexpr int kDraws = 99000;  // 100 for each of the 990 jokes
    std::map<long, int> told;
    for (int i = 0; i < kDraws; ++i) {
        const std::optional<long> record = data::JokePool(table()).pick(draw);
        ASSERT_TRUE(record.has_value());
        ASSERT_EQ(table().currentRecord(), *record);
        ASSERT_FALSE(table().isDeleted());
        ++told[table().readLong(m_database.fields().numb)];
    }
    ASSERT_EQ(told.size(), 990u);  // every joke, and none that was deleted
    for (long number : deleted) EXPECT_EQ(told.count(number), 0u) << number;
    long upper = 0;
    for (const auto& [number, times] : told) {
        if (number > 10000) upper += times;
        // Binomial(99000, 1/990): mean 100, sd 10; these bounds are 5 sd out.
        EXPECT_GT(times, 50) << number;
        EXPECT_LT(times, 150) << number;
    }
    // How many of the ten deleted jokes were in the upper half depends on the shuffle, so it is
    // counted. The 157 below is about the square root of 99000 * 0.5 * 0.5, the standard deviation
    // of the upper half's total.
    const long upperLive = 500 - static_cast<long>(std::count_if(deleted.begin(), deleted.end(),
                                                                 [](long n) { return n > 10000; }));
    // The upper half's share, within 5 sd of its expectation.
    EXPECT_NEAR(static_cast<double>(upper), kDraws * upperLive / 990.0, 5 * 157.0);
}

TEST_F(RandomJokeTest, AnUnfilteredPickReadsTheOneRecordDrawn) {
    openJokes(jokesNumbered({9, 4, 7}));
    ScriptedDraws draws({1});
    EXPECT_EQ(pick(draws), 2);
    EXPECT_EQ(draws.count(), 1);
    EXPECT_EQ(table().readLong(m_database.fields().numb), 4);
}

TEST_F(RandomJokeTest, ADeletedRecordIsDrawnAgain) {
    openJokes(jokesNumbered({1, 2, 3}));
    markDeleted(2);
    // Both draws of 1 land on the deleted record 2; the draw of 2 then gives record 3, hence three
    // draws in all.
    ScriptedDraws draws({1, 1, 2});
    EXPECT_EQ(pick(draws), 3);
    EXPECT_EQ(draws.count(), 3);
}

TEST_F(RandomJokeTest, AFewQualifyingJokesAreFoundAfterTheDrawsMiss) {
    std::vector<Joke> jokes = numberedJokes(200);
    jokes[150].title = "Wanted";
    openJokes(jokes);
    const data::JokeTest wanted = [&](const xbase::Table& t) {
        return trimmed(t.readString(m_database.fields().titl)) == "Wanted";
    };
    // A draw of 3 means record 4, which has another title. Record 151, at index 150, is the single
    // match, so the answer is certain however it is found.
    ScriptedDraws draws(std::deque<long>(100, 3));  // every quick draw misses
    EXPECT_EQ(pick(draws, wanted), 151);

    const data::JokeTest none = [](const xbase::Table&) { return false; };
    // The table is put on a known record first, so that a pick without result can be seen to
    // restore the position.
    ASSERT_EQ(table().goRecord(17), 0);
    EXPECT_FALSE(pick(draws, none).has_value());
    EXPECT_EQ(table().currentRecord(), 17);  // stays where it stood
}

TEST_F(RandomJokeTest, NothingToPick) {
    openJokes({});
    ScriptedDraws draws({});
    EXPECT_FALSE(pick(draws).has_value());

    // A table with records but no live one must also end without a result. The script is empty, so
    // draws made here come from the generator.
    openJokes(jokesNumbered({50, 60}), "two.dbf");
    markDeleted(1);
    markDeleted(2);
    EXPECT_FALSE(pick(draws).has_value());
}

TEST_F(RandomJokeTest, WithCriteriaOnlyTheRelationsRowsComeUp) {
    openJokes(numberedJokes(30));
    std::unique_ptr<xbase::Relation> relation = xbase::Relation::newRelation(table());
    ASSERT_TRUE(relation->setRelationQuery("TYPE = 3").ok());  // 3, 11, 19, 27
    platform::RandomGenerator generator(5);
    const data::RandomDraw draw = [&](long count) {
        return static_cast<long>(generator.below(static_cast<std::uint64_t>(count)));
    };
    std::set<long> told;
    // With four equally likely rows, the chance that 200 picks miss one of them is practically
    // nil.
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(data::JokePool(*relation, table()).pick(draw).has_value());
        told.insert(table().readLong(m_database.fields().numb));
    }
    EXPECT_EQ(told, (std::set<long>{3, 11, 19, 27}));
}

}  // namespace
}  // namespace datalist_test
