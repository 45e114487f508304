// The exact bytes the engine writes, and tables written by hand in the older
// layouts that it must read.
#include <filesystem>

#include "xbase_test_support.h"

namespace xbase::testing {
namespace {

// Least significant byte first, whatever the host's byte order, so little32(13) is 0D 00 00 00.
// The braced list of chars keeps zero bytes that a C string would end at.
std::string little32(std::uint32_t v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                       static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
}

// Builds the 32 bytes that describe one field: the name padded with zeros, its type letter at byte
// 11 and its width at byte 16. The name must stay under 11 characters, or the type letter would
// overwrite part of it. A width of 254 is stored as the single byte 0xFE.
std::string descriptor(const std::string& name, char type, int width) {
    std::string d(32, '\0');
    d.replace(0, name.size(), name);
    d[11] = type;
    d[16] = static_cast<char>(width);
    return d;
}

class FormatTest : public ::testing::Test {
  protected:
    // The date goes into the table header, so it is fixed to let whole files be compared byte for
    // byte.
    FormatTest() { m_engine.setFixedDate(Date{2026, 12, 22}); }

    Engine m_engine;
    ScratchFolder m_folder;
};

TEST_F(FormatTest, JokeTableHeaderRecordAndMemoBlocksAreExact) {
    const std::string path = m_folder.file("jokes.dbf");
    auto table = makeJokeTable(m_engine, path, {{12, 3, "Hi", "Hello", ""}});
    ASSERT_TRUE(table);
    std::string header;
    header += '\x8B';                       // dBASE IV with memo
    header += std::string{126, 12, 22};     // 2026-12-22, year - 1900
    header += little32(1);                  // one record
    header += std::string{'\xE1', '\x00'};  // 32 + 6 * 32 + 1 = 225
    header += std::string{'\x25', '\x01'};  // 1 + 10 + 4 + 4 + 254 + 10 + 10 = 293
    // Bytes 12 to 28 are zero, which puts the code page byte at offset 29; two more zeros after it
    // complete the 32 bytes before the first descriptor.
    header += std::string(17, '\0');
    header += '\x03';  // code page 1252
    header += std::string(2, '\0');
    header += descriptor("NUMB", 'N', 10) + descriptor("TYPE", 'N', 4) +
              descriptor("SUBJ", 'N', 4) + descriptor("TITL", 'C', 254) +
              descriptor("TEXT", 'M', 10) + descriptor("MEMO", 'M', 10);
    header += '\x0D';
    std::string record = " " + std::string("        12") + "   3" + "   0" + "Hi" +
                         std::string(252, ' ') + "         1" + std::string(10, ' ');
    // The files are complete at commit, before the table is closed.
    EXPECT_EQ(readFile(path), header + record + "\x1A");

    // Block 0 is this header and block 1 holds the only memo, so the number stored first, the next
    // free block, is 2.
    std::string memoHeader(512, '\0');
    memoHeader.replace(0, 4, little32(2));
    memoHeader.replace(8, 5, "JOKES");
    memoHeader[20] = '\x00';
    memoHeader[21] = '\x02';  // 512-byte blocks
    // The length 13 counts the 8 header bytes and the 5 of "Hello", but not the end mark. The
    // explicit 4 keeps the zero byte that ends the block's signature.
    std::string block = std::string("\xFF\xFF\x08\x00", 4) + little32(13) + "Hello" + "\x1F";
    block.resize(512, '\0');
    EXPECT_EQ(readFile(m_folder.file("jokes.dbt")), memoHeader + block);
    // Closing must leave the table as the commit wrote it, with no second end mark or changed
    // header.
    table.reset();
    EXPECT_EQ(readFile(path), header + record + "\x1A");
}

TEST_F(FormatTest, AMemoThatFillsItsLastBlockGetsOneMoreForTheEndMark) {
    struct Case {
        std::size_t length;
        std::uint32_t blocks;
    };
    // 8 header bytes + text + the 0x1F mark must fit in the memo's blocks.
    const std::vector<Case> cases = {{1, 1}, {503, 1}, {504, 2}, {1015, 2}, {1016, 3}};
    // For 503 characters, 8 + 503 + 1 = 512 fills one block exactly; for 504 the mark alone spills
    // into a second block.
    for (const Case& c : cases) {
        const std::string name = "memo" + std::to_string(c.length);
        const std::string path = m_folder.file(name + ".dbf");
        auto table = makeJokeTable(m_engine, path, {{1, 0, "", std::string(c.length, 'x'), ""}});
        ASSERT_TRUE(table);
        table.reset();
        const std::string dbt = readFile(m_folder.file(name + ".dbt"));
        // The file holds the header block plus whole blocks, so the last one must be padded to 512
        // bytes.
        ASSERT_EQ(dbt.size(), 512u * (1 + c.blocks)) << c.length;
        EXPECT_EQ(dbt.substr(0, 4), little32(1 + c.blocks));
        EXPECT_EQ(dbt[512 + 8 + c.length], '\x1F') << c.length;
        EXPECT_EQ(dbt.substr(512 + 4, 4), little32(static_cast<std::uint32_t>(c.length + 8)));
    }
}

TEST_F(FormatTest, ATableWithoutMemosIsVersion3AndHasNoMemoFile) {
    const std::string path = m_folder.file("plain.dbf");
    auto table = m_engine.createTable(path, {{"NAME", FieldType::Character, 3, 0}});
    ASSERT_TRUE(table);
    table.reset();
    const std::string bytes = readFile(path);
    // Header, one descriptor, the 0x0D terminator and the end-of-file byte: a table with no
    // records still gets all four.
    ASSERT_EQ(bytes.size(), 32u + 32 + 1 + 1);
    EXPECT_EQ(bytes[0], '\x03');
    EXPECT_EQ(bytes[64], '\x0D');
    EXPECT_FALSE(std::filesystem::exists(m_folder.file("plain.dbt")));
}

// A dBASE III table with memo, as other programs write it: no block header,
// text ended by 0x1A 0x1A, a last block shorter than 512 bytes.
TEST_F(FormatTest, ReadsAndExtendsADbase3TableWithMemo) {
    std::string dbf;
    dbf += '\x83';
    dbf += std::string{99, 1, 2};
    dbf += little32(2);
    dbf += std::string{'\x61', '\x00'};  // 32 + 2 * 32 + 1 = 97
    dbf += std::string{'\x10', '\x00'};  // 1 + 5 + 10 = 16
    // These zeros cover bytes 12 to 31, including the language driver at byte 29, so this table
    // names no code page.
    dbf += std::string(20, '\0');
    dbf += descriptor("NAME", 'C', 5) + descriptor("NOTES", 'M', 10);
    dbf += '\x0D';
    dbf += " Alice         1";
    // Ten blanks in place of a block number mean that Bob has no memo, which must read as empty
    // text.
    dbf += " Bob            ";
    dbf += '\x1A';
    std::string dbt(512, '\0');
    dbt.replace(0, 4, little32(2));
    dbt[16] = '\x03';
    // The text and its marks take 22 bytes, so the memo file ends at 534, in the middle of block
    // 1.
    dbt += "First line\r\nSecond \xE9\x1A\x1A";
    const std::string path = m_folder.file("old.dbf");
    writeFile(path, dbf);
    writeFile(m_folder.file("old.dbt"), dbt);

    {
        // The scope closes the table before its files are read back and it is opened again.
        Status status;
        auto table = m_engine.openTable(path, &status);
        ASSERT_TRUE(table) << status.message();
        ASSERT_EQ(table->recordCount(), 2);
        const Field* notes = table->fieldByName("NOTES");
        ASSERT_EQ(table->goTop(), 0);
        EXPECT_EQ(table->memoString(notes), "First line\r\nSecond \xE9");
        ASSERT_EQ(table->skipRecords(1), 0);
        EXPECT_EQ(table->memoString(notes), "");
        ASSERT_EQ(table->beginAppend(), 0);
        table->blankRecord();
        table->assignString(table->fieldByName("NAME"), "Carol");
        table->assignMemo(notes, "added later");
        ASSERT_EQ(table->commitAppend(), 0);
    }
    const std::string after = readFile(m_folder.file("old.dbt"));
    // The new memo starts at the next block boundary, in the table's own layout.
    ASSERT_GE(after.size(), 1024u + 13);
    // Block 2 starts at 2 * 512 = 1024, so the gap after byte 534 has to be filled. The 11
    // characters are followed by two 0x1A bytes, with no block header in front.
    EXPECT_EQ(after.substr(1024, 13), "added later\x1A\x1A");
    // Appending must not turn the table into the newer 0x8B version, whose memos are laid out
    // differently.
    EXPECT_EQ(readFile(path)[0], '\x83');
    auto table = m_engine.openTable(path);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->goRecord(3), 0);
    EXPECT_EQ(table->memoString(table->fieldByName("NOTES")), "added later");
    // The old memo must survive the append, since the new one goes after it.
    ASSERT_EQ(table->goRecord(1), 0);
    EXPECT_EQ(table->memoString(table->fieldByName("NOTES")), "First line\r\nSecond \xE9");
}

// The language driver byte names the code page of a table's text.
TEST_F(FormatTest, TheLanguageDriverNamesTheCodePage) {
    const std::string path = m_folder.file("jokes.dbf");
    // The returned table is a temporary, closed at the end of this statement and so before its
    // bytes are read.
    ASSERT_TRUE(makeJokeTable(m_engine, path, {{1, 0, "Hi", "", ""}}));
    EXPECT_EQ(readFile(path)[29], '\x03') << "a new table is Windows-1252 unless told otherwise";
    const std::string unicode = m_folder.file("unicode.dbf");
    ASSERT_TRUE(m_engine.createTable(unicode, jokeFields(), nullptr, TextEncoding::Utf8));
    EXPECT_EQ(readFile(unicode)[29], '\xF0');
    EXPECT_EQ(m_engine.openTable(unicode)->codePage(), kCodePageUtf8);
    // A driver byte of 0, or one that is not recognised such as 0x05, gives code page 0, and the
    // table still opens.
    const std::pair<char, int> cases[] = {
        {'\x01', 437},  {'\x02', 850},   {'\x64', 852},  {'\x65', 866},  {'\x26', 866},
        {'\xC8', 1250}, {'\xC9', 1251},  {'\x03', 1252}, {'\x57', 1252}, {'\xF0', kCodePageUtf8},
        {'\x00', 0},    {'\x7B', 932},   {'\x0F', 437},  {'\x1F', 852},  {'\x4F', 950},
        {'\x7D', 1255}, {'\x98', 10006}, {'\xCC', 1257}, {'\x68', 895},  {'\x69', 620},
        {'\x05', 0},    {'\xFF', 0},
    };
    // Each case patches a fresh copy of these bytes, so only byte 29 differs from the table the
    // engine wrote.
    const std::string bytes = readFile(path);
    for (const auto& [driver, codePage] : cases) {
        SCOPED_TRACE(codePage);
        std::string patched = bytes;
        patched[29] = driver;
        writeFile(path, patched);
        auto table = m_engine.openTable(path);
        ASSERT_TRUE(table);
        EXPECT_EQ(table->codePage(), codePage);
    }
}

}  // namespace
}  // namespace xbase::testing
