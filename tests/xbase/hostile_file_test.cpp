// Files built to make a reader allocate, search or crash: huge sparse memo
// files (large in size, small on disk), memo claims far beyond any text, runs
// without end marks that every record points into.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "xbase/file_io.h"
#include "xbase_test_support.h"

namespace xbase::testing {
namespace {

constexpr std::size_t kFirstRecord = 225;
constexpr std::size_t kRecordLength = 293;
constexpr std::size_t kTextField = 1 + 10 + 4 + 4 + 254;  // inside a record
constexpr std::uint64_t kFourGigabytes = 4ull << 30;

void put32(std::string& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
}

// Writes bytes at offset into an existing file, leaving the rest as it is.
void patchFile(const std::string& path, std::uint64_t offset, const std::string& bytes) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(offset));
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class HostileFileTest : public ::testing::Test {
  protected:
    // A joke table of `count` records whose TEXT points at blockOf(i) of a
    // memo file grown (sparse) to memoSize bytes of zeros after its header.
    template <typename BlockOf>
    void build(long count, std::uint64_t memoSize, BlockOf blockOf, bool dbase3 = false) {
        {
            std::vector<Joke> jokes;
            for (long i = 1; i <= count; ++i) jokes.push_back({i, 0, "joke", "", ""});
            ASSERT_TRUE(makeJokeTable(m_engine, m_path, jokes));
        }
        std::string dbf = readFile(m_path);
        if (dbase3) dbf[0] = '\x83';  // dBASE III: memos end with 0x1A, no block header
        for (long i = 0; i < count; ++i) {
            char reference[16];
            std::snprintf(reference, sizeof reference, "%10u", static_cast<unsigned>(blockOf(i)));
            dbf.replace(kFirstRecord + kRecordLength * static_cast<std::size_t>(i) + kTextField, 10,
                        reference);
        }
        writeFile(m_path, dbf);
        std::error_code grown;
        std::filesystem::resize_file(m_memoPath, memoSize, grown);
        // Wine sometimes refuses a sparse file of gigabytes ("File too large").
        if (grown) m_noSparseFile = "no sparse memo file of that size here: " + grown.message();
    }

    std::string m_noSparseFile;  // why build() could not grow the memo file, if it could not

    Engine m_engine;
    ScratchFolder m_folder;
    std::string m_path = m_folder.file("jokes.dbf");
    std::string m_memoPath = m_folder.file("jokes.dbt");
};

// A memo header claiming nearly 4 GB in a 4 GB file passes every size check;
// it must read as empty without anything of that size being allocated.
TEST_F(HostileFileTest, AMemoClaimingGigabytesReadsAsDamagedAndAllocatesNothing) {
    build(2, kFourGigabytes, [](long i) { return i == 0 ? 1 : 0; });
    if (!m_noSparseFile.empty()) GTEST_SKIP() << m_noSparseFile;
    std::string header = "\xFF\xFF\x08";
    header += '\0';
    header += std::string(4, '\0');
    put32(header, 4, 0xFFFFFFF0);
    patchFile(m_memoPath, 512, header);

    auto table = m_engine.openTable(m_path);
    ASSERT_TRUE(table);
    const Field* text = table->fieldByName("TEXT");
    ASSERT_EQ(table->goRecord(1), 0);
    EXPECT_EQ(table->memoString(text), "");
    EXPECT_EQ(table->memoLength(text), 0);
    EXPECT_FALSE(table->memoIsSound(text));
    const Status verified = table->verifyTable();
    EXPECT_NE(verified.message().find("record 1, field TEXT"), std::string::npos)
        << verified.message();
    EXPECT_NE(verified.message().find("64 MB"), std::string::npos) << verified.message();

    auto relation = Relation::newRelation(*table);
    ASSERT_TRUE(relation->setRelationQuery("'X' $ UPPER(TEXT)").ok());
    EXPECT_EQ(relation->relationRowCount(), 0);
}

// dBASE III memos end at an end mark. A thousand references into a long run
// without one must cost one search of the run, not one per record each to
// the end of the file (hours on a 4 GB file).
// A table grown sparse to the size its header claims (2^31 records) passes
// the size check: its records of zeros, where a deletion flag belongs, are
// damage found at open from the last record, or from the hole the file
// system reports when the last record was written, never by reading (or
// indexing) the records between.
TEST_F(HostileFileTest, ATableClaimingRecordsItNeverHeldIsDamagedAtOpen) {
    build(2, 4096, [](long) { return 0; });
    if (!m_noSparseFile.empty()) GTEST_SKIP() << m_noSparseFile;
    constexpr std::uint32_t kClaim = 1u << 31;
    std::string dbf = readFile(m_path);
    put32(dbf, 4, kClaim);
    writeFile(m_path, dbf);
    const std::uint64_t lastRecord = kFirstRecord + std::uint64_t{kClaim - 1} * kRecordLength;
    std::error_code grown;
    std::filesystem::resize_file(m_path, lastRecord + kRecordLength, grown);
    if (grown) GTEST_SKIP() << "no sparse file of that size here: " << grown.message();

    Status status;
    EXPECT_FALSE(m_engine.openTable(m_path, &status));
    EXPECT_EQ(status.kind(), StatusKind::Damaged);
    EXPECT_NE(status.message().find("record 2147483648 of the 2147483648 it claims has no "
                                    "deletion flag"),
              std::string::npos)
        << status.message();

    patchFile(m_path, lastRecord, std::string(kRecordLength, ' '));
    detail::File file;
    ASSERT_TRUE(file.openExisting(m_path).ok());
    if (file.holeFrom(0).begin >= file.size()) GTEST_SKIP() << "the file system reports no holes";
    EXPECT_FALSE(m_engine.openTable(m_path, &status));
    EXPECT_EQ(status.kind(), StatusKind::Damaged);
    EXPECT_NE(status.message().find("lies in a hole of the file"), std::string::npos)
        << status.message();
}

TEST_F(HostileFileTest, ReferencesIntoARunWithoutEndMarkCostOneSearchOfIt) {
    constexpr long kRecords = 1000;
    // Spread over the first 96 MB of the file, in no particular order.
    build(
        kRecords, kFourGigabytes, [](long i) { return 1 + (i * 7919) % (96 * 2048); }, true);
    if (!m_noSparseFile.empty()) GTEST_SKIP() << m_noSparseFile;

    auto table = m_engine.openTable(m_path);
    ASSERT_TRUE(table);
    const Field* text = table->fieldByName("TEXT");
    for (int at = table->goTop(); at == 0; at = table->skipRecords(1)) {
        ASSERT_EQ(table->memoString(text), "") << "record " << table->currentRecord();
        ASSERT_FALSE(table->memoIsSound(text)) << "record " << table->currentRecord();
    }
    const Status verified = table->verifyTable();
    EXPECT_NE(verified.message().find("1000 memos are damaged"), std::string::npos)
        << verified.message();

    auto relation = Relation::newRelation(*table);
    ASSERT_TRUE(relation->setRelationQuery("'X' $ UPPER(TEXT)").ok());
    EXPECT_EQ(relation->relationRowCount(), 0);
}

// The search stops at the first end mark, and a text longer than the longest
// memo that is read is damage even when its end mark exists.
TEST_F(HostileFileTest, ADbase3MemoEndsAtItsMarkWithinTheLongestMemo) {
    build(
        3, 200ull << 20, [](long i) { return i == 2 ? 2 : 1; }, true);
    if (!m_noSparseFile.empty()) GTEST_SKIP() << m_noSparseFile;
    patchFile(m_memoPath, 512, "a short text\x1A\x1A");
    patchFile(m_memoPath, 1024 + (64ull << 20) + 1, "\x1A");  // one byte too far for record 3

    auto table = m_engine.openTable(m_path);
    ASSERT_TRUE(table);
    const Field* text = table->fieldByName("TEXT");
    ASSERT_EQ(table->goRecord(1), 0);
    EXPECT_EQ(table->memoString(text), "a short text");
    ASSERT_EQ(table->goRecord(3), 0);
    EXPECT_EQ(table->memoLength(text), 0);
    EXPECT_FALSE(table->memoIsSound(text));
    ASSERT_EQ(table->goRecord(2), 0);
    EXPECT_EQ(table->memoString(text), "a short text");
}

TEST_F(HostileFileTest, AMemoTooLongToBeReadBackIsRefused) {
    auto table = makeJokeTable(m_engine, m_path, {{1, 0, "joke", "kept", ""}});
    ASSERT_TRUE(table);
    const Field* text = table->fieldByName("TEXT");
    ASSERT_EQ(table->goRecord(1), 0);
    table->assignMemo(text, std::string((64u << 20) + 1, 'x'));
    EXPECT_NE(table->lastStatus().message().find("64 MB"), std::string::npos);
    ASSERT_EQ(table->flushRecord(), 0);
    EXPECT_EQ(table->memoString(text), "kept");
}

std::vector<Joke> longJokes(long count) {
    std::vector<Joke> jokes;
    for (long i = 1; i <= count; ++i) {
        jokes.push_back({i, 0, "joke " + std::to_string(i),
                         std::string(3000, static_cast<char>('a' + i % 26)) + " cat", "a note"});
    }
    return jokes;
}

// Another program cuts both files short while the table is open (the user's
// files are not ours alone): what is gone reads as damage, never a crash.
TEST_F(HostileFileTest, FilesCutShortWhileOpenReadAsDamagedWithoutACrash) {
    ASSERT_TRUE(makeJokeTable(m_engine, m_path, longJokes(200)));
    auto table = m_engine.openTable(m_path);
    ASSERT_TRUE(table);
    const Field* text = table->fieldByName("TEXT");
    ASSERT_EQ(table->goRecord(1), 0);
    ASSERT_EQ(table->memoString(text).size(), 3004u);

    std::filesystem::resize_file(m_memoPath, 100 * 1024);
    std::filesystem::resize_file(m_path, kFirstRecord + 60 * kRecordLength + 100);
    for (long record = 1; record <= table->recordCount(); ++record) {
        if (table->goRecord(record) != 0) continue;
        const std::string memo = table->memoString(text);
        EXPECT_TRUE(memo.empty() || memo.size() == 3004u) << "record " << record;
    }
    EXPECT_FALSE(table->verifyTable().ok());
    auto relation = Relation::newRelation(*table);
    ASSERT_TRUE(relation->setRelationQuery("'CAT' $ UPPER(TEXT)").ok());
    ASSERT_TRUE(relation->setRelationSort("TITL").ok());
    EXPECT_GT(relation->relationRowCount(), 0);
    EXPECT_LT(relation->relationRowCount(), 60);
    for (int at = relation->relationTop(); at == 0; at = relation->relationSkip(1)) {
    }
}

#if !defined(_WIN32)
// Creating a table over an existing one replaces its files rather than
// cutting them short in place: a program still reading the old ones (here
// through a mapping, where a cut kills the reader) reads them to the end.
TEST_F(HostileFileTest, CreatingOverATableLeavesItsReadersTheOldFiles) {
    ASSERT_TRUE(makeJokeTable(m_engine, m_path, longJokes(50)));
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_write |
                                             std::filesystem::perms::group_read);
    auto reader = m_engine.openTable(m_path, nullptr, Sharing::Exclusive);
    ASSERT_TRUE(reader);
    ASSERT_TRUE(m_engine.createTable(m_path, jokeFields()));

    const Field* text = reader->fieldByName("TEXT");
    for (long record = 1; record <= 50; ++record) {
        ASSERT_EQ(reader->goRecord(record), 0);
        ASSERT_EQ(reader->memoString(text).size(), 3004u) << "record " << record;
    }
    auto created = m_engine.openTable(m_path);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->recordCount(), 0);
    EXPECT_EQ(std::filesystem::status(m_path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(m_path).parent_path())) {
        ++files;
    }
    EXPECT_EQ(files, 2u) << "nothing but the pair is left";
}

TEST_F(HostileFileTest, CreatingThroughALinkReplacesTheFileItNames) {
    const std::string real = m_folder.file("real.dbf");
    ASSERT_TRUE(makeJokeTable(m_engine, real, longJokes(2)));
    std::filesystem::create_symlink(real, m_path);
    std::filesystem::create_symlink(m_folder.file("real.dbt"), m_memoPath);
    ASSERT_TRUE(m_engine.createTable(m_path, jokeFields()));
    EXPECT_TRUE(std::filesystem::is_symlink(m_path));
    EXPECT_TRUE(std::filesystem::is_symlink(m_memoPath));
    auto table = m_engine.openTable(real);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->recordCount(), 0);
}
#endif

}  // namespace
}  // namespace xbase::testing
