// Rows read in blocks, on several threads at once, are the rows a walk of
// the relation visits, their fields read as the table reads its current
// record's; a record that cannot be read is reported, never skipped.
#include <filesystem>
#include <limits>
#include <random>
#include <thread>

#include "xbase_test_support.h"

namespace xbase::testing {
namespace {

// What a row shows of its record.
struct RowFields {
    long record;
    long number;
    int type;
    std::string title;

    friend bool operator==(const RowFields&, const RowFields&) = default;
    friend std::ostream& operator<<(std::ostream& out, const RowFields& row) {
        return out << "record " << row.record << " (" << row.number << ", " << row.type << ", "
                   << trimRight(row.title) << ")";
    }
};

class RowBlockTest : public ::testing::TestWithParam<Sharing> {
  protected:
    // Numbers out of record order, titles of every length, every 7th record
    // marked deleted.
    void makeTable(long count) {
        std::mt19937 random(3);
        std::vector<Joke> jokes;
        for (long i = 0; i < count; ++i) {
            std::string title(random() % 255, 'x');
            for (char& c : title) c = "ab \tz"[random() % 5];
            jokes.push_back(Joke{(i * 37) % count - 5, static_cast<int>(random() % 9), title,
                                 "text " + std::to_string(i), ""});
        }
        Engine engine;
        auto table = makeJokeTable(engine, path(), jokes);
        ASSERT_TRUE(table);
        for (long record = 7; record <= count; record += 7) {
            ASSERT_EQ(table->goRecord(record), 0);
            ASSERT_EQ(table->deleteRecord(), 0);
        }
        ASSERT_TRUE(table->closeTable().ok());
        Status status;
        m_table = m_engine.openTable(path(), &status, GetParam());
        ASSERT_TRUE(m_table) << status.message();
        m_numb = m_table->fieldByName("NUMB");
        m_type = m_table->fieldByName("TYPE");
        m_titl = m_table->fieldByName("TITL");
    }

    std::string path() const { return m_folder.file("jokes.dbf"); }

    std::unique_ptr<Relation> relation(const std::string& filter, const std::string& key) {
        auto relation = Relation::newRelation(*m_table);
        EXPECT_TRUE(relation->setRelationQuery(filter).ok());
        EXPECT_TRUE(relation->setRelationSort(key).ok());
        return relation;
    }

    // The rows as a walk from the top visits them.
    std::vector<RowFields> walk(Relation& relation) {
        std::vector<RowFields> rows;
        for (int at = relation.relationTop(); at == 0; at = relation.relationSkip(1)) {
            rows.push_back(RowFields{m_table->currentRecord(), m_table->readLong(m_numb),
                                     m_table->readInt(m_type), m_table->readString(m_titl)});
        }
        return rows;
    }

    // The rows read in blocks of `rowsPerBlock`, the blocks shared out
    // among `threads` threads, each with a block of its own.
    std::vector<RowFields> readInBlocks(Relation& relation, long rowsPerBlock, int threads) {
        const long count = relation.relationPrepareReads();
        std::vector<RowFields> rows(static_cast<std::size_t>(count));
        std::vector<Status> failures(static_cast<std::size_t>(threads));
        auto read = [&](int who) {
            RowBlock block;
            for (long first = who * rowsPerBlock; first < count; first += threads * rowsPerBlock) {
                failures[who] = relation.relationReadRows(first, rowsPerBlock, block);
                if (!failures[who].ok()) return;
                for (long i = 0; i < block.rowCount(); ++i) {
                    rows[static_cast<std::size_t>(first + i)] =
                        RowFields{block.recordNumber(i), block.readLong(i, m_numb),
                                  block.readInt(i, m_type), std::string(block.readText(i, m_titl))};
                }
            }
        };
        std::vector<std::thread> helpers;
        for (int who = 1; who < threads; ++who) helpers.emplace_back(read, who);
        read(0);
        for (std::thread& helper : helpers) helper.join();
        for (const Status& failure : failures) EXPECT_TRUE(failure.ok()) << failure.message();
        return rows;
    }

    ScratchFolder m_folder;
    Engine m_engine;
    std::unique_ptr<Table> m_table;
    const Field* m_numb = nullptr;
    const Field* m_type = nullptr;
    const Field* m_titl = nullptr;
};

TEST_P(RowBlockTest, BlocksOnSeveralThreadsHoldTheRowsOfAWalk) {
    makeTable(3000);
    struct Query {
        const char* filter;
        const char* key;
    };
    // In the table's order, in an order of its own, and filtered with gaps.
    for (const Query& query :
         {Query{"", ""}, Query{"", "NUMB"}, Query{"", "TITL + STR(NUMB, 10, 0)"},
          Query{"TYPE = 3 .OR. 'z' $ TITL", "STR(TYPE, 4, 0) + TITL"}}) {
        auto listed = relation(query.filter, query.key);
        const std::vector<RowFields> walked = walk(*listed);
        ASSERT_GT(walked.size(), 100u);
        for (const long rowsPerBlock : {1L, 7L, 1000L, 5000L}) {
            for (const int threads : {1, 4}) {
                EXPECT_EQ(readInBlocks(*listed, rowsPerBlock, threads), walked)
                    << query.filter << " by " << query.key << ", " << rowsPerBlock
                    << " rows a block on " << threads << " threads";
            }
        }
    }
}

TEST_P(RowBlockTest, ABlockReadsOnlyRowsThatExistAndFieldsOfItsOwnTable) {
    makeTable(20);
    auto listed = relation("", "NUMB");
    const long count = listed->relationPrepareReads();
    RowBlock block;
    constexpr long kMost = std::numeric_limits<long>::max();
    constexpr long kLeast = std::numeric_limits<long>::min();
    const struct {
        long first;
        long count;
        long rows;
    } cases[] = {
        {count - 2, 10, 2},    {-5, 3, 0},         {-5, 10, 5},
        {count, 3, 0},         {count + 10, 3, 0}, {2, kMost, count - 2},
        {kMost - 1, kMost, 0}, {kLeast, kMost, 0}, {-1, kMost, count},
        {3, kLeast, 0},        {kMost, 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(listed->relationReadRows(c.first, c.count, block).ok());
        EXPECT_EQ(block.rowCount(), c.rows) << c.first << " " << c.count;
    }

    ScratchFolder otherFolder;
    Engine engine;
    auto other = makeJokeTable(engine, otherFolder.file("other.dbf"), {Joke{1, 2, "t", "x", ""}});
    ASSERT_TRUE(other);
    ASSERT_TRUE(listed->relationReadRows(0, 1, block).ok());
    EXPECT_EQ(block.readLong(0, other->fieldByName("NUMB")), 0);
    EXPECT_EQ(block.readText(0, other->fieldByName("TITL")), "");
    EXPECT_EQ(block.readText(0, nullptr), "");
    // A memo's text comes from the table, not from its reference in the record.
    EXPECT_EQ(block.readText(0, m_table->fieldByName("TEXT")), "");
    EXPECT_EQ(block.readLong(0, m_table->fieldByName("TEXT")), 0);
    EXPECT_EQ(block.readText(0, m_titl).size(), 254u);
}

TEST_P(RowBlockTest, ARecordCutOffByAnotherProgramIsAnError) {
    // Only the user's files may be cut short by others: a table of this
    // program's own is mapped, where lost pages would kill the reader.
    if (GetParam() != Sharing::Shared) return;
    makeTable(300);
    auto listed = relation("", "TITL");
    const long count = listed->relationRowCount();
    // Another program cuts the file short after the rows were found.
    const std::uintmax_t recordLength = 293;
    const long kept = 100;
    std::filesystem::resize_file(path(), std::filesystem::file_size(path()) - 200 * recordLength);
    ASSERT_EQ(listed->relationPrepareReads(), count);
    RowBlock block;
    const Status read = listed->relationReadRows(0, count, block);
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.message().find("Cannot read record"), std::string::npos) << read.message();
    EXPECT_NE(read.message().find(path()), std::string::npos) << read.message();
    ASSERT_LT(block.rowCount(), count);
    for (long i = 0; i < block.rowCount(); ++i) {
        EXPECT_LE(block.recordNumber(i), kept);
    }
}

TEST_P(RowBlockTest, ARelationOverAClosedTableReadsNoRows) {
    makeTable(10);
    auto listed = relation("", "");
    ASSERT_TRUE(m_table->closeTable().ok());
    EXPECT_EQ(listed->relationPrepareReads(), 0);
    RowBlock block;
    EXPECT_FALSE(listed->relationReadRows(0, 5, block).ok());
    EXPECT_EQ(block.rowCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothWays, RowBlockTest,
                         ::testing::Values(Sharing::Shared, Sharing::Exclusive));

}  // namespace
}  // namespace xbase::testing
