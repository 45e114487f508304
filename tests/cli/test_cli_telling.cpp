/*
 * Runs the command line program again and again against small databases and checks its exit
 * status, standard output and standard error word for word. Each test imports a tagged text, then
 * issues commands whose results depend on what the earlier runs left behind: the jokes already
 * told, the favourites, and the user's state folder. No test assumes the order in which jokes are
 * told; outputs are gathered in a set, or the choice is narrowed to one joke. The order of the
 * runs therefore matters, and a command added in the middle of a test can change what later lines
 * expect.
 */
#include <set>

#include "cli_fixture.h"

namespace cli_test {
namespace {

class CliTellingTest : public CliTest {
  protected:
    // Five jokes whose texts are "Joke 1." ... "Joke 5.", numbered 1 to 5.
    std::string fiveJokes() {
        // Each joke ends with an empty Memo part, so the next Type line starts a new joke.
        std::string text;
        for (int n = 1; n <= 5; ++n)
            text += "Type\nPun\nTitle\nTitle " + std::to_string(n) + "\nText\nJoke " +
                    std::to_string(n) + ".\nMemo\n";
        writeFile(file("five.txt"), text);
        // A fatal ASSERT cannot stand here, because it returns without a value and this method
        // returns the path.
        EXPECT_EQ(cli({"import", file("five.txt"), file("five.dbf")}).status, 0);
        return file("five.dbf");
    }
    // The texts that `tell --unseen` told in a row of runs, each a separate process.
    std::set<std::string> tellUnseen(const std::string& db, int runs) {
        // A set drops repeats, so its size equals runs only if every run told a different joke.
        std::set<std::string> told;
        for (int i = 0; i < runs; ++i) {
            const CliRun run = cli({"tell", db, "--unseen", "--plain"});
            EXPECT_EQ(run.status, 0) << run.err;
            // The message about starting over goes to standard error, so an empty one proves that
            // no new round began within these runs.
            EXPECT_EQ(run.err, "");
            told.insert(run.out);
        }
        return told;
    }
};

TEST_F(CliTellingTest, UnseenTellsEachJokeOnceAcrossRunsThenStartsOver) {
    const std::string db = fiveJokes();
    EXPECT_EQ(tellUnseen(db, 5).size(), 5u);
    // Nothing is left to tell, so this run says so and tells the first joke of a new round. That
    // joke counts as told, which leaves four.
    const CliRun again = cli({"tell", db, "--unseen", "--plain"});
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.err, "All 5 jokes told; starting over\n");
    // Four left after starting over; the fifth run starts over again.
    EXPECT_EQ(tellUnseen(db, 4).size(), 4u);
    EXPECT_EQ(cli({"tell", db, "--unseen"}).err, "All 5 jokes told; starting over\n");

    // A tell without --unseen neither keeps to nor adds to what was told.
    EXPECT_EQ(cli({"tell", db, "--forget", "--plain"}).status, 0);
    // If these tells were recorded, the five runs below would meet the starting over message and
    // fail. The same check shows that the --forget run used up no joke either.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(cli({"tell", db}).status, 0);
    EXPECT_EQ(tellUnseen(db, 5).size(), 5u);
}

TEST_F(CliTellingTest, EachUserHasTheirOwnToldJokes) {
    const std::string db = fiveJokes();
    // Taken after the import, so that only tell runs lie between this copy and the comparison at
    // the end.
    const std::string before = readFile(db);
    EXPECT_EQ(tellUnseen(db, 5).size(), 5u);
    m_stateFolder = "other user";
    EXPECT_EQ(tellUnseen(db, 5).size(), 5u);  // no starting over: none was told to them
    // Going back to the first folder finds its five jokes still told: the other user's runs
    // neither cleared nor replaced them.
    m_stateFolder = "state";
    EXPECT_EQ(cli({"tell", db, "--unseen"}).err, "All 5 jokes told; starting over\n");
    // The database itself is never written by telling.
    EXPECT_EQ(readFile(db), before);
}

TEST_F(CliTellingTest, ToldJokesStayToldWhenOthersAreDeletedAndTheRecordsMove) {
    const std::string db = fiveJokes();
    std::set<std::string> told = tellUnseen(db, 4);
    int untold = 0;
    // Output ends with a line break, so the text looked up must have one too. Four distinct jokes
    // told leave exactly one number; 0 is no joke's number and stands for none found.
    for (int n = 1; n <= 5; ++n)
        if (!told.count("Joke " + std::to_string(n) + ".\n")) untold = n;
    ASSERT_NE(untold, 0);
    // Deleting the lowest told joke packs the table: the records behind it move.
    const int deleted = untold == 1 ? 2 : 1;
    // Say joke 4 is untold, so 1, 2, 3 and 5 are told and joke 1 is deleted. Told marks kept by
    // position would then leave position 4 open, where joke 5 now is, and the wrong joke would be
    // told. The marks must follow the joke itself.
    ASSERT_EQ(cli({"delete", db, std::to_string(deleted)}).status, 0);
    const CliRun last = cli({"tell", db, "--unseen", "--plain"});
    EXPECT_EQ(last.err, "");
    EXPECT_EQ(last.out, "Joke " + std::to_string(untold) + ".\n");
    // The count is of the jokes the database has now, not of the five once told.
    EXPECT_EQ(cli({"tell", db, "--unseen"}).err, "All 4 jokes told; starting over\n");
}

TEST_F(CliTellingTest, FavouritesAreMarkedTellableAndUnmarked) {
    const std::string db = fiveJokes();
    const CliRun marked = cli({"favourite", db, "3"});
    ASSERT_EQ(marked.status, 0) << marked.err;
    EXPECT_EQ(marked.out, "Joke 3 is a favourite\n");
    // Repeated because a tell that ignored --favourites could still hit joke 3 by chance once.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(cli({"tell", db, "--favourites", "--plain"}).out, "Joke 3.\n");
    ASSERT_EQ(cli({"favourite", db, "5"}).status, 0);
    EXPECT_EQ(cli({"list", db, "--favourites"}).out, "3\tPun\tTitle 3\n5\tPun\tTitle 5\n");
    EXPECT_EQ(cli({"list", db, "--favourites", "--sort", "title", "--format", "json"}).out,
              "[\n{\"number\": 3, \"type\": \"Pun\", \"title\": \"Title 3\"},\n"
              "{\"number\": 5, \"type\": \"Pun\", \"title\": \"Title 5\"}\n]\n");
    EXPECT_EQ(cli({"favourite", db, "5", "--off"}).status, 0);
    EXPECT_EQ(cli({"favourite", db, "3", "--off"}).out, "Joke 3 is no favourite\n");
    // With both marks taken off nothing matches, which is status 1; status 2 is kept for wrong
    // usage.
    const CliRun none = cli({"tell", db, "--favourites"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "jestwell-cli: no joke of the database is as asked\n");
    EXPECT_EQ(cli({"favourite", db, "9"}).err, "jestwell-cli: no joke has the number 9\n");
}

TEST_F(CliTellingTest, FavouritesTravelThroughJsonExportAndImport) {
    const std::string db = fiveJokes();
    ASSERT_EQ(cli({"favourite", db, "2"}).status, 0);
    ASSERT_EQ(cli({"export", "--format", "json", db, file("five.json")}).status, 0);
    const std::string json = readFile(file("five.json"));
    // The key follows the memo as the last one of its joke.
    EXPECT_NE(json.find("\"title\": \"Title 2\", \"text\": \"Joke 2.\\n\", \"memo\": \"\", "
                        "\"favourite\": true}"),
              std::string::npos)
        << json;
    // The second search starts one past the first hit, so finding nothing means that only joke 2
    // carries the key; the other four leave it out.
    EXPECT_EQ(json.find("\"favourite\"", json.find("\"favourite\"") + 1), std::string::npos);

    // Read back into a new database, the favourite is this user's there too.
    const CliRun imported =
        cli({"import", "--format", "json", file("five.json"), file("copy.dbf")});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(cli({"tell", file("copy.dbf"), "--favourites", "--plain"}).out, "Joke 2.\n");
    EXPECT_NE(cli({"stats", file("copy.dbf")}).out.find("Favourites: 1\n"), std::string::npos);
}

TEST_F(CliTellingTest, ShortAndLongFollowFortunesRuleOfCharacters) {
    // 160 characters is short, 161 long, counted as fortune counts an entry:
    // every line break, the last one too, is one character; é is one
    // character of two bytes.
    const std::string shortText = std::string(150, 's') + "\n" + std::string(7, 's') + "é";
    // 159 + 1 and the closing line break make 161. Without counting that last break it would be
    // 160, and so wrongly short.
    const std::string longText = std::string(159, 'l') + "é";
    writeFile(file("lengths.txt"), "Type\nPun\nTitle\nShort\nText\n" + shortText +
                                       "\nMemo\nType\nPun\nTitle\nLong\nText\n" + longText +
                                       "\nMemo\n");
    ASSERT_EQ(cli({"import", file("lengths.txt"), file("lengths.dbf")}).status, 0);
    const std::string db = file("lengths.dbf");
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(cli({"tell", db, "--short", "--plain"}).out, shortText + "\n");
        EXPECT_EQ(cli({"tell", db, "--long", "--plain"}).out, longText + "\n");
        // A limit of 200 makes both jokes short, so --long finds none.
        EXPECT_EQ(cli({"tell", db, "--long", "--length", "200"}).status, 1);
        // One below the 160 characters of the shorter joke, so not even that one is short. The
        // option is also taken with an equals sign here.
        EXPECT_EQ(cli({"tell", db, "--short", "--length=159", "--plain"}).status, 1);
    }
    // Option mistakes, each refused as wrong usage with status 2 rather than as a search that
    // found nothing.
    const struct {
        std::vector<std::string> options;
        const char* message;
    } wrong[] = {{{"--short", "--long"}, "--short and --long exclude each other"},
                 {{"--length", "100"}, "--length goes with --short or --long"},
                 {{"--short", "--length", "many"}, "--length takes a number of characters"}};
    for (const auto& w : wrong) {
        std::vector<std::string> arguments = {"tell", db};
        arguments.insert(arguments.end(), w.options.begin(), w.options.end());
        const CliRun run = cli(arguments);
        EXPECT_EQ(run.status, 2) << w.message;
        EXPECT_NE(run.err.find(w.message), std::string::npos) << run.err;
    }
}

TEST_F(CliTellingTest, StatsCountTypesMemosFavouritesAndTold) {
    writeFile(file("mixed.txt"),
              "Type\nPun\nTitle\nA\nText\na\nMemo\nheard it\n"
              "Type\nPun\nTitle\nB\nText\nb\nMemo\n"
              "Type\nLimerick\nTitle\nC\nText\nc\nMemo\n");
    ASSERT_EQ(cli({"import", file("mixed.txt"), file("mixed.dbf")}).status, 0);
    const std::string db = file("mixed.dbf");
    ASSERT_EQ(cli({"favourite", db, "3"}).status, 0);
    // Two --unseen runs tell two different jokes, so of three jokes one remains not yet told.
    ASSERT_EQ(cli({"tell", db, "--unseen"}).status, 0);
    ASSERT_EQ(cli({"tell", db, "--unseen"}).status, 0);
    const CliRun text = cli({"stats", db});
    ASSERT_EQ(text.status, 0) << text.err;
    // Limerick stands before Pun although Pun comes first in the file and has more jokes, so the
    // types follow neither file order nor count.
    EXPECT_EQ(text.out,
              "Jokes: 3\n  Limerick: 1\n  Pun: 2\nWith a memo: 1\nFavourites: 1\nTold: 2\n"
              "Not yet told: 1\n");
    EXPECT_EQ(cli({"stats", db, "--format", "json"}).out,
              "{\"jokes\": 3, \"types\": [{\"type\": \"Limerick\", \"jokes\": 1}, "
              "{\"type\": \"Pun\", \"jokes\": 2}], \"withMemo\": 1, \"favourites\": 1, "
              "\"told\": 2, \"notTold\": 1}\n");
    // The csv format is wrong usage for stats, and so is leaving out the database.
    EXPECT_EQ(cli({"stats", db, "--format", "csv"}).status, 2);
    EXPECT_EQ(cli({"stats"}).status, 2);
}

}  // namespace
}  // namespace cli_test
