/*
 * Types words into a joke list's quick filter and checks which jokes stay listed, then checks
 * which words of a plain text get marked. The list tests share one small table: a typed string
 * goes to the list, and the numbers still listed are read back. Table changes go through the joke
 * store, and the list shows them after it is marked stale and refreshed.
 */
#include <gtest/gtest.h>

#include "data/joke_store.h"
#include "data/quick_filter.h"
#include "datalist_fixture.h"

namespace datalist_test {
namespace {

class QuickFilterTest : public DataListTest {
  protected:
    // Later expectations lean on these words: "dog" stands in jokes 3 and 5, both of type 4, while
    // "cat" and "dog" meet only in joke 5.
    void SetUp() override {
        openJokes({
            {1, 0, "Café au lait", "A coffee joke.", ""},
            {2, 4, "Knock knock", "Knock, knock!\r\nWho's there?\r\nLettuce.", ""},
            {3, 4, "Über alles", "DER HUND bellt, the dog barks.", ""},
            {4, 0, "Cats", "Why don't cats play poker in the jungle? Too many cheetahs.", ""},
            {5, 4, "A dog's life", "Caffeine and a catnap.", ""},
        });
    }
    // The filter stays set after the call, so a later refresh lists the jokes under the words
    // typed last.
    std::vector<long> filtered(const std::string& typed) {
        m_list.setQuickFilter(typed);
        return listedNumbers();
    }
};

TEST_F(QuickFilterTest, KeepsJokesWhoseTitleOrTextHoldsEveryWordTyped) {
    // For "cat dog", joke 5 gives "dog" from its title and "cat" from "catnap" in its text; joke 3
    // lacks "cat" and joke 4 lacks "dog".
    const std::pair<const char*, std::vector<long>> cases[] = {
        {"cafe", {1}},                           // accents and case do not count
        {"CAFÉ", {1}},         {"caf", {1, 5}},  // part of a word: Café, Caffeine
        {"cat", {4, 5}},                         // Cats, catnap
        {"cat dog", {5}},                        // every word, in title or text
        {"dog cat", {5}},      {"whos", {2}},    // the apostrophe is no part of the comparison
        {"who's", {2}},        {"uber hund", {3}},
        {"zebra", {}},         {"   ", {1, 2, 3, 4, 5}},  // no words: nothing filtered
        {"", {1, 2, 3, 4, 5}},
    };
    for (const auto& [typed, numbers] : cases) {
        EXPECT_EQ(filtered(typed), numbers) << typed;
        EXPECT_EQ(m_sink.rows, static_cast<long>(numbers.size())) << typed;
        // The second figure stays 5 whatever is typed: the filter hides jokes but does not change
        // the total.
        EXPECT_EQ(m_panes.text(2), data::JokeList::countsText(static_cast<long>(numbers.size()), 5))
            << typed;
    }
}

TEST_F(QuickFilterTest, NarrowsTheSearchAndFollowsTheSortAndTheTable) {
    // -1 fills a slot that names no type.
    m_list.criteria().types = {4, -1};
    m_list.setSortMode(data::kSortByTitle);
    m_list.markStaleAndRefresh();
    EXPECT_EQ(filtered("dog"), (std::vector<long>{5, 3}));  // type 4 only, by title
    EXPECT_EQ(m_list.quickFilterWords(), (std::vector<std::string>{"dog"}));

    // A joke added, changed or deleted is filtered as it is now.
    ASSERT_TRUE(data::addJoke(m_database, {6, 4, "Another dog", "Woof.", ""}).ok());
    m_list.markStaleAndRefresh();
    EXPECT_EQ(listedNumbers(), (std::vector<long>{5, 6, 3}));
    ASSERT_TRUE(data::replaceJoke(m_database, {3, 4, "Über alles", "No animal here.", ""}).ok());
    m_list.markStaleAndRefresh();
    EXPECT_EQ(listedNumbers(), (std::vector<long>{5, 6}));
    ASSERT_TRUE(data::deleteJoke(m_database, 5).ok());
    m_list.markStaleAndRefresh();
    EXPECT_EQ(listedNumbers(), (std::vector<long>{6}));

    // Words the table held nowhere before, and a joke that lost the word
    // typed, after each change the index follows without starting again.
    const std::pair<data::Joke, std::vector<std::pair<const char*, std::vector<long>>>> steps[] = {
        {{7, 4, "Zebra crossing", "Stripes.", ""}, {{"zebr", {7}}, {"stripe dog", {}}}},
        {{7, 4, "Zebra crossing", "A dog in stripes.", ""}, {{"stripe dog", {7}}, {"dog", {6, 7}}}},
        {{6, 4, "Another cat", "Meow.", ""}, {{"dog", {7}}, {"meow", {6}}, {"woof", {}}}},
        {{2, 4, "Knock knock", "Who's there? A dog.", ""}, {{"dog", {2, 7}}, {"lettuce", {}}}},
    };
    // With both slots at -1, jokes of type 0 are listed again, as the last check shows with 1 and
    // 4.
    m_list.criteria().types = {-1, -1};
    m_list.setSortMode(data::kSortByNumber);
    for (const auto& [joke, filters] : steps) {
        // Joke 7 is missing in the first step and is added; the second step finds it and replaces
        // it. Each step builds on the table the one before left.
        const bool added = !data::findJoke(m_database, joke.number);
        ASSERT_TRUE(
            (added ? data::addJoke(m_database, joke) : data::replaceJoke(m_database, joke)).ok());
        // The previous filter is still set here, so the change is taken in while a filter is at
        // work.
        m_list.markStaleAndRefresh();
        for (const auto& [typed, numbers] : filters) EXPECT_EQ(filtered(typed), numbers) << typed;
    }

    // Cleared, the list is the search's again.
    EXPECT_EQ(filtered(""), (std::vector<long>{1, 2, 3, 4, 6, 7}));
}

TEST(QuickFilterWords, MarksTheWholeWordsThatMatch) {
    using Spans = std::vector<std::pair<std::size_t, std::size_t>>;
    const std::string text = "Le café, c'est «Café-crème»! Cafeteria... cat";
    const auto at = [&](const char* word) { return text.find(word); };
    // A span is a start and an end one past the last byte. "café" starts at 3 and takes five bytes
    // in UTF-8, so it gives 3 and 8.
    const auto span = [&](const char* word) {
        return std::pair{at(word), at(word) + std::string(word).size()};
    };
    EXPECT_EQ(data::matchedWords(text, data::filterWords("cafe")),
              (Spans{span("café"), span("Café-crème"), span("Cafeteria")}));
    // Spans come in the order of the text, not of typing, and one matching word is enough for a
    // mark.
    EXPECT_EQ(data::matchedWords(text, data::filterWords("cat CEST")),
              (Spans{span("c'est"), span("cat")}));
    EXPECT_TRUE(data::matchedWords(text, data::filterWords("")).empty());
    EXPECT_TRUE(data::matchedWords("", data::filterWords("cafe")).empty());
}

}  // namespace
}  // namespace datalist_test
