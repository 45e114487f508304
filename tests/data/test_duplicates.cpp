/*
 * Finds jokes whose texts are equal or nearly so, and checks each step that leads there. Texts are
 * reduced to comparable words, the likeness of two texts is a percentage counted from edits,
 * findDuplicates collects joke numbers into groups, and DuplicateScreen leaves copies out while
 * jokes are imported or appended. The likeness is also held against a slow reference,
 * plainDistance, on random texts. The table tests open their jokes through the fixture and compare
 * groups by joke number.
 */
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "data/database_append.h"
#include "data/duplicates.h"
#include "data/exchange/exchange_import.h"
#include "data/joke_words.h"
#include "datalist_fixture.h"

namespace datalist_test {
namespace {

using data::DuplicateGroup;

TEST(JokeWords, SetCaseBlanksAndPunctuationAside) {
    // An apostrophe, straight or curly, vanishes without splitting its word, so "who's" becomes
    // "whos", while a dash between blanks leaves no word behind. Lower case goes beyond ASCII, and
    // ß becomes "ss". A text of punctuation alone has no words at all.
    const std::pair<const char*, const char*> cases[] = {
        {"  Knock, knock!\r\nWho's there?  ", "knock knock whos there"},
        {"KNOCK knock \t WHO’S\r\n\r\nthere", "knock knock whos there"},
        {"Hello - world", "hello world"},
        {"Straße «über» — ÉTÉ", "strasse über été"},
        {"e\u0301te\u0301", "e\u0301te\u0301"},  // marks are part of their letter
        {"...!?", ""},
        {"", ""},
    };
    for (const auto& [text, words] : cases) {
        EXPECT_EQ(data::comparableWords(text), words) << text;
    }
    EXPECT_EQ(data::comparableWords("Café CRÈME", data::Accents::Ignored), "cafe creme");
    EXPECT_EQ(data::splitWords("knock knock whos"),
              (std::vector<std::string_view>{"knock", "knock", "whos"}));
    EXPECT_TRUE(data::splitWords("").empty());
}

// The distance by the textbook's full table, to hold the fast one to.
std::size_t plainDistance(const std::u32string& a, const std::u32string& b) {
    // One row stands in for the whole table: after round i, row[j] is the distance between the
    // first i characters of a and the first j of b. For "ab" and "b" the row goes from 0 1 to 1 1
    // and then to 2 1, which gives a distance of 1.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // Holds the value up and to the left, which the row itself loses as it is overwritten.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Saved before the cell is replaced, since the next column needs it as its diagonal.
            const std::size_t above = row[j];
            row[j] =
                std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The likeness is the longer length less the distance, as a percentage of the longer length,
// rounded down. "illegal" and "immoral" differ in 4 letters of texts 40 characters long, so 36 of
// 40 gives 90. "über" and "uber" differ in 1 of 4 characters, giving 75; counted in bytes it would
// be 60.
TEST(TextLikeness, IsTheShareOfCharactersNoEditChanges) {
    EXPECT_EQ(data::textLikeness("abc", "abc"), 100);
    EXPECT_EQ(data::textLikeness("you will gain money by an illegal action",
                                 "you will gain money by an immoral action"),
              90);
    EXPECT_EQ(data::textLikeness("abcdefghij", "abcdefghiX"), 90);
    EXPECT_EQ(data::textLikeness("über", "uber"), 75);  // characters, not bytes
    EXPECT_EQ(data::textLikeness("", "abc"), 0);
    EXPECT_LT(data::textLikeness("abcdefghij", "jihgfedcba", 90), 90);  // stops early

    // Texts longer than one block of 64 rows, against the full table.
    std::mt19937 random(7);
    const std::u32string letters = U"abcdé ";
    for (int round = 0; round < 200; ++round) {
        std::u32string a;
        // Lengths run from 1 to 300, which covers texts within one block of 64 as well as texts
        // spread over five.
        const std::size_t length = 1 + random() % 300;
        for (std::size_t i = 0; i < length; ++i) a += letters[random() % letters.size()];
        std::u32string b = a;
        // Up to 39 edits are made. The loop ends early if b runs empty, as the remainder by its
        // size would then divide by zero.
        for (unsigned edits = random() % 40; edits > 0 && !b.empty(); --edits) {
            const std::size_t at = random() % b.size();
            switch (random() % 3) {
                case 0:
                    b[at] = letters[random() % letters.size()];
                    break;
                case 1:
                    b.erase(at, 1);
                    break;
                default:
                    b.insert(at, 1, letters[random() % letters.size()]);
                    break;
            }
        }
        // textLikeness takes UTF-8, so é is written as its two bytes; the other letters are ASCII
        // and can be narrowed to one.
        std::string x, y;
        for (char32_t c : a)
            x += c == U'é' ? std::string("é") : std::string(1, static_cast<char>(c));
        for (char32_t c : b)
            y += c == U'é' ? std::string("é") : std::string(1, static_cast<char>(c));
        const std::size_t longer = std::max(a.size(), b.size());
        // a has at least one character, so the divisor is never zero, and a distance is never more
        // than the longer length, so the unsigned subtraction cannot wrap.
        const int expected = static_cast<int>((longer - plainDistance(a, b)) * 100 / longer);
        ASSERT_EQ(data::textLikeness(x, y), expected) << x << " / " << y;
    }
}

class DuplicatesTest : public DataListTest {
  protected:
    std::vector<DuplicateGroup> groups(bool near = false, int likeness = 90) {
        data::DuplicateSearch search;
        search.near = near;
        search.likeness = likeness;
        const data::DuplicateReport report =
            data::findDuplicates(*m_database.jokeTable(), m_database.fields(), search);
        // An ASSERT cannot stand in a function that returns a value, so a failed search is
        // reported here and the groups are returned all the same.
        EXPECT_TRUE(report.status.ok()) << report.status.message();
        return report.groups;
    }
    // Drops the likeness, so that groups can be compared as plain lists of numbers.
    static std::vector<std::vector<long>> numbersOf(const std::vector<DuplicateGroup>& groups) {
        std::vector<std::vector<long>> numbers;
        for (const DuplicateGroup& group : groups) numbers.push_back(group.numbers);
        return numbers;
    }
};

// Long enough for small edits to cost little: at about 115 characters, two edits leave a likeness
// of 98 and six leave 94.
const char* const kLongJoke =
    "A man walks into a library and asks the librarian for books about paranoia. She "
    "whispers: they are right behind you.";

TEST_F(DuplicatesTest, GroupsTextsThatDifferInCaseBlanksAndPunctuation) {
    openJokes({
        {7, 0, "a", "Why did the chicken cross the road?", ""},
        {3, 0, "b", "To get to the other side.", ""},
        {12, 0, "c", "why did the CHICKEN\r\ncross   the road", ""},
        {5, 0, "d", "To get to the other side!", ""},
        {9, 0, "e", "To get to the other slide.", ""},  // a word changed: not the same
        {20, 0, "f", "", ""},                           // no words: no copy of another
        {21, 0, "g", "?!", ""},
        {4, 0, "h", "Why did the chicken cross the road?", ""},
    });
    // Numbers rise within a group, and groups follow their lowest number, whatever the order of
    // the records: 7 is stored first but comes second in the second group. Jokes 20 and 21 both
    // have no words and still do not pair up.
    EXPECT_EQ(numbersOf(groups()), (std::vector<std::vector<long>>{{3, 5}, {4, 7, 12}}));
    for (const DuplicateGroup& group : groups()) EXPECT_EQ(group.likeness, 100);
}

TEST_F(DuplicatesTest, NearCopiesJoinAtTheLikenessAsked) {
    std::string typo = kLongJoke;
    // Two swapped letters count as two edits, which stays at 98 percent.
    typo.replace(typo.find("paranoia"), 8, "paranoai");
    std::string words = kLongJoke;
    words.replace(words.find("A man walks"), 11, "A woman goes");
    openJokes({
        {1, 0, "original", kLongJoke, ""},
        {2, 0, "typo", typo, ""},
        {3, 0, "other", "Knock knock. Who is there? Lettuce. Lettuce who? Lettuce in!", ""},
        {4, 0, "words", words, ""},
        {5, 0, "same", kLongJoke, ""},
        {6, 0, "other again", "Knock knock. Who is there? Lettuce. Lettuce who? Let us in!", ""},
    });
    EXPECT_EQ(numbersOf(groups()), (std::vector<std::vector<long>>{{1, 5}}));
    const std::vector<DuplicateGroup> near = groups(true);
    EXPECT_EQ(numbersOf(near), (std::vector<std::vector<long>>{{1, 2, 4, 5}, {3, 6}}));
    EXPECT_GE(near[0].likeness, 90);
    // Jokes 1 and 5 are equal, yet the group is below 100, so its likeness is not that of its best
    // pair.
    EXPECT_LT(near[0].likeness, 100);
    // Stricter: the typo alone stays.
    EXPECT_EQ(numbersOf(groups(true, 98)), (std::vector<std::vector<long>>{{1, 2, 5}}));
}

TEST_F(DuplicatesTest, LeavesDeletedRecordsOutAndTheTableWhereItStood) {
    openJokes({{1, 0, "a", "same", ""}, {2, 0, "b", "same", ""}, {3, 0, "c", "same", ""}});
    xbase::Table& table = *m_database.jokeTable();
    ASSERT_EQ(table.goRecord(2), 0);
    ASSERT_EQ(table.deleteRecord(), 0);
    // Puts the table on a known record, away from the deleted one, so that the last check can tell
    // whether the search returned it there.
    ASSERT_EQ(table.goRecord(1), 0);
    EXPECT_EQ(numbersOf(groups(true)), (std::vector<std::vector<long>>{{1, 3}}));
    EXPECT_EQ(table.currentRecord(), 1);
}

TEST_F(DuplicatesTest, ScreenLeavesOutCopiesOnImportAndAppend) {
    // A fortune file whose second half repeats the first, one copy changed in case.
    std::istringstream fortunes(
        "One joke\n%\nAnother joke\n%\nONE JOKE!\n%\nA third\n%\nanother  joke\n");
    openJokes({});
    data::DuplicateScreen screen;
    data::ImportOptions options;
    // Only the address is stored, so the screen has to outlive the import. It starts empty and the
    // target has no jokes, so the two copies are recognised from jokes met earlier in the same
    // file.
    options.duplicates = &screen;
    const data::ImportResult imported =
        data::importStream(*m_database.jokeTable(), m_database.fields(), m_typeNames,
                           data::ExchangeFormat::Fortune, fortunes, options);
    EXPECT_EQ(imported.jokesAdded, 3);
    EXPECT_EQ(imported.duplicatesLeftOut, 2);
    std::vector<std::pair<long, std::string>> stored;
    for (const Joke& joke : storedJokes()) stored.emplace_back(joke.number, joke.title);
    // Copies left out use up no number: the third joke kept gets 3.
    EXPECT_EQ(stored, (std::vector<std::pair<long, std::string>>{
                          {1, "One joke"}, {2, "Another joke"}, {3, "A third"}}));

    // Appending a database that holds one new joke, one copy and a copy of itself.
    writeJokes(m_folder.file("more.dbf"), {{1, 0, "x", "A third.", ""},
                                           {2, 0, "y", "Something new", ""},
                                           {3, 0, "z", "something NEW", ""}});
    data::DuplicateScreen target;
    // A new screen knows nothing of the jokes already stored; without this step "A third." would
    // be added again.
    target.learn(*m_database.jokeTable(), m_database.fields());
    const data::AppendResult appended =
        data::appendJokes(m_engine, *m_database.jokeTable(), m_database.fields(),
                          m_folder.file("more.dbf"), {}, &target);
    EXPECT_EQ(appended.jokesAdded, 1);
    EXPECT_EQ(appended.duplicatesLeftOut, 2);
    // The first of two copies within the source is the one kept, in its own spelling.
    EXPECT_EQ(storedJokes().back().text, "Something new");
}

}  // namespace
}  // namespace datalist_test
