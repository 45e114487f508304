// The record scan behind a filtered relation, cut into ranges read by
// several threads: whatever the cut, the rows are those of one plain pass,
// in physical order; with no filter, every record not marked deleted.
#include "xbase/filter_scan.h"

#include <algorithm>
#include <random>

#include "xbase_test_support.h"

namespace xbase::testing {
namespace {

std::string upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 0x20);
        }
    }
    return text;
}

class FilterScanTest : public ::testing::Test {
  protected:
    // Jokes where about one in seven mentions a cat somewhere, some with empty
    // memos, and titles long enough to span a memo reference boundary; every
    // deleteEvery-th record marked deleted (none for 0).
    void makeTable(std::size_t count, Sharing sharing = Sharing::Shared,
                   std::size_t deleteEvery = 0) {
        std::mt19937 random(11);
        const std::vector<std::string> words = {"dog", "Cat", "mouse", "cAT", "bird", "", "fish"};
        m_jokes.clear();
        for (std::size_t i = 0; i < count; ++i) {
            Joke joke{static_cast<long>(count - i), static_cast<int>(random() % 5), "", "", ""};
            for (int w = 0; w < 3; ++w) {
                joke.title += words[random() % words.size()] + " ";
                joke.text += words[random() % words.size()] + "\r\n";
            }
            if (random() % 4 == 0) {
                joke.text.clear();
            }
            m_jokes.push_back(joke);
        }
        Engine engine;
        auto table = makeJokeTable(engine, m_folder.file("jokes.dbf"), m_jokes);
        ASSERT_TRUE(table);
        m_deleted.assign(count, false);
        for (std::size_t i = deleteEvery; deleteEvery > 0 && i <= count; i += deleteEvery) {
            ASSERT_EQ(table->goRecord(static_cast<long>(i)), 0);
            ASSERT_EQ(table->deleteRecord(), 0);
            m_deleted[i - 1] = true;
        }
        ASSERT_TRUE(table->closeTable().ok());
        ASSERT_TRUE(
            Table::Impl::open(m_folder.file("jokes.dbf"), Date{2026, 12, 22}, sharing, m_table)
                .ok());
    }

    // An empty filter scans for every record.
    std::vector<std::uint32_t> scan(const std::string& filter, detail::ScanPlan plan) {
        std::unique_ptr<detail::Expression> expression;
        if (!filter.empty()) {
            const Status compiled =
                detail::Expression::compile(filter, m_table->m_header.fields, expression);
            EXPECT_TRUE(compiled.ok()) << compiled.message();
            if (!expression) {
                return {};
            }
        }
        std::vector<std::uint32_t> rows = {999999};  // the scan must start afresh
        detail::scanMatching(*m_table, expression.get(), rows, plan);
        return rows;
    }

    template <typename Holds>
    std::vector<std::uint32_t> expected(Holds holds) const {
        std::vector<std::uint32_t> rows;
        for (std::size_t i = 0; i < m_jokes.size(); ++i) {
            if (!m_deleted[i] && holds(m_jokes[i])) {
                rows.push_back(static_cast<std::uint32_t>(i + 1));
            }
        }
        return rows;
    }

    ScratchFolder m_folder;
    std::vector<Joke> m_jokes;
    std::vector<bool> m_deleted;
    std::unique_ptr<Table::Impl> m_table;
};

// Read through copies or through a mapping: the same rows.
class FilterScanSharingTest : public FilterScanTest,
                              public ::testing::WithParamInterface<Sharing> {};

TEST_P(FilterScanSharingTest, EveryCutGivesTheRowsOfOnePlainPassInOrder) {
    makeTable(1000, GetParam(), 9);
    const auto cat = [](const Joke& j) { return upper(j.text).find("CAT") != std::string::npos; };
    const auto dogTitleOrType3 = [](const Joke& j) {
        return upper(j.title).find("DOG") != std::string::npos || j.type == 3;
    };
    const auto wanted = expected(cat);
    const auto wantedOr = expected(dogTitleOrType3);
    ASSERT_FALSE(wanted.empty());
    ASSERT_FALSE(wantedOr.empty());

    const std::vector<detail::ScanPlan> plans = {
        {1, 1}, {2, 1}, {3, 1}, {4, 7}, {16, 1}, {4, 400}, {4, 5000}, detail::defaultScanPlan()};
    for (const detail::ScanPlan& plan : plans) {
        SCOPED_TRACE("threads " + std::to_string(plan.threads) + ", at least " +
                     std::to_string(plan.leastPerThread) + " each");
        EXPECT_EQ(scan("", plan), expected([](const Joke&) { return true; }));
        EXPECT_EQ(scan("('CAT' $ UPPER(TEXT))", plan), wanted);
        EXPECT_EQ(scan("'DOG' $ UPPER(TITL) .OR. TYPE = 3", plan), wantedOr);
        // Joined and converted texts are built in the nodes' own buffers.
        EXPECT_EQ(scan("'3' $ STR(TYPE, 4, 0) + UPPER(TITL + 'x') .OR. 'DOG' $ UPPER(TITL)", plan),
                  wantedOr);
    }
}

INSTANTIATE_TEST_SUITE_P(BothWays, FilterScanSharingTest,
                         ::testing::Values(Sharing::Shared, Sharing::Exclusive));

TEST_F(FilterScanTest, TablesSmallerThanTheThreadsAndEmptyTables) {
    for (std::size_t count : {0u, 1u, 3u}) {
        SCOPED_TRACE(std::to_string(count) + " records");
        makeTable(count);
        const auto all = expected([](const Joke&) { return true; });
        EXPECT_EQ(scan("NUMB > 0", detail::ScanPlan{8, 1}), all);
        EXPECT_EQ(scan("", detail::ScanPlan{8, 1}), all);
        m_table.reset();
    }
}

}  // namespace
}  // namespace xbase::testing
