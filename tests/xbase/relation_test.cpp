/*
 * Checks that a relation, a filter and a sort key laid over an open table, gives the right rows in
 * order while the table is appended to, edited, packed or closed. Tests set the query and sort,
 * then step with relationTop and relationSkip, where 0 means the table now stands on a row. These
 * steps move the table itself, so values are read from its fields, and a look-up on the same table
 * moves it too. Expected rows come from sorting the source jokes, scanning the table, asking a
 * fresh relation, or short fixed lists.
 */
#include <algorithm>
#include <climits>
#include <cstdio>
#include <functional>
#include <iterator>
#include <numeric>
#include <random>

#include "xbase_test_support.h"

namespace xbase::testing {
namespace {

class RelationTest : public ::testing::Test {
  protected:
    // The numbers of the rows from first to last. It leaves the relation past its end and the
    // table moved, so a caller that needs a position must set it again.
    std::vector<long> walk(Relation& relation) {
        std::vector<long> numbers;
        const Field* numb = m_table->fieldByName("NUMB");
        for (int at = relation.relationTop(); at == 0; at = relation.relationSkip(1)) {
            numbers.push_back(m_table->readLong(numb));
        }
        return numbers;
    }

    // Where "NUMB = n" puts the table, as the joke windows look a joke up.
    long findByNumber(long n) {
        // No sort is set, so with duplicate numbers the first in physical order is found. Record
        // numbers start at 1, which leaves 0 free to mean that no record matches.
        auto relation = Relation::newRelation(*m_table);
        EXPECT_TRUE(relation->setRelationQuery("NUMB = " + std::to_string(n)).ok());
        const int result = relation->relationTop();
        // The relation is freed before currentRecord is read, so the look-up relies on freeing
        // leaving the table where relationTop put it.
        Relation::freeRelation(std::move(relation));
        return result == 0 ? m_table->currentRecord() : 0;
    }

    Engine m_engine;
    ScratchFolder m_folder;
    // Declared last and so destroyed first: the table goes before the folder that holds its file
    // and before the engine.
    std::unique_ptr<Table> m_table;
};

TEST_F(RelationTest, TheThreeSortKeysOrderLikeTheirTexts) {
    // Titles that share long beginnings, so that the order is decided late.
    std::mt19937 random(7);
    std::vector<Joke> jokes;
    // Two of the beginnings differ only by a trailing blank. Once padded to the field width they
    // are equal, so only the number or the physical order can decide between them.
    const std::vector<std::string> starts = {
        "The same long beginning of a title ", "The same long", "A", "", "Zebra", "apple",
        "The same long beginning of a title"};
    std::vector<long> numbers(400);
    std::iota(numbers.begin(), numbers.end(), 1);
    // Shuffled so that physical order and number order differ; otherwise a sort that did nothing
    // would pass the ascending NUMB case.
    std::shuffle(numbers.begin(), numbers.end(), random);
    for (long n : numbers) {
        // Types run from 0 to 11, so the key has both one-digit and two-digit values to line up.
        jokes.push_back({n, static_cast<int>(random() % 12),
                         starts[random() % starts.size()] +
                             std::string(random() % 3, static_cast<char>('a' + random() % 3)),
                         "", ""});
    }
    m_table = makeJokeTable(m_engine, m_folder.file("jokes.dbf"), jokes);
    ASSERT_TRUE(m_table);

    struct Case {
        std::string key;
        bool ascending;
        std::function<std::string(const Joke&)> text;
    };
    // Keys compare the title at its full field width of 254. A longer title would make the
    // unsigned subtraction wrap, so titles here must fit the field.
    auto padded = [](const std::string& title) {
        return title + std::string(254 - title.size(), ' ');
    };
    // Right-aligned with blanks, so that comparing texts orders these numbers by value: 7 becomes
    // "   7" in width 4 and sorts before "  12", as a blank is less than a digit.
    auto str = [](long value, int width) {
        char text[32];
        std::snprintf(text, sizeof text, "%*ld", width, value);
        return std::string(text);
    };
    // Each case pairs a key expression with a function that builds the same key as text from the
    // source joke, so the expected order does not depend on the code under test.
    const std::vector<Case> cases = {
        {"NUMB", true, [&](const Joke& j) { return str(j.number, 10); }},
        {"NUMB", false, [&](const Joke& j) { return str(j.number, 10); }},
        {"STR(TYPE, 4, 0) + TITL + STR(NUMB, 10, 0)", true,
         [&](const Joke& j) { return str(j.type, 4) + padded(j.title) + str(j.number, 10); }},
        {"TITL + STR(NUMB, 10, 0)", true,
         [&](const Joke& j) { return padded(j.title) + str(j.number, 10); }},
        {"TITL + STR(NUMB, 10, 0)", false,
         [&](const Joke& j) { return padded(j.title) + str(j.number, 10); }},
        {"TITL", true,
         [&](const Joke& j) { return padded(j.title); }},  // ties keep the physical order
    };
    for (const Case& c : cases) {
        std::vector<std::size_t> order(jokes.size());
        std::iota(order.begin(), order.end(), 0);
        // A descending sort swaps the operands instead of reversing the result, so equal keys
        // would keep their physical order in both directions.
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            const std::string ka = c.text(jokes[a]);
            const std::string kb = c.text(jokes[b]);
            return c.ascending ? ka < kb : kb < ka;
        });
        std::vector<long> want;
        for (std::size_t i : order) {
            want.push_back(jokes[i].number);
        }
        auto relation = Relation::newRelation(*m_table);
        // An empty query lets every record through, which is why the expected list holds all 400
        // numbers.
        ASSERT_TRUE(relation->setRelationQuery("").ok());
        ASSERT_TRUE(relation->setRelationSort(c.key, c.ascending).ok());
        EXPECT_EQ(walk(*relation), want) << c.key << (c.ascending ? " ascending" : " descending");
    }
}

// Records 1, 2 and 3 hold jokes 3, 1 and 2. The filter drops joke 1, so row 0 is joke 2 at record
// 3 and row 1 is joke 3 at record 1.
TEST_F(RelationTest, PositioningMovesTheTableAndFreeingLeavesIt) {
    m_table =
        makeJokeTable(m_engine, m_folder.file("jokes.dbf"),
                      {{3, 0, "c", "cat", ""}, {1, 0, "a", "dog", ""}, {2, 0, "b", "cat", ""}});
    ASSERT_TRUE(m_table);
    const Field* numb = m_table->fieldByName("NUMB");
    auto relation = Relation::newRelation(*m_table);
    ASSERT_TRUE(relation->setRelationQuery("('CAT' $ UPPER(TEXT))").ok());
    ASSERT_TRUE(relation->setRelationSort("NUMB").ok());
    EXPECT_NE(relation->relationSkip(1), 0) << "a relation is positioned from the top first";
    // Row -1 means not yet positioned; a failed skip must not change that.
    EXPECT_EQ(relation->relationRow(), -1);
    ASSERT_EQ(relation->relationTop(), 0);
    EXPECT_EQ(m_table->readLong(numb), 2);
    EXPECT_EQ(m_table->currentRecord(), 3);
    ASSERT_EQ(relation->relationSkip(1), 0);
    EXPECT_EQ(m_table->readLong(numb), 3);
    EXPECT_EQ(relation->relationRowCount(), 2);

    // The relation continues from its own row even when the table moved.
    ASSERT_EQ(m_table->goRecord(2), 0);
    EXPECT_NE(relation->relationSkip(1), 0);
    // The skip before ended past the last row, so one step back lands on that last row again, joke
    // 3.
    EXPECT_EQ(relation->relationSkip(-1), 0);
    EXPECT_EQ(m_table->readLong(numb), 3);
    EXPECT_EQ(relation->relationGoRow(0), 0);
    EXPECT_EQ(m_table->readLong(numb), 2);
    // There are two rows, numbered from 0, so row 2 is the first one out of range.
    EXPECT_NE(relation->relationGoRow(2), 0);
    ASSERT_EQ(relation->relationGoRow(1), 0);
    EXPECT_NE(relation->relationSkip(-5), 0) << "before the first row";
    EXPECT_EQ(m_table->readLong(numb), 2) << "stops on the first";
    EXPECT_EQ(relation->relationSkip(1), 0);
    EXPECT_EQ(m_table->readLong(numb), 3);
    // The walk stands on row 1, where plainly adding LONG_MAX would overflow a long. The position
    // has to end at 2, the row count.
    EXPECT_NE(relation->relationSkip(LONG_MAX), 0) << "steps of any size end past the end";
    EXPECT_EQ(relation->relationRow(), 2);
    // LONG_MIN has no positive counterpart in a long, so code that negates the step would fail
    // here. The skip reports failure but stops on row 0, as the step of -5 did.
    EXPECT_NE(relation->relationSkip(LONG_MIN), 0);
    EXPECT_EQ(m_table->readLong(numb), 2);
    ASSERT_EQ(relation->relationGoRow(0), 0);

    Relation::freeRelation(std::move(relation));
    EXPECT_EQ(m_table->readLong(numb), 2);
    EXPECT_EQ(m_table->currentRecord(), 3);
}

// Look-ups by number have to give the right record after each kind of change, with a new relation
// made for each look-up.
TEST_F(RelationTest, NumberLookupsFollowAppendsEditsDeletesAndPacks) {
    m_table = makeJokeTable(m_engine, m_folder.file("jokes.dbf"),
                            {{1, 0, "a", "", ""}, {2, 0, "b", "", ""}, {5, 0, "c", "", ""}});
    ASSERT_TRUE(m_table);
    const Field* numb = m_table->fieldByName("NUMB");
    EXPECT_EQ(findByNumber(5), 3);
    EXPECT_EQ(findByNumber(3), 0);

    // Numbering as append and the editor do it: the first free number above the count.
    long next = m_table->recordCount();
    std::vector<long> given;
    for (int i = 0; i < 3; ++i) {
        do {
            ++next;
        } while (findByNumber(next) != 0);
        appendJokes(*m_table, {{next, 0, "new", "", ""}});
        given.push_back(next);
    }
    EXPECT_EQ(given, (std::vector<long>{4, 6, 7}));
    // Joke 4 became record 4, so joke 6 is record 5.
    EXPECT_EQ(findByNumber(6), 5);

    // A number changed by an edit.
    ASSERT_EQ(m_table->goRecord(1), 0);
    m_table->assignLong(numb, 40);
    ASSERT_EQ(m_table->flushRecord(), 0);
    // Both halves matter: the old number must no longer be found, and the new one must lead to the
    // same record.
    EXPECT_EQ(findByNumber(1), 0);
    EXPECT_EQ(findByNumber(40), 1);

    // Duplicates: the first in physical order.
    appendJokes(*m_table, {{2, 0, "twin", "", ""}});
    EXPECT_EQ(findByNumber(2), 2);
    EXPECT_EQ(m_table->recordsWithNumber(numb, 2), (std::vector<long>{2, 7}));

    // Delete and pack shift the record numbers.
    ASSERT_EQ(m_table->goRecord(2), 0);
    ASSERT_EQ(m_table->deleteRecord(), 0);
    ASSERT_EQ(m_table->packTable(), 0);
    EXPECT_EQ(findByNumber(2), 6);
    EXPECT_EQ(findByNumber(5), 2);
    // The last look-up left the table on joke 5, whose title is "c"; the field text comes back
    // padded, hence the trim.
    EXPECT_EQ(trimRight(m_table->readString(m_table->fieldByName("TITL"))), "c");
}

// The table starts empty, so the number at index i of the shuffled list ends up in record i + 1.
// The checks below depend on that.
TEST_F(RelationTest, ManyShuffledNumbersAreAllFound) {
    m_table = makeJokeTable(m_engine, m_folder.file("jokes.dbf"), {});
    ASSERT_TRUE(m_table);
    findByNumber(1);  // the index exists from here on and follows every append
    std::vector<long> numbers(5000);
    std::iota(numbers.begin(), numbers.end(), 1);
    std::shuffle(numbers.begin(), numbers.end(), std::mt19937(3));
    std::vector<Joke> jokes;
    for (long n : numbers) {
        jokes.push_back({n, 0, "", "", ""});
    }
    appendJokes(*m_table, jokes);
    const Field* numb = m_table->fieldByName("NUMB");
    // Each look-up makes a relation of its own, so a sample of every seventh number keeps the test
    // short.
    for (std::size_t i = 0; i < numbers.size(); i += 7) {
        ASSERT_EQ(findByNumber(numbers[i]), static_cast<long>(i + 1)) << numbers[i];
    }
    // Renumber every third record and look again.
    for (std::size_t i = 0; i < numbers.size(); i += 3) {
        ASSERT_EQ(m_table->goRecord(static_cast<long>(i + 1)), 0);
        // The original numbers end at 5000, so adding 100000 cannot collide with one still in use.
        // There is no flushRecord here, so the checks also cover edits left pending when the table
        // moves on.
        m_table->assignLong(numb, numbers[i] + 100000);
    }
    ASSERT_EQ(m_table->goTop(), 0);
    for (std::size_t i = 0; i < numbers.size(); i += 3) {
        ASSERT_EQ(findByNumber(numbers[i]), 0) << numbers[i];
        ASSERT_EQ(findByNumber(numbers[i] + 100000), static_cast<long>(i + 1));
    }
    // Index 1 is not a multiple of 3, so this record kept its number and its place.
    ASSERT_EQ(findByNumber(numbers[1]), 2);

    // Delete every fifth record and pack: the index follows the new record numbers.
    std::vector<long> current;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        current.push_back(i % 3 == 0 ? numbers[i] + 100000 : numbers[i]);
    }
    // Deleting only marks a record, so i + 1 stays the right record number during this loop;
    // packing inside it would shift the later ones.
    for (std::size_t i = 0; i < numbers.size(); i += 5) {
        ASSERT_EQ(m_table->goRecord(static_cast<long>(i + 1)), 0);
        ASSERT_EQ(m_table->deleteRecord(), 0);
    }
    ASSERT_EQ(m_table->packTable(), 0);
    // Counts the survivors, which gives the new record number: indexes 1 to 4 become records 1 to
    // 4, index 5 is gone, and index 6 becomes record 5.
    long record = 0;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i % 5 == 0) {
            ASSERT_EQ(findByNumber(current[i]), 0) << current[i];
        } else {
            ASSERT_EQ(findByNumber(current[i]), ++record) << current[i];
        }
    }
}

TEST_F(RelationTest, AListRelationSeesChangesMadeAfterItWasBuilt) {
    m_table = makeJokeTable(m_engine, m_folder.file("jokes.dbf"),
                            {{1, 0, "a", "cat", ""}, {2, 0, "b", "dog", ""}});
    ASSERT_TRUE(m_table);
    auto relation = Relation::newRelation(*m_table);
    ASSERT_TRUE(relation->setRelationQuery("('CAT' $ UPPER(TEXT))").ok());
    ASSERT_TRUE(relation->setRelationSort("NUMB").ok());
    EXPECT_EQ(walk(*relation), (std::vector<long>{1}));

    appendJokes(*m_table, {{3, 0, "c", "another cat", ""}});
    // The new joke must appear without the query or the sort being set again.
    EXPECT_EQ(walk(*relation), (std::vector<long>{1, 3}));
    // Past the end it stays past the end; a step back reaches what was added.
    appendJokes(*m_table, {{4, 0, "d", "cat", ""}});
    // The walk ended past rows 0 and 1, at 2, and the append alone does not move it. The next skip
    // takes in joke 4 and ends past three rows, at 3.
    EXPECT_EQ(relation->relationRow(), 2);
    EXPECT_NE(relation->relationSkip(1), 0);
    EXPECT_EQ(relation->relationRow(), 3);
    appendJokes(*m_table, {{5, 0, "e", "cat", ""}});
    ASSERT_EQ(relation->relationSkip(-1), 0);
    EXPECT_EQ(m_table->readLong(m_table->fieldByName("NUMB")), 5);
    // A new query on the same relation replaces the old one, leaving jokes 1 and 3 until the edit
    // below takes joke 1 out.
    ASSERT_TRUE(relation->setRelationQuery("('CAT' $ UPPER(TEXT)) .AND. NUMB < 4").ok());

    ASSERT_EQ(m_table->goRecord(1), 0);
    m_table->assignMemo(m_table->fieldByName("TEXT"), "no longer");
    ASSERT_EQ(m_table->flushRecord(), 0);
    EXPECT_EQ(walk(*relation), (std::vector<long>{3}));
    EXPECT_EQ(relation->relationRowCount(), 1);
}

// A walk that goes on after the table changed under it continues from where
// it stood: nothing is skipped and nothing comes twice, also when the record
// it stood on left the rows or a pack gave the records new numbers.
TEST_F(RelationTest, AWalkContinuesFromItsPlaceAfterChanges) {
    struct Case {
        const char* name;
        std::function<void(Table&, Relation&)> change;  // while the walk stands on joke 3
        std::vector<long> onwards;                      // skipping forwards from there
        std::vector<long> backwards;                    // skipping backwards from there
    };
    // The returned function runs after edit has returned, so it captures its arguments by value. A
    // failed ASSERT inside it leaves only that function, not the test around it.
    const auto edit = [](long record, const char* field, const std::string& text) {
        return [=](Table& table, Relation&) {
            ASSERT_EQ(table.goRecord(record), 0);
            table.assignMemo(table.fieldByName(field), text);
            ASSERT_EQ(table.flushRecord(), 0);
        };
    };
    // The table is built with jokes 1 to 6 in order, so the record number given here is also the
    // joke's number.
    const auto removeAndPack = [](long record) {
        return [=](Table& table, Relation&) {
            ASSERT_EQ(table.goRecord(record), 0);
            ASSERT_EQ(table.deleteRecord(), 0);
            ASSERT_EQ(table.packTable(), 0);
        };
    };
    const std::vector<Case> cases = {
        {"nothing changed", [](Table&, Relation&) {}, {4, 5, 6}, {2, 1}},
        {"its joke edited out of the rows", edit(3, "TEXT", "dog"), {4, 5, 6}, {2, 1}},
        {"a joke before it edited out", edit(2, "TEXT", "dog"), {4, 5, 6}, {1}},
        {"a joke before it removed by a pack", removeAndPack(1), {4, 5, 6}, {2}},
        {"its own joke removed by a pack", removeAndPack(3), {4, 5, 6}, {2, 1}},
        {"a joke after it removed by a pack", removeAndPack(5), {4, 6}, {2, 1}},
        {"jokes added before and after it",
         [](Table& table, Relation&) {
             // Both are appended at the physical end, but by key joke 0 belongs before all rows
             // and joke 7 after them. Each direction must meet just the one on its side.
             appendJokes(table, {{0, 0, "z", "cat", ""}, {7, 0, "y", "cat", ""}});
         },
         {4, 5, 6, 7},
         {2, 1, 0}},
        {"its joke edited out, counted, then a joke added before it",
         [&](Table& table, Relation& relation) {
             edit(3, "TEXT", "dog")(table, relation);
             // Counting makes the relation take in the edit, so the walk now stands between jokes
             // 2 and 4 with no row of its own. Joke 0 then shifts the rows, so a bare row index
             // would no longer mark that place.
             EXPECT_EQ(relation.relationRowCount(), 5);
             appendJokes(table, {{0, 0, "z", "cat", ""}});
         },
         {4, 5, 6},
         {2, 1, 0}},
        {"its joke edited out, counted, then back in",
         [&](Table& table, Relation& relation) {
             edit(3, "TEXT", "dog")(table, relation);
             EXPECT_EQ(relation.relationRowCount(), 5);
             // Joke 3 is a row again, but the walk has already visited it, so neither direction
             // may return it a second time.
             edit(3, "TEXT", "cat")(table, relation);
         },
         {4, 5, 6},
         {2, 1}},
    };
    for (const Case& c : cases) {
        // Each change is tried in both directions on a newly built table, because the walk
        // consumes its position and the change alters the file.
        for (const long step : {1L, -1L}) {
            ScratchFolder folder;
            m_table = makeJokeTable(m_engine, folder.file("jokes.dbf"),
                                    {{1, 0, "a", "cat", ""},
                                     {2, 0, "b", "cat", ""},
                                     {3, 0, "c", "cat", ""},
                                     {4, 0, "d", "cat", ""},
                                     {5, 0, "e", "cat", ""},
                                     {6, 0, "f", "cat", ""}});
            ASSERT_TRUE(m_table);
            const Field* numb = m_table->fieldByName("NUMB");
            auto relation = Relation::newRelation(*m_table);
            ASSERT_TRUE(relation->setRelationQuery("('CAT' $ UPPER(TEXT))").ok());
            ASSERT_TRUE(relation->setRelationSort("NUMB").ok());
            ASSERT_EQ(relation->relationTop(), 0);
            // Two steps from row 0 reach row 2, which is joke 3, the place that the expected lists
            // start from.
            ASSERT_EQ(relation->relationSkip(2), 0);
            ASSERT_EQ(m_table->readLong(numb), 3);
            c.change(*m_table, *relation);
            std::vector<long> seen;
            while (relation->relationSkip(step) == 0) {
                seen.push_back(m_table->readLong(numb));
            }
            EXPECT_EQ(seen, step > 0 ? c.onwards : c.backwards)
                << c.name << (step > 0 ? ", onwards" : ", backwards");
            // The table is a member and would outlive this round's folder, so it is closed here
            // before the folder goes, and the relation before the table.
            relation.reset();
            m_table.reset();
        }
    }
}

// Walks forwards and backwards while records are added, edited into and out
// of the filter, re-titled and packed away under them: every record that the
// walk's changes left alone and that matches throughout is visited exactly
// once, in key order. (Changing the key of the record the walk stands on moves
// the walk with it, as in dBASE, so that is not done here.)
TEST_F(RelationTest, AWalkVisitsEveryRecordLeftAloneOnceWhileTheTableChanges) {
    std::mt19937 random(29);
    m_table = makeJokeTable(m_engine, m_folder.file("jokes.dbf"), {});
    ASSERT_TRUE(m_table);
    const Field* numb = m_table->fieldByName("NUMB");
    const Field* titl = m_table->fieldByName("TITL");
    const Field* text = m_table->fieldByName("TEXT");
    long next = 0;
    auto add = [&](bool cat) {
        // Numbers only grow, so none is used twice, not even after its record was packed away;
        // touched and visited can therefore name records by number.
        next += 10;
        appendJokes(*m_table, {{next, 0, std::string(1, static_cast<char>('a' + random() % 5)),
                                cat ? "a cat" : "dog", ""}});
        return next;
    };
    const char* const keys[] = {"NUMB", "TITL + STR(NUMB, 10, 0)", ""};
    for (int walk = 0; walk < 60; ++walk) {
        // Walks delete records, so the table is filled up again before a walk when it has run low.
        if (m_table->recordCount() < 20) {
            for (int i = 0; i < 20; ++i) {
                add(random() % 3 != 0);
            }
        }
        const std::string key = keys[random() % 3];
        const long step = random() % 2 ? 1 : -1;
        SCOPED_TRACE("walk " + std::to_string(walk) + " by '" + key + "', step " +
                     std::to_string(step));
        auto relation = Relation::newRelation(*m_table);
        ASSERT_TRUE(relation->setRelationQuery("'CAT' $ UPPER(TEXT)").ok());
        ASSERT_TRUE(relation->setRelationSort(key).ok());
        int at = relation->relationTop();
        // A backward walk starts at the last row, reached by running past the end and stepping
        // back once. With no rows at all, relationTop has already failed and there is nothing to
        // walk.
        if (step < 0 && at == 0) {
            ASSERT_NE(relation->relationSkip(LONG_MAX), 0);  // past the end
            at = relation->relationSkip(-1);
        }
        std::vector<long> touched;
        std::vector<long> visited;
        for (; at == 0; at = relation->relationSkip(step)) {
            visited.push_back(m_table->readLong(numb));
            const long here = m_table->currentRecord();
            // The walk stands on a record, so the count is at least 1 and the remainder is
            // defined.
            const long record = 1 + static_cast<long>(random() % m_table->recordCount());
            const unsigned what = random() % 8;
            if (what == 0) {
                touched.push_back(add(random() % 2 != 0));
            } else if (what < 4 && (what != 3 || record != here)) {
                ASSERT_EQ(m_table->goRecord(record), 0);
                // Read before the change, since after a delete and pack this record can no longer
                // be asked for its number.
                touched.push_back(m_table->readLong(numb));
                if (what == 1) {
                    m_table->assignMemo(text, random() % 2 ? "cat!" : "no");
                    ASSERT_EQ(m_table->flushRecord(), 0);
                } else if (what == 2) {
                    ASSERT_EQ(m_table->deleteRecord(), 0);
                    ASSERT_EQ(m_table->packTable(), 0);
                } else {
                    m_table->assignString(titl,
                                          std::string(1, static_cast<char>('a' + random() % 5)));
                    ASSERT_EQ(m_table->flushRecord(), 0);
                }
            }
        }
        auto leftAlone = [&](long n) {
            return std::find(touched.begin(), touched.end(), n) == touched.end();
        };
        std::vector<std::pair<std::string, long>> want;
        // Records left alone hold now what they held during the whole walk, so a scan of the final
        // table tells which ones should have been visited.
        for (int on = m_table->goTop(); on == 0; on = m_table->skipRecords(1)) {
            const long n = m_table->readLong(numb);
            if (leftAlone(n) && m_table->memoString(text).find("cat") != std::string::npos) {
                char order[16];
                // Ten characters and the closing NUL fit in 16. With an empty key the order is the
                // physical one, and packing keeps the survivors in sequence, so the final record
                // numbers still sort correctly.
                std::snprintf(order, sizeof order, "%10ld",
                              key.empty() ? m_table->currentRecord() : n);
                want.emplace_back((key[0] == 'T' ? m_table->readString(titl) : "") + order, n);
            }
        }
        std::sort(want.begin(), want.end());
        if (step < 0) {
            std::reverse(want.begin(), want.end());
        }
        std::vector<long> wanted;
        for (const auto& [order, n] : want) {
            wanted.push_back(n);
        }
        std::vector<long> seen;
        // Visits are filtered but not made unique, so a record visited twice shows up twice and
        // fails the comparison.
        std::copy_if(visited.begin(), visited.end(), std::back_inserter(seen), leftAlone);
        EXPECT_EQ(seen, wanted);
    }
}

// A relation kept across changes (brought up to date record by record, or
// evaluated afresh after many changes or a pack) lists what a new one lists.
TEST_F(RelationTest, AKeptRelationListsWhatANewOneLists) {
    std::mt19937 random(17);
    auto title = [&] {
        static const char* const kWords[] = {"The cat", "The cat sat", "A dog",
                                             "",        "Zebra",       "apple"};
        return std::string(kWords[random() % 6]) + std::string(random() % 3, 'x');
    };
    auto text = [&] {
        return random() % 3 == 0 ? std::string("a Cat here") : std::string("nothing");
    };
    m_table = makeJokeTable(m_engine, m_folder.file("jokes.dbf"), {});
    ASSERT_TRUE(m_table);
    long next = 0;
    for (int i = 0; i < 60; ++i) {
        appendJokes(*m_table, {{++next, static_cast<int>(random() % 4), title(), text(), ""}});
    }
    struct Form {
        const char* filter;
        const char* key;
        bool ascending;
    };
    // The forms cover no filter, memo and title filters, a numeric filter and no sort. Sorting by
    // TITL alone, descending, gives many ties, so a kept list must also place equal titles as a
    // new one does.
    const std::vector<Form> forms = {
        {"", "NUMB", true},
        {"('CAT' $ UPPER(TEXT))", "TITL + STR(NUMB, 10, 0)", true},
        {"('CAT' $ UPPER(TEXT)) .OR. ('DOG' $ UPPER(TITL)) .AND. ((TYPE = 2))",
         "STR(TYPE, 4, 0) + TITL + STR(NUMB, 10, 0)", true},
        {"((TYPE = 0) .OR. (TYPE = 3))", "TITL", false},
        {"TYPE = 1", "", true},
    };
    std::vector<std::unique_ptr<Relation>> kept;
    for (const Form& form : forms) {
        kept.push_back(Relation::newRelation(*m_table));
        ASSERT_TRUE(kept.back()->setRelationQuery(form.filter).ok());
        ASSERT_TRUE(kept.back()->setRelationSort(form.key, form.ascending).ok());
        // The comparison itself always holds for a count; asking for it makes the relation work
        // out its rows now, so that the changes below meet a relation already in use.
        ASSERT_EQ(kept.back()->relationRowCount() >= 0, true);
    }
    const Field* numb = m_table->fieldByName("NUMB");
    for (int step = 0; step < 120; ++step) {
        // Now and then more changes than are followed one by one, or a few
        // changes of any kind (edits before a pack, say) between two looks.
        const int burst = step % 40 == 39 ? 100 : step % 8 == 3 ? 4 : 1;
        unsigned what = random() % 10;
        for (int b = 0; b < burst; ++b) {
            // A burst of 4 draws a new kind each time, while a burst of 100 keeps its first kind,
            // such as 100 appends or 100 packs in a row.
            if (burst == 4 && b > 0) what = random() % 10;
            const long count = m_table->recordCount();
            // Many packs in a row can empty the table. An append then takes over, which also keeps
            // the remainders below from dividing by zero.
            if (what < 4 || count == 0) {
                appendJokes(*m_table,
                            {{++next, static_cast<int>(random() % 4), title(), text(), ""}});
            } else if (what < 9) {
                ASSERT_EQ(m_table->goRecord(1 + static_cast<long>(random() % count)), 0);
                switch (random() % 4) {
                    case 0:
                        m_table->assignString(m_table->fieldByName("TITL"), title());
                        break;
                    case 1:
                        m_table->assignMemo(m_table->fieldByName("TEXT"), text());
                        break;
                    case 2:
                        m_table->assignInt(m_table->fieldByName("TYPE"),
                                           static_cast<int>(random() % 4));
                        break;
                    default:
                        // A number not used before, so the record moves to a new place in the
                        // forms sorted by number.
                        m_table->assignLong(numb, ++next);
                        break;
                }
                if (random() % 2) {
                    ASSERT_EQ(m_table->flushRecord(), 0);
                }  // else the relation's next move writes it
            } else {
                ASSERT_EQ(m_table->goRecord(1 + static_cast<long>(random() % count)), 0);
                ASSERT_EQ(m_table->deleteRecord(), 0);
                ASSERT_EQ(m_table->packTable(), 0);
            }
        }
        for (std::size_t f = 0; f < forms.size(); ++f) {
            auto fresh = Relation::newRelation(*m_table);
            ASSERT_TRUE(fresh->setRelationQuery(forms[f].filter).ok());
            ASSERT_TRUE(fresh->setRelationSort(forms[f].key, forms[f].ascending).ok());
            // The fresh relation walks first and leaves the table past its last row, so the kept
            // one must find its way from the top without help from the table's position.
            const std::vector<long> want = walk(*fresh);
            ASSERT_EQ(walk(*kept[f]), want) << "step " << step << ": " << forms[f].filter;
        }
    }
}

// A record marked deleted (by another dBASE program, say) is gone to every
// relation and look-up, whatever the filter and however the relation learns
// of it; the table itself still visits it until a pack.
TEST_F(RelationTest, RecordsMarkedDeletedAreInNoRelation) {
    // Records 2 and 4 share number 2, so the filter on that number must still find one of them
    // after the other is marked.
    m_table = makeJokeTable(m_engine, m_folder.file("jokes.dbf"),
                            {{1, 0, "a cat", "", ""},
                             {2, 0, "b cat", "", ""},
                             {3, 0, "c", "", ""},
                             {2, 0, "d cat", "", ""}});
    ASSERT_TRUE(m_table);
    auto kept = Relation::newRelation(*m_table);
    ASSERT_TRUE(kept->setRelationQuery("'CAT' $ UPPER(TITL)").ok());
    ASSERT_TRUE(kept->setRelationSort("TITL").ok());
    EXPECT_EQ(walk(*kept), (std::vector<long>{1, 2, 2}));
    ASSERT_EQ(m_table->goRecord(2), 0);
    ASSERT_EQ(m_table->deleteRecord(), 0);
    ASSERT_EQ(m_table->goRecord(3), 0);
    ASSERT_EQ(m_table->deleteRecord(), 0);

    EXPECT_EQ(walk(*kept), (std::vector<long>{1, 2})) << "a relation built before the delete";
    for (const char* filter : {"", "'CAT' $ UPPER(TITL)", "NUMB = 2", "NUMB = 3"}) {
        SCOPED_TRACE(filter);
        auto relation = Relation::newRelation(*m_table);
        ASSERT_TRUE(relation->setRelationQuery(filter).ok());
        // Record numbers are collected instead of joke numbers, since joke number 2 also belongs
        // to the live record 4.
        std::vector<long> records;
        for (int at = relation->relationTop(); at == 0; at = relation->relationSkip(1)) {
            records.push_back(m_table->currentRecord());
            EXPECT_FALSE(m_table->isDeleted());
        }
        EXPECT_EQ(std::count(records.begin(), records.end(), 2), 0);
        EXPECT_EQ(std::count(records.begin(), records.end(), 3), 0);
    }
    // With record 2 marked, the look-up has to pass over it to its twin in record 4.
    EXPECT_EQ(findByNumber(2), 4);
    EXPECT_EQ(findByNumber(3), 0);
    EXPECT_EQ(m_table->recordsWithNumber(m_table->fieldByName("NUMB"), 2), std::vector<long>{4});
    // Marked records still count until a pack, so code that takes recordCount as the number of
    // relation rows would be wrong here.
    EXPECT_EQ(m_table->recordCount(), 4);
}

TEST_F(RelationTest, ARelationOutlivingItsTableHasNoRows) {
    m_table = makeJokeTable(m_engine, m_folder.file("jokes.dbf"), {{1, 0, "a", "", ""}});
    ASSERT_TRUE(m_table);
    auto relation = Relation::newRelation(*m_table);
    // Without a query or a sort the relation lists the whole table, so it has a row to lose when
    // the table goes.
    ASSERT_EQ(relation->relationTop(), 0);
    // Destroys the table while the relation still refers to it. Moves, counts and new queries must
    // then report failure or no rows instead of reaching into the table that is gone.
    m_table.reset();
    EXPECT_NE(relation->relationTop(), 0);
    EXPECT_NE(relation->relationSkip(1), 0);
    EXPECT_EQ(relation->relationRowCount(), 0);
    EXPECT_FALSE(relation->setRelationQuery("NUMB = 1").ok());

    auto table = makeJokeTable(m_engine, m_folder.file("closed.dbf"), {{1, 0, "a", "", ""}});
    ASSERT_TRUE(table);
    ASSERT_TRUE(table->closeTable().ok());
    // A relation on a table that is already closed is still created, not null, but it has no first
    // row.
    auto late = Relation::newRelation(*table);
    ASSERT_TRUE(late);
    EXPECT_NE(late->relationTop(), 0);
}

}  // namespace
}  // namespace xbase::testing
