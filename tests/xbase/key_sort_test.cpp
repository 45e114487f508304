// The key sort behind a sorted relation orders rows by pieces of their keys,
// on several threads when there are many: whatever the cut and whatever the
// keys share, the order is that of a plain stable sort of the whole keys.
#include <algorithm>
#include <random>

#include "xbase/relation_impl.h"
#include "xbase_test_support.h"

namespace xbase::testing {
namespace {

class KeySortTest : public ::testing::Test {
  protected:
    // Titles of few letters and blanks, many sharing long beginnings, some
    // the same, some as long as the field, with memos of the same kind.
    void makeTable(std::size_t count) {
        std::mt19937 random(5);
        const std::vector<std::string> stems = {"",
                                                "A",
                                                "AAAAAAA",
                                                "AAAAAAAA",
                                                "AAAAAAAAB",
                                                "Ab ab ab ab ab ab",
                                                std::string(250, 'A')};
        auto tail = [&random] {
            std::string text;
            for (std::size_t i = random() % 12; i > 0; --i) {
                text.push_back("Aab "[random() % 4]);
            }
            return text;
        };
        std::vector<Joke> jokes;
        for (std::size_t i = 0; i < count; ++i) {
            // Numbers repeat and run backwards, so that ties are not in number order.
            const long number = static_cast<long>((count - i) % 97);
            jokes.push_back(Joke{number, static_cast<int>(random() % 3),
                                 stems[random() % stems.size()] + tail(),
                                 stems[random() % stems.size()] + tail(), ""});
        }
        Engine engine;
        auto table = makeJokeTable(engine, m_folder.file("jokes.dbf"), jokes);
        ASSERT_TRUE(table);
        ASSERT_TRUE(table->closeTable().ok());
        ASSERT_TRUE(Table::Impl::open(m_folder.file("jokes.dbf"), Date{2026, 12, 22},
                                      Sharing::Shared, m_table)
                        .ok());
    }

    std::unique_ptr<detail::Expression> compile(const std::string& key) {
        std::unique_ptr<detail::Expression> expression;
        const Status compiled =
            detail::Expression::compile(key, m_table->m_header.fields, expression);
        EXPECT_TRUE(compiled.ok()) << compiled.message();
        return expression;
    }

    // The rows stably sorted by their whole keys, texts compared as if
    // padded with NUL bytes.
    std::vector<std::uint32_t> plainSort(const std::string& key, bool ascending,
                                         std::vector<std::uint32_t> rows) {
        auto expression = compile(key);
        std::vector<std::pair<std::string, double>> keys(m_table->recordCount() + 1);
        detail::ReadBuffer fallback;
        for (std::uint32_t record : rows) {
            detail::EvalContext context;
            context.memo = &m_table->m_memo;
            context.record = m_table->recordBytes(record, fallback).data();
            if (expression->type() == detail::ValueType::Text) {
                std::string text(expression->text(context));
                text.erase(text.find_last_not_of('\0') + 1);
                keys[record].first = text;
            } else {
                keys[record].second = expression->number(context);
            }
        }
        std::sort(rows.begin(), rows.end());
        std::stable_sort(rows.begin(), rows.end(), [&](std::uint32_t a, std::uint32_t b) {
            return ascending ? keys[a] < keys[b] : keys[b] < keys[a];
        });
        return rows;
    }

    ScratchFolder m_folder;
    std::unique_ptr<Table::Impl> m_table;
};

TEST_F(KeySortTest, EveryCutGivesThePlainStableOrderOfTheWholeKeys) {
    makeTable(3000);
    std::vector<std::uint32_t> all(m_table->recordCount());
    for (std::uint32_t i = 0; i < all.size(); ++i) {
        all[i] = i + 1;
    }
    std::vector<std::uint32_t> some;  // as a filter leaves them: in record order, with gaps
    for (std::uint32_t record : all) {
        if (record % 3 != 0) {
            some.push_back(record);
        }
    }
    // Keys of every shape: ties broken deep in the text, a memo, beginnings
    // every key shares (a few blanks, a whole piece, more than two pieces),
    // numbers of few values, and numbers that are all alike.
    const std::vector<std::string> keys = {"TITL + STR(NUMB, 10, 0)",
                                           "TITL",
                                           "UPPER(TITL)",
                                           "TEXT",
                                           "STR(TYPE, 1, 0) + TITL",
                                           "STR(TYPE, 4, 0) + TITL + STR(NUMB, 10, 0)",
                                           "STR(TYPE, 12, 0) + TITL",
                                           "'ABCDEFGHIJKLMNOPQ' + TITL + STR(NUMB, 3, 0)",
                                           "'same for every row'",
                                           "NUMB",
                                           "TYPE",
                                           "NUMB + 1000000",
                                           "NUMB - NUMB"};
    const std::vector<detail::ScanPlan> plans = {
        {1, 1}, {2, 1}, {3, 1}, {4, 7}, {16, 1}, {4, 5000}, detail::defaultScanPlan()};
    for (const std::string& key : keys) {
        auto expression = compile(key);
        ASSERT_TRUE(expression);
        for (const bool ascending : {true, false}) {
            for (const std::vector<std::uint32_t>& rows : {all, some}) {
                const std::vector<std::uint32_t> expected = plainSort(key, ascending, rows);
                for (const detail::ScanPlan& plan : plans) {
                    std::vector<std::uint32_t> sorted = rows;
                    detail::sortByKey(*m_table, *expression, ascending, sorted, plan);
                    ASSERT_EQ(sorted, expected) << key << (ascending ? " ascending" : " descending")
                                                << ", " << rows.size() << " rows, " << plan.threads
                                                << " threads of at least " << plan.leastPerThread;
                }
            }
        }
    }
}

TEST_F(KeySortTest, NoRowsOrOneRowOnManyThreads) {
    makeTable(1);
    auto expression = compile("TITL");
    ASSERT_TRUE(expression);
    for (std::vector<std::uint32_t> rows :
         {std::vector<std::uint32_t>{}, std::vector<std::uint32_t>{1}}) {
        const std::vector<std::uint32_t> before = rows;
        detail::sortByKey(*m_table, *expression, true, rows, detail::ScanPlan{8, 1});
        EXPECT_EQ(rows, before);
    }
}

}  // namespace
}  // namespace xbase::testing
