// Damaged files: each must fail to open with a reason, or open with the
// damaged memo reading as empty. Never a crash, a hang or a huge allocation
// (the sanitizer build runs these too).
#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>

#include "xbase_test_support.h"

namespace xbase::testing {
namespace {

// One case of the table below. The edit works on copies of the two files in memory, and its
// refusal text decides which half of the test runs: a failed open with that text in its message,
// or an open whose first memo is then examined.
struct Damage {
    const char* what;
    std::function<void(std::string& dbf, std::string& dbt)> apply;
    const char* refusal;  // null: it opens; else a part of the reason open fails with
    // Also settles what memoIsSound and verifyTable must answer: true here means both have to
    // report the damage, false means both have to find the table in order.
    bool firstMemoEmpty;  // when it opens: the first record's TEXT reads empty
    // An edit can only empty the memo bytes, which still leaves a file of length 0 on the disk. A
    // memo file that is not there at all needs this flag.
    bool removeDbt = false;
};

// Overwrites four bytes, lowest first, as the counts, lengths and block numbers in both files are
// stored: 1000 is 0x3E8 and becomes E8 03 00 00. The string must already reach to at + 4, for
// nothing here makes it longer.
void put32(std::string& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
}

// A 32-byte file header, six field descriptors of 32 bytes each and one end marker: 32 + 192 + 1 =
// 225. The marker is therefore byte 224.
constexpr std::size_t kFirstRecord = 225;
// The deletion flag and the four fields before TEXT, 273 bytes in all. TEXT and MEMO follow with a
// ten-character block number each, which makes a record 293 bytes long.
constexpr std::size_t kTextField = 1 + 10 + 4 + 4 + 254;  // inside a record

// Keeps the bytes of a sound two-record table and its memo file, so that each case or round can
// damage fresh copies and write them over whatever the one before left on the disk.
class DamagedFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_path = m_folder.file("jokes.dbf");
        auto table = makeJokeTable(
            m_engine, m_path,
            {{1, 0, "first", "the first text", "a note"}, {2, 0, "second", "the second text", ""}});
        ASSERT_TRUE(table);
        // The table is let go before its files are read back, so that the bytes kept are those of
        // a closed table.
        table.reset();
        m_dbf = readFile(m_path);
        m_dbt = readFile(m_folder.file("jokes.dbt"));
    }

    // Opens the table and reads everything it can.
    void readAll(Table& table) {
        // The values are dropped on purpose: what counts is that each reader returns, whatever the
        // field's type and however odd its content. Memo readers are called on plain fields too,
        // and number readers on text.
        for (int at = table.goTop(); at == 0; at = table.skipRecords(1)) {
            for (const Field* field : table.fields()) {
                table.readString(field);
                table.readLong(field);
                table.memoLength(field);
                table.memoPointer(field);
            }
        }
        auto relation = Relation::newRelation(table);
        // A changed byte in a field descriptor can rename a field and still leave a table that
        // opens. The query names both fields, so it is set only when both are found.
        if (table.fieldByName("TEXT") && table.fieldByName("TITL")) {
            EXPECT_TRUE(
                relation->setRelationQuery("('CAT' $ UPPER(TEXT)) .OR. ('X' $ UPPER(TITL))").ok());
            EXPECT_TRUE(relation->setRelationSort("TITL").ok());
        }
        // The empty body is enough: moving through the relation makes it evaluate the query and
        // the sort on the damaged records.
        for (int at = relation->relationTop(); at == 0; at = relation->relationSkip(1)) {
        }
    }

    Engine m_engine;
    ScratchFolder m_folder;
    std::string m_path;
    std::string m_dbf;
    std::string m_dbt;
};

// Each case changes one thing in an otherwise sound pair of files, so the reason or the empty memo
// can be put down to that change alone.
TEST_F(DamagedFileTest, EachDamageFailsWithAReasonOrReadsTheMemoAsEmpty) {
    const std::vector<Damage> cases = {
        {"empty table file", [](std::string& dbf, std::string&) { dbf.clear(); },
         "too short to be a table", false},
        {"truncated header", [](std::string& dbf, std::string&) { dbf.resize(20); },
         "too short to be a table", false},
        {"header cut inside the fields", [](std::string& dbf, std::string&) { dbf.resize(100); },
         "header length runs past the end of the file", false},
        {"header length past the end",
         [](std::string& dbf, std::string&) { dbf[8] = dbf[9] = '\xFF'; },
         "header length runs past the end of the file", false},
        {"header length too small",
         [](std::string& dbf, std::string&) {
             // The header length is a 16-bit number, low byte first, at bytes 8 and 9. A length of
             // 20 does not even cover the 32 bytes before the first field descriptor.
             dbf[8] = 20;
             dbf[9] = 0;
         },
         "header is too short to hold a field", false},
        {"record count past the end", [](std::string& dbf, std::string&) { put32(dbf, 4, 1000); },
         "claims 1000 records but the file holds only 2", false},
        {"record count at its maximum",
         [](std::string& dbf, std::string&) { put32(dbf, 4, 0xFFFFFFFF); },
         "claims 4294967295 records", false},
        {"a record of zeros where its deletion flag belongs",
         [](std::string& dbf, std::string&) { dbf[kFirstRecord] = '\0'; },
         "record 1 of the 2 it claims has no deletion flag", false},
        {"missing field terminator", [](std::string& dbf, std::string&) { dbf[224] = 'X'; },
         "no end marker", false},
        {"field width 0", [](std::string& dbf, std::string&) { dbf[32 + 16] = 0; },
         "field 1 (NUMB) has the width 0", false},
        {"unknown field type", [](std::string& dbf, std::string&) { dbf[32 + 11] = 'Q'; },
         "field 1 (NUMB) has the type 'Q'", false},
        {"field without a name", [](std::string& dbf, std::string&) { dbf[32] = 0; },
         "field 1 has no name", false},
        {"record length shorter than the fields",
         [](std::string& dbf, std::string&) {
             dbf[10] = 10;
             // The high byte has to be cleared as well: the true length 293 is 0x0125, so changing
             // only the low byte would give 256 + 10 = 266 instead of 10.
             dbf[11] = 0;
         },
         "record length is shorter than its fields", false},
        {"not a dBASE table", [](std::string& dbf, std::string&) { dbf[0] = '\x30'; },
         "not a dBASE III or IV table (version byte 0x30)", false},
        {"empty memo file", [](std::string&, std::string& dbt) { dbt.clear(); },
         "jokes.dbt is damaged: it is empty or has no header", false},
        {"missing memo file", [](std::string&, std::string&) {},
         "jokes.dbt is missing or cannot be opened", false, true},
        {"memo block past the end",
         [](std::string& dbf, std::string&) {
             // The new reference is exactly ten characters, like the old one, so nothing behind it
             // in the record moves. Block 999999 would start near byte 512 million of a file of a
             // few blocks.
             dbf.replace(kFirstRecord + kTextField, 10, "    999999");
         },
         nullptr, true},
        {"memo block number at its maximum",
         [](std::string& dbf, std::string&) {
             // The largest number that 32 bits hold. Multiplied by the block size in 32 bits it
             // would wrap round, possibly to a place inside the file.
             dbf.replace(kFirstRecord + kTextField, 10, "4294967295");
         },
         nullptr, true},
        {"memo block number too large",
         [](std::string& dbf, std::string&) {
             // Ten digits fit the field but not 32 bits, so this tests the reading of the number
             // itself, where the case before tests the use of a number that fits.
             dbf.replace(kFirstRecord + kTextField, 10, "9999999999");
         },
         nullptr, true},
        {"memo reference not a number",
         [](std::string& dbf, std::string&) {
             dbf.replace(kFirstRecord + kTextField, 10, "  12ab    ");
         },
         nullptr, true},
        {"memo pointing at the header block",
         [](std::string& dbf, std::string&) {
             dbf.replace(kFirstRecord + kTextField, 10, "         0");
         },
         nullptr, true},
        {"memo length past the end",
         [](std::string&, std::string& dbt) { put32(dbt, 512 + 4, 0x7FFFFFFF); }, nullptr, true},
        {"memo length at its maximum",
         [](std::string&, std::string& dbt) { put32(dbt, 512 + 4, 0xFFFFFFFF); }, nullptr, true},
        {"memo length below its header",
         [](std::string&, std::string& dbt) { put32(dbt, 512 + 4, 3); }, nullptr, true},
        {"memo without header or end mark",
         [](std::string&, std::string& dbt) {
             // Leaves the header block and block 1, the first TEXT. Filled with one letter, that
             // block has neither a header to give a length nor an end mark before the file stops.
             dbt.resize(1024);
             std::fill(dbt.begin() + 512, dbt.end(), 'z');
         },
         nullptr, true},
        {"memo without block header running into the next memo",
         [](std::string&, std::string& dbt) {
             // Only the block's opening four bytes go. A search for an end mark from here could
             // run on into block 2, which holds the first record's note, and return both memos as
             // one text.
             dbt.replace(512, 4, "zzzz");
             dbt[1024 + 8 + 6 + 2] = '\x1A';  // an end mark behind the next memo's text
         },
         nullptr, true},
        {"memo file of random bytes beside a sound table",
         [](std::string&, std::string& dbt) {
             // The fixed seed gives the same bytes in every run. They cover the header block too,
             // so the next free block is random as well.
             std::mt19937 random(5);
             for (char& c : dbt) c = static_cast<char>(random());
         },
         nullptr, true},
        {"memo file cut inside a memo",
         [](std::string&, std::string& dbt) { dbt.resize(512 + 12); }, nullptr, true},
        {"memo file shorter than its header block",
         [](std::string&, std::string& dbt) { dbt.resize(100); }, nullptr, true},
        {"next free block far past the end",
         [](std::string&, std::string& dbt) { put32(dbt, 0, 0xFFFFFFF0); }, nullptr, false},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.what);
        std::string dbf = m_dbf;
        std::string dbt = m_dbt;
        c.apply(dbf, dbt);
        writeFile(m_path, dbf);
        if (c.removeDbt) {
            std::filesystem::remove(m_folder.file("jokes.dbt"));
        } else {
            writeFile(m_folder.file("jokes.dbt"), dbt);
        }
        // From here the case is judged on the files just written. A refused open must give no
        // table and a failed status whose message contains the expected part.
        Status status;
        auto table = m_engine.openTable(m_path, &status);
        if (c.refusal != nullptr) {
            EXPECT_FALSE(table);
            EXPECT_FALSE(status.ok());
            EXPECT_NE(status.message().find(c.refusal), std::string::npos) << status.message();
            continue;
        }
        ASSERT_TRUE(table) << status.message();
        ASSERT_EQ(table->goTop(), 0);
        const Field* text = table->fieldByName("TEXT");
        EXPECT_EQ(table->memoString(text).empty(), c.firstMemoEmpty) << table->memoString(text);
        // A damaged memo reads as empty, but says so when asked.
        EXPECT_EQ(table->memoIsSound(text), !c.firstMemoEmpty);
        // Where TEXT is sound, MEMO must be too. Where TEXT is damaged nothing is asked of MEMO,
        // since some cases, such as the random bytes, spoil both.
        EXPECT_TRUE(table->memoIsSound(table->fieldByName("MEMO")) || c.firstMemoEmpty);
        const Status verified = table->verifyTable();
        EXPECT_EQ(verified.ok(), !c.firstMemoEmpty) << verified.message();
        if (!verified.ok()) {
            EXPECT_NE(verified.message().find("record 1, field TEXT"), std::string::npos)
                << verified.message();
        }
        readAll(*table);
        // Writing to a damaged memo file never reaches the far block the header names.
        appendJokes(*table, {{3, 0, "third", "a new text", ""}});
        // The append comes after the two records of the fixture, so it is record 3, and its text
        // must read back even when the memo file beside it was damaged.
        ASSERT_EQ(table->goRecord(3), 0);
        EXPECT_EQ(table->memoString(table->fieldByName("TEXT")), "a new text");
        table.reset();
        // Block 0xFFFFFFF0 times 512 bytes lies near 2 TiB, and a write there would show in the
        // file's size even on a disk that stores the gap sparsely. One MiB leaves ample room for
        // an honest append.
        EXPECT_LT(std::filesystem::file_size(m_folder.file("jokes.dbt")), 1u << 20);
    }
}

TEST_F(DamagedFileTest, APathThatIsNoRegularFileFailsWithoutBlocking) {
    Status status;
#if !defined(_WIN32)
    const std::string fifo = m_folder.file("fifo.dbf");
    // Opening a FIFO for reading normally waits until someone opens it for writing, and here
    // nobody does. An open that waited would hang the test rather than fail it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(m_engine.openTable(fifo, &status));
    EXPECT_FALSE(status.ok());
#endif
    EXPECT_FALSE(m_engine.openTable(m_folder.file(""), &status)) << "a folder";
    EXPECT_FALSE(status.ok());
}

TEST_F(DamagedFileTest, RandomlyCorruptedFilesNeverCrash) {
    // A fixed seed, so a round that fails comes again in the next run. Each round changes one to
    // four bytes, spread over both files, and then cuts each file short about one time in five.
    std::mt19937 random(11);
    for (int round = 0; round < 300; ++round) {
        std::string dbf = m_dbf;
        std::string dbt = m_dbt;
        const int flips = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < flips; ++i) {
            if (random() % 2) {
                dbf[random() % dbf.size()] = static_cast<char>(random());
            } else {
                dbt[random() % dbt.size()] = static_cast<char>(random());
            }
        }
        if (random() % 5 == 0) {
            dbf.resize(random() % dbf.size());
        }
        if (random() % 5 == 0) {
            dbt.resize(random() % dbt.size());
        }
        writeFile(m_path, dbf);
        writeFile(m_folder.file("jokes.dbt"), dbt);
        Status status;
        auto table = m_engine.openTable(m_path, &status);
        if (!table) {
            // Either outcome is allowed here, but a refusal must come with a message. When the
            // table opens, only reading it through is asked, not what the values are.
            EXPECT_FALSE(status.message().empty());
            continue;
        }
        readAll(*table);
    }
}

// Damaged references and memo headers on a table that is then cleaned up: a
// memo that read as sound before delete, pack, compress and an append reads
// the same afterwards (a damaged neighbour never costs a sound memo its text).
TEST_F(DamagedFileTest, SoundMemosSurvivePackAndCompressOfADamagedFile) {
    std::mt19937 random(23);
    const std::string memoPath = m_folder.file("jokes.dbt");
    {
        // This block ends the table's life before its files are read below. Each joke repeats a
        // letter of its own, small in TEXT and capital in MEMO, so text taken from a wrong memo
        // shows. Texts of up to 1199 characters span several blocks, and some are empty.
        std::vector<Joke> jokes;
        for (int i = 0; i < 12; ++i) {
            std::string text(random() % 1200, static_cast<char>('a' + i));
            if (random() % 4 == 0 && !text.empty()) {
                text[random() % text.size()] = '\x1A';  // an end mark a stray reference may reach
            }
            jokes.push_back({i + 1, 0, "", text,
                             random() % 3 == 0 ? std::string(random() % 600, 'A' + i) : ""});
        }
        auto table = makeJokeTable(m_engine, m_path, jokes);
        ASSERT_TRUE(table);
    }
    const std::string dbf = readFile(m_path);
    const std::string dbt = readFile(memoPath);
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::string badDbf = dbf;
        std::string badDbt = dbt;
        for (int flips = 1 + static_cast<int>(random() % 4); flips > 0; --flips) {
            switch (random() % 3) {
                case 0: {  // a reference to any block
                    // Picks one of the twelve records and its TEXT or MEMO reference. The MEMO of
                    // the third record, for example, is at 225 + 2 * 293 + 273 + 10 = 1094.
                    const std::size_t at =
                        kFirstRecord + 293 * (random() % 12) + kTextField + 10 * (random() % 2);
                    char text[16];
                    // Padded on the left to the field's ten characters. The block runs from 0, the
                    // header block, to a little past the end: with 40 blocks in the file, 40 to 42
                    // do not exist.
                    std::snprintf(text, sizeof text, "%10u",
                                  static_cast<unsigned>(random() % (badDbt.size() / 512 + 3)));
                    badDbf.replace(at, 10, text);
                    break;
                }
                case 1:  // a length that reaches into the memos after it
                    // Chooses a block after the header block and overwrites the four bytes where a
                    // memo's length would be. In the middle of a long memo these are bytes of its
                    // text instead.
                    put32(badDbt, 512 * (1 + random() % (badDbt.size() / 512 - 1)) + 4,
                          static_cast<std::uint32_t>(random() % 3000));
                    break;
                default:
                    badDbt[random() % badDbt.size()] = static_cast<char>(random());
                    break;
            }
        }
        writeFile(m_path, badDbf);
        writeFile(memoPath, badDbt);
        auto table = m_engine.openTable(m_path);
        // The table must open in every round, because the edits to its own file touch nothing but
        // memo references, and the memo file keeps its size.
        ASSERT_TRUE(table);
        const Field* fields[] = {table->fieldByName("TEXT"), table->fieldByName("MEMO")};
        std::vector<std::string> kept;  // the sound memos of the records that stay; "?" if damaged
        for (int at = table->goTop(); at == 0; at = table->skipRecords(1)) {
            const bool remove = random() % 6 == 0;
            for (const Field* field : fields) {
                if (!remove) {
                    // Read before anything is deleted or moved. Each record that stays adds two
                    // entries, TEXT and then MEMO, and a damaged one still takes its place so that
                    // the later comparison stays in step.
                    kept.push_back(table->memoIsSound(field) ? table->memoString(field) : "?");
                }
            }
            if (remove) {
                ASSERT_EQ(table->deleteRecord(), 0);
            }
        }
        // Packing drops the records marked above and keeps the others in order, which the
        // comparison by position relies on. The append comes last, so its memo is placed in a file
        // already compressed.
        ASSERT_EQ(table->packTable(), 0);
        ASSERT_EQ(table->compressMemo(), 0);
        appendJokes(*table, {{13, 0, "", "a new text", ""}});
        table.reset();
        // Opened anew, so that the comparison sees what reached the disk.
        table = m_engine.openTable(m_path);
        ASSERT_TRUE(table);
        std::size_t i = 0;
        // Stops when the kept entries run out, which leaves the appended record to the check after
        // the loop. If every record was removed, nothing is compared here.
        for (int at = table->goTop(); at == 0 && i < kept.size(); at = table->skipRecords(1)) {
            for (const char* name : {"TEXT", "MEMO"}) {
                // The index moves on for damaged entries too; skipping it would set every later
                // memo against the wrong text.
                const std::string& want = kept[i++];
                if (want != "?") {
                    EXPECT_TRUE(table->memoString(table->fieldByName(name)) == want)
                        << "record " << table->currentRecord() << " " << name;
                }
            }
        }
        ASSERT_EQ(table->goRecord(table->recordCount()), 0);
        EXPECT_EQ(table->memoString(table->fieldByName("TEXT")), "a new text");
    }
}

}  // namespace
}  // namespace xbase::testing
