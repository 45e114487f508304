/*
 * Exercises the told and favourite marks that are kept in files below XDG_STATE_HOME, apart from
 * the joke database itself. A mark is a key worked out from a joke's title and text, so the tests
 * change the words, order or number of the records and check which marks still apply. The fixture
 * opens a small joke table, reads keys from its records and hands the same table to the telling,
 * the count and the favourites list. These share the table's current record, so a helper that
 * moves it affects what is read next. The longer tests run a table of steps in order, each
 * starting from what the step before left.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>

#include "data/joke_state.h"
#include "data/joke_store.h"
#include "data/joke_telling.h"
#include "datalist_fixture.h"
#include "file_bytes.h"
#include "platform/random_generator.h"

namespace datalist_test {
namespace {

class JokeStateTest : public DataListTest {
  protected:
    // m_folder comes from the base class, so it exists before this member is built from it.
    JokeStateTest() : m_state("XDG_STATE_HOME", m_folder.file("state")) {}

    // Builds a new object at each call, so the result shows what the files hold at that moment;
    // the tests use it to stand for a restarted program. The path is taken from the database open
    // now.
    data::JokeState state() { return data::JokeState(m_database.userDatabasePath()); }
    // Takes a record number, not a joke number, and leaves the table on that record. EXPECT is
    // used because gtest's ASSERT cannot return from a function that yields a value.
    data::JokeKey keyOnRecord(long record) {
        EXPECT_EQ(m_database.jokeTable()->goRecord(record), 0);
        return data::jokeKeyOf(*m_database.jokeTable(), m_database.fields());
    }
    // Draws from the fixture's generator through the callback, which must give a position below
    // count.
    data::Telling tell(data::JokeState& state, const data::TellRules& rules) {
        return data::tellJoke(
            data::JokePool(*m_database.jokeTable()), m_database.fields(), state, rules,
            [this](long count) { return static_cast<long>(m_random.below(count)); }, true);
    }
    // Ignores its argument and reads the number from the table's current record, which the telling
    // has left on the joke told. Call it before anything else moves the table.
    long numberTold(const data::Telling&) {
        return m_database.jokeTable()->readLong(m_database.fields().numb);
    }

    test_support::ScopedEnv m_state;
    // The seed is fixed and gtest builds a new fixture for each test, so a test draws the same
    // numbers however many others ran before it.
    platform::RandomGenerator m_random{99};
};

TEST_F(JokeStateTest, AJokeIsKnownByItsWordsNotByItsNumber) {
    // Trailing blanks must not count, since a dBASE character field is padded with them to its
    // full width.
    EXPECT_EQ(data::jokeKey("Title", "Text"), data::jokeKey("Title   ", "Text"));
    EXPECT_NE(data::jokeKey("Title", "Text"), data::jokeKey("Title", "Text!"));
    EXPECT_NE(data::jokeKey("Title", "Text"), data::jokeKey("Other", "Text"));
    // Both pairs join to "abc": the key has to depend on where the title ends, not just on the
    // letters in sequence.
    EXPECT_NE(data::jokeKey("ab", "c"), data::jokeKey("a", "bc"));

    openJokes({{7, 0, "Same", "Words\r\n", ""},
               {9, 3, "Same", "Words\r\n", "a memo"},
               {4, 0, "Café", "Crème brûlée", ""}});
    EXPECT_EQ(keyOnRecord(1), keyOnRecord(2));  // number, type and memo aside
    // The key read from the table must equal the one made from plain strings, line break included,
    // or marks made one way would not be found the other way.
    EXPECT_EQ(keyOnRecord(1), data::jokeKey("Same", "Words\r\n"));
    // Words beyond ASCII are known by their UTF-8, whatever the table holds.
    EXPECT_EQ(keyOnRecord(3), data::jokeKey("Café", "Crème brûlée"));
}

TEST_F(JokeStateTest, MarksSurviveARestartAndReachEveryProgram) {
    openJokes(numberedJokes(3));
    data::JokeState first = state();
    data::JokeState second = state();  // another program, started before the change
    ASSERT_TRUE(first.told.add(11));
    ASSERT_TRUE(second.told.add(22));  // adds to what the file holds: 11 stays
    ASSERT_TRUE(first.favourites.add(33));
    // Counted on a fresh object, so 2 means that both marks, 11 and 22, reached the file.
    EXPECT_EQ(state().told.size(), 2u);
    EXPECT_TRUE(state().told.contains(11) && state().told.contains(22));
    EXPECT_TRUE(state().favourites.contains(33));
    EXPECT_FALSE(state().told.contains(33));

    ASSERT_TRUE(second.told.clear());
    // The clearing was done through the other object; first takes it over from the files here.
    first.reload();
    EXPECT_EQ(first.told.size(), 0u);
    EXPECT_TRUE(first.favourites.contains(33));  // forgetting the told keeps the favourites
    // Nothing is left beside the files but their lock (the folder of the
    // databases open in running programs aside).
    std::set<std::string> names;
    // Collects extensions in a set, so files of the same kind count once, while a leftover with
    // any other extension makes the comparison fail.
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.file("state/jestwell")))
        if (entry.is_regular_file()) names.insert(entry.path().extension().string());
    EXPECT_EQ(names, (std::set<std::string>{".told", ".favourites", ".lock"}));
}

TEST_F(JokeStateTest, EachDatabaseAndEachUserHasItsOwnState) {
    openJokes(numberedJokes(2), "one.dbf");
    ASSERT_TRUE(state().told.add(1));
    // The helper state() follows the open database, so from here on it looks up the marks of
    // two.dbf.
    openJokes(numberedJokes(2), "two.dbf");
    EXPECT_EQ(state().told.size(), 0u);
    // The same database named another way is the same database.
    EXPECT_EQ(data::jokeStateBase(m_folder.file("one.dbf")),
              data::jokeStateBase(m_folder.file("state/../one.dbf")));

    // Stays in force to the end of the test, so one.dbf is opened again under another state folder
    // and the mark 1 added above must not show.
    const test_support::ScopedEnv otherUser("XDG_STATE_HOME", m_folder.file("other"));
    openJokes(numberedJokes(2), "one.dbf");
    EXPECT_EQ(state().told.size(), 0u);
}

TEST_F(JokeStateTest, ADamagedOrUnwritableFileOnlyLosesWhatItHeld) {
    openJokes(numberedJokes(2));
    ASSERT_TRUE(state().told.add(0x1234));
    const std::string path = state().told.path();
    // Replaces the whole file, so 0x1234 is gone. Of the lines written, just two have the 16 hex
    // digits of a key: the one ending in ab, and the one ending in EF, accepted in capitals and
    // with a carriage return. The line ending in cd has 15 digits and is skipped like the garbage.
    test_support::writeFile(path,
                            "# a comment\n00000000000000ab\ngarbage\n\xff\xfe\n"
                            "0000000000000cd\n00000000000000EF\r\n");
    const data::JokeState damaged = state();
    EXPECT_EQ(damaged.told.size(), 2u);
    EXPECT_TRUE(damaged.told.contains(0xab) && damaged.told.contains(0xef));

    // A file where the state folder should be: nothing can be written, the
    // marks still hold while the program runs.
    const test_support::ScopedEnv blocked("XDG_STATE_HOME", m_folder.file("blocked"));
    test_support::writeFile(m_folder.file("blocked"), "not a folder");
    data::JokeState unwritable = state();
    // The result of add() tells whether the mark was written, not whether it is held: false here,
    // yet 5 is found on the next line.
    EXPECT_FALSE(unwritable.told.add(5));
    EXPECT_TRUE(unwritable.told.contains(5));
}

TEST_F(JokeStateTest, UnseenTellsEveryJokeOnceThenStartsOverAmongThoseThatQualify) {
    openJokes(numberedJokes(6));
    data::JokeState s = state();
    data::TellRules rules;
    rules.unseen = true;
    std::set<long> told;
    for (int i = 0; i < 6; ++i) {
        const data::Telling t = tell(s, rules);
        ASSERT_TRUE(t.record.has_value());
        EXPECT_EQ(t.startedOver, 0);
        told.insert(numberTold(t));
    }
    // Six tellings gave six different numbers, so no joke came twice before all had been told.
    EXPECT_EQ(told.size(), 6u);
    EXPECT_EQ(data::toldText(data::countTold(*m_database.jokeTable(), m_database.fields(), s)),
              "6 of 6 told");
    // The seventh telling finds nothing unseen: it forgets six marks, reports that number, then
    // tells one joke and marks it, which leaves a count of 1.
    const data::Telling again = tell(s, rules);
    EXPECT_EQ(again.startedOver, 6);
    EXPECT_EQ(data::startingOverText(again.startedOver), "All 6 jokes told; starting over");
    EXPECT_EQ(data::countTold(*m_database.jokeTable(), m_database.fields(), s).told, 1);

    // Favourites only: starting over forgets the favourites' told marks alone.
    ASSERT_TRUE(s.favourites.add(keyOnRecord(2)));
    ASSERT_TRUE(s.favourites.add(keyOnRecord(5)));
    // One joke is marked already, so five more tellings reach six without starting over.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(tell(s, rules).startedOver, 0);  // all six told again
    rules.favouritesOnly = true;
    // Both favourites are told by now, so their two marks are forgotten and one of them is told
    // again: 6 - 2 + 1 = 5 marks remain.
    const data::Telling favourite = tell(s, rules);
    EXPECT_EQ(favourite.startedOver, 2);
    EXPECT_TRUE(numberTold(favourite) == 2 || numberTold(favourite) == 5);
    EXPECT_EQ(data::countTold(*m_database.jokeTable(), m_database.fields(), s).told, 5);
}

// The display window's count keeps the jokes' keys from one joke shown to
// the next: whatever changed the table between two counts, it must be the
// count a fresh pass over every joke gives.
TEST_F(JokeStateTest, TheToldCountFollowsEveryChangeOfTheTable) {
    openJokes(numberedJokes(6));
    // Lives through all the steps, so keys kept from one count are still there at the next.
    data::OpenJokeState open(m_database);
    // No step below adds or removes a mark. The told count changes only because jokes gain, lose
    // or take along the words of jokes 2, 4 and 6 as they are now.
    for (long record : {2, 4, 6}) ASSERT_TRUE(open.current()->told.add(keyOnRecord(record)));
    const std::string user = m_database.userDatabasePath();
    // Returns a changed copy of the joke and writes nothing; the caller passes it to replaceJoke.
    const auto withText = [this](long number, const std::string& title, const std::string& text) {
        std::optional<data::Joke> joke = data::findJoke(m_database, number);
        EXPECT_TRUE(joke) << number;
        if (!joke) return data::Joke{};
        joke->title = title;
        joke->text = text;
        return *joke;
    };
    // Gives a joke the words that joke "of" had at the start, even if that one has been edited
    // since. Title, text and the closing line break must match exactly, or the key differs.
    const auto copyOf = [&](long number, long of) {
        return withText(number, "Joke " + std::to_string(of),
                        "Text of joke " + std::to_string(of) + "\r\n");
    };
    // Another program writes a joke of the user's files, as the companion does.
    const auto changeElsewhere = [&](long number, long copying) {
        xbase::Engine engine;
        auto table = engine.openTable(user);
        if (!table) return false;
        const data::JokeFields fields = data::lookUpFields(*table);
        if (!data::findJokeByNumber(*table, number)) return false;
        data::Joke joke = data::readJoke(*table, fields);
        joke.title = "Joke " + std::to_string(copying);
        joke.text = "Text of joke " + std::to_string(copying) + "\r\n";
        return data::writeJoke(*table, fields, joke).ok() && table->closeTable().ok();
    };
    std::string reason;
    // The numbers told and jokes are the counts expected after the step. Steps cannot be reordered
    // or dropped alone: jokes are named by number, and a deleted one is missing from the steps
    // that follow until it is undone.
    const struct {
        const char* change;
        std::function<bool()> make;
        long told;
        long jokes;
    } steps[] = {
        {"nothing", [] { return true; }, 3, 6},
        {"an untold joke added",
         [&] {
             return data::addJoke(m_database, {7, 0, "Joke 7", "New\r\n", ""}).ok();
         },
         3, 7},
        {"a copy of told joke 2 added",
         [&] {
             // The new joke was never told itself but has the words of joke 2, so it counts: 4 of
             // 8.
             return data::addJoke(m_database, {8, 0, "Joke 2", "Text of joke 2\r\n", ""}).ok();
         },
         4, 8},
        {"told joke 4 edited",
         [&] { return data::replaceJoke(m_database, withText(4, "Joke 4", "Changed\r\n")).ok(); },
         3, 8},
        {"untold joke 3 made a copy of told joke 6",
         [&] { return data::replaceJoke(m_database, copyOf(3, 6)).ok(); }, 4, 8},
        {"told joke 6 deleted, 7 and 8 renumbered",
         [&] { return data::deleteJoke(m_database, 6).ok(); }, 3, 7},
        {"the first joke deleted, every record renumbered",
         [&] { return data::deleteJoke(m_database, 1).ok(); }, 3, 6},
        {"both deletes undone",
         [&] {
             // Undo takes the newest change first: untold joke 1 returns (3 of 7), then told joke
             // 6 (4 of 8).
             return m_database.history().undo(m_database, reason) &&
                    m_database.history().undo(m_database, reason);
         },
         4, 8},
        {"the delete of joke 6 redone",
         [&] { return m_database.history().redo(m_database, reason); }, 3, 7},
        {"joke 7 made a copy of told joke 4's old words, then told joke 2 before it deleted",
         [&] {
             // Two changes between counts that cancel out in the told number: joke 7 gains a mark
             // (4 of 7), then told joke 2 goes (3 of 6).
             return data::replaceJoke(m_database, copyOf(7, 4)).ok() &&
                    data::deleteJoke(m_database, 2).ok();
         },
         3, 6},
        {"both undone",
         [&] {
             return m_database.history().undo(m_database, reason) &&
                    m_database.history().undo(m_database, reason);
         },
         3, 7},
        {"jokes 2 and 8 deleted at once, both copies of one told joke",
         [&] {
             // Leaves joke 3, the copy of joke 6, as the one told joke among 1, 3, 4, 5 and 7.
             return data::deleteJokes(m_database, {2, 8}).ok();
         },
         1, 5},
        {"joke 5 edited 300 times, the last time into a copy of told joke 2",
         [&] {
             // The texts "0" to "298" match no mark. With the edit after the loop that makes 300
             // changes without a count between them, and the next count has to take in all of
             // them.
             for (int i = 0; i < 299; ++i) {
                 if (!data::replaceJoke(m_database, withText(5, "Joke 5", std::to_string(i))).ok())
                     return false;
             }
             return data::replaceJoke(m_database, copyOf(5, 2)).ok();
         },
         2, 5},
        {"converted to Unicode", [&] { return m_database.convertToUnicode(); }, 2, 5},
        {"saved with another program's change merged: joke 1 a copy of told joke 4's old words",
         [&] { return changeElsewhere(1, 4) && m_database.saveDatabaseCommand(); }, 3, 5},
        {"opened again after another program made joke 5 untold",
         [&] { return changeElsewhere(5, 9) && m_database.openDatabase(user); }, 2, 5},
    };
    for (const auto& step : steps) {
        // ASSERT ends the test at a step that fails, because the expected numbers of later steps
        // build on it.
        ASSERT_TRUE(step.make()) << step.change << ": " << reason;
        const data::ToldCounts counts = open.toldCounts();
        EXPECT_EQ(counts.told, step.told) << step.change;
        EXPECT_EQ(counts.jokes, step.jokes) << step.change;
        // Compares with a count that does not use the kept keys, so a stale key shows up as a
        // difference between the two.
        const data::ToldCounts fresh =
            data::countTold(*m_database.jokeTable(), m_database.fields(), *open.current());
        EXPECT_EQ(counts.told, fresh.told) << step.change;
        EXPECT_EQ(counts.jokes, fresh.jokes) << step.change;
    }
}

TEST_F(JokeStateTest, TheListOfFavouritesKeepsToThemUnderEveryOtherCondition) {
    openJokes({{1, 0, "Cats", "A cat joke.", ""},
               {2, 4, "Dogs", "A dog joke.", ""},
               {3, 4, "More cats", "Another cat joke.", ""},
               {4, 0, "Birds", "A bird joke.", ""}});
    data::OpenJokeState open(m_database);
    // The list gets a pointer to a local object, while m_list belongs to the fixture and outlives
    // it; the pointer is therefore taken back at the end of the test.
    m_list.setJokeState(&open);
    ASSERT_TRUE(open.current()->favourites.add(keyOnRecord(3)));
    ASSERT_TRUE(open.current()->favourites.add(keyOnRecord(4)));
    m_list.criteria().favouritesOnly = true;
    ASSERT_TRUE(m_list.buildListQuery().ok());
    EXPECT_EQ(listedNumbers(), (std::vector<long>{3, 4}));
    EXPECT_TRUE(m_list.fullDatabaseEnabled());
    // Jokes 1 and 3 both contain "cat", but only 3 is a favourite.
    m_list.setQuickFilter("cat");
    EXPECT_EQ(listedNumbers(), (std::vector<long>{3}));
    m_list.setQuickFilter("");
    // The favourites are joke 3 of type 4 and joke 4 of type 0, so asking for type 0 leaves joke
    // 4. A change of the criteria is followed by buildListQuery(), unlike the quick filter.
    m_list.criteria().types[0] = 0;
    ASSERT_TRUE(m_list.buildListQuery().ok());
    EXPECT_EQ(listedNumbers(), (std::vector<long>{4}));
    // A new star shows at once.
    ASSERT_TRUE(open.current()->favourites.add(keyOnRecord(1)));
    // The mark was added to the state directly, so the list has to be told. Joke 1 is of type 0
    // and passes the type condition still in force.
    m_list.favouritesChanged();
    EXPECT_EQ(listedNumbers(), (std::vector<long>{1, 4}));
    m_list.setJokeState(nullptr);
}

// The list of favourites shares the told count's kept keys: an edit, an
// addition or a delete between two looks shows at once.
TEST_F(JokeStateTest, TheListOfFavouritesFollowsEveryChangeOfTheTable) {
    openJokes(numberedJokes(5));
    data::OpenJokeState open(m_database);
    m_list.setJokeState(&open);
    ASSERT_TRUE(open.current()->favourites.add(keyOnRecord(2)));
    ASSERT_TRUE(open.current()->favourites.add(keyOnRecord(4)));
    m_list.criteria().favouritesOnly = true;
    ASSERT_TRUE(m_list.buildListQuery().ok());
    EXPECT_EQ(listedNumbers(), (std::vector<long>{2, 4}));
    // Gives a joke the words that numberedJokes() gave joke "copying"; with 9, which is not in the
    // table, the words match no mark. False means that the joke was not found or not written.
    const auto edited = [this](long number, long copying) {
        std::optional<data::Joke> joke = data::findJoke(m_database, number);
        if (!joke) return false;
        joke->title = "Joke " + std::to_string(copying);
        joke->text = "Text of joke " + std::to_string(copying) + "\r\n";
        return data::replaceJoke(m_database, *joke).ok();
    };
    // The marks stay on the words of jokes 2 and 4 throughout. Editing joke 2 therefore takes it
    // off the list, and deleting joke 4 leaves its copies 5 and 6 there.
    const struct {
        const char* change;
        std::function<bool()> make;
        std::vector<long> listed;
    } steps[] = {
        {"favourite 2 edited", [&] { return edited(2, 9); }, {4}},
        {"joke 5 made a copy of favourite 4", [&] { return edited(5, 4); }, {4, 5}},
        {"joke 6 added as a copy of favourite 4",
         [&] {
             return data::addJoke(m_database, {6, 0, "Joke 4", "Text of joke 4\r\n", ""}).ok();
         },
         {4, 5, 6}},
        {"joke 1 deleted, every record renumbered",
         [&] { return data::deleteJoke(m_database, 1).ok(); },
         {4, 5, 6}},
        {"favourite 4 deleted", [&] { return data::deleteJoke(m_database, 4).ok(); }, {5, 6}},
    };
    // Neither buildListQuery() nor favouritesChanged() is called between steps: reading the list
    // must be enough to bring it up to date.
    for (const auto& step : steps) {
        ASSERT_TRUE(step.make()) << step.change;
        EXPECT_EQ(listedNumbers(), step.listed) << step.change;
    }
    m_list.setJokeState(nullptr);
}

TEST_F(JokeStateTest, LengthsCountCharactersAndLineBreaksAsFortuneDoes) {
    // A carriage return with its line feed counts as one, so "a\r\nb\r\n" has length 4. Characters
    // are counted, not bytes: the last case is 3 + 4 bytes of UTF-8 and has length 2.
    const struct {
        const char* text;
        long length;
    } cases[] = {{"", 0},           {"abc", 3},
                 {"a\r\nb\r\n", 4}, {"caf\xc3\xa9", 4},
                 {"a\nb", 3},       {"\xe2\x82\xac\xf0\x9f\x98\x80", 2}};
    for (const auto& c : cases) EXPECT_EQ(data::jokeLength(c.text), c.length) << c.text;
    EXPECT_EQ(data::groupedNumber(6823), "6,823");
    EXPECT_EQ(data::groupedNumber(1234567), "1,234,567");
    EXPECT_EQ(data::groupedNumber(100), "100");
    // The minus sign stands outside the grouping and takes no digit's place.
    EXPECT_EQ(data::groupedNumber(-1000), "-1,000");
}

}  // namespace
}  // namespace datalist_test
