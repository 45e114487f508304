// Save over a database another program changed meanwhile: both sides' work
// kept joke by joke against the database as it was opened.
#include "data/joke_list.h"
#include "data/joke_store.h"
#include "database_fixture.h"

namespace {

using data_test::OpenDatabaseFixture;
using data_test::Strings;
using platform::Answer;

class MergeTest : public OpenDatabaseFixture {
  protected:
    void SetUp() override {
        m_user = makeThree();
        ASSERT_TRUE(m_database.openDatabase(m_user));
    }
    // Every joke of the user's files by number: "number title".
    Strings userJokes() {
        auto table = m_engine.openTable(m_user);
        const data::JokeFields fields = data::lookUpFields(*table);
        std::map<long, std::string> byNumber;
        for (int at = table->goTop(); at == 0; at = table->skipRecords(1)) {
            const data::Joke joke = data::readJoke(*table, fields);
            byNumber[joke.number] = joke.title;
        }
        Strings out;
        for (const auto& [number, title] : byNumber)
            out.push_back(std::to_string(number) + " " + title);
        return out;
    }
    // Another program's change to the user's files, written in place.
    void outside(const std::function<void(xbase::Table&, const data::JokeFields&)>& change) {
        outsideOf(m_user, change);
    }
    static void outsideOf(
        const std::string& path,
        const std::function<void(xbase::Table&, const data::JokeFields&)>& change) {
        xbase::Engine engine;
        auto table = engine.openTable(path);
        ASSERT_TRUE(table);
        change(*table, data::lookUpFields(*table));
        ASSERT_TRUE(table->closeTable().ok());
    }
    static void edit(xbase::Table& table, const data::JokeFields& fields, long number,
                     const std::string& title) {
        ASSERT_TRUE(data::findJokeByNumber(table, number));
        data::Joke joke = data::readJoke(table, fields);
        joke.title = title;
        ASSERT_TRUE(data::writeJoke(table, fields, joke).ok());
    }
    void editHere(long number, const std::string& title) { changeHere(m_database, number, title); }
    static void changeHere(data::OpenDatabase& database, long number, const std::string& title) {
        data::Joke joke = *data::findJoke(database, number);
        joke.title = title;
        ASSERT_TRUE(data::replaceJoke(database, joke).ok());
        database.setSaved(false);
    }
    std::string m_user;
};

TEST_F(MergeTest, ChangesOnOneSideEachAreKeptWithoutAQuestion) {
    const struct {
        const char* what;
        std::function<void(data::OpenDatabase&)> here;
        std::function<void(xbase::Table&, const data::JokeFields&)> there;
        Strings expected;
    } cases[] = {
        {"an edit on each side",
         [](data::OpenDatabase& d) { changeHere(d, 3, "Three here"); },
         [](xbase::Table& table, const data::JokeFields& f) { edit(table, f, 2, "Two there"); },
         {"1 One", "2 Two there", "3 Three here"}},
        {"deleted outside, untouched here",
         [](data::OpenDatabase& d) { changeHere(d, 3, "Three here"); },
         [](xbase::Table& table, const data::JokeFields&) {
             ASSERT_TRUE(data::deleteJoke(table, 2).ok());
         },
         {"1 One", "3 Three here"}},
        {"deleted here, untouched outside",
         [](data::OpenDatabase& d) {
             ASSERT_TRUE(data::deleteJoke(d, 2).ok());
             d.setSaved(false);
         },
         [](xbase::Table& table, const data::JokeFields& f) { edit(table, f, 1, "One there"); },
         {"1 One there", "3 Three"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(m_database.openDatabase(makeThree()));  // saved: nothing asked
        m_prompts.clearRecords();
        c.here(m_database);
        outside(c.there);
        EXPECT_TRUE(m_database.saveDatabaseCommand());
        EXPECT_EQ(userJokes(), c.expected);
        EXPECT_TRUE(texts().empty());
        EXPECT_TRUE(m_database.isSaved());
    }
}

// Both sides added a joke under number 4: theirs keeps it, ours moves on, and
// the user is told which.
TEST_F(MergeTest, OurJokeThatTookTheSameNumberGetsTheNextFreeOne) {
    ASSERT_TRUE(data::addJoke(m_database, {4, 0, "Mine", "", ""}).ok());
    m_database.setSaved(false);
    outside([](xbase::Table& table, const data::JokeFields& f) {
        data_test::appendJoke(table, f, 4, "Theirs");
    });
    EXPECT_TRUE(m_database.saveDatabaseCommand());
    EXPECT_EQ(userJokes(), (Strings{"1 One", "2 Two", "3 Three", "4 Theirs", "5 Mine"}));
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_NE(texts()[0].find("Joke 4 is now joke 5."), std::string::npos) << texts()[0];
}

// A joke changed on both sides is the one question; its default keeps both.
TEST_F(MergeTest, AJokeChangedOnBothSidesAsksAndItsDefaultKeepsBoth) {
    const struct {
        std::optional<Answer> answer;
        Strings expected;
    } cases[] = {
        {std::nullopt, {"1 One", "2 There", "3 Three", "4 Here"}},
        {Answer::Yes, {"1 One", "2 Here", "3 Three"}},
        {Answer::No, {"1 One", "2 There", "3 Three"}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(m_database.openDatabase(makeThree()));  // saved: nothing asked
        m_prompts.clearRecords();
        editHere(2, "Here");
        outside([](xbase::Table& table, const data::JokeFields& f) { edit(table, f, 2, "There"); });
        m_prompts.pressEnter(!c.answer);
        if (c.answer) m_prompts.queueAnswer(*c.answer);
        EXPECT_TRUE(m_database.saveDatabaseCommand());
        EXPECT_EQ(userJokes(), c.expected);
        ASSERT_GE(m_prompts.messages().size(), 1u);
        const platform::MessageRequest& asked = m_prompts.messages()[0];
        EXPECT_EQ(asked.text.substr(0, asked.text.find("\n")),
                  "Joke 2 \"Here\" was changed here and by another program.");
        EXPECT_EQ(asked.buttonTexts, (Strings{"Keep &Mine", "Keep &Theirs", "Keep &Both"}));
        EXPECT_EQ(asked.defaultAnswer, Answer::Cancel);
    }
}

// Jokes are compared as the program reads them, whatever bytes each table
// holds them in: a change outside to a character beyond ASCII is found, and
// jokes that a conversion to Unicode only wrote in other bytes count as
// untouched here, so that the change outside needs no question.
TEST_F(MergeTest, TextsBeyondAsciiCompareAsReadWhateverTheBytesOfEachTable) {
    for (const bool converted : {false, true}) {
        SCOPED_TRACE(converted ? "ours converted to Unicode" : "both in Windows-1252");
        const std::string path = dbPath(converted ? "converted.dbf" : "plain.dbf");
        data_test::makeJokeDatabase(m_engine, path, {"One", "Caf\u00e9", "Na\u00efve"});
        ASSERT_TRUE(m_database.openDatabase(path));
        if (converted) {
            ASSERT_TRUE(m_database.convertToUnicode());
        }
        m_prompts.clearRecords();
        outsideOf(path, [](xbase::Table& table, const data::JokeFields& f) {
            ASSERT_TRUE(data::findJokeByNumber(table, 2));
            data::Joke joke = data::readJoke(table, f);
            joke.text = "The text of Caf\u00e8\r\n";
            ASSERT_TRUE(data::writeJoke(table, f, joke).ok());
        });
        m_database.setSaved(false);
        EXPECT_TRUE(m_database.saveDatabaseCommand());
        EXPECT_TRUE(texts().empty());
        auto table = m_engine.openTable(path);
        ASSERT_TRUE(table);
        const data::JokeFields fields = data::lookUpFields(*table);
        Strings jokes;
        for (int at = table->goTop(); at == 0; at = table->skipRecords(1)) {
            const data::Joke joke = data::readJoke(*table, fields);
            jokes.push_back(joke.title + ": " + joke.text);
        }
        EXPECT_EQ(jokes,
                  (Strings{"One: The text of One\r\n", "Caf\u00e9: The text of Caf\u00e8\r\n",
                           "Na\u00efve: The text of Na\u00efve\r\n"}));
    }
}

// The snapshot a Save takes is what it saved: a joke changed here, saved,
// and then changed outside follows the outside at the next Save, unasked.
TEST_F(MergeTest, AfterASaveAChangeOutsideToWhatItSavedNeedsNoQuestion) {
    editHere(3, "Three here");
    ASSERT_TRUE(m_database.saveDatabaseCommand());
    outside(
        [](xbase::Table& table, const data::JokeFields& f) { edit(table, f, 3, "Three there"); });
    editHere(1, "One here");
    EXPECT_TRUE(m_database.saveDatabaseCommand());
    EXPECT_EQ(userJokes(), (Strings{"1 One here", "2 Two", "3 Three there"}));
    EXPECT_TRUE(texts().empty());
}

// Read in parts by several threads, a table gives the digests one walk over
// it gives: every record once, deleted ones left out, a number twice once.
TEST_F(MergeTest, DigestsReadInPartsAreThoseOfOneWalk) {
    const std::string path = dbPath("parts.dbf");
    std::vector<std::string> titles;
    for (int i = 1; i <= 23; ++i) titles.push_back("Joke " + std::to_string(i));
    data_test::makeJokeDatabase(m_engine, path, titles);
    outsideOf(path, [](xbase::Table& table, const data::JokeFields& f) {
        ASSERT_TRUE(data::deleteJoke(table, 7).ok());
        ASSERT_TRUE(table.goRecord(12) == 0);
        ASSERT_TRUE(table.deleteRecord() == 0);  // marked, not packed
        data_test::appendJoke(table, f, 5, "Five again");
    });
    auto table = m_engine.openTable(path);
    ASSERT_TRUE(table);
    const data::JokeDigests walked = data::jokeDigests(*table, data::lookUpFields(*table));
    ASSERT_EQ(walked.size(), 21u);
    for (const long least : {1L, 4L, 100L}) {
        SCOPED_TRACE(least);
        EXPECT_EQ(data::jokeDigestsOfFile(m_engine, path, xbase::Sharing::Exclusive, least),
                  walked);
    }
    EXPECT_EQ(data::jokeDigestsOfFile(m_engine, dbPath("missing.dbf"), xbase::Sharing::Exclusive),
              std::nullopt);
}

}  // namespace
