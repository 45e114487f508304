// The list command's listing, built a block of rows at a time on several
// threads: the bytes are those of one thread and those of a walk through the
// relation, in every format, and a record or an output that fails ends it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "cli/cli_listing.h"
#include "data/joke_list.h"
#include "data/type_names.h"
#include "scratch_folder.h"

namespace cli_test {
namespace {

using cli::ListFormat;
using cli::Outcome;
using cli::writeListing;

// Output that takes `room` bytes and then fails, as a full disk does.
class FullAfter : public std::streambuf {
  public:
    explicit FullAfter(std::size_t room) : m_room(room) {}
    // Never grows past m_room, which keeps the subtraction in xsputn() from wrapping.
    std::string taken;

  protected:
    // Takes what still fits and reports that count; the stream sees a short count as a failed
    // write. With room for 100000 and 99990 taken, a write of 50 stores 10 bytes and returns 10.
    std::streamsize xsputn(const char* bytes, std::streamsize count) override {
        const auto fits =
            std::min<std::size_t>(static_cast<std::size_t>(count), m_room - taken.size());
        taken.append(bytes, fits);
        return static_cast<std::streamsize>(fits);
    }
    // No buffer is set, so characters put singly arrive here. Returning end-of-file is how a
    // stream buffer reports failure.
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof()) || taken.size() >= m_room) {
            return traits_type::eof();
        }
        taken += traits_type::to_char_type(c);
        return c;
    }

  private:
    std::size_t m_room;
};

// A test calls makeDatabase(), then open(), then relation(), and passes the result to listing().
// The table and its fields are kept as members because listing() and walkedRows() both read
// through them, and so must use a relation made from the table now open.
class ListingTest : public ::testing::Test {
  protected:
    // The default type names: 25 entries, so that types 25 and up are unknown.
    ListingTest() { m_types.loadTypeNames(); }

    // Jokes of many rows' pieces: titles with tabs, line breaks and
    // backslashes, characters beyond ASCII, blank and full-width titles;
    // numbers out of order, some negative; types without a name.
    void makeDatabase(long count) {
        // A fixed seed yields the same jokes on each run, so a failure can be repeated.
        std::mt19937 random(17);
        const std::vector<std::string> parts = {"cat",       "Dog",     "\t", "\r\n",  "\\",
                                                "caf\u00e9", "\u20ac5", " ",  "zebra", "A"};
        // An engine of its own, apart from m_engine: the table is written and closed here, and
        // open() reads it afresh from disk.
        xbase::Engine engine;
        auto table = engine.createTable(path(), data::jokeTableDefinition());
        ASSERT_TRUE(table);
        const data::JokeFields fields = data::lookUpFields(*table);
        for (long i = 0; i < count; ++i) {
            data::Joke joke;
            // 7919 shares no factor with 20000, so the remainders run through all of 0 to 19999
            // once, in scattered order, and the numbers are -50 to 19949 without duplicates. Joke
            // 1 gets 7869. A count of 0 never reaches the division.
            joke.number = (i * 7919) % count - 50;
            // Gives 0 to 29, so about one joke in six has a type beyond the 25 names.
            joke.type = static_cast<int>(random() % 30);
            // Zero to eight pieces; zero leaves the title blank.
            for (std::size_t n = random() % 9; n > 0; --n)
                joke.title += parts[random() % parts.size()];
            if (i % 1000 == 3) joke.title = std::string(254, 'W');
            ASSERT_TRUE(data::appendJoke(*table, fields, joke).ok());
        }
        ASSERT_TRUE(table->closeTable().ok());
    }

    // The table read as its header says: 1252, or 850 with the byte changed.
    void markCodePage(char languageDriver) {
        // Opening for both reading and writing keeps the file's content, where writing alone would
        // empty it. Byte 29 of the header is the language driver.
        std::fstream file(path(), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(29);
        file.put(languageDriver);
    }

    void open() {
        xbase::Status status;
        // Replaces any table opened before, so relations made from the earlier one must not be
        // used afterwards. The fields are looked up again for the new table.
        m_table = m_engine.openTable(path(), &status);
        ASSERT_TRUE(m_table) << status.message();
        m_fields = data::lookUpFields(*m_table);
    }

    std::unique_ptr<xbase::Relation> relation(const std::string& filter, int sortMode) {
        auto relation = xbase::Relation::newRelation(*m_table);
        // EXPECT and not ASSERT, since ASSERT returns without a value and this function has one to
        // return.
        EXPECT_TRUE(relation->setRelationQuery(filter).ok());
        EXPECT_TRUE(relation->setRelationSort(data::sortKeyFor(sortMode)).ok());
        return relation;
    }

    // Without an outcome to fill in, a failed listing fails the test. With one, the caller judges
    // it, and the text returned is whatever was written before the failure.
    std::string listing(xbase::Relation& relation, ListFormat format, unsigned threads,
                        Outcome* outcome = nullptr) {
        std::ostringstream out;
        const Outcome listed =
            writeListing(*m_table, m_fields, relation, m_types, format, threads, out);
        if (outcome != nullptr) {
            *outcome = listed;
        } else {
            EXPECT_TRUE(listed.ok()) << listed.failure().message;
        }
        return out.str();
    }

    // The rows as a walk through the relation reads each joke from the table.
    std::string walkedRows(xbase::Relation& relation) {
        // The escaping is written out again here, so that the listing is compared with a separate
        // account of the rules: a tab becomes a backslash and "t", a backslash two.
        auto escaped = [](const std::string& text) {
            std::string out;
            for (char c : text) {
                if (c == '\t' || c == '\n' || c == '\r' || c == '\\') {
                    out += '\\';
                    out += c == '\t' ? 't' : c == '\n' ? 'n' : c == '\r' ? 'r' : '\\';
                } else {
                    out += c;
                }
            }
            return out;
        };
        std::string rows;
        // Zero means the relation stands on a row; anything else ends the walk. Moving the
        // relation also moves m_table, which is why the heading can be read from the table.
        for (int at = relation.relationTop(); at == 0; at = relation.relationSkip(1)) {
            const data::Joke joke = data::readJokeHeading(*m_table, m_fields);
            rows += std::to_string(joke.number) + "\t" + escaped(m_types.typeNameOf(joke.type)) +
                    "\t" + escaped(joke.title) + "\n";
        }
        return rows;
    }

    std::string path() const { return m_folder.file("jokes.dbf"); }

    // The order of these members matters, as they are built from top to bottom and destroyed in
    // reverse: the profile needs the folder's path, the type names need the profile, and the table
    // goes before the engine that opened it.
    test_support::ScratchFolder m_folder;
    platform::Profile m_profile{m_folder.file("vireve.ini")};
    xbase::Engine m_engine;
    std::unique_ptr<xbase::Table> m_table;
    data::JokeFields m_fields;
    data::TypeNames m_types{m_profile};
};

TEST_F(ListingTest, ManyThreadsWriteTheBytesOfOneAndOfAWalk) {
    makeDatabase(20000);
    // The same record bytes are read under two code pages, so the conversion of the titles is
    // covered as well as their order.
    for (const char languageDriver : {'\x03', '\x02'}) {
        markCodePage(languageDriver);
        open();
        SCOPED_TRACE("code page " + std::to_string(m_table->codePage()));
        struct Query {
            const char* filter;
            int sortMode;
        };
        for (const Query& query :
             {Query{"", data::kSortByNumber}, Query{"", data::kSortByType},
              Query{"", data::kSortByTitle}, Query{"('CAT' $ UPPER(TITL))", data::kSortByTitle}}) {
            SCOPED_TRACE(std::string(query.filter) + " sorted by " +
                         data::sortKeyFor(query.sortMode));
            // One relation serves all the listings of a query, so a listing must leave it fit to
            // be gone through again from the top.
            auto listed = relation(query.filter, query.sortMode);
            const std::string rows = listing(*listed, ListFormat::Rows, 1);
            // Ties the single-threaded listing to the plain walk; the loop further down then ties
            // the other thread counts to the single-threaded one.
            EXPECT_EQ(rows, walkedRows(*listed));
            // Makes sure the query really met a title with a tab, or the escaping would go
            // untested.
            EXPECT_NE(rows.find("\\t"), std::string::npos);
            // One object a line, a comma between each two, across the pieces.
            const std::string json = listing(*listed, ListFormat::Json, 3);
            const auto count = [&json](const std::string& what) {
                long found = 0;
                for (auto at = json.find(what); at != std::string::npos;
                     at = json.find(what, at + 1))
                    ++found;
                return found;
            };
            const long rowCount = listed->relationRowCount();
            EXPECT_EQ(json.rfind("[\n{", 0), 0u);
            // Line breaks within titles are escaped, so a raw one before a brace can only start an
            // object. For n rows there are n of these and n - 1 with a comma in front.
            EXPECT_EQ(count("\n{"), rowCount);
            EXPECT_EQ(count(",\n{"), rowCount - 1);
            for (const ListFormat format : {ListFormat::Rows, ListFormat::Csv, ListFormat::Json}) {
                const std::string alone = listing(*listed, format, 1);
                for (const unsigned threads : {2u, 7u}) {
                    EXPECT_EQ(listing(*listed, format, threads), alone)
                        << static_cast<int>(format) << " on " << threads << " threads";
                }
            }
        }
        // Closes the table before the next pass changes its header on disk.
        m_table.reset();
    }
}

TEST_F(ListingTest, ARecordThatCannotBeReadEndsTheListingAsAFailure) {
    makeDatabase(20000);
    open();
    const std::string whole = listing(*relation("", data::kSortByNumber), ListFormat::Rows, 1);
    // Another program cuts the table short once its rows are known (read
    // afresh: the first listing held the whole file).
    open();
    auto listed = relation("", data::kSortByNumber);
    // Also has the relation settle its rows while the file is still whole, so the cut below
    // strikes the reading of records and not the finding of them.
    ASSERT_EQ(listed->relationRowCount(), 20000);
    // The header and the earlier records survive. As numbers are scattered over the file, a
    // listing by number soon asks for a record that is gone.
    std::filesystem::resize_file(path(), std::filesystem::file_size(path()) / 2);
    std::string alone;
    // One thread must come first: its rows are kept in alone, and the run on four threads has to
    // stop at the same row.
    for (const unsigned threads : {1u, 4u}) {
        Outcome outcome = Outcome::success();
        const std::string rows = listing(*listed, ListFormat::Rows, threads, &outcome);
        ASSERT_FALSE(outcome.ok());
        EXPECT_EQ(outcome.failure().status, 1);
        EXPECT_NE(outcome.failure().message.find("Cannot read record"), std::string::npos)
            << outcome.failure().message;
        // The rows before the one that failed, whole.
        EXPECT_LT(rows.size(), whole.size());
        // What was written must be a prefix of the full listing, with no row skipped or out of
        // order, even if other threads had later rows ready.
        EXPECT_EQ(whole.compare(0, rows.size(), rows), 0);
        EXPECT_TRUE(rows.empty() || rows.back() == '\n');
        if (threads == 1) alone = rows;
        EXPECT_EQ(rows, alone) << threads << " threads";
    }
}

TEST_F(ListingTest, OutputThatStopsTakingBytesEndsTheListingAsAFailure) {
    makeDatabase(20000);
    open();
    auto listed = relation("", data::kSortByTitle);
    for (const unsigned threads : {1u, 4u}) {
        // Less than the listing needs: numbers, tabs and line breaks of 20000 rows alone come to
        // over 145000 bytes. Each thread count gets a fresh, empty output.
        FullAfter full(100000);
        std::ostream out(&full);
        const Outcome outcome =
            writeListing(*m_table, m_fields, *listed, m_types, ListFormat::Rows, threads, out);
        ASSERT_FALSE(outcome.ok()) << threads << " threads";
        EXPECT_EQ(outcome.failure().message, "the listing could not be written");
    }
}

// A stream that throws when it cannot write: the builders stop and are
// joined, and the exception reaches the caller.
TEST_F(ListingTest, AWriterThatThrowsStopsTheBuilders) {
    makeDatabase(20000);
    open();
    auto listed = relation("", data::kSortByTitle);
    for (const unsigned threads : {1u, 4u}) {
        FullAfter full(100000);
        std::ostream out(&full);
        out.exceptions(std::ios::badbit);
        EXPECT_THROW(static_cast<void>(writeListing(*m_table, m_fields, *listed, m_types,
                                                    ListFormat::Rows, threads, out)),
                     std::ios_base::failure)
            << threads << " threads";
    }
}

TEST_F(ListingTest, AnEmptyListing) {
    makeDatabase(0);
    open();
    auto listed = relation("", data::kSortByNumber);
    // Without rows the formats differ: plain rows give nothing at all, CSV keeps its heading line,
    // and JSON is still a complete empty array. Asking for four threads must do no harm when there
    // is no work to share.
    EXPECT_EQ(listing(*listed, ListFormat::Rows, 4), "");
    EXPECT_EQ(listing(*listed, ListFormat::Csv, 4), "Number,Type,Title\r\n");
    EXPECT_EQ(listing(*listed, ListFormat::Json, 4), "[]\n");
}

}  // namespace
}  // namespace cli_test
