// Unicode databases through the companion: the encoding new databases hold,
// and text in every script kept whole.
#include "cli_fixture.h"

namespace cli_test {
namespace {

// The language driver byte of a table's header: the encoding its text is in.
char languageDriver(const std::string& dbf) {
    // at() throws if the file has fewer than 30 bytes, so a table cut short fails the test instead
    // of being read past its end.
    return readFile(dbf).at(29);
}

TEST_F(CliTest, NewDatabasesHoldUtf8UnlessWindows1252IsAskedFor) {
    writeFile(file("one.txt"), "Type\nPun\nTitle\nT\nText\nx\nMemo\n");
    // The database path must be the last argument of each command, because the loop takes it from
    // there to read the byte. In the table, 0xF0 marks UTF-8 and 0x03 Windows-1252.
    const struct {
        std::vector<std::string> command;
        char driver;
    } cases[] = {
        {{"create", file("a.dbf")}, '\xF0'},
        {{"create", "--encoding", "utf-8", file("b.dbf")}, '\xF0'},
        {{"create", "--encoding", "UTF8", file("c.dbf")}, '\xF0'},
        {{"create", "--encoding", "cp1252", file("d.dbf")}, '\x03'},
        {{"create", "--encoding=Windows-1252", file("e.dbf")}, '\x03'},
        {{"import", file("one.txt"), file("f.dbf")}, '\xF0'},
        {{"import", "--database-encoding", "cp1252", file("one.txt"), file("g.dbf")}, '\x03'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command.back());
        const CliRun run = cli(c.command);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(languageDriver(c.command.back()), c.driver);
    }
    // An encoding name that is not offered is wrong usage, and is noticed before a file is
    // created.
    const CliRun wrong = cli({"create", "--encoding", "latin1", file("h.dbf")});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_NE(wrong.err.find("--encoding is utf-8 or cp1252"), std::string::npos) << wrong.err;
    EXPECT_FALSE(std::filesystem::exists(file("h.dbf")));
}

TEST_F(CliTest, EveryScriptGoesInAndComesOutUnchanged) {
    // The emoji takes four bytes in UTF-8. The last letter is an e followed by a combining accent,
    // which must stay two characters and not be joined into one.
    const std::string every =
        "\u041F\u0440\u0438\u0432\u0435\u0442 P\u0159\u00EDli\u0161 \u65E5\u672C\u8A9E "
        "\u4E2D\u6587 \u0645\u0631\u062D\u0628\u0627 \U0001F414 e\u0301";
    ASSERT_EQ(cli({"create", file("u.dbf")}).status, 0);
    // The title travels as an argument and the text through standard input, which the - asks for,
    // so both ways in are covered.
    const CliRun added = cliWithInput(
        {"add", file("u.dbf"), "--type", "Pun", "--title", every, "--text", "-"}, every + "\n");
    ASSERT_EQ(added.status, 0) << added.err;
    // A warning would mean that some character was replaced or cut.
    EXPECT_EQ(added.err, "");
    EXPECT_EQ(cli({"list", file("u.dbf")}).out, "1\tPun\t" + every + "\n");
    const CliRun shown = cli({"show", file("u.dbf"), "1"});
    EXPECT_NE(shown.out.find("Title: " + every + "\n"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find(every + "\n"), std::string::npos) << shown.out;
}

TEST_F(CliTest, ALongUtf8TitleIsCutBetweenCharactersWithAWarning) {
    std::string title;
    for (int i = 0; i < 200; ++i) title += "\u0436";  // 400 bytes
    ASSERT_EQ(cli({"create", file("u.dbf")}).status, 0);
    const CliRun added = cli({"add", file("u.dbf"), "--type", "Pun", "--title", title});
    // A title too long for its field is no failure: the joke is stored and the loss is told as a
    // warning.
    ASSERT_EQ(added.status, 0) << added.err;
    EXPECT_NE(added.err.find("warning: the title is cut"), std::string::npos) << added.err;
    // 254 bytes are 127 letters of two bytes each, so the cut falls between two letters. An odd
    // number of bytes would leave half a letter at the end.
    EXPECT_EQ(cli({"list", file("u.dbf")}).out, "1\tPun\t" + title.substr(0, 254) + "\n");
}

TEST_F(CliTest, FindIgnoresTheCaseOfEveryLetter) {
    writeFile(file("case.txt"),
              "Type\nPun\nTitle\n\u00DCber alles\nText\nx\nMemo\n"
              "Type\nPun\nTitle\nPRIVET \u041F\u0420\u0418\u0412\u0415\u0422\nText\nx\nMemo\n"
              "Type\nPun\nTitle\nplain\nText\nx\nMemo\n");
    // The Cyrillic title has no place in Windows-1252, so without --lossy that import would be
    // refused and there would be nothing to search.
    for (const std::string encoding : {"utf-8", "cp1252"}) {
        SCOPED_TRACE(encoding);
        const std::string db = file(encoding + ".dbf");
        ASSERT_EQ(cli({"import", "--database-encoding", encoding, "--lossy", file("case.txt"), db})
                      .status,
                  0);
        // The search text is UTF-8 in both rounds, while the second database holds the letter as a
        // single Windows-1252 byte. Comparing bytes, or folding only the letters A to Z, would
        // miss it.
        const CliRun found = cli({"list", db, "--find", "title=\u00FCber"});
        EXPECT_EQ(found.out, "1\tPun\t\u00DCber alles\n") << found.err;
    }
    // Only the UTF-8 database is searched, since the lossy import put question marks in place of
    // these letters in the other.
    const CliRun cyrillic =
        cli({"list", file("utf-8.dbf"), "--find", "title=\u043F\u0440\u0438\u0432\u0435\u0442"});
    EXPECT_EQ(cyrillic.out, "2\tPun\tPRIVET \u041F\u0420\u0418\u0412\u0415\u0422\n")
        << cyrillic.err;
}

// A Windows-1252 database refuses what it cannot hold, naming it, and
// stores nothing; --lossy stores '?'; convert makes it hold everything.
TEST_F(CliTest, CharactersADatabaseCannotHoldAreRefusedUnlessLossyOrConverted) {
    const std::string db = file("old.dbf");
    ASSERT_EQ(cli({"create", "--encoding", "cp1252", db}).status, 0);
    ASSERT_EQ(cli({"add", db, "--type", "Pun", "--title", "Caf\u00E9"}).status, 0);
    // Two characters are outside Windows-1252: the emoji and the combining accent. The ready-made
    // letter in the first title is inside it, so that add succeeded.
    const std::string chicken = "Chicken \U0001F414 cafe\u0301";
    const CliRun refused = cli({"add", db, "--type", "Pun", "--title", chicken});
    EXPECT_EQ(refused.status, 1);
    // The message names every character that does not fit and the joke it is in. The accent is
    // given by its code alone, as a combining mark attaches to whatever is printed before it.
    EXPECT_NE(refused.err.find("holds Windows-1252 text, which has no place for \U0001F414 "
                               "(U+1F414), U+0301 (the joke \"" +
                               chicken + "\"); nothing was stored"),
              std::string::npos)
        << refused.err;
    // The refused joke left no record behind.
    EXPECT_EQ(cli({"list", db}).out, "1\tPun\tCaf\u00E9\n");

    writeFile(file("chicken.txt"),
              "Type\nPun\nTitle\nplain\nText\nx\nMemo\n"
              "Type\nPun\nTitle\n" +
                  chicken + "\nText\nx\nMemo\n");
    const CliRun imported =
        cli({"import", "--database-encoding", "cp1252", file("chicken.txt"), file("new.dbf")});
    EXPECT_EQ(imported.status, 1);
    EXPECT_NE(imported.err.find("U+0301 (" + file("chicken.txt") + ", on line 11)"),
              std::string::npos)
        << imported.err;
    // The first joke would have fitted, but an import is all or nothing.
    EXPECT_FALSE(std::filesystem::exists(file("new.dbf")));

    const CliRun lossy = cli({"add", db, "--lossy", "--type", "Pun", "--title", chicken});
    EXPECT_EQ(lossy.status, 0) << lossy.err;
    EXPECT_NE(lossy.err.find("warning"), std::string::npos);
    // One question mark stands for each character, not for each byte: the four bytes of the emoji
    // become one. The plain e before the accent stays.
    EXPECT_EQ(cli({"list", db}).out, "1\tPun\tCaf\u00E9\n2\tPun\tChicken ? cafe?\n");

    const CliRun converted = cli({"convert", db, "--encoding", "utf-8"});
    EXPECT_EQ(converted.status, 0) << converted.err;
    EXPECT_EQ(converted.out, "Converted 2 jokes of " + db + " from Windows-1252 to UTF-8\n");
    // The header byte must change along with the text, or a reader would take the new bytes for
    // Windows-1252.
    EXPECT_EQ(readFile(db).at(29), '\xF0');
    ASSERT_EQ(cli({"add", db, "--type", "Pun", "--title", chicken}).status, 0);
    // Converting cannot bring back what --lossy replaced: joke 2 keeps its question marks, while
    // the same title added now is kept whole as joke 3.
    EXPECT_EQ(cli({"list", db}).out,
              "1\tPun\tCaf\u00E9\n2\tPun\tChicken ? cafe?\n3\tPun\t" + chicken + "\n");
    EXPECT_EQ(cli({"convert", db, "--encoding", "utf-8"}).out, db + " holds UTF-8 text already\n");

    // Back to Windows-1252: refused while a joke has what it cannot hold.
    const CliRun back = cli({"convert", db, "--encoding", "cp1252"});
    EXPECT_EQ(back.status, 1);
    // Jokes 1 and 2 still fit, so only joke 3 is counted.
    EXPECT_NE(back.err.find("(1 joke, the first number 3); nothing was changed"), std::string::npos)
        << back.err;
    // Still marked as UTF-8, so the refused conversion did not leave the header ahead of the text.
    EXPECT_EQ(readFile(db).at(29), '\xF0');
    EXPECT_EQ(cli({"convert", db, "--encoding", "cp1252", "--lossy"}).status, 0);
    EXPECT_EQ(readFile(db).at(29), '\x03');
    EXPECT_EQ(cli({"list", db}).out,
              "1\tPun\tCaf\u00E9\n2\tPun\tChicken ? cafe?\n3\tPun\tChicken ? cafe?\n");
    // Leaving out the encoding is wrong usage, status 2; a database that is not there is a failed
    // command, status 1.
    EXPECT_EQ(cli({"convert", db}).status, 2);
    EXPECT_EQ(cli({"convert", file("none.dbf"), "--encoding", "utf-8"}).status, 1);
}

// Debian's eo-iso3 fortunes are ISO-8859-3: --encoding names that; without
// it each line is UTF-8 or Windows-1252, and the summary counts the latter.
TEST_F(CliTest, ImportReadsTheEncodingNamedElseSaysWhatItReadAsWindows1252) {
    // In ISO-8859-3 the bytes C6, F8 and FE are the accented Esperanto letters expected below.
    // None of them forms valid UTF-8 here, and a line with a single % ends each entry.
    writeFile(file("eo-iso3"), "\xC6u vi parolas?\n%\n\xF8is \xFEi\n%\nSaluton\n%\n");
    const CliRun named = cli({"import", "--format", "fortune", "--encoding", "ISO-8859-3",
                              file("eo-iso3"), file("eo.dbf")});
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(named.out, "Imported 3 jokes into " + file("eo.dbf") + "\n");
    // Fortune files name no types or titles, so the type is Other and the title comes from the
    // text.
    EXPECT_EQ(cli({"list", file("eo.dbf")}).out,
              "1\tOther\t\u0108u vi parolas?\n2\tOther\t\u011Dis \u015Di\n3\tOther\tSaluton\n");

    const CliRun guessed =
        cli({"import", "--format", "fortune", file("eo-iso3"), file("guessed.dbf")});
    EXPECT_EQ(guessed.status, 0) << guessed.err;
    // Only two lines are counted: Saluton is plain ASCII and therefore valid UTF-8 as it stands.
    // Guessing does not fail the import, though byte C6 becomes a different letter in
    // Windows-1252, which is why the summary points to --encoding.
    EXPECT_EQ(guessed.out, "Imported 3 jokes into " + file("guessed.dbf") +
                               " (2 lines not UTF-8 read as Windows-1252; --encoding names the "
                               "file's encoding)\n");

    // An unknown encoding name is wrong usage and is not replaced by the guess made when none is
    // given.
    const CliRun unknown = cli({"import", "--encoding", "klingon", file("eo-iso3"), file("k.dbf")});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("--encoding klingon"), std::string::npos) << unknown.err;
}

}  // namespace
}  // namespace cli_test
