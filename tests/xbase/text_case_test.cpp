// UPPER and "$ UPPER(...)" on the text of tables in UTF-8 and in the 8-bit
// and double-byte code pages.
#include "xbase/text_case.h"

#include "xbase_test_support.h"

namespace xbase::testing {
namespace {

TEST(TextCase, UpperCapitalisesEveryLetterTheCodePageHolds) {
    const struct {
        int codePage;
        std::string text;
        std::string capitals;
    } cases[] = {
        {kCodePageUtf8, "\u00FCber \u043F\u0440\u0438\u0432\u0435\u0442 stra\u00DFe",
         "\u00DCBER \u041F\u0420\u0418\u0412\u0415\u0422 STRA\u00DFE"},  // ß has no capital
        {kCodePageUtf8, "\u017F \u01C6 \u03C2 \u0250", "S \u01C4 \u03A3 \u2C6F"},  // lengths change
        {kCodePageUtf8, "\U00010428 \U0001F414 e\u0301 \u65E5",
         "\U00010400 \U0001F414 E\u0301 \u65E5"},
        {kCodePageUtf8, "a\xFF\xC3", "A\xFF\xC3"},  // bytes that are not UTF-8 stay
        {1252, "caf\xE9 \xFF\x9A\x9C \xDF\xB5", "CAF\xC9 \x9F\x8A\x8C \xDF\xB5"},  // ß, µ stay
        {0, "\xE9", "\xC9"},                     // no code page named: Windows-1252
        {437, "\x81\x87\xA4", "\x9A\x80\xA5"},   // ü ç ñ
        {866, "\xAF\xE0\xA8", "\x8F\x90\x88"},   // при
        {1251, "\xEF\xF0\xE8", "\xCF\xD0\xC8"},  // при
        {1253, "\xEC\xB5", "\xCC\xCC"},          // μ and the micro sign: Μ
        {932, "a\x83\x61z", "A\x83\x61Z"},       // a Shift-JIS second byte is no letter
        {950, "\xA4\x61", "\xA4\x61"},           // nor a Big5 one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codePage);
        std::string capitals;
        detail::TextCase::of(c.codePage).upper(c.text, capitals);
        EXPECT_EQ(capitals, c.capitals) << c.text;
    }
}

class UnicodeFilterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_table = m_engine.createTable(m_folder.file("unicode.dbf"), jokeFields(), nullptr,
                                       TextEncoding::Utf8);
        ASSERT_TRUE(m_table);
        appendJokes(*m_table, {{1, 0, "\u00FCber alles", "", ""},
                               {2, 0, "\u017Ftrange", "", ""},  // long s
                               {3, 0, "\u212Aelvin", "", ""},   // Kelvin sign
                               {4, 0, "the cat", "", ""},
                               {5, 0, "\u041F\u0420\u0418\u0412\u0415\u0422 \u043C\u0438\u0440", "",
                                "memo \u00E9t\u00E9"},
                               {6, 0, "\u017Ftra\u00DFe", "", longMemo()}});
    }

    // Long enough to be searched sixteen bytes at a time, the word at its end;
    // an Old Cyrillic form of o (three bytes, where o has two) in the middle.
    static std::string longMemo() {
        std::string memo;
        for (int i = 0; i < 40; ++i) memo += "\u043C\u0438\u0440 ";
        return memo + "\u0434\u1C82\u043C " + "\u041A\u041E\u0422-\u043A\u043E\u0442";
    }

    std::vector<long> matching(const std::string& filter) {
        auto relation = Relation::newRelation(*m_table);
        EXPECT_TRUE(relation->setRelationQuery(filter).ok()) << filter;
        std::vector<long> numbers;
        for (int at = relation->relationTop(); at == 0; at = relation->relationSkip(1)) {
            numbers.push_back(m_table->readLong(m_table->fieldByName("NUMB")));
        }
        return numbers;
    }

    Engine m_engine;
    ScratchFolder m_folder;
    std::unique_ptr<Table> m_table;
};

TEST_F(UnicodeFilterTest, ContainsInCapitalsFindsEveryLetterInEitherCase) {
    const std::pair<std::string, std::vector<long>> cases[] = {
        {"'\u00DCBER' $ UPPER(TITL)", {1}},
        {"'STRANGE' $ UPPER(TITL)", {2}},  // an ASCII search finds the long s
        {"'KELVIN' $ UPPER(TITL)", {3}},
        {"'CAT' $ UPPER(TITL)", {4}},
        {"'\u041C\u0418\u0420' $ UPPER(TITL)", {5}},
        {"'\u00C9T\u00C9' $ UPPER(MEMO)", {5}},
        {"'\u041A\u041E\u0422-\u041A\u041E\u0422' $ UPPER(MEMO)", {6}},
        {"'\u041C\u0418\u0420 \u041C\u0418\u0420' $ UPPER(MEMO)", {6}},
        {"'\u0414\u041E\u041C' $ UPPER(MEMO)", {6}},  // found through its odd form of O
        {"'STRA\u00DFE' $ UPPER(TITL)", {6}},         // the long s is shorter than S
        {"'\u00FCber' $ UPPER(TITL)", {}},            // a small letter is never among capitals
        {"'\u00FCber' $ TITL", {1}},
        {"UPPER(TITL) = '\u041F\u0420\u0418\u0412\u0415\u0422'", {5}},
    };
    for (const auto& [filter, want] : cases) {
        EXPECT_EQ(matching(filter), want) << filter;
    }
    EXPECT_EQ(m_table->upperText("\u00FCber"), "\u00DCBER");
}

}  // namespace
}  // namespace xbase::testing
