#include <gtest/gtest.h>

#include "data/joke_record.h"
#include "data/joke_store.h"
#include "datalist_fixture.h"

namespace datalist_test {
namespace {

class JokeRecordTest : public DataListTest {
  protected:
    // Dereferences the open table, so a test must call openJokes before using it.
    xbase::Table& table() { return *m_database.jokeTable(); }
    const data::JokeFields& fields() { return m_database.fields(); }
    // The bytes a field of the current record holds, as the engine gives them.
    std::string raw(const xbase::Field* field) {
        // A memo field's own column holds a reference into the memo file, so its text needs
        // memoString. Other fields come padded to their width and are trimmed.
        return field->type() == xbase::FieldType::Memo ? table().memoString(field)
                                                       : trimmed(table().readString(field));
    }
};

// Texts are UTF-8 in the program and Windows-1252 in the table: what the
// code page holds comes back as it went in, the rest is stored as '?' and named.
TEST_F(JokeRecordTest, AJokeIsStoredInTheTablesCodePageAndReadBackAsUtf8) {
    openJokes({});
    const data::Joke joke{5, 3, "Caf\u00e9 \u20ac", "Snow \u2603\r\nline", "\u017f"};
    const data::JokeWrite written = data::appendJoke(table(), fields(), joke);
    ASSERT_TRUE(written.ok()) << written.status.message();
    // Characters the code page lacks are listed in field order, here text and then memo; the write
    // still succeeds.
    EXPECT_EQ(written.replaced, U"\u2603\u017f");

    ASSERT_EQ(table().goTop(), 0);
    EXPECT_EQ(raw(fields().titl), "Caf\xE9 \x80");
    EXPECT_EQ(raw(fields().text), "Snow ?\r\nline");
    EXPECT_EQ(raw(fields().memo), "?");
    EXPECT_EQ(data::readJoke(table(), fields()),
              (data::Joke{5, 3, "Caf\u00e9 \u20ac", "Snow ?\r\nline", "?"}));
    EXPECT_EQ(data::unstorableCharacters(&table(), joke), U"\u2603\u017f");
}

// Every script goes into a Unicode table as it is and comes back the same.
TEST_F(JokeRecordTest, AUnicodeTableHoldsEveryScript) {
    openJokes({}, "unicode.dbf", xbase::TextEncoding::Utf8);
    const std::string every =
        "\u041F\u0440\u0438\u0432\u0435\u0442 P\u0159\u00ED li\u0161 "  // Привет Příliš
        "\u65E5\u672C\u8A9E \u4E2D\u6587 \u0645\u0631\u062D\u0628\u0627 "  // 日本語 中文 مرحبا
        "\U0001F414 e\u0301";                                              // emoji, combining
    const data::Joke joke{1, 2, every, every + "\r\n" + every, every};
    const data::JokeWrite written = data::appendJoke(table(), fields(), joke);
    ASSERT_TRUE(written.ok()) << written.status.message();
    EXPECT_TRUE(written.replaced.empty());
    EXPECT_TRUE(data::unstorableCharacters(&table(), joke).empty());
    ASSERT_EQ(table().goTop(), 0);
    EXPECT_EQ(raw(fields().titl), every);
    EXPECT_EQ(raw(fields().text), joke.text);
    EXPECT_EQ(data::readJoke(table(), fields()), joke);
}

// TITL holds 254 bytes: in UTF-8 a long title is cut before the character
// that does not fit whole, never inside it.
TEST_F(JokeRecordTest, ALongTitleIsCutBetweenCharacters) {
    auto repeated = [](const std::string& piece, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) out += piece;
        return out;
    };
    const struct {
        xbase::TextEncoding encoding;
        std::string title;
        std::string stored;
    } cases[] = {
        {xbase::TextEncoding::Windows1252, repeated("\u00E9", 300), repeated("\u00E9", 254)},
        {xbase::TextEncoding::Utf8, repeated("\u00E9", 300), repeated("\u00E9", 127)},
        {xbase::TextEncoding::Utf8, "a" + repeated("\u0436", 200), "a" + repeated("\u0436", 126)},
        {xbase::TextEncoding::Utf8, repeated("\u65E5", 100), repeated("\u65E5", 84)},
        {xbase::TextEncoding::Utf8, repeated("\U0001F414", 70), repeated("\U0001F414", 63)},
        {xbase::TextEncoding::Utf8, std::string(254, 'x'), std::string(254, 'x')},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        openJokes({}, "cut" + std::to_string(n++) + ".dbf", c.encoding);
        std::string fitted = c.title;
        EXPECT_EQ(data::fitTitle(table(), fields(), fitted), c.stored != c.title);
        EXPECT_EQ(fitted, c.stored);
        // A write that was not fitted first is cut the same way.
        ASSERT_TRUE(data::appendJoke(table(), fields(), {1, 0, c.title, "", ""}).ok());
        ASSERT_EQ(table().goTop(), 0);
        EXPECT_EQ(data::readJoke(table(), fields()).title, c.stored);
    }
}

// A heading's title loses the blanks the table pads it with, and only those,
// read from the current record or from a block of a relation's rows.
TEST_F(JokeRecordTest, AHeadingsTitleLosesOnlyTheTrailingBlanks) {
    openJokes({});
    const std::vector<std::string> titles = {"",
                                             " ",
                                             "a",
                                             "  lead",
                                             "gap        inside",
                                             "tab\t",
                                             "seven  ",
                                             "eight   ",
                                             "caf\u00e9     ",
                                             std::string(253, 'x') + " ",
                                             std::string(254, 'y'),
                                             std::string(100, ' ') + "z"};
    long number = 1;
    for (const std::string& title : titles) {
        ASSERT_TRUE(data::appendJoke(table(), fields(), {number++, 1, title, "", ""}).ok());
    }
    auto relation = xbase::Relation::newRelation(table());
    ASSERT_EQ(relation->relationPrepareReads(), static_cast<long>(titles.size()));
    xbase::RowBlock rows;
    ASSERT_TRUE(relation->relationReadRows(0, relation->relationPrepareReads(), rows).ok());
    // Reused from row to row, so reading a heading must replace whatever the row before left in
    // it.
    data::Joke fromBlock;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        // For an empty or blank title find_last_not_of gives npos, and npos + 1 wraps to 0, so
        // nothing is kept. For "seven  " it gives 4, so 5 characters stay.
        const std::string expected = titles[i].substr(0, titles[i].find_last_not_of(' ') + 1);
        // Records count from 1 and rows from 0; with no sort set the relation keeps record order,
        // so row i is record i + 1.
        ASSERT_EQ(table().goRecord(static_cast<long>(i + 1)), 0);
        EXPECT_EQ(data::readJokeHeading(table(), fields()).title, expected) << i;
        data::readJokeHeading(table(), rows, static_cast<long>(i), fields(), fromBlock);
        EXPECT_EQ(fromBlock, (data::Joke{static_cast<long>(i + 1), 1, expected, "", ""})) << i;
    }
}

// SUBJ is 0 from import and append, blank from the editor, and a write over
// a joke leaves it as it is.
TEST_F(JokeRecordTest, SubjectIsZeroOrBlankAsTheWriterAsksAndAWriteKeepsIt) {
    openJokes({});
    ASSERT_TRUE(data::appendJoke(table(), fields(), {1, 0, "a", "", ""}, data::Subject::Zero).ok());
    ASSERT_TRUE(data::appendJoke(table(), fields(), {2, 0, "b", "", ""}).ok());
    ASSERT_EQ(table().goRecord(1), 0);
    EXPECT_EQ(table().readString(fields().subj), "   0");
    ASSERT_TRUE(data::writeJoke(table(), fields(), {1, 6, "A", "t", "m"}).ok());
    ASSERT_EQ(table().goRecord(2), 0);
    // appendJoke leaves SUBJ blank unless told otherwise: four blanks, not a 0.
    EXPECT_EQ(table().readString(fields().subj), "    ");

    ASSERT_EQ(table().goRecord(1), 0);
    EXPECT_EQ(table().readString(fields().subj), "   0");
    EXPECT_EQ(data::readJoke(table(), fields()), (data::Joke{1, 6, "A", "t", "m"}));
}

TEST_F(JokeRecordTest, ARefusedWriteSaysWhichJoke) {
    openJokes({});
    // The table object outlives its closing, so the append below reaches it and is refused, with
    // the joke's number in the message.
    ASSERT_TRUE(table().closeTable().ok());
    const data::JokeWrite written = data::appendJoke(table(), fields(), {9, 0, "x", "", ""});
    EXPECT_EQ(written.status.kind(), xbase::StatusKind::Refused);
    EXPECT_NE(written.status.message().find("joke 9"), std::string::npos)
        << written.status.message();
}

// A memo holds 64 MB: a longer text or memo, as the editor may hand one
// over, is refused whole with its size and the limit, never stored empty.
TEST_F(JokeRecordTest, ATextLongerThanAMemoHoldsIsRefusedWhole) {
    openJokes(numberedJokes(1));
    const std::string tooLong(xbase::kLongestMemo + 1, 'a');
    const data::Joke jokes[] = {{2, 0, "Long text", tooLong, ""}, {1, 0, "Long memo", "", tooLong}};
    for (const data::Joke& joke : jokes) {
        SCOPED_TRACE(joke.title);
        const data::StoreResult added = data::addJoke(m_database, joke);
        EXPECT_EQ(added.outcome, data::StoreOutcome::Refused);
        EXPECT_NE(added.reason.find("64.0 MB (67108865 bytes)"), std::string::npos) << added.reason;
        EXPECT_NE(added.reason.find("at most 64.0 MB"), std::string::npos) << added.reason;
        EXPECT_EQ(data::replaceJoke(m_database, {1, 0, joke.title, joke.text, joke.memo}).outcome,
                  data::StoreOutcome::Refused);
    }
    EXPECT_EQ(table().recordCount(), 1);
    EXPECT_EQ(data::findJoke(m_database, 1), numberedJokes(1)[0]);
    const std::string fits(xbase::kLongestMemo, 'a');
    EXPECT_TRUE(data::replaceJoke(m_database, {1, 0, "Fits", fits, ""}).ok());
    EXPECT_EQ(data::findJoke(m_database, 1)->text.size(), fits.size());
}

TEST_F(JokeRecordTest, APaddedTitleFillsTheFieldByCharactersNotBytes) {
    openJokes({});
    const std::string padded = data::paddedTitle({1, 0, "Caf\u00e9", "", ""}, fields());
    // The title is 4 characters in 5 bytes, so the result is one byte longer than kTitleWidth.
    // Padding by bytes would leave it one character short.
    EXPECT_EQ(padded, "Caf\u00e9" + std::string(data::kTitleWidth - 4, ' '));
}

// The open database's jokes by number, as the editor keeps them.
TEST_F(JokeRecordTest, TheStoreAddsWritesAndDeletesJokesByNumber) {
    data::StoreResult result = data::addJoke(m_database, {1, 0, "new", "", ""});
    EXPECT_EQ(result.outcome, data::StoreOutcome::NoDatabase);

    openJokes(numberedJokes(3));
    // A number taken meanwhile gives way to the next free one.
    result = data::addJoke(m_database, {2, 1, "Taken", "", ""});
    ASSERT_TRUE(result.ok()) << result.reason;
    // Numbers 1 to 3 are in use, so the joke asking for 2 gets 4. A caller must take the number
    // from the result, not from the joke it passed.
    EXPECT_EQ(result.number, 4);
    EXPECT_EQ(data::findJoke(m_database, 4)->title, "Taken");

    result = data::replaceJoke(m_database, {3, 2, "Three again", "t\r\n", "m"});
    ASSERT_TRUE(result.ok()) << result.reason;
    EXPECT_EQ(data::findJoke(m_database, 3), (data::Joke{3, 2, "Three again", "t\r\n", "m"}));
    EXPECT_EQ(data::replaceJoke(m_database, {42, 0, "", "", ""}).outcome,
              data::StoreOutcome::JokeGone);

    ASSERT_TRUE(data::deleteJoke(m_database, 1).ok());
    EXPECT_FALSE(data::hasJoke(m_database, 1));
    // 3 jokes, 1 added and 1 deleted; a deletion that merely marked the record would still count
    // 4.
    EXPECT_EQ(table().recordCount(), 3);  // packed
    EXPECT_EQ(data::deleteJoke(m_database, 1).outcome, data::StoreOutcome::JokeGone);
}

TEST_F(JokeRecordTest, AJokeGoesToAnotherDatabaseUnderItsNextFreeNumber) {
    writeJokes(m_folder.file("other.dbf"), numberedJokes(2));
    data::StoreResult result =
        data::addJokeToDatabase(m_engine, m_folder.file("other.dbf"), {1, 4, "Sent", "", ""});
    ASSERT_TRUE(result.ok()) << result.reason;
    EXPECT_EQ(result.number, 3);

    result = data::addJokeToDatabase(m_engine, m_folder.file("missing.dbf"), {});
    EXPECT_EQ(result.outcome, data::StoreOutcome::CannotOpen);
    EXPECT_FALSE(result.reason.empty());

    auto plain = m_engine.createTable(m_folder.file("plain.dbf"),
                                      {{"NAME", xbase::FieldType::Character, 10, 0}});
    // Closed again so that the call below can open the file itself; the null check comes first
    // because createTable can fail.
    ASSERT_TRUE(plain && plain->closeTable().ok());
    result = data::addJokeToDatabase(m_engine, m_folder.file("plain.dbf"), {});
    // The table can be opened but has no joke fields, which is told apart from a file that cannot
    // be opened.
    EXPECT_EQ(result.outcome, data::StoreOutcome::NotAJokeDatabase);
}

}  // namespace
}  // namespace datalist_test
