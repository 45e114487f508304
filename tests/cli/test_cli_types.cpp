// The type names from the command line: import's unknown names, --type and
// --add-types, and the types command, against the settings file.
#include <filesystem>

#include "cli_fixture.h"

namespace cli_test {
namespace {

// Tests type names through the settings file, where added names are kept from one run to the next.
// Whether that file exists tells if a command wrote anything, so a test that checks for its
// absence must do so before a run that adds names.
class CliTypesTest : public CliTest {
  protected:
    std::string settingsFile() const { return file("config/jestwell/vireve.ini"); }
    bool settingsWritten() const { return std::filesystem::exists(settingsFile()); }

    // Four jokes: "pun" in other letters, "Riddle" twice, "Fable" once.
    std::string unknownTypes() {
        writeFile(file("mixed.txt"),
                  "Type\npun\nTitle\nA\nText\na\nMemo\n"
                  "Type\nRiddle\nTitle\nB\nText\nb\nMemo\n"
                  "Type\nFable\nTitle\nC\nText\nc\nMemo\n"
                  "Type\nriddle \nTitle\nD\nText\nd\nMemo\n");
        return file("mixed.txt");
    }
};

TEST_F(CliTypesTest, UnknownTypeNamesStopTheImportNamingThemAndWhere) {
    const CliRun run = cli({"import", unknownTypes(), file("x.dbf")});
    EXPECT_EQ(run.status, 1);
    // Both spellings of Riddle are gathered under the first one, with the lines of both. The type
    // pun is not listed, since it matches the known Pun whatever its letters.
    EXPECT_NE(run.err.find("no joke type is named \"Riddle\" (lines 9 and 23) and \"Fable\" "
                           "(line 16); --add-types adds the names"),
              std::string::npos)
        << run.err;
    // The refusal comes before anything is stored: neither a database nor a settings file is left.
    EXPECT_FALSE(std::filesystem::exists(file("x.dbf")));
    EXPECT_FALSE(settingsWritten());

    // --type gives every joke one type, whatever the file names.
    const CliRun typed = cli({"import", "--type", "STORY", unknownTypes(), file("typed.dbf")});
    ASSERT_EQ(typed.status, 0) << typed.err;
    // The jokes get the known spelling Story, not the STORY that was typed. As the names in the
    // file no longer matter, none is added to the settings.
    EXPECT_EQ(cli({"list", file("typed.dbf")}).out,
              "1\tStory\tA\n2\tStory\tB\n3\tStory\tC\n4\tStory\tD\n");
    EXPECT_FALSE(settingsWritten());
}

TEST_F(CliTypesTest, AddTypesStoresTheNamesAndGivesTheirJokesThem) {
    const CliRun run = cli({"import", "--add-types", unknownTypes(), file("added.dbf")});
    ASSERT_EQ(run.status, 0) << run.err;
    // Known and added names alike are given in their stored spelling: pun becomes Pun, and the
    // fourth joke shares the type of the second.
    EXPECT_EQ(cli({"list", file("added.dbf")}).out,
              "1\tPun\tA\n2\tRiddle\tB\n3\tFable\tC\n4\tRiddle\tD\n");
    const std::string settings = readFile(settingsFile());
    // New names take the next indexes in the order they first appear in the file. The indexes
    // start at 0, so a highest index of 26 makes NumTypes 27.
    EXPECT_NE(settings.find("Type25=Riddle"), std::string::npos) << settings;
    EXPECT_NE(settings.find("Type26=Fable"), std::string::npos) << settings;
    EXPECT_NE(settings.find("NumTypes=27"), std::string::npos) << settings;
    // Added names are listed after the ones there before, in the order they were added and not by
    // letter.
    EXPECT_NE(cli({"types"}).out.find("Story\nRiddle\nFable\n"), std::string::npos);

    // Known now: a second import needs no option, in any letter case.
    EXPECT_EQ(cli({"import", unknownTypes(), file("again.dbf")}).status, 0);
    // Compared as a whole, so that a name added a second time, or a changed count, would show.
    EXPECT_EQ(readFile(settingsFile()), settings);
}

TEST_F(CliTypesTest, ATypeNameTheSettingsCannotHoldIsNotAdded) {
    struct {
        const char* name;
        const char* csv;
        const char* says;
    } cases[] = {
        {"Blank", "Type,Title,Text\r\n,No type,x\r\n",
         "a joke without a type (line 2); --type NAME"},
        {"BlankAndUnknown", "Type,Title,Text\r\n,A,a\r\nRiddle,B,b\r\n ,C,c\r\n",
         "no joke type is named \"Riddle\" (line 3); jokes without a type (lines 2 and 4); --type "
         "NAME gives every joke one type"},
        {"TwoLines", "Type,Title,Text\r\nPun,A,a\r\n\"Two\r\nlines\",B,b\r\n",
         "the type names could not be added: a type name of the file holds a line break"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(file("types.csv"), c.csv);
        // With --add-types given, an unknown name alone would be no reason to stop; the blank type
        // or the line break is.
        const CliRun run =
            cli({"import", "--add-types", "--format", "csv", file("types.csv"), file("b.dbf")});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(file("b.dbf")));
        // No name of the file is in the settings (a first run may write the defaults).
        if (settingsWritten()) {
            EXPECT_EQ(readFile(settingsFile()).find("Two"), std::string::npos);
        }
    }
}

TEST_F(CliTypesTest, ATypeNameInQuotesIsAddedAndGivenAsWritten) {
    // CSV doubles a quote within a quoted field, so the type name is Quoted with one quote on each
    // side.
    writeFile(file("quoted.csv"), "Type,Title,Text\r\n\"\"\"Quoted\"\"\",A,a\r\n");
    const CliRun run =
        cli({"import", "--add-types", "--format", "csv", file("quoted.csv"), file("q.dbf")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(cli({"list", file("q.dbf")}).out, "1\t\"Quoted\"\tA\n");
    // Each run is a new process, so the name comes back from the settings here and its quotes must
    // outlast both writing and reading. The line breaks around it make the match a whole line.
    EXPECT_NE(cli({"types"}).out.find("\n\"Quoted\"\n"), std::string::npos);
}

TEST_F(CliTypesTest, TypesListsAddsAndRenamesAsTheDialogDoes) {
    EXPECT_EQ(cli({"types"}).out,
              "Knock Knock\nLimerick\nList\nOther\nPun\nQues & Ans\nQuote\nStory\n");
    // Listing alone leaves the settings unwritten, so this must be checked before the first add
    // below.
    EXPECT_FALSE(settingsWritten());

    // The rows run in order on the same settings and build on each other: Riddle is added, then
    // renamed to Enigma, then to ENIGMA. Moving a row changes what the later ones find. Status 1
    // is a name refused, status 2 a wrong command.
    struct {
        std::vector<std::string> arguments;
        int status;
        const char* says;
    } cases[] = {
        {{"types", "add", " Riddle "}, 0, "Added the type name Riddle"},
        {{"types", "add", "RIDDLE"}, 1, "is named \"RIDDLE\" already"},
        {{"types", "add", "  "}, 2, "more than blanks"},
        {{"types", "add", "Two\nlines"}, 1, "a type name is one line"},
        {{"types", "rename", "riddle", "Enigma"}, 0, "Renamed the type name Riddle to Enigma"},
        {{"types", "rename", "Enigma", "pun"}, 1, "already"},
        {{"types", "rename", "Enigma", "ENIGMA"}, 0, "to ENIGMA"},  // its own name in capitals
        {{"types", "rename", "ENIGMA", "A\rB"}, 1, "a type name is one line"},
        {{"types", "rename", "Sonnet", "Poem"}, 1, "no joke type is named \"Sonnet\""},
        {{"types", "rename", "Reserved", "Poem"}, 1, "no joke type is named"},
        {{"types", "remove", "Pun"}, 2, "types takes"},
    };
    for (const auto& c : cases) {
        // Every row needs at least three arguments, since the second and third are read here
        // unchecked.
        SCOPED_TRACE(c.arguments[1] + " " + c.arguments[2]);
        const CliRun run = cli(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.err;
        // Both streams are searched as one, so a row need not say where its message appears.
        EXPECT_NE((run.out + run.err).find(c.says), std::string::npos) << run.out << run.err;
    }
    // One add and two renames leave a single new entry. A rename keeps the index, so 25 ends as
    // ENIGMA and NumTypes is 26; the refused rows left no trace.
    const std::string settings = readFile(settingsFile());
    EXPECT_NE(settings.find("Type25=ENIGMA"), std::string::npos) << settings;
    EXPECT_NE(settings.find("Type7=Story"), std::string::npos) << settings;
    EXPECT_NE(settings.find("NumTypes=26"), std::string::npos) << settings;
}

TEST_F(CliTypesTest, AddAndListTakeATypeInOtherLetters) {
    const std::string db = threeJokes();
    const CliRun added = cli({"add", db, "--type", "other", "--title", "Lower"});
    ASSERT_EQ(added.status, 0) << added.err;
    // add prints the number of the new joke and a line break, which is cut off to pass the number
    // on. The first line, Number: 4 with its break, has ten characters, so the type must start at
    // position 10, right at the second line.
    EXPECT_EQ(cli({"show", db, added.out.substr(0, added.out.size() - 1)}).out.find("Type: Other"),
              std::string("Number: 4\n").size());
    EXPECT_EQ(cli({"list", db, "--type", "PUN"}).out, "1\tPun\tThe cat pun\n3\tPun\tAnother pun\n");
}

}  // namespace
}  // namespace cli_test
