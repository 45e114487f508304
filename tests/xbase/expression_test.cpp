// Filters evaluated through relations over a small joke table.
#include "xbase_test_support.h"

namespace xbase::testing {
namespace {

class ExpressionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_table = makeJokeTable(m_engine, m_folder.file("jokes.dbf"),
                                {{1, 4, "Cat tales", "The cat sat", ""},
                                 {2, 0, "Dog days", "A DOG barked", "cat lover"},
                                 {3, 7, "Caf\xE9", "caf\xE9 au lait", ""},
                                 {4, 4, "Nothing", "", ""},
                                 {5, 0, "Scatter", "sCaT", "x"}});
        ASSERT_TRUE(m_table);
    }

    // The NUMB values of the records that pass, in physical order.
    std::vector<long> matching(const std::string& filter, Status* status = nullptr) {
        auto relation = Relation::newRelation(*m_table);
        const Status parsed = relation->setRelationQuery(filter);
        if (status != nullptr) {
            *status = parsed;
        }
        std::vector<long> numbers;
        const Field* numb = m_table->fieldByName("NUMB");
        for (int at = relation->relationTop(); at == 0; at = relation->relationSkip(1)) {
            numbers.push_back(m_table->readLong(numb));
        }
        return numbers;
    }

    Engine m_engine;
    ScratchFolder m_folder;
    std::unique_ptr<Table> m_table;
};

TEST_F(ExpressionTest, FiltersSelectTheRightRecords) {
    struct Case {
        std::string filter;
        std::vector<long> want;
    };
    const std::vector<Case> cases = {
        {"", {1, 2, 3, 4, 5}},
        {"('CAT' $ UPPER(TEXT))", {1, 5}},
        {"('CAT' $ UPPER(MEMO))", {2}},
        // .AND. binds tighter: the type restricts only the last text clause.
        {"('CAT' $ UPPER(TEXT)) .OR. ('DOG' $ UPPER(TITL)) .AND. ((TYPE = 4))", {1, 5}},
        {"(('CAT' $ UPPER(TEXT)) .OR. ('DOG' $ UPPER(TITL))) .AND. ((TYPE = 0))", {2, 5}},
        {"((TYPE = 0) .OR. (TYPE = 7))", {2, 3, 5}},
        // UPPER capitalises every letter the code page holds: \xE9 is \xC9
        // in Windows-1252, and a small letter is never found in capitals.
        {"('CAF\xC9' $ UPPER(TITL))", {3}},
        {"('CAF\xC9' $ UPPER(TEXT))", {3}},
        {"('CAF\xE9' $ UPPER(TITL))", {}},
        {"[DOG] $ UPPER(TITL)", {2}},
        {"\"DOG\" $ UPPER(TITL)", {2}},
        {"\"it's\" $ TITL", {}},
        {"'cat' $ TEXT", {1}},
        {"'cat' $ UPPER(TEXT)", {}},
        {"'' $ TEXT", {}},
        {".NOT. ('CAT' $ UPPER(TEXT))", {2, 3, 4}},
        {"NUMB = 3", {3}},
        {"3 = NUMB", {3}},
        {"NUMB = 99", {}},
        {"NUMB = -1", {}},
        {"numb = 2 .or. Numb = 4", {2, 4}},
        {"TITL = 'Cat'", {1}},
        {"TITL <> 'Cat'", {2, 3, 4, 5}},
        {"TYPE + 3 = 7", {1, 4}},
        {"NUMB > 3", {4, 5}},
        {"STR(NUMB, 3, 0) = '  2'", {2}},
        {"STR(NUMB) = '         5'", {5}},
        {"STR(2.5, 3, 0) = '  3' .AND. STR(-2.5, 4, 0) = '  -3'", {1, 2, 3, 4, 5}},
        {"STR(3.14159, 6, 2) = '  3.14' .AND. STR(12345, 3) = '***'", {1, 2, 3, 4, 5}},
        {"UPPER(TITL) = 'SCATTER'", {5}},
        {".T.", {1, 2, 3, 4, 5}},
        {".F. .OR. NUMB = 1", {1}},
    };
    for (const Case& c : cases) {
        Status status;
        EXPECT_EQ(matching(c.filter, &status), c.want) << c.filter;
        EXPECT_TRUE(status.ok()) << c.filter << ": " << status.message();
    }
}

TEST_F(ExpressionTest, MalformedFiltersAreErrorsAndListNothing) {
    const std::vector<std::string> cases = {
        "('CAT' $ UPPER(TEXT)",     // unclosed parenthesis
        "'CAT $ UPPER(TEXT)",       // unclosed literal
        "[CAT $ TEXT",              // unclosed bracket literal
        "NUMB = 'x'",               // number against text
        "NOSUCH = 1",               // unknown field
        "UPPER(NUMB) = 'X'",        // UPPER of a number
        "STR(TITL) = 'x'",          // STR of a text
        "FOO(1) = 1",               // unknown function
        "NUMB = 1 .AND.",           // nothing after .AND.
        "NUMB",                     // not a condition
        "TITL + 1 = 'a'",           // text plus number
        "NUMB = 1 = 2",             // chained comparison
        "NUMB = 1 .XOR. NUMB = 2",  // unknown operator
        "NUMB = 1 @",               // stray character
        "NUMB = 1)",                // stray parenthesis
        "('CAT' $ UPPER(TEXT)) ('DOG' $ TITL)",
    };
    for (const std::string& filter : cases) {
        Status status;
        EXPECT_TRUE(matching(filter, &status).empty()) << filter;
        EXPECT_FALSE(status.ok()) << filter;
        EXPECT_NE(status.message().find(filter), std::string::npos) << status.message();
    }
}

// However an expression is put together, evaluating it and freeing it must
// not run out of stack: past a sensible depth it is refused like any other
// malformed expression.
TEST_F(ExpressionTest, ExpressionsNestedBeyondReasonAreErrors) {
    struct Case {
        const char* what;
        std::string begin;  // repeated, then the middle, then the end repeated
        std::string middle;
        std::string end;
    };
    const std::vector<Case> cases = {
        {"parentheses", "(", "NUMB = 1", ")"},        {".NOT.", ".NOT. ", "NUMB = 1", ""},
        {"minus signs", "-", "NUMB = 1", ""},         {"UPPER", "UPPER(", "TITL", ")"},
        {".AND.", "NUMB = 1 .AND. ", "NUMB = 1", ""}, {".OR.", "NUMB = 2 .OR. ", "NUMB = 1", ""},
        {"sums", "NUMB + ", "NUMB = 1", ""},
    };
    for (const Case& c : cases) {
        for (const int times : {20, 100000}) {
            std::string filter;
            for (int i = 0; i < times; ++i) {
                filter += c.begin;
            }
            filter += c.middle;
            for (int i = 0; i < times; ++i) {
                filter += c.end;
            }
            if (c.what == std::string("UPPER")) {
                filter += " = 'CAT TALES'";
            }
            Status status;
            const std::vector<long> rows = matching(filter, &status);
            if (times == 20) {
                EXPECT_TRUE(status.ok()) << c.what << ": " << status.message();
            } else {
                EXPECT_FALSE(status.ok()) << c.what;
                EXPECT_TRUE(rows.empty()) << c.what;
            }
        }
    }
}

// Comparing two memos reads both from the memo file; the second read may find
// the file grown past what the engine has mapped of it (here by more than the
// 64 MB it maps ahead) and map it anew, which must not pull the first text
// from under the comparison.
TEST_F(ExpressionTest, TwoMemosCompareAfterTheMemoFileHasGrownFar) {
    const Field* text = m_table->fieldByName("TEXT");
    const Field* memo = m_table->fieldByName("MEMO");
    ASSERT_EQ(m_table->goRecord(1), 0);
    ASSERT_EQ(m_table->memoString(text), "The cat sat");  // the memo file is mapped from here
    const std::string big(1 << 20, 'b');
    for (int i = 0; i < 70; ++i) {
        appendJokes(*m_table, {{100 + i, 0, "", big, ""}});
    }
    ASSERT_EQ(m_table->goRecord(1), 0);
    m_table->assignMemo(memo, "The cat sat");  // far beyond the first memo
    ASSERT_EQ(m_table->flushRecord(), 0);
    EXPECT_EQ(matching("TEXT = MEMO .AND. NUMB < 3"), (std::vector<long>{1}));
}

TEST_F(ExpressionTest, ABrokenSortKeyIsAnErrorToo) {
    auto relation = Relation::newRelation(*m_table);
    ASSERT_TRUE(relation->setRelationQuery("").ok());
    EXPECT_FALSE(relation->setRelationSort("TITL + ").ok());
    EXPECT_NE(relation->relationTop(), 0);
    EXPECT_EQ(relation->relationRowCount(), 0);
    // A good filter afterwards does not hide the broken key; a good key mends it.
    EXPECT_TRUE(relation->setRelationQuery("NUMB > 2").ok());
    EXPECT_EQ(relation->relationRowCount(), 0);
    EXPECT_TRUE(relation->setRelationSort("TITL").ok());
    EXPECT_EQ(relation->relationRowCount(), 3);
}

}  // namespace
}  // namespace xbase::testing
