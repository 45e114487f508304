/*
 * Drives a dBASE table and its memo file through the calls a program would use, and checks both
 * what the table reports and what its files hold. The fixture gives each test its own engine and
 * scratch folder. A test fills a table, usually through makeJokeTable, moves with goTop, goRecord
 * and skipRecords, assigns fields and writes with flushRecord or commitAppend. Many tests then
 * open the file again, so that a value is checked as stored and not merely as remembered.
 * Positioning and writing calls return 0 on success, while opening and creating return no table
 * and fill a Status on failure.
 */
#if !defined(_WIN32)
#include <sys/resource.h>
#include <sys/stat.h>
#endif

#include <climits>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <random>

#include "xbase/field_codec.h"
#include "xbase_test_support.h"

namespace xbase::testing {
namespace {

// GoogleTest builds a new fixture for each test, so no files are left over from one to the next.
// Tables are locals of the test body and are therefore destroyed, flushing what is pending, while
// the engine and the folder still exist.
class TableTest : public ::testing::Test {
  protected:
    Engine m_engine;
    ScratchFolder m_folder;
    // Initialised from m_folder, and members are initialised in the order they are declared, so
    // this must stay below it.
    std::string m_path = m_folder.file("jokes.dbf");
};

TEST_F(TableTest, AppendedJokesReadBackAfterReopening) {
    const std::string crlf = "Line one\r\nLine two\r\n";
    // Bytes above 0x7F and the CR LF pairs must come back unchanged, with no conversion of
    // character set or line ends on the way. Each hex escape is followed by a character that is no
    // hex digit, which is what ends it.
    const std::string eightBit = "Caf\xE9 \x80 na\xEFve\r\n";
    // 102400 characters, with 8 header bytes and an end mark, take 201 memo blocks of 512 bytes,
    // so this memo cannot be read or written as a single block.
    const std::string longMemo(100 * 1024, 'x');
    {
        auto table = makeJokeTable(m_engine, m_path,
                                   {{1, 4, "A pun", crlf, ""},
                                    {2, 0, "Caf\xE9", eightBit, "note"},
                                    {3, 7, "", longMemo, ""}});
        ASSERT_TRUE(table);
        EXPECT_EQ(table->closeTable().ok(), true);
    }
    Status status;
    auto table = m_engine.openTable(m_path, &status);
    ASSERT_TRUE(table) << status.message();
    ASSERT_EQ(table->recordCount(), 3);
    const Field* numb = table->fieldByName("NUMB");
    const Field* type = table->fieldByName("type");  // names match in any case
    const Field* titl = table->fieldByName("TITL");
    const Field* text = table->fieldByName("TEXT");
    const Field* memo = table->fieldByName("MEMO");
    ASSERT_TRUE(numb && type && titl && text && memo);

    ASSERT_EQ(table->goTop(), 0);
    EXPECT_EQ(table->readLong(numb), 1);
    EXPECT_EQ(table->readInt(type), 4);
    // Character fields are read at full width, padding included: TITL is 254 wide, so the 5
    // characters of the title are followed by 249 spaces. Comparisons that don't care about the
    // padding use trimRight.
    EXPECT_EQ(table->readString(titl), "A pun" + std::string(249, ' '));
    EXPECT_EQ(table->memoString(text), crlf);
    EXPECT_EQ(table->memoLength(memo), 0);
    // An empty memo still yields a pointer to an empty string, not null, so callers may use it as
    // a C string without a check.
    EXPECT_STREQ(table->memoPointer(memo), "");

    ASSERT_EQ(table->skipRecords(1), 0);
    EXPECT_EQ(trimRight(table->readString(titl)), "Caf\xE9");
    EXPECT_EQ(table->memoString(text), eightBit);
    EXPECT_STREQ(table->memoPointer(memo), "note");

    ASSERT_EQ(table->skipRecords(1), 0);
    EXPECT_EQ(table->memoLength(text), static_cast<long>(longMemo.size()));
    EXPECT_EQ(std::string(table->memoPointer(text)), longMemo);

    // Stepping off the last record leaves the table on no record: the record number is 0 and
    // numeric fields read as 0, not as the values of record 3.
    EXPECT_NE(table->skipRecords(1), 0);
    EXPECT_EQ(table->currentRecord(), 0);
    EXPECT_EQ(table->readLong(numb), 0);
}

TEST_F(TableTest, TheMemoFileIsFoundInEitherCase) {
    const std::string upper = m_folder.file("JOKES.DBF");
    ASSERT_TRUE(makeJokeTable(m_engine, upper, {{1, 0, "t", "found", ""}}));
    // The memo file takes the case of the table's extension when it is created. The rename below
    // then makes the two differ, which on a file system that tells case apart forces openTable to
    // look for the other spelling.
    EXPECT_TRUE(std::filesystem::exists(m_folder.file("JOKES.DBT")));
    std::filesystem::rename(m_folder.file("JOKES.DBT"), m_folder.file("JOKES.dbt"));
    Status status;
    auto table = m_engine.openTable(upper, &status);
    ASSERT_TRUE(table) << status.message();
    ASSERT_EQ(table->goTop(), 0);
    EXPECT_EQ(table->memoString(table->fieldByName("TEXT")), "found");

    // A name without extension gets its memo file beside it with .dbt added.
    ASSERT_TRUE(makeJokeTable(m_engine, m_folder.file("bare"), {{1, 0, "t", "x", ""}}));
    EXPECT_TRUE(std::filesystem::exists(m_folder.file("bare.dbt")));
    EXPECT_TRUE(m_engine.openTable(m_folder.file("bare")));
}

TEST_F(TableTest, NavigationReportsTheEnds) {
    auto table = makeJokeTable(m_engine, m_path, {});
    ASSERT_TRUE(table);
    // An empty table has no first record, so both moves fail; the records appended next make the
    // same table navigable without reopening it.
    EXPECT_NE(table->goTop(), 0);
    EXPECT_NE(table->skipRecords(1), 0);
    appendJokes(*table, {{1, 0, "a", "", ""}, {2, 0, "b", "", ""}});
    EXPECT_EQ(table->goTop(), 0);
    EXPECT_EQ(table->currentRecord(), 1);
    EXPECT_EQ(table->goRecord(2), 0);
    // A jump to a record number outside 1 to recordCount fails and leaves the position alone, so
    // record 2 is still current after both attempts.
    EXPECT_NE(table->goRecord(3), 0);
    EXPECT_NE(table->goRecord(0), 0);
    EXPECT_EQ(table->currentRecord(), 2);
    // Unlike a failed goRecord, a step too far does move: 5 back from record 2 stops at record 1
    // and reports the shortfall through its return value.
    EXPECT_NE(table->skipRecords(-5), 0);
    EXPECT_EQ(table->currentRecord(), 1);
    // From past the end, one step back is the last record.
    EXPECT_EQ(table->skipRecords(1), 0);
    EXPECT_NE(table->skipRecords(1), 0);
    EXPECT_NE(table->skipRecords(1), 0);
    EXPECT_EQ(table->skipRecords(-1), 0);
    EXPECT_EQ(table->currentRecord(), 2);
    // Steps of any size end at the ends.
    ASSERT_EQ(table->goTop(), 0);
    // Adding LONG_MAX to record number 1 would overflow a long, as would negating LONG_MIN, so the
    // step has to be limited before any such sum. The outcome is that of a small step too far: no
    // record after the end, record 1 before the top.
    EXPECT_NE(table->skipRecords(LONG_MAX), 0);
    EXPECT_EQ(table->currentRecord(), 0);
    EXPECT_NE(table->skipRecords(LONG_MIN), 0);
    EXPECT_EQ(table->currentRecord(), 1);
    EXPECT_NE(table->skipRecords(LONG_MAX), 0);
    EXPECT_EQ(table->currentRecord(), 0);
}

TEST_F(TableTest, NumbersAreWrittenRightAlignedAndReadExactly) {
    auto table = m_engine.createTable(m_path, {{"N10", FieldType::Numeric, 10, 0},
                                               {"N82", FieldType::Numeric, 8, 2},
                                               {"F5", FieldType::Float, 5, 1}});
    ASSERT_TRUE(table);
    const Field* n10 = table->fieldByName("N10");
    const Field* n82 = table->fieldByName("N82");
    const Field* f5 = table->fieldByName("F5");
    struct Case {
        long whole;
        std::string decimal;
        std::string wantWhole;
        std::string wantDecimal;
        // What readLong makes of the text that was stored, which differs from `whole` where the
        // number did not fit the field.
        long readBack;
    };
    // N10 holds 10 characters and N82 holds 8, two of them decimals and one the point. 12345.678
    // rounds to 12345.68, exactly 8 characters, but 123456.7 would need 123456.70, which is 9, and
    // so becomes asterisks. -0.004 rounds to zero and loses its sign. The smallest value is
    // written as -2147483647L - 1 because 2147483648 does not fit a long of 32 bits.
    const std::vector<Case> cases = {
        {0, "0", "         0", "    0.00", 0},
        {-5, "-2.5", "        -5", "   -2.50", -5},
        {2147483647, "3.14159", "2147483647", "    3.14", 2147483647},
        {-999999999, "12345.678", "-999999999", "12345.68", -999999999},
        // Too wide (11 characters): asterisks, read as 0.
        {-2147483647L - 1, "123456.7", "**********", "********", 0},
        {7, "2.345", "         7", "    2.35", 7},  // rounded half away from zero, as dBASE
        {8, "9.995", "         8", "   10.00", 8},
        {9, "-0.004", "         9", "    0.00", 9},
    };
    for (const Case& c : cases) {
        // The order an append needs: begin, blank the record, assign, commit. The new record stays
        // current after the commit, so the reads below need no positioning.
        ASSERT_EQ(table->beginAppend(), 0);
        table->blankRecord();
        table->assignLong(n10, c.whole);
        table->assignString(n82, c.decimal);
        ASSERT_EQ(table->commitAppend(), 0);
        EXPECT_EQ(table->readString(n10), c.wantWhole) << c.whole;
        EXPECT_EQ(table->readString(n82), c.wantDecimal) << c.decimal;
        EXPECT_EQ(table->readLong(n10), c.readBack);
        EXPECT_EQ(table->readString(f5), "     ") << "a field never assigned stays blank";
        EXPECT_EQ(table->readLong(f5), 0);
    }
}

// The bytes of a numeric field as look-ups and expressions read them: whole
// numbers (read without the general parse) exactly as the general parse
// reads them, padding, signs and what is no number.
TEST(FieldBytes, ReadAsTheNumbersTheyShow) {
    struct Case {
        std::string_view bytes;
        double value;
    };
    // The entry with zero bytes gives its length, 5, because a string_view made from the bare
    // literal would end at the first zero and be empty. 15 digits are exact in a double;
    // 9999999999999999 lies above 2 to the power 53 and is rounded, and the expected literal is
    // rounded the same way, so comparing with == still holds.
    const Case cases[] = {
        {"   1000000", 1000000},
        {"0", 0},
        {"  -42", -42},
        {" +42 ", 42},
        {std::string_view("\0\0 7\0", 5), 7},
        {"999999999999999", 999999999999999.0},    // 15 digits
        {"9999999999999999", 9999999999999999.0},  // 16: the general parse
        {"  12.50", 12.5},
        {"-2.5", -2.5},
        {"1e3", 1000},
        {"1 2", 1},  // what a number starts with, as dBASE reads it
        {"", 0},
        {"   ", 0},
        {"-", 0},
        {"abc", 0},
        {"**********", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(detail::parseNumber(c.bytes), c.value) << "'" << c.bytes << "'";
    }
    // Zero and minus zero compare equal, so only the sign bit can show that the minus was kept.
    EXPECT_TRUE(std::signbit(detail::parseNumber("-0")));
}

// Moving away treats the two kinds of unsaved work differently: a record begun but not committed
// is discarded together with its memo, while changes to an existing record are written first.
TEST_F(TableTest, AnUncommittedAppendIsDroppedAndAChangedRecordIsKept) {
    auto table = makeJokeTable(m_engine, m_path, {{1, 0, "first", "text", ""}});
    ASSERT_TRUE(table);
    const Field* numb = table->fieldByName("NUMB");
    const Field* text = table->fieldByName("TEXT");

    ASSERT_EQ(table->beginAppend(), 0);
    table->blankRecord();
    table->assignLong(numb, 99);
    table->assignMemo(text, "never stored");
    EXPECT_EQ(table->goTop(), 0);  // leaves the new record unwritten
    EXPECT_EQ(table->recordCount(), 1);

    // The goTop above made record 1 current, so these assignments change that record and no longer
    // touch the abandoned one.
    table->assignLong(numb, 5);
    table->assignMemo(text, "changed");
    EXPECT_EQ(table->goTop(), 0);  // leaving a changed record writes it
    EXPECT_EQ(table->readLong(numb), 5);
    EXPECT_EQ(table->memoString(text), "changed");
    ASSERT_TRUE(table->closeTable().ok());

    auto again = m_engine.openTable(m_path);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->recordCount(), 1);
    ASSERT_EQ(again->goTop(), 0);
    EXPECT_EQ(again->readLong(again->fieldByName("NUMB")), 5);
    EXPECT_EQ(again->memoString(again->fieldByName("TEXT")), "changed");
}

TEST_F(TableTest, FlushWritesEditsAndAnUnchangedMemoDoesNotGrowTheFile) {
    auto table = makeJokeTable(m_engine, m_path,
                               {{1, 0, "one", "text one", "memo one"}, {2, 0, "two", "b", ""}});
    ASSERT_TRUE(table);
    const Field* titl = table->fieldByName("TITL");
    const Field* text = table->fieldByName("TEXT");
    const std::string dbt = m_folder.file("jokes.dbt");
    // Taken before any edit, as the measure for both checks: equal after the same text is assigned
    // again, larger after a different one.
    const auto sizeBefore = readFile(dbt).size();

    ASSERT_EQ(table->goTop(), 0);
    table->assignString(titl, "one, again");
    table->assignMemo(text, "text one");  // the same text
    ASSERT_EQ(table->flushRecord(), 0);
    EXPECT_EQ(readFile(dbt).size(), sizeBefore);

    // Old and new text would each fit one 512-byte block, yet the file grows: a changed memo is
    // written to new blocks at the end, and the old ones stay behind as waste until compressMemo.
    table->assignMemo(text, "a longer text for the first joke");
    ASSERT_EQ(table->flushRecord(), 0);
    EXPECT_GT(readFile(dbt).size(), sizeBefore);
    table.reset();  // closing by destruction flushes too

    auto again = m_engine.openTable(m_path);
    ASSERT_TRUE(again);
    ASSERT_EQ(again->goTop(), 0);
    EXPECT_EQ(trimRight(again->readString(again->fieldByName("TITL"))), "one, again");
    EXPECT_EQ(again->memoString(again->fieldByName("TEXT")), "a longer text for the first joke");
    EXPECT_EQ(again->memoString(again->fieldByName("MEMO")), "memo one");
}

TEST_F(TableTest, DeletePackAndCompressRemoveOneJokeAndKeepTheOthers) {
    std::vector<Joke> jokes;
    for (int i = 1; i <= 6; ++i) {
        jokes.push_back({i, i % 3, "title " + std::to_string(i),
                         std::string(300 * i, static_cast<char>('a' + i)),
                         i % 2 ? "memo " + std::to_string(i) : ""});
    }
    auto table = makeJokeTable(m_engine, m_path, jokes);
    ASSERT_TRUE(table);
    const Field* numb = table->fieldByName("NUMB");
    const Field* text = table->fieldByName("TEXT");
    const Field* memo = table->fieldByName("MEMO");
    // Edit joke 5 so that its text moves to the end of the memo file.
    ASSERT_EQ(table->goRecord(5), 0);
    table->assignMemo(text, "edited five");
    ASSERT_EQ(table->flushRecord(), 0);
    // The list of jokes serves as the expected contents, so each edit of the table is repeated
    // here; index 4 is joke 5.
    jokes[4].text = "edited five";
    // Measured after the edit, so it includes the old text of joke 5 as well as the memo of joke
    // 2, both of which compressing has to drop.
    const auto dbtBefore = readFile(m_folder.file("jokes.dbt")).size();

    ASSERT_EQ(table->goRecord(2), 0);
    ASSERT_EQ(table->deleteRecord(), 0);
    // Deleting only marks the record, which stays current and readable; packTable is what takes it
    // out of the file.
    EXPECT_TRUE(table->isDeleted());
    // Packing comes before compressing, so that the references of record 2 are gone when the memos
    // still in use are gathered.
    ASSERT_EQ(table->packTable(), 0);
    ASSERT_EQ(table->compressMemo(), 0);
    EXPECT_EQ(table->recordCount(), 5);
    EXPECT_LT(readFile(m_folder.file("jokes.dbt")).size(), dbtBefore);
    // The header is 32 bytes, with 32 more for each of 6 fields and one closing byte, 225 in all.
    // A record is 293: the deletion mark, then fields of 10, 4, 4, 254, 10 and 10. With 5 records
    // and the end mark the file has 1691 bytes.
    EXPECT_EQ(readFile(m_path).size(), 32u * 7 + 1 + 5 * 293 + 1);
    table.reset();

    jokes.erase(jokes.begin() + 1);
    auto again = m_engine.openTable(m_path);
    ASSERT_TRUE(again);
    ASSERT_EQ(again->recordCount(), 5);
    // `at` carries the result of the last move into the next round, so a table that ends early
    // fails inside the loop, and the check after it catches a record too many.
    int at = again->goTop();
    for (const Joke& joke : jokes) {
        ASSERT_EQ(at, 0);
        EXPECT_EQ(again->readLong(again->fieldByName("NUMB")), joke.number);
        EXPECT_EQ(again->memoString(again->fieldByName("TEXT")), joke.text) << joke.number;
        EXPECT_EQ(again->memoString(again->fieldByName("MEMO")), joke.memo) << joke.number;
        at = again->skipRecords(1);
    }
    EXPECT_NE(at, 0);
    (void)numb;
    (void)memo;
}

// What a reader that keeps something of each record is told: the records
// written and appended in order, a pack's removals highest first, and
// nothing it could take for the whole story once the table lost count.
TEST_F(TableTest, ChangesSinceACountNameEveryRecordWrittenAppendedOrPackedAway) {
    std::vector<Joke> jokes;
    for (int i = 1; i <= 6; ++i) jokes.push_back({i, 0, "title", "text", ""});
    auto table = makeJokeTable(m_engine, m_path, jokes);
    ASSERT_TRUE(table);
    const Field* titl = table->fieldByName("TITL");
    using Kind = RecordChange::Kind;
    // Gives an empty list both when nothing changed and when the table refuses the count, so where
    // that difference matters the tests call the table's changesSince directly.
    const auto changesSince = [&](std::uint64_t since) {
        std::vector<std::pair<Kind, long>> changes;
        std::vector<RecordChange> read;
        if (!table->changesSince(since, read)) return changes;
        for (const RecordChange& change : read) changes.emplace_back(change.kind, change.record);
        return changes;
    };
    const std::uint64_t start = table->changeCount();
    EXPECT_TRUE(changesSince(start).empty());
    // Starts with an entry that does not belong there, to show that the call clears the list it is
    // given and does not append to it.
    std::vector<RecordChange> none{{Kind::Written, 9}};
    EXPECT_TRUE(table->changesSince(start, none));
    EXPECT_TRUE(none.empty());

    ASSERT_EQ(table->goRecord(5), 0);
    table->assignString(titl, "edited");
    ASSERT_EQ(table->goRecord(2), 0);  // leaving 5 writes it
    ASSERT_EQ(table->deleteRecord(), 0);
    ASSERT_EQ(table->goRecord(4), 0);
    ASSERT_EQ(table->deleteRecord(), 0);
    appendJokes(*table, {{7, 0, "added", "text", ""}});
    const std::uint64_t beforePack = table->changeCount();
    // Of 7 records, 2 and 4 are marked and go. Removals are listed highest first so that each
    // number still holds when a reader applies it: taking out 4 does not shift 2, whereas taking
    // out 2 first would turn 4 into 3.
    ASSERT_EQ(table->packTable(), 0);
    ASSERT_EQ(table->compressMemo(), 0);
    ASSERT_EQ(table->goRecord(3), 0);  // record 5 before the pack
    table->assignString(titl, "edited again");
    ASSERT_EQ(table->flushRecord(), 0);
    // A deletion mark is listed as a write of that record, and so is an append. compressMemo adds
    // no entry of its own: the write of record 3 follows directly on the removals.
    EXPECT_EQ(changesSince(start), (std::vector<std::pair<Kind, long>>{{Kind::Written, 5},
                                                                       {Kind::Written, 2},
                                                                       {Kind::Written, 4},
                                                                       {Kind::Written, 7},
                                                                       {Kind::Removed, 4},
                                                                       {Kind::Removed, 2},
                                                                       {Kind::Written, 3}}));
    EXPECT_EQ(changesSince(beforePack),
              (std::vector<std::pair<Kind, long>>{
                  {Kind::Removed, 4}, {Kind::Removed, 2}, {Kind::Written, 3}}));
    EXPECT_TRUE(changesSince(table->changeCount()).empty());

    // Past what the table keeps of its changes it says it lost count.
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(table->goRecord(1 + i % 2), 0);
        table->assignString(titl, "round " + std::to_string(i));
        ASSERT_EQ(table->flushRecord(), 0);
    }
    std::vector<RecordChange> lost;
    EXPECT_FALSE(table->changesSince(start, lost));
    EXPECT_TRUE(lost.empty());

    // A table opened again, at the same path and perhaps the same address,
    // counts on from the last count of any table: a reader's old count is
    // never taken for one of its own.
    const std::uint64_t closedAt = table->changeCount();
    table.reset();
    table = m_engine.openTable(m_path);
    ASSERT_TRUE(table);
    // The reopened table starts above the closed one's count. It refuses both that older count and
    // one higher than its own, since it can vouch for neither; only its present count is answered,
    // with an empty list.
    EXPECT_GT(table->changeCount(), closedAt);
    EXPECT_FALSE(table->changesSince(closedAt, lost));
    EXPECT_FALSE(table->changesSince(table->changeCount() + 1, lost));
    EXPECT_TRUE(table->changesSince(table->changeCount(), lost));
}

// Random appends, edits and deletes, packed and compressed now and then: every
// memo must still read as last written, also after reopening.
TEST_F(TableTest, CompressAfterRandomEditsKeepsEveryMemo) {
    // The fixed seed makes a failing run repeat with the same sequence of numbers.
    std::mt19937 random(5);
    // Lengths around the block limits: with 8 header bytes and an end mark, 503 characters fill
    // one block of 512 and 504 need a second, 1015 fill two and 1016 need a third. Length 0 takes
    // no block at all.
    const std::vector<std::size_t> sizes = {0, 1, 100, 503, 504, 1015, 1016, 3000};
    auto randomText = [&](char fill) {
        std::string text(sizes[random() % sizes.size()], fill);
        // A random letter at every 97th place tells texts of the same length apart, and shows up a
        // piece copied from the wrong place in a memo.
        for (std::size_t i = 0; i < text.size(); i += 97) {
            text[i] = static_cast<char>('a' + random() % 26);
        }
        return text;
    };
    auto table = makeJokeTable(m_engine, m_path, {});
    ASSERT_TRUE(table);
    const Field* text = table->fieldByName("TEXT");
    const Field* memo = table->fieldByName("MEMO");
    // The expected text and memo of each record, in record order: index i stands for record i + 1.
    std::vector<std::pair<std::string, std::string>> model;
    // Looks the fields up in the table it is given, because handles from the first table mean
    // nothing to the reopened one. A failed ASSERT leaves only this lambda, not the test.
    auto check = [&](Table& t) {
        ASSERT_EQ(t.recordCount(), static_cast<long>(model.size()));
        long record = 0;
        for (int at = t.goTop(); at == 0; at = t.skipRecords(1)) {
            // The index is used before it is raised, so the messages below show the record number
            // counted from 1.
            const auto& [wantText, wantMemo] = model[static_cast<std::size_t>(record++)];
            ASSERT_EQ(t.memoString(t.fieldByName("TEXT")), wantText) << record;
            ASSERT_EQ(t.memoString(t.fieldByName("MEMO")), wantMemo) << record;
        }
    };
    for (int round = 0; round < 12; ++round) {
        for (int op = 0; op < 40; ++op) {
            // Of ten outcomes, 0 to 4 append, 5 edits the text, 6 and 7 edit the memo, and 8 and 9
            // delete. An empty model leads to an append whatever was drawn, as the other branches
            // would take a remainder by zero.
            const unsigned what = random() % 10;
            if (what < 5 || model.empty()) {
                model.emplace_back(randomText('t'), randomText('m'));
                appendJokes(*table, {{static_cast<long>(model.size()), 0, "", model.back().first,
                                      model.back().second}});
            } else if (what < 8) {
                const std::size_t i = random() % model.size();
                ASSERT_EQ(table->goRecord(static_cast<long>(i + 1)), 0);
                (what == 5 ? model[i].first : model[i].second) = randomText('e');
                table->assignMemo(what == 5 ? text : memo,
                                  what == 5 ? model[i].first : model[i].second);
                ASSERT_EQ(table->flushRecord(), 0);
            } else {
                const std::size_t i = random() % model.size();
                ASSERT_EQ(table->goRecord(static_cast<long>(i + 1)), 0);
                ASSERT_EQ(table->deleteRecord(), 0);
                // Packed at once, because erasing entry i moves the later ones down by one, and
                // the record numbers must move with them.
                ASSERT_EQ(table->packTable(), 0);
                model.erase(model.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        ASSERT_EQ(table->compressMemo(), 0);
        check(*table);
        // Nothing but the live memos is left: 8 header bytes, the text and its end mark each.
        std::size_t blocks = 1;
        for (const auto& [t, m] : model) {
            for (const std::string* one : {&t, &m}) {
                blocks += one->empty() ? 0 : (8 + one->size() + 1 + 511) / 512;
            }
        }
        EXPECT_EQ(std::filesystem::file_size(m_folder.file("jokes.dbt")), blocks * 512);
        ASSERT_TRUE(table->verifyTable().ok()) << table->verifyTable().message();
    }
    table.reset();
    auto again = m_engine.openTable(m_path);
    ASSERT_TRUE(again);
    check(*again);
}

// Memo references written by other programs: two records sharing a memo, and
// one pointing past the end of the memo file.
TEST_F(TableTest, CompressKeepsSharedMemosAndDropsDanglingOnes) {
    {
        auto table = makeJokeTable(m_engine, m_path,
                                   {{1, 0, "", "gone", ""},
                                    {2, 0, "", "shared", ""},
                                    {3, 0, "", "own", ""},
                                    {4, 0, "", "x", ""}});
        ASSERT_TRUE(table);
        ASSERT_EQ(table->goRecord(1), 0);
        ASSERT_EQ(table->deleteRecord(), 0);
    }
    std::string dbf = readFile(m_path);
    // Where TEXT of record 1 begins in the file: 225 header bytes, the deletion mark and the four
    // fields before it, 498 in all. Record r has it 293 * (r - 1) further on, and MEMO follows 10
    // bytes later. The replacements must be exactly 10 characters, or all later bytes would shift.
    const std::size_t text = 225 + 1 + 10 + 4 + 4 + 254;
    dbf.replace(text + 293 * 3, 10,
                dbf.substr(text + 293 * 1, 10));         // record 4 shares record 2's memo
    dbf.replace(text + 293 * 2 + 10, 10, "      9999");  // record 3's MEMO points nowhere
    writeFile(m_path, dbf);

    auto table = m_engine.openTable(m_path);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->packTable(), 0);
    ASSERT_EQ(table->compressMemo(), 0);
    const Field* field = table->fieldByName("TEXT");
    std::vector<std::string> texts;
    for (int at = table->goTop(); at == 0; at = table->skipRecords(1)) {
        texts.push_back(table->memoString(field));
        EXPECT_EQ(table->memoString(table->fieldByName("MEMO")), "");
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"shared", "own", "shared"}));
    // One header block and one block each for "shared" and "own". The shared memo is stored once
    // although two records refer to it, and "gone" and "x" have no reference left.
    EXPECT_EQ(readFile(m_folder.file("jokes.dbt")).size(), 512u * 3);
}

// A reference written by another program that points into the middle of a
// memo: compressing keeps the memo it points into whole, whether the stray
// reference reads as damaged (and is dropped) or as a text of its own.
TEST_F(TableTest, CompressKeepsAMemoThatAStrayReferencePointsInto) {
    struct Case {
        const char* what;
        std::string middle;  // between the two halves of the long memo
    };
    const std::vector<Case> cases = {
        {"the stray reference reads as damaged", ""},
        {"the stray reference reads up to an end mark inside the memo", "\x1A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        const std::string path = folder.file("jokes.dbf");
        // Blocks: 1 "gone", 2 to 4 the long memo, 5 "after".
        const std::string longMemo = std::string(600, 'a') + c.middle + std::string(500, 'b');
        {
            auto table = makeJokeTable(
                m_engine, path,
                {{1, 0, "", "gone", ""}, {2, 0, "", longMemo, ""}, {3, 0, "", "after", ""}});
            ASSERT_TRUE(table);
            ASSERT_EQ(table->goRecord(1), 0);
            ASSERT_EQ(table->deleteRecord(), 0);
        }
        std::string dbf = readFile(path);
        const std::size_t memoField = 225 + 1 + 10 + 4 + 4 + 254 + 10;
        dbf.replace(memoField + 293 * 2, 10, "         3");  // record 3's MEMO: block 3
        writeFile(path, dbf);

        auto table = m_engine.openTable(path);
        ASSERT_TRUE(table);
        ASSERT_EQ(table->goRecord(3), 0);
        // Whatever the stray reference reads as now is what it must read as after compressing; the
        // test does not prescribe which it is.
        const std::string stray = table->memoString(table->fieldByName("MEMO"));
        ASSERT_EQ(table->packTable(), 0);
        ASSERT_EQ(table->compressMemo(), 0);
        auto check = [&](Table& t) {
            const Field* text = t.fieldByName("TEXT");
            const Field* memo = t.fieldByName("MEMO");
            ASSERT_EQ(t.goRecord(1), 0);
            // Compared inside EXPECT_TRUE so that a failure prints the length found and not two
            // texts of over a thousand characters.
            EXPECT_TRUE(t.memoString(text) == longMemo) << t.memoLength(text);
            ASSERT_EQ(t.goRecord(2), 0);
            EXPECT_EQ(t.memoString(text), "after");
            EXPECT_EQ(t.memoString(memo), stray);
            EXPECT_TRUE(t.verifyTable().ok()) << t.verifyTable().message();
        };
        check(*table);
        table.reset();
        auto again = m_engine.openTable(path);
        ASSERT_TRUE(again);
        check(*again);
    }
}

TEST_F(TableTest, MissingFieldsAndForeignHandlesReadBlankAndIgnoreWrites) {
    auto table = makeJokeTable(m_engine, m_path, {{7, 1, "t", "x", ""}});
    auto other =
        m_engine.createTable(m_folder.file("other.dbf"), {{"NUMB", FieldType::Numeric, 10, 0}});
    ASSERT_TRUE(table && other);
    EXPECT_EQ(table->fieldByName("NOPE"), nullptr);
    ASSERT_EQ(table->goTop(), 0);
    // Same name, type and width as the joke table's own field, so only the table the handle
    // belongs to can tell them apart. Reading through it gives 0, not the 7 stored here, and
    // assigning through it changes nothing.
    const Field* foreign = other->fieldByName("NUMB");
    EXPECT_EQ(table->readLong(nullptr), 0);
    EXPECT_EQ(table->readString(nullptr), "");
    EXPECT_STREQ(table->memoPointer(nullptr), "");
    table->assignLong(nullptr, 3);
    table->assignLong(foreign, 3);
    EXPECT_EQ(table->readLong(table->fieldByName("NUMB")), 7);
    EXPECT_EQ(table->readLong(foreign), 0);
}

// Each refusal must come with a reason. "A" and "a" clash because names match in any case, and a
// numeric field of width 4 with 3 decimals has one character left for the point and none for a
// digit before it.
TEST_F(TableTest, CreateRefusesBadFieldLists) {
    struct Case {
        const char* what;
        std::vector<FieldDef> fields;
    };
    const std::vector<Case> cases = {
        {"no fields", {}},
        {"empty name", {{"", FieldType::Character, 5, 0}}},
        {"long name", {{"ELEVENCHARS", FieldType::Character, 5, 0}}},
        {"bad character", {{"A-B", FieldType::Character, 5, 0}}},
        {"twice", {{"A", FieldType::Character, 5, 0}, {"a", FieldType::Numeric, 5, 0}}},
        {"character too wide", {{"A", FieldType::Character, 255, 0}}},
        {"character width 0", {{"A", FieldType::Character, 0, 0}}},
        {"character decimals", {{"A", FieldType::Character, 10, 2}}},
        {"numeric too wide", {{"A", FieldType::Numeric, 21, 0}}},
        {"decimals leave no room", {{"A", FieldType::Numeric, 4, 3}}},
        {"memo width", {{"A", FieldType::Memo, 4, 0}}},
        {"unknown type", {{"A", static_cast<FieldType>('X'), 4, 0}}},
    };
    for (const Case& c : cases) {
        Status status;
        EXPECT_FALSE(m_engine.createTable(m_folder.file("bad.dbf"), c.fields, &status)) << c.what;
        EXPECT_FALSE(status.ok()) << c.what;
        EXPECT_FALSE(status.message().empty()) << c.what;
    }
    // A table named like its own memo file would keep its memos inside itself.
    for (const char* name : {"jokes.dbt", "JOKES.DBT"}) {
        Status status;
        EXPECT_FALSE(m_engine.createTable(m_folder.file(name), jokeFields(), &status)) << name;
        EXPECT_FALSE(status.ok()) << name;
        EXPECT_FALSE(std::filesystem::exists(m_folder.file(name))) << name;
    }
    ASSERT_TRUE(makeJokeTable(m_engine, m_path, {{1, 0, "t", "x", ""}}));
    // The bytes are those of a valid table, so it is the name that openTable has to object to, not
    // the contents.
    writeFile(m_folder.file("copy.dbt"), readFile(m_path));
    Status status;
    EXPECT_FALSE(m_engine.openTable(m_folder.file("copy.dbt"), &status));
    EXPECT_FALSE(status.ok());
}

TEST_F(TableTest, EveryCommonFieldTypeIsReadAndWritten) {
    const std::vector<FieldDef> fields = {
        {"NAME", FieldType::Character, 8, 0}, {"COUNT", FieldType::Numeric, 5, 0},
        {"RATIO", FieldType::Float, 8, 3},    {"BORN", FieldType::Date, 8, 0},
        {"OK", FieldType::Logical, 1, 0},     {"NOTE", FieldType::Memo, 10, 0}};
    {
        auto table = m_engine.createTable(m_path, fields);
        ASSERT_TRUE(table);
        ASSERT_EQ(table->beginAppend(), 0);
        table->blankRecord();
        // Cut to the field's 8 characters, "a name t", without an error.
        table->assignString(table->fieldByName("NAME"), "a name that is too long");
        table->assignInt(table->fieldByName("COUNT"), 42);
        table->assignString(table->fieldByName("RATIO"), "0.125");
        table->assignString(table->fieldByName("BORN"), "19991231");
        // Stored in the one form the field uses: a "y" is read back as "T", and as the number 1.
        table->assignString(table->fieldByName("OK"), "y");
        table->assignMemo(table->fieldByName("NOTE"), "remember");
        ASSERT_EQ(table->commitAppend(), 0);
    }
    auto table = m_engine.openTable(m_path);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->goTop(), 0);
    EXPECT_EQ(table->readString(table->fieldByName("NAME")), "a name t");
    EXPECT_EQ(table->readInt(table->fieldByName("COUNT")), 42);
    EXPECT_EQ(table->readString(table->fieldByName("RATIO")), "   0.125");
    EXPECT_EQ(table->readString(table->fieldByName("BORN")), "19991231");
    EXPECT_EQ(table->readString(table->fieldByName("OK")), "T");
    EXPECT_EQ(table->readLong(table->fieldByName("OK")), 1);
    EXPECT_EQ(table->memoString(table->fieldByName("NOTE")), "remember");
    ASSERT_EQ(table->fields().size(), 6u);
    EXPECT_EQ(table->fields()[2]->decimals(), 3);
}

#if !defined(_WIN32)
// While files may not grow past the memo file's present size, no memo can be
// written, so neither may the record that would point to it; nothing that was
// assigned is lost.
TEST_F(TableTest, AMemoTheDiskRefusesLeavesTheTableAsItWas) {
    // A memo of 20000 characters makes the memo file far larger than the table file. With the
    // limit set to the memo file's size the table file could still grow by a record, so if it
    // stays unchanged it is because the failed memo held the record back.
    auto table = makeJokeTable(m_engine, m_path, {{1, 0, "t", std::string(20000, 'm'), ""}});
    ASSERT_TRUE(table);
    const std::string dbt = m_folder.file("jokes.dbt");
    const auto dbfBefore = readFile(m_path);
    const auto dbtSize = std::filesystem::file_size(dbt);
    const Field* text = table->fieldByName("TEXT");

    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process when a write passes the limit; ignored, it lets the
    // write fail with an error the table can report.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    // Only the soft limit is lowered. The hard limit keeps its value, so the process may raise the
    // soft one again without special rights.
    limited.rlim_cur = dbtSize;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);

    ASSERT_EQ(table->beginAppend(), 0);
    table->blankRecord();
    table->assignLong(table->fieldByName("NUMB"), 2);
    table->assignMemo(text, "this text has no room");
    const int committed = table->commitAppend();
    // Read right after the failed commit, before the next calls on the table can put another
    // status in its place.
    const std::string why = table->lastStatus().message();

    ASSERT_EQ(table->goRecord(1), 0);  // drops the record that could not be added
    table->assignMemo(text, "an edit that has no room either");
    // These results are only kept for now; they are checked further down, once the file size limit
    // and the signal handler have been restored.
    const int flushed = table->flushRecord();
    const int moved = table->goTop();

    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_NE(committed, 0);
    EXPECT_NE(why.find("jokes.dbt"), std::string::npos) << why;
    EXPECT_EQ(table->recordCount(), 1);
    EXPECT_NE(flushed, 0);
    EXPECT_NE(moved, 0) << "leaving the record would lose the edit";
    EXPECT_EQ(readFile(m_path), dbfBefore);
    EXPECT_EQ(std::filesystem::file_size(dbt), dbtSize);

    // With room again the edit is still there to be written.
    EXPECT_EQ(table->memoString(text), "an edit that has no room either");
    ASSERT_EQ(table->flushRecord(), 0);
    table.reset();
    auto again = m_engine.openTable(m_path);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->recordCount(), 1);
    ASSERT_EQ(again->goTop(), 0);
    EXPECT_EQ(again->memoString(again->fieldByName("TEXT")), "an edit that has no room either");
}

// A caller tells a missing file from a damaged one, a refusal and a bad request.
TEST_F(TableTest, FailuresSayWhatKindTheyAre) {
    // Two bytes, fewer than the 32 that the fixed part of a table header takes.
    writeFile(m_folder.file("short.dbf"), "\x8B\x01");
    {
        auto table = makeJokeTable(m_engine, m_folder.file("memoless.dbf"), {});
        ASSERT_TRUE(table && table->closeTable().ok());
        std::filesystem::remove(m_folder.file("memoless.dbt"));
    }
    auto closed = makeJokeTable(m_engine, m_path, {{1, 0, "a", "", ""}});
    ASSERT_TRUE(closed);
    ASSERT_TRUE(closed->closeTable().ok());
    auto open = makeJokeTable(m_engine, m_folder.file("open.dbf"), {{1, 0, "a", "", ""}});
    ASSERT_TRUE(open);

    // The lambdas that return a Status use EXPECT and not ASSERT, since a failing ASSERT returns
    // without a value and needs a void function.
    auto opening = [&](const std::string& name) {
        Status status;
        EXPECT_FALSE(m_engine.openTable(m_folder.file(name), &status)) << name;
        return status;
    };
    auto creating = [&](const std::vector<FieldDef>& fields) {
        Status status;
        EXPECT_FALSE(m_engine.createTable(m_folder.file("made.dbf"), fields, &status));
        return status;
    };
    // The relation is a temporary that is gone when the statement ends. The lambda returns by
    // value, so the caller gets a copy of the status and no reference into it.
    auto filtering = [&](Table& table, const char* filter) {
        return Relation::newRelation(table)->setRelationQuery(filter);
    };
    auto positioning = [&](long record) {
        EXPECT_NE(open->goRecord(record), 0);
        return open->lastStatus();
    };
    // The entries are evaluated in the order listed, so the calls run while the table is being
    // built and each status is captured before the next call on the same table.
    const struct {
        const char* what;
        Status status;
        StatusKind kind;
    } cases[] = {
        {"a table that is not there", opening("missing.dbf"), StatusKind::NotFound},
        {"a memo file that is not there", opening("memoless.dbf"), StatusKind::NotFound},
        {"a record that is not there", positioning(7), StatusKind::NotFound},
        {"a file cut short", opening("short.dbf"), StatusKind::Damaged},
        {"a table without fields", creating({}), StatusKind::Malformed},
        {"a filter that is no condition", filtering(*open, "NUMB +"), StatusKind::Malformed},
        {"a relation over a closed table", filtering(*closed, "NUMB = 1"), StatusKind::Refused},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(c.status.ok()) << c.what;
        EXPECT_EQ(c.status.kind(), c.kind) << c.what << ": " << c.status.message();
        EXPECT_FALSE(c.status.message().empty()) << c.what;
    }
}

TEST_F(TableTest, AReadOnlyTableReadsButRefusesWritesWithAReason) {
    makeJokeTable(m_engine, m_path, {{1, 0, "t", "x", ""}});
    ::chmod(m_path.c_str(), 0444);
    // Root passes the mode check and would open the file for writing, so the refusals below would
    // not occur.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root may write any file";
    }
    auto table = m_engine.openTable(m_path);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->goTop(), 0);
    EXPECT_EQ(table->memoString(table->fieldByName("TEXT")), "x");
    EXPECT_NE(table->beginAppend(), 0);
    EXPECT_NE(table->lastStatus().message().find("read-only"), std::string::npos);
    // Closed first, so that createTable meets only the file's mode and no table still open on it.
    table.reset();

    // Creating a table in its place fails before either file is touched.
    const std::string memoPath = m_folder.file("jokes.dbt");
    const std::string dbf = readFile(m_path);
    const std::string dbt = readFile(memoPath);
    Status status;
    // Only the table file is write-protected; the memo file beside it could be replaced. Creating
    // must therefore find out that the table file is closed to it before it truncates the memo
    // file, or the old memos would be lost.
    EXPECT_FALSE(m_engine.createTable(m_path, jokeFields(), &status));
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(readFile(m_path), dbf);
    EXPECT_TRUE(readFile(memoPath) == dbt) << "the memo file was replaced";
}
#endif  // a file size limit, file modes and root are POSIX matters

}  // namespace
}  // namespace xbase::testing
