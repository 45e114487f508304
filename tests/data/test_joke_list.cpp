/*
 * Tests how search texts, joke types and a sort mode become a filter expression and a sort key,
 * and how the listed rows, the row count and the count pane follow from them. The first tests hand
 * criteria straight to the builder functions and need no table. The rest work through the
 * DataListTest fixture in a fixed order: open a table, set criteria or a sort mode, call
 * buildListQuery, then read rows by index. buildListQuery also writes back to the criteria,
 * leaving texts in capitals or dropping a refused one, so several tests check the criteria after
 * the call. A refresh of the list is preceded by markStale.
 */
#include <gtest/gtest.h>

#include "data/joke_list.h"
#include "datalist_fixture.h"

namespace datalist_test {
namespace {

using data::JokeList;
using data::SearchCriteria;

struct FilterCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters and
    // digits, as GoogleTest requires.
    const char* name;
    // Entry i goes into criteria slot i. Field 0 searches TEXT, 1 searches MEMO and 2 searches
    // TITL, as the expected expressions show.
    std::vector<std::pair<int, std::string>> texts;  // field, text (already capitals)
    // A value of -1 means no type is chosen in that slot. 0 is a real type, so {0, 7} gives two
    // clauses, and a type in the second slot counts even when the first is -1.
    std::array<int, 2> types;
    const char* expected;
    // False when neither a text nor a type is set, which is also when the expression is empty.
    bool narrows;
};

// Adds no state of its own. The instantiated tests run under the suite name Criteria/FilterText,
// which leaves the bare name FilterText free for the plain test further down.
class FilterText : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterText, IsBuiltFromTheCriteria) {
    const FilterCase& c = GetParam();
    SearchCriteria criteria;
    // Slots beyond the listed texts keep their default state and must add no clause to the
    // expression.
    for (std::size_t i = 0; i < c.texts.size(); ++i) {
        criteria.text[i].field = c.texts[i].first;
        criteria.text[i].text = c.texts[i].second;
    }
    criteria.types = c.types;
    const data::ListFilter filter = data::buildListFilter(criteria);
    EXPECT_EQ(filter.expression, c.expected);
    EXPECT_EQ(filter.narrows, c.narrows);
    EXPECT_FALSE(filter.refused.has_value());
}

// The expected strings pin the order in which a delimiter is picked: apostrophes first, double
// quotes if the text has an apostrophe, square brackets if it has both. So CAT becomes 'CAT', IT'S
// becomes "IT'S", and a text with both kinds of quote is put in brackets.
INSTANTIATE_TEST_SUITE_P(
    Criteria, FilterText,
    ::testing::Values(
        FilterCase{"Nothing", {}, {-1, -1}, "", false},
        FilterCase{"OneText", {{0, "CAT"}}, {-1, -1}, "('CAT' $ UPPER(TEXT))", true},
        FilterCase{"TwoTextsOred",
                   {{1, "CAT"}, {2, "DOG"}},
                   {-1, -1},
                   "('CAT' $ UPPER(MEMO)) .OR. ('DOG' $ UPPER(TITL))",
                   true},
        // The types restrict every text clause, not only the last one.
        FilterCase{"TextsAndType",
                   {{0, "CAT"}, {2, "DOG"}},
                   {4, -1},
                   "(('CAT' $ UPPER(TEXT)) .OR. ('DOG' $ UPPER(TITL))) .AND. ((TYPE = 4))",
                   true},
        FilterCase{"TwoTypes", {}, {0, 7}, "((TYPE = 0) .OR. (TYPE = 7))", true},
        FilterCase{"SecondTypeOnly", {}, {-1, 3}, "((TYPE = 3))", true},
        // A text keeps inside a literal whose delimiter it does not contain.
        FilterCase{"Apostrophe", {{2, "IT'S"}}, {-1, -1}, "(\"IT'S\" $ UPPER(TITL))", true},
        FilterCase{"ApostropheAndQuote",
                   {{0, "SAY \"IT'S\""}},
                   {-1, -1},
                   "([SAY \"IT'S\"] $ UPPER(TEXT))",
                   true},
        FilterCase{"LooksLikeAnExpression",
                   {{0, "') .OR. ('"}},
                   {-1, -1},
                   "(\"') .OR. ('\" $ UPPER(TEXT))",
                   true}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return info.param.name; });

// A text with an apostrophe, a double quote and a closing bracket would end any of the three
// literals early, so no delimiter is left for it and the builder has to refuse it.
TEST(FilterText, RefusesATextHoldingEveryDelimiter) {
    SearchCriteria criteria;
    criteria.text[0].text = "CAT";
    criteria.text[1].text = "A'B\"C]";
    const data::ListFilter filter = data::buildListFilter(criteria);
    ASSERT_TRUE(filter.refused.has_value());
    // The index counts from zero and names the slot of the refused text. The clause from slot 0 is
    // still built, so one bad text does not discard the others.
    EXPECT_EQ(filter.refusedIndex, 1);
    EXPECT_EQ(filter.expression, "('CAT' $ UPPER(TEXT))");
    EXPECT_TRUE(data::searchTextProblem("A'B\"C]").has_value());
    // An opening bracket alone is accepted, because only the closing one ends a bracketed literal.
    EXPECT_FALSE(data::searchTextProblem("A'B\"C[").has_value());
}

TEST(SortKey, FollowsTheSortMode) {
    EXPECT_STREQ(data::sortKeyFor(109), "NUMB");
    // Joining the parts as text sorts correctly only because each has a fixed width. STR
    // right-aligns the type in four characters, so "   4" comes before "  10", and the number at
    // the end orders jokes with the same type and title.
    EXPECT_STREQ(data::sortKeyFor(110), "STR(TYPE, 4, 0) + TITL + STR(NUMB, 10, 0)");
    EXPECT_STREQ(data::sortKeyFor(111), "TITL + STR(NUMB, 10, 0)");
    // A mode that is none of the three known ones falls back to sorting by number.
    EXPECT_STREQ(data::sortKeyFor(0), "NUMB");
}

using JokeListTest = DataListTest;

// With no table open the list shows two fixed rows in place of jokes. They count as rows for the
// sink, but nothing is written to the count pane.
TEST_F(JokeListTest, NoDatabaseShowsTwoPlaceholderRows) {
    m_list.markStale();
    m_list.refreshJokeList();
    EXPECT_EQ(allRows(), (std::vector<std::string>{"No Database Loaded",
                                                   "Use the File Menu to Open or Create One"}));
    EXPECT_FALSE(m_list.fullDatabaseEnabled());
    EXPECT_EQ(m_sink.rows, 2);
    EXPECT_EQ(m_panes.writes(data::kPaneCounts), 0);
}

// An open table without jokes differs from no database at all: there are no placeholder rows, and
// the count pane is written.
TEST_F(JokeListTest, EmptyDatabaseListsNothing) {
    openJokes({});
    m_list.markStale();
    m_list.refreshJokeList();
    EXPECT_TRUE(allRows().empty());
    EXPECT_EQ(m_sink.rows, 0);
    EXPECT_FALSE(m_list.isStale());
    EXPECT_EQ(m_panes.text(data::kPaneCounts), "0 of 0 recs");
}

// A row is number, type name and title, separated by tabs. The title keeps the blanks that fill
// its 254-character field, so the three letters of "Pig" are followed by 251 blanks. Types 30 and
// -1 have no name and both show as Unknown.
TEST_F(JokeListTest, RowTextHasNumberTypeNameAndPaddedTitle) {
    openJokes({{7, 4, "Pig", "", ""}, {8, 30, "Odd", "", ""}, {9, -1, "Neg", "", ""}});
    std::string row;
    ASSERT_TRUE(m_list.jokeListRow(0, row));
    EXPECT_EQ(row, "7\tPun\tPig" + std::string(251, ' '));
    ASSERT_TRUE(m_list.jokeListRow(1, row));
    EXPECT_EQ(row, "8\tUnknown\tOdd" + std::string(251, ' '));
    ASSERT_TRUE(m_list.jokeListRow(2, row));
    EXPECT_EQ(row.substr(0, 12), "9\tUnknown\tNe");
    // Three jokes give rows 0 to 2, so index 3 and a negative index both return false.
    EXPECT_FALSE(m_list.jokeListRow(3, row));
    EXPECT_FALSE(m_list.jokeListRow(-1, row));
}

TEST_F(JokeListTest, RowTextIsUtf8WithTypeNamesTheTableCouldNotHold) {
    // Type names are settings text; titles come from the table's Windows-1252 bytes.
    ASSERT_TRUE(m_profile.writeString("Type4", "\u0428\u0443\u0442\u043a\u0430"));  // Cyrillic
    // The names are loaded again so that the entry just written to the profile is the one the row
    // shows.
    m_typeNames.loadTypeNames();
    openJokes({{7, 4, "Caf\u00e9 \u20ac", "", ""}});
    std::string row;
    ASSERT_TRUE(m_list.jokeListRow(0, row));
    // The padding counts characters, not UTF-8 bytes: the title has six characters, each one byte
    // in the table, and 6 + 248 makes 254.
    EXPECT_EQ(row, "7\t\u0428\u0443\u0442\u043a\u0430\tCaf\u00e9 \u20ac" + std::string(248, ' '));
}

// The command that lists all jokes again must stay available when a search finds nothing, so it
// cannot depend on the number of rows. In the pane text the first number is the rows listed and
// the second the jokes in the table.
TEST_F(JokeListTest, FilterThatMatchesNothingKeepsFullDatabaseEnabled) {
    openJokes(numberedJokes(25));
    m_list.criteria().text[0].text = "no such words";
    EXPECT_TRUE(m_list.buildListQuery().ok());
    m_list.markStale();
    m_list.refreshJokeList();
    EXPECT_TRUE(allRows().empty());
    EXPECT_TRUE(m_list.fullDatabaseEnabled());
    EXPECT_EQ(m_panes.text(data::kPaneCounts), "0 of 25 recs");
}

TEST_F(JokeListTest, SearchMatchesAnyCaseInEachFieldAndKeepsCapitals) {
    openJokes({{1, 0, "Plain", "nothing here", ""},
               {2, 0, "Cats", "", ""},
               {3, 0, "Memo one", "", "about a CaT"},
               {4, 0, "Text one", "the cat sat", ""},
               {5, 0, "It's a dog", "", ""}});
    m_list.criteria().text[0] = {data::kSearchJoke, "cat"};
    EXPECT_TRUE(m_list.buildListQuery().ok());
    // Jokes 2 and 3 hold the word in the title and the memo, so a search in the joke text alone
    // finds only joke 4.
    EXPECT_EQ(listedNumbers(), (std::vector<long>{4}));
    EXPECT_EQ(*m_list.criteria().text[0].text, "CAT");

    m_list.criteria().text[1] = {data::kSearchMemo, "cat"};
    m_list.criteria().text[2] = {data::kSearchTitle, "cat"};
    // Slot 0 still holds CAT from the build before, so three clauses are now joined with .OR. and
    // each brings in one joke.
    ASSERT_TRUE(m_list.buildListQuery().ok());
    EXPECT_EQ(listedNumbers(), (std::vector<long>{2, 3, 4}));

    // Without this the old CAT clauses would stay joined to the new one and jokes 2, 3 and 4 would
    // be listed as well.
    m_list.criteria().clearAll();
    m_list.criteria().text[0] = {data::kSearchTitle, "it's"};
    ASSERT_TRUE(m_list.buildListQuery().ok());
    EXPECT_EQ(listedNumbers(), (std::vector<long>{5}));
}

// Every letter is matched without regard to case, in a Unicode table and in
// a Windows-1252 one as far as it holds the letters. The criteria keep the
// capitals, in the table's code page.
TEST_F(JokeListTest, SearchIgnoresTheCaseOfEveryLetterInBothEncodings) {
    const std::vector<Joke> jokes = {{1, 0, "\u00DCber alles", "", ""},
                                     {2, 0, "PRIVET \u041F\u0420\u0418\u0412\u0415\u0422", "", ""},
                                     {3, 0, "stra\u00DFe", "", ""},
                                     {4, 0, "plain", "", ""}};
    // The typed text is given in the bytes of the table's own encoding, so one letter is written
    // differently in the two groups. The sharp s stays as it is among the capitals, and STRA with
    // it still matches the start of the title of joke 3.
    const struct {
        xbase::TextEncoding encoding;
        std::string typed;
        std::string kept;  // the capitals, as the table's code page holds them
        std::vector<long> found;
    } cases[] = {
        {xbase::TextEncoding::Utf8, "\u00FCber", "\u00DCBER", {1}},
        {xbase::TextEncoding::Utf8,
         "\u043F\u0440\u0438\u0432\u0435\u0442",
         "\u041F\u0420\u0418\u0412\u0415\u0422",
         {2}},
        {xbase::TextEncoding::Utf8, "STRA\u00DF", "STRA\u00DF", {3}},
        {xbase::TextEncoding::Windows1252,
         "\xFC"
         "ber",
         "\xDC"
         "BER",
         {1}},
        {xbase::TextEncoding::Windows1252,
         "stra\xDF"
         "e",
         "STRA\xDF"
         "E",
         {3}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        // Each case gets its own file name and its own encoding. The counter moves on here, after
        // the trace has taken its value, so the trace and the file name carry the same number.
        openJokes(jokes, "case" + std::to_string(n++) + ".dbf", c.encoding);
        m_list.criteria().clearAll();
        m_list.criteria().text[0] = {data::kSearchTitle, c.typed};
        ASSERT_TRUE(m_list.buildListQuery().ok());
        EXPECT_EQ(listedNumbers(), c.found);
        EXPECT_EQ(*m_list.criteria().text[0].text, c.kept);
    }
}

// Expects the types to apply to the whole group of texts. Since .AND. binds tighter than .OR., a
// filter without the outer brackets would tie type 4 to the dog clause only and also list joke 2,
// a cat story of type 7.
TEST_F(JokeListTest, TypeCriteriaRestrictEveryTextClause) {
    openJokes({{1, 4, "cat pun", "", ""},
               {2, 7, "cat story", "", ""},
               {3, 4, "dog pun", "", ""},
               {4, 7, "dog story", "", ""},
               {5, 4, "bird pun", "", ""}});
    m_list.criteria().text[0] = {data::kSearchTitle, "cat"};
    m_list.criteria().text[1] = {data::kSearchTitle, "dog"};
    m_list.criteria().types = {4, -1};
    ASSERT_TRUE(m_list.buildListQuery().ok());
    EXPECT_EQ(listedNumbers(), (std::vector<long>{1, 3}));
}

// A refused text is reported through the status, yet the list remains usable: the slot is emptied,
// the filter is blank and all three jokes are listed.
TEST_F(JokeListTest, RefusedSearchTextIsDroppedAndReported) {
    openJokes(numberedJokes(3));
    m_list.criteria().text[0].text = "a'b\"c]";
    const xbase::Status status = m_list.buildListQuery();
    EXPECT_EQ(status.kind(), xbase::StatusKind::Malformed);
    EXPECT_NE(status.message().find("cannot contain"), std::string::npos);
    EXPECT_FALSE(m_list.criteria().text[0].text.has_value());
    EXPECT_EQ(m_list.currentFilter(), "");
    EXPECT_EQ(listedNumbers().size(), 3u);
}

// The records are stored out of number order and four of them share a title, so each mode has to
// sort and also has to settle ties by the later parts of its key.
TEST_F(JokeListTest, SortOrders) {
    openJokes({{3, 4, "Banana", "", ""},
               {1, 7, "Apple", "", ""},
               {2, 4, "Apple", "", ""},
               {4, 10, "Apple", "", ""},
               {5, 4, "Apple", "", ""}});
    struct {
        int mode;
        std::vector<long> order;
    } cases[] = {
        {data::kSortByNumber, {1, 2, 3, 4, 5}},
        // Type right-aligned in four characters (4 before 7 before 10), then title, then number.
        {data::kSortByType, {2, 5, 3, 1, 4}},
        {data::kSortByTitle, {1, 2, 4, 5, 3}},
    };
    for (const auto& c : cases) {
        m_list.setSortMode(c.mode);
        ASSERT_TRUE(m_list.buildListQuery().ok());
        EXPECT_EQ(listedNumbers(), c.order) << "sort mode " << c.mode;
    }
}

TEST_F(JokeListTest, RowOutOfTurnAfterAWalk) {
    openJokes(numberedJokes(12));
    std::string row;
    for (long n = 0; n < 10; ++n) {
        ASSERT_TRUE(m_list.jokeListRow(n, row));
        EXPECT_EQ(std::atol(row.c_str()), n + 1);
    }
    // Going back from row 9 to row 3 cannot be done by stepping forward, and the request for row 4
    // that follows checks that reading goes on correctly from the new place.
    ASSERT_TRUE(m_list.jokeListRow(3, row));
    EXPECT_EQ(row.substr(0, 2), "4\t");
    EXPECT_EQ(m_list.lastRowIndex(), 3);
    // The joke table stands on the row's joke.
    EXPECT_EQ(m_database.jokeTable()->readLong(m_database.fields().numb), 4);
    ASSERT_TRUE(m_list.jokeListRow(4, row));
    EXPECT_EQ(row.substr(0, 2), "5\t");
    EXPECT_FALSE(m_list.jokeListRow(12, row));
    // The last row index follows the request even when it fails: rows 0 to 11 exist, and asking
    // for row 12 still leaves 12 here.
    EXPECT_EQ(m_list.lastRowIndex(), 12);
}

TEST_F(JokeListTest, RebuildStartsTheNextRowFromItsRow) {
    openJokes(numberedJokes(5));
    std::string row;
    ASSERT_TRUE(m_list.jokeListRow(0, row));
    m_list.setSortMode(data::kSortByNumber);
    ASSERT_TRUE(m_list.buildListQuery().ok());  // the last row index stays 0, the relation is new
    EXPECT_EQ(m_list.lastRowIndex(), 0);
    // Row 1 looks like a plain step on from row 0, but the new relation has not read row 0 yet.
    // Stepping once from its start would give the wrong joke.
    ASSERT_TRUE(m_list.jokeListRow(1, row));
    EXPECT_EQ(row.substr(0, 2), "2\t");
}

TEST_F(JokeListTest, FullDatabaseDropsEveryCriterion) {
    openJokes(numberedJokes(8));
    m_list.criteria().text[2] = {data::kSearchTitle, "joke 3"};
    m_list.criteria().types = {3, -1};
    ASSERT_TRUE(m_list.buildListQuery().ok());
    EXPECT_TRUE(m_list.fullDatabaseEnabled());
    EXPECT_EQ(listedNumbers(), (std::vector<long>{3}));

    // No rebuild or refresh is called after this, so the call itself has to clear the criteria,
    // list all eight jokes and update the sink and the pane.
    m_list.fullDatabase();
    EXPECT_FALSE(m_list.fullDatabaseEnabled());
    for (const auto& criterion : m_list.criteria().text) {
        EXPECT_FALSE(criterion.text.has_value());
        EXPECT_EQ(criterion.field, 0);
    }
    EXPECT_EQ(m_list.criteria().types, (std::array<int, 2>{-1, -1}));
    EXPECT_EQ(m_sink.rows, 8);
    EXPECT_EQ(m_panes.text(data::kPaneCounts), "8 of 8 recs");
}

TEST_F(JokeListTest, OpeningAnotherDatabaseListsItsJokesAndKeepsTypeCriteria) {
    openJokes(numberedJokes(3), "first.dbf");
    m_list.criteria().text[0].text = "joke";
    m_list.criteria().types = {2, -1};
    ASSERT_TRUE(m_list.buildListQuery().ok());
    ASSERT_EQ(listedNumbers(), (std::vector<long>{2}));

    writeJokes(m_folder.file("second.dbf"), numberedJokes(12));
    // The answer to the file prompt must be queued before the open command runs, and the file must
    // already have been written.
    m_prompts.queueFile(m_folder.file("second.dbf"));
    m_database.openDatabaseCommand();
    EXPECT_FALSE(m_list.criteria().text[0].text.has_value());
    EXPECT_EQ(m_list.criteria().types[0], 2);
    // The text criterion is gone but type 2 still applies to the new table, where only jokes 2 and
    // 10 of the twelve have that type.
    EXPECT_EQ(listedNumbers(), (std::vector<long>{2, 10}));
}

// Number 5 occurs twice on purpose, to show which record a search by number stops at. The list is
// ordered 5, 5, 9.
TEST_F(JokeListTest, FindJokeByNumberPositionsTheTable) {
    openJokes({{5, 0, "Five", "", ""}, {9, 0, "Nine", "", ""}, {5, 1, "Again", "", ""}});
    xbase::Table& table = *m_database.jokeTable();
    std::string row;
    ASSERT_TRUE(m_list.jokeListRow(0, row));
    EXPECT_TRUE(data::findJokeByNumber(table, 9));
    EXPECT_EQ(trimmed(table.readString(m_database.fields().titl)), "Nine");
    // The first in the table's own order.
    EXPECT_TRUE(data::findJokeByNumber(table, 5));
    EXPECT_EQ(trimmed(table.readString(m_database.fields().titl)), "Five");
    EXPECT_FALSE(data::findJokeByNumber(table, 6));
    EXPECT_TRUE(data::jokeNumberExists(table, 9));
    EXPECT_FALSE(data::jokeNumberExists(table, 10));
    // The list's own position is untouched: the next row continues.
    EXPECT_EQ(m_list.lastRowIndex(), 0);
    // The searches above moved the table itself, the last one without a match. Row 1 must still be
    // the second joke with number 5, not whatever follows the table's current record.
    ASSERT_TRUE(m_list.jokeListRow(1, row));
    EXPECT_EQ(row.substr(0, 2), "5\t");
}

TEST_F(JokeListTest, ListFollowsNewJokesAfterARefresh) {
    openJokes(numberedJokes(2));
    m_list.markStale();
    m_list.refreshJokeList();
    EXPECT_EQ(m_sink.rows, 2);

    xbase::Table& table = *m_database.jokeTable();
    const data::JokeFields& f = m_database.fields();
    ASSERT_TRUE(data::appendJoke(table, f, {3, 0, "", "", ""}).ok());
    // A caller that changed the table marks the list stale; the refresh then
    // lists what the table holds now, not what the old relation saw.
    m_list.markStale();
    m_list.refreshJokeList();
    EXPECT_EQ(m_sink.rows, 3);
    EXPECT_EQ(m_panes.text(data::kPaneCounts), "3 of 3 recs");
}

}  // namespace
}  // namespace datalist_test
