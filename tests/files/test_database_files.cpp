// The database lock and the replacement of a database's two files, on every
// system: two holders of the lock in one process stand for two programs, and
// a replacement stopped by its test hook leaves the files exactly as a
// program killed at that moment would.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "file_bytes.h"
#include "files/database_files.h"
#include "files/database_files_system.h"
#ifdef _WIN32
#include "platform/paths.h"
#endif

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using data::AccessOutcome;
using data::CopyOutcome;
using data::DatabaseLock;
using data::LockMode;
using data::LockOutcome;
using data::PairReplacement;
using data::ReplacementStep;
using Names = std::set<std::string>;

using test_support::namesIn;
using test_support::readFile;
using test_support::writeFile;

// Runs work with writes beyond limit bytes into any file refused, as a full
// disk refuses them (EFBIG here, ENOSPC there: the same failed write).
void withFileSizeLimit(std::uint64_t limit, const std::function<void()>& work) {
#ifdef _WIN32
    (void)limit;
    work();
#else
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit lowered = before;
    lowered.rlim_cur = static_cast<rlim_t>(limit);
    // The refused write is reported, not a signal that ends the program.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &lowered), 0);
    work();
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, handler);
#endif
}

class DatabaseFilesTest : public ::testing::Test {
  protected:
    DatabaseFilesTest() {
        std::random_device random;
        m_folder = fs::temp_directory_path() / ("jestwell-files-" + std::to_string(random()));
        fs::create_directories(m_folder);
        m_dbf = path("jokes.dbf");
        m_dbt = path("jokes.dbt");
    }
    ~DatabaseFilesTest() override {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    std::string path(const std::string& name) const { return (m_folder / name).string(); }

    void writeOldPair() const {
        writeFile(m_dbf, "old dbf");
        writeFile(m_dbt, "old dbt");
    }

    std::unique_ptr<DatabaseLock> lock(LockMode mode, std::chrono::milliseconds wait,
                                       LockOutcome& outcome) const {
        return DatabaseLock::acquire(m_dbf, mode, wait, nullptr, outcome);
    }

    // A replacement of the pair by "new dbf" and "new dbt", through
    // sources written beside the folder.
    std::unique_ptr<PairReplacement> stagedReplacement(const std::string& dbf,
                                                       const std::string& dbt) {
        writeFile(m_folder.string() + "-src.dbf", dbf);
        writeFile(m_folder.string() + "-src.dbt", dbt);
        auto replacement = std::make_unique<PairReplacement>(m_dbf, m_dbt);
        EXPECT_EQ(replacement->reserve(), CopyOutcome::Copied);
        EXPECT_EQ(replacement->fill("dbf", m_folder.string() + "-src.dbf"), CopyOutcome::Copied);
        EXPECT_EQ(replacement->fill("dbt", m_folder.string() + "-src.dbt"), CopyOutcome::Copied);
        return replacement;
    }

    void TearDown() override {
        std::error_code ignored;
        fs::remove(m_folder.string() + "-src.dbf", ignored);
        fs::remove(m_folder.string() + "-src.dbt", ignored);
    }

    fs::path m_folder;
    std::string m_dbf;
    std::string m_dbt;
};

TEST_F(DatabaseFilesTest, OneWriterOrManyReadersHoldTheLock) {
    struct Case {
        LockMode first;
        LockMode second;
        LockOutcome expected;
    };
    const Case cases[] = {
        {LockMode::Exclusive, LockMode::Exclusive, LockOutcome::Busy},
        {LockMode::Exclusive, LockMode::Shared, LockOutcome::Busy},
        {LockMode::Shared, LockMode::Exclusive, LockOutcome::Busy},
        {LockMode::Shared, LockMode::Shared, LockOutcome::Locked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.first) * 2 + static_cast<int>(c.second));
        LockOutcome outcome;
        auto held = lock(c.first, 0ms, outcome);
        ASSERT_EQ(outcome, LockOutcome::Locked);
        int notices = 0;
        const auto start = std::chrono::steady_clock::now();
        auto second = DatabaseLock::acquire(
            m_dbf, c.second, 200ms, [&] { ++notices; }, outcome);
        EXPECT_EQ(outcome, c.expected);
        EXPECT_EQ(second != nullptr, c.expected == LockOutcome::Locked);
        if (c.expected == LockOutcome::Busy) {
            // It waited the time it was given, and said so once.
            EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);
            EXPECT_EQ(notices, 1);
        }
        second.reset();
        held.reset();
        // The last holder leaves nothing behind.
        EXPECT_EQ(namesIn(m_folder), Names{});
    }
}

TEST_F(DatabaseFilesTest, AWaitingWriterGetsTheLockWhenTheHolderLetsGo) {
    LockOutcome outcome;
    auto held = lock(LockMode::Exclusive, 0ms, outcome);
    ASSERT_TRUE(held);
    std::thread release([&] {
        std::this_thread::sleep_for(150ms);
        held.reset();
    });
    auto waited = lock(LockMode::Exclusive, 60s, outcome);  // a bound against hanging only
    release.join();
    EXPECT_EQ(outcome, LockOutcome::Locked);
    EXPECT_TRUE(waited);
}

// The last holder removes the lock files while others open them by name:
// whoever comes in just then takes the new one, and is never told that no
// lock file can be made there.
TEST_F(DatabaseFilesTest, HoldersComingAndGoingAtOnceAllGetTheLockAndLeaveNothing) {
    constexpr int kHolders = 6;
    constexpr int kRounds = 400;
    std::atomic<int> notLocked{0};
    std::vector<std::thread> holders;
    for (int h = 0; h < kHolders; ++h) {
        holders.emplace_back([&, h] {
            for (int round = 0; round < kRounds; ++round) {
                const LockMode mode = (h + round) % 3 == 0 ? LockMode::Exclusive : LockMode::Shared;
                LockOutcome outcome = LockOutcome::Busy;
                // Waits only for the others' short holds.
                auto held = DatabaseLock::acquire(m_dbf, mode, 60s, nullptr, outcome);
                if (!held || outcome != LockOutcome::Locked) ++notLocked;
            }
        });
    }
    for (std::thread& holder : holders) holder.join();
    EXPECT_EQ(notLocked, 0);
    EXPECT_EQ(namesIn(m_folder), Names{});
}

TEST_F(DatabaseFilesTest, TheLockHoldsWhileThePairIsReplacedUnderIt) {
    writeOldPair();
    LockOutcome outcome;
    auto held = lock(LockMode::Exclusive, 0ms, outcome);
    ASSERT_TRUE(held);
    auto replacement = stagedReplacement("new dbf", "new dbt");
    ASSERT_EQ(replacement->commit(), data::CommitOutcome::Replaced);
    EXPECT_EQ(readFile(m_dbf), "new dbf");
    EXPECT_EQ(readFile(m_dbt), "new dbt");
    // The files under the name are new ones; the lock is not on them alone.
    EXPECT_FALSE(lock(LockMode::Exclusive, 50ms, outcome));
    EXPECT_EQ(outcome, LockOutcome::Busy);
    held.reset();
    EXPECT_TRUE(lock(LockMode::Exclusive, 0ms, outcome));
}

TEST_F(DatabaseFilesTest, AReplacementStoppedAtAnyStepIsFinishedByTheNextOpen) {
    struct Case {
        const char* what;
        bool oldPairExists;
        ReplacementStep stopAfter;
        bool hardLinks = true;
    };
    const Case cases[] = {
        {"record written", true, ReplacementStep::RecordWritten},
        {"memo renamed", true, ReplacementStep::MemoRenamed},
        {"table renamed", true, ReplacementStep::TableRenamed},
        {"new database, memo renamed", false, ReplacementStep::MemoRenamed},
        // Where the old files are renamed aside (FAT, exFAT).
        {"no hard links, record written", true, ReplacementStep::RecordWritten, false},
        {"no hard links, old memo set aside", true, ReplacementStep::OldMemoSetAside, false},
        {"no hard links, memo renamed", true, ReplacementStep::MemoRenamed, false},
        {"no hard links, table renamed", true, ReplacementStep::TableRenamed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        if (c.oldPairExists) {
            writeOldPair();
        }
        {
            LockOutcome outcome;
            auto held = lock(LockMode::Exclusive, 0ms, outcome);
            ASSERT_TRUE(held);
            auto replacement = stagedReplacement("new dbf", "new dbt");
            if (!c.hardLinks) replacement->withoutHardLinks();
            replacement->setStepHook([&](ReplacementStep step) { return step != c.stopAfter; });
            EXPECT_EQ(replacement->commit(), data::CommitOutcome::CompletedAtNextOpen);
            // The program dies here: its lock goes, its files stay.
        }
        if (c.stopAfter == ReplacementStep::OldMemoSetAside) {
            // No memo file under its name at all, only the record says where.
            EXPECT_FALSE(fs::exists(m_dbt));
        }
        if (c.stopAfter == ReplacementStep::MemoRenamed) {
            // Torn as it is: the new memo file beside the old table.
            EXPECT_EQ(readFile(m_dbt), "new dbt");
            EXPECT_NE(readFile(m_dbf), "new dbf");
        }
        // Readers finish it too, before they read.
        std::unique_ptr<DatabaseLock> reading;
        EXPECT_EQ(data::accessDatabase(m_dbf, m_dbt, LockMode::Shared, 1000ms, nullptr, reading),
                  AccessOutcome::Ready);
        EXPECT_EQ(readFile(m_dbf), "new dbf");
        EXPECT_EQ(readFile(m_dbt), "new dbt");
        reading.reset();
        EXPECT_EQ(namesIn(m_folder), (Names{"jokes.dbf", "jokes.dbt"}));
    }
}

TEST_F(DatabaseFilesTest, AWorkingCopyFilledAgainHoldsOnlyTheNewBytes) {
    auto copy = data::WorkingCopy::create(m_folder.string());
    ASSERT_TRUE(copy);
    for (const std::string& bytes :
         {std::string(200000, 'l'), std::string("short"), std::string()}) {
        SCOPED_TRACE(bytes.size());
        writeFile(path("src.dbf"), bytes);
        writeFile(path("src.dbt"), bytes + "memo");
        const data::PairCopyOutcome copied = copy->fillPair(path("src.dbf"), path("src.dbt"));
        EXPECT_EQ(copied.outcome, CopyOutcome::Copied);
        EXPECT_EQ(readFile(copy->path("dbf")), bytes);
        EXPECT_EQ(readFile(copy->path("dbt")), bytes + "memo");
    }
    copy->remove();
}

// The program's Save leaves the freeing of the old files' space to a
// thread: their names are gone as soon as commit returns all the same, and
// the next Save can follow at once.
TEST_F(DatabaseFilesTest, OldFilesRemovedInTheBackgroundLoseTheirNamesAtOnce) {
    writeOldPair();
    data::BackgroundRemoval removal;
    for (const std::string version : {"second", "third"}) {
        SCOPED_TRACE(version);
        auto replacement = stagedReplacement(version + " dbf", version + " dbt");
        replacement->removeOldFilesThrough(&removal);
        ASSERT_EQ(replacement->commit(), data::CommitOutcome::Replaced);
        EXPECT_EQ(namesIn(m_folder), (Names{"jokes.dbf", "jokes.dbt"}));
        EXPECT_EQ(readFile(m_dbf), version + " dbf");
        EXPECT_EQ(readFile(m_dbt), version + " dbt");
    }
    removal.wait();
    EXPECT_EQ(namesIn(m_folder), (Names{"jokes.dbf", "jokes.dbt"}));
}

#ifdef __linux__
// The descriptors of this process open on removed files in the folder.
std::vector<std::string> removedFilesHeldOpen(const fs::path& folder) {
    std::vector<std::string> held;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const std::string target = fs::read_symlink(entry.path(), error).string();
        if (!error && target.rfind(folder.string(), 0) == 0 &&
            target.find("(deleted)") != std::string::npos) {
            held.push_back(target);
        }
    }
    return held;
}

// The companion ends as soon as the new pair is in place: the old pair's
// last descriptors are in a process of their own when commit returns, so
// the freeing of their space holds up neither the command nor its shell.
TEST_F(DatabaseFilesTest, OldFilesFreedByAProcessOfTheirOwnAreNoLongerHeldHere) {
    writeOldPair();
    // Large enough to be worth a process: blocks on the disk, not a hole.
    {
        std::ofstream memo(m_dbt, std::ios::binary | std::ios::app);
        const std::string block(1 << 20, 'm');
        for (int i = 0; i < 40; ++i) memo << block;
    }
    data::BackgroundRemoval removal(data::FreeingBy::ProcessOfItsOwn);
    auto replacement = stagedReplacement("new dbf", "new dbt");
    replacement->removeOldFilesThrough(&removal);
    ASSERT_EQ(replacement->commit(), data::CommitOutcome::Replaced);
    EXPECT_EQ(namesIn(m_folder), (Names{"jokes.dbf", "jokes.dbt"}));
    EXPECT_EQ(removedFilesHeldOpen(m_folder), std::vector<std::string>{});
    EXPECT_EQ(readFile(m_dbf), "new dbf");
    EXPECT_EQ(readFile(m_dbt), "new dbt");
}
#endif

TEST_F(DatabaseFilesTest, AFailedSecondRenamePutsTheFirstFileBack) {
    for (const bool hardLinks : {true, false}) {
        SCOPED_TRACE(hardLinks ? "hard links" : "no hard links");
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        writeOldPair();
        LockOutcome outcome;
        auto held = lock(LockMode::Exclusive, 0ms, outcome);
        auto replacement = stagedReplacement("new dbf", "new dbt");
        if (!hardLinks) replacement->withoutHardLinks();
        const std::string stagedDbf = replacement->stagedPath("dbf");
        replacement->setStepHook([&](ReplacementStep step) {
            // The staged table goes missing: its rename fails.
            if (step == ReplacementStep::MemoRenamed) fs::remove(stagedDbf);
            return true;
        });
        EXPECT_EQ(replacement->commit(), data::CommitOutcome::NotChanged);
        replacement.reset();
        EXPECT_EQ(readFile(m_dbf), "old dbf");
        EXPECT_EQ(readFile(m_dbt), "old dbt");
        held.reset();
        EXPECT_EQ(namesIn(m_folder), (Names{"jokes.dbf", "jokes.dbt"}));
    }
}

TEST_F(DatabaseFilesTest, WithoutHardLinksACommitPutsTheNewPairInPlaceAndLeavesOnlyIt) {
    writeOldPair();
    LockOutcome outcome;
    auto held = lock(LockMode::Exclusive, 0ms, outcome);
    auto replacement = stagedReplacement("new dbf", "new dbt");
    replacement->withoutHardLinks();
    ASSERT_EQ(replacement->commit(), data::CommitOutcome::Replaced);
    replacement.reset();
    held.reset();
    EXPECT_EQ(readFile(m_dbf), "new dbf");
    EXPECT_EQ(readFile(m_dbt), "new dbt");
    EXPECT_EQ(namesIn(m_folder), (Names{"jokes.dbf", "jokes.dbt"}));
}

TEST_F(DatabaseFilesTest, AnUncommittedReplacementTouchesNothingAndLeavesNothing) {
    writeFile(m_dbf, "old dbf");
    {
        auto replacement = stagedReplacement("new dbf", "new dbt");
        EXPECT_EQ(readFile(m_dbf), "old dbf");
        EXPECT_EQ(namesIn(m_folder).size(), 3u);  // the old table and the staged pair
    }
    EXPECT_EQ(namesIn(m_folder), Names{"jokes.dbf"});
}

TEST_F(DatabaseFilesTest, BothFilesAreCopiedAtOnceByteForByteAndToldAsOne) {
    writeOldPair();
    // Larger than one buffer of the copy, of bytes that no offset repeats.
    std::mt19937 random(7);
    std::string table(3 << 20, '\0');
    std::string memo(5 << 20, '\0');
    for (std::string* bytes : {&table, &memo}) {
        for (char& c : *bytes) c = static_cast<char>(random());
    }
    writeFile(path("src.dbf"), table);
    writeFile(path("src.dbt"), memo);
    PairReplacement replacement(m_dbf, m_dbt);
    ASSERT_EQ(replacement.reserve(), CopyOutcome::Copied);
    std::vector<std::uint64_t> told;
    const data::PairCopyOutcome copied =
        replacement.fillPair(path("src.dbf"), path("src.dbt"), [&](std::uint64_t bytes) {
            told.push_back(bytes);
            return true;
        });
    EXPECT_EQ(copied.outcome, CopyOutcome::Copied);
    EXPECT_EQ(copied.extension, "");
    EXPECT_EQ(readFile(replacement.stagedPath("dbf")), table);
    EXPECT_EQ(readFile(replacement.stagedPath("dbt")), memo);
    ASSERT_FALSE(told.empty());
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_EQ(told.back(), table.size() + memo.size());
    ASSERT_EQ(replacement.commit(), data::CommitOutcome::Replaced);
    EXPECT_EQ(readFile(m_dbf), table);
    EXPECT_EQ(readFile(m_dbt), memo);
}

// A copy of either file that fails (a source gone, a write the system
// refuses as it does on a full disk) or that the user stops ends the
// replacement: commit refuses, the staged files go at once and the
// database is the old one, whatever the other copy did.
TEST_F(DatabaseFilesTest, ACopyOfEitherFileThatDoesNotFinishLeavesTheOldPairAlone) {
    struct Case {
        const char* what;
        const char* failing;  // "dbf" or "dbt"
        enum { Missing, Refused, Stopped } how;
        CopyOutcome outcome;
    };
    const Case cases[] = {
        {"table missing", "dbf", Case::Missing, CopyOutcome::SourceUnreadable},
        {"memo missing", "dbt", Case::Missing, CopyOutcome::SourceUnreadable},
        {"table write refused", "dbf", Case::Refused, CopyOutcome::TargetUnwritable},
        {"memo write refused", "dbt", Case::Refused, CopyOutcome::TargetUnwritable},
        {"stopped by the user", "", Case::Stopped, CopyOutcome::Stopped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
#ifdef _WIN32
        if (c.how == Case::Refused) continue;  // no file size limit to refuse a write
#endif
        writeOldPair();
        // The failing file is the large one, so that the other ends first.
        const std::string large(2 << 20, 'x');
        writeFile(path("src.dbf"), std::string(c.failing) == "dbf" ? large : "new dbf");
        writeFile(path("src.dbt"), std::string(c.failing) == "dbt" ? large : "new dbt");
        if (c.how == Case::Missing) fs::remove(path(std::string("src.") + c.failing));
        {
            PairReplacement replacement(m_dbf, m_dbt);
            ASSERT_EQ(replacement.reserve(), CopyOutcome::Copied);
            const std::string staged[] = {replacement.stagedPath("dbf"),
                                          replacement.stagedPath("dbt")};
            data::PairCopyOutcome copied;
            const auto fill = [&] {
                copied = replacement.fillPair(path("src.dbf"), path("src.dbt"), [&](std::uint64_t) {
                    return c.how != Case::Stopped;
                });
            };
            if (c.how == Case::Refused) {
                withFileSizeLimit(1 << 20, fill);
            } else {
                fill();
            }
            EXPECT_EQ(copied.outcome, c.outcome);
            EXPECT_EQ(copied.extension, c.failing);
#ifndef _WIN32
            if (c.how == Case::Refused) {
                EXPECT_EQ(copied.error.systemError, EFBIG);
            }
#endif
            EXPECT_EQ(replacement.commit(), data::CommitOutcome::NotChanged);
            for (const std::string& file : staged) EXPECT_FALSE(fs::exists(file)) << file;
        }
        EXPECT_EQ(readFile(m_dbf), "old dbf");
        EXPECT_EQ(readFile(m_dbt), "old dbt");
        fs::remove(path("src.dbf"));
        fs::remove(path("src.dbt"));
        EXPECT_EQ(namesIn(m_folder), (Names{"jokes.dbf", "jokes.dbt"}));
    }
}

TEST_F(DatabaseFilesTest, LeftoversOfEarlierRunsGoAtTheNextOpen) {
    writeOldPair();
    // Files of the versions before the commit record, and staged pairs of
    // runs that died before they committed.
    writeFile(path(".jokes.dbf.jwl-new-4242-0"), "partial");
    writeFile(path(".jokes.dbt.jwl-old-4242-1"), "old");
    // (Kept alive here, as a killed run cannot remove them.)
    std::vector<std::unique_ptr<PairReplacement>> killed;
    for (int run = 0; run < 3; ++run) killed.push_back(stagedReplacement("partial", "partial"));
    // Another database's files in the same folder stay.
    writeFile(path("other.dbf"), "other");
    writeFile(path(".other.dbf.jwl-new-4242-0"), "other's");
    std::unique_ptr<DatabaseLock> held;
    EXPECT_EQ(data::accessDatabase(m_dbf, m_dbt, LockMode::Exclusive, 0ms, nullptr, held),
              AccessOutcome::Ready);
    held.reset();
    EXPECT_EQ(namesIn(m_folder),
              (Names{"jokes.dbf", "jokes.dbt", "other.dbf", ".other.dbf.jwl-new-4242-0"}));
    EXPECT_EQ(readFile(m_dbf), "old dbf");
}

TEST_F(DatabaseFilesTest, ADatabaseWithANameNearTheLimitCanBeReplaced) {
#ifdef _WIN32
    GTEST_SKIP() << "a whole path is limited to 260 characters here";
#endif
    const std::string stem(247, 'j');
    m_dbf = path(stem + ".dbf");
    m_dbt = path(stem + ".dbt");
    writeOldPair();
    std::unique_ptr<DatabaseLock> held;
    ASSERT_EQ(data::accessDatabase(m_dbf, m_dbt, LockMode::Exclusive, 0ms, nullptr, held),
              AccessOutcome::Ready);
    auto replacement = stagedReplacement("new dbf", "new dbt");
    ASSERT_EQ(replacement->commit(), data::CommitOutcome::Replaced);
    EXPECT_EQ(readFile(m_dbf), "new dbf");
    EXPECT_EQ(readFile(m_dbt), "new dbt");
}

TEST_F(DatabaseFilesTest, AFilesIdentityChangesWhenAnotherProgramReplacesOrWritesIt) {
    writeFile(m_dbf, "one");
    const data::FileIdentity before = data::identifyFile(m_dbf);
    EXPECT_TRUE(before.exists);
    EXPECT_EQ(data::identifyFile(m_dbf), before);
    writeFile(path("other"), "two");
    fs::rename(path("other"), m_dbf);
    EXPECT_NE(data::identifyFile(m_dbf), before);
    const data::FileIdentity replaced = data::identifyFile(m_dbf);
    writeFile(m_dbf, "three, longer");
    EXPECT_NE(data::identifyFile(m_dbf), replaced);
    EXPECT_FALSE(data::identifyFile(path("missing")).exists);
}

}  // namespace

TEST_F(DatabaseFilesTest, AWaitingWriterHoldsNewReadersBackAndGetsInAfterThoseAlreadyIn) {
    // Readers that overlap leave no moment without one; a writer that only
    // polled for a free lock would wait for ever, while they came in again
    // and again.
    constexpr int kReaders = 3;
    std::atomic<bool> stop{false};
    std::atomic<int> entered{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < kReaders; ++r) {
        readers.emplace_back([&, r] {
            std::this_thread::sleep_for(std::chrono::milliseconds(10 * r));
            while (!stop) {
                LockOutcome outcome;
                auto reading =
                    DatabaseLock::acquire(m_dbf, LockMode::Shared, 60s, nullptr, outcome);
                if (reading) ++entered;
                std::this_thread::sleep_for(30ms);
            }
        });
    }
    while (entered < 2 * kReaders) std::this_thread::sleep_for(5ms);
    LockOutcome outcome;
    const int enteredBefore = entered;
    // A generous wait: this is about getting in at all, not how fast.
    auto writing = lock(LockMode::Exclusive, 60s, outcome);
    const int enteredMeanwhile = entered - enteredBefore;
    EXPECT_EQ(outcome, LockOutcome::Locked);
    // The readers already in, and the few that came in before the writer
    // took the way in (more on a loaded machine); never a stream of them.
    EXPECT_LE(enteredMeanwhile, 10 * kReaders);
    writing.reset();
    stop = true;
    for (std::thread& reader : readers) reader.join();
    EXPECT_EQ(namesIn(m_folder), Names{});
}

TEST_F(DatabaseFilesTest, EverySpellingOfThePathFinishesAnInterruptedReplacement) {
    writeOldPair();
    const fs::path before = fs::current_path();
    fs::current_path(m_folder);
    {
        // Killed between the renames, the database named as "jokes.dbf".
        LockOutcome outcome;
        auto held = DatabaseLock::acquire("jokes.dbf", LockMode::Exclusive, 0ms, nullptr, outcome);
        ASSERT_TRUE(held);
        writeFile(m_folder.string() + "-src.dbf", "new dbf");
        writeFile(m_folder.string() + "-src.dbt", "new dbt");
        PairReplacement replacement("jokes.dbf", "jokes.dbt");
        ASSERT_EQ(replacement.reserve(), CopyOutcome::Copied);
        ASSERT_EQ(replacement.fill("dbf", m_folder.string() + "-src.dbf"), CopyOutcome::Copied);
        ASSERT_EQ(replacement.fill("dbt", m_folder.string() + "-src.dbt"), CopyOutcome::Copied);
        replacement.setStepHook(
            [](ReplacementStep step) { return step != ReplacementStep::MemoRenamed; });
        EXPECT_EQ(replacement.commit(), data::CommitOutcome::CompletedAtNextOpen);
    }
    // Opened next as "./jokes.dbf", then by its complete path.
    std::unique_ptr<DatabaseLock> reading;
    data::AccessProblem problem;
    EXPECT_EQ(data::accessDatabase("./jokes.dbf", "./jokes.dbt", LockMode::Shared, 1000ms, nullptr,
                                   reading, &problem),
              AccessOutcome::Ready);
    reading.reset();
    fs::current_path(before);
    EXPECT_EQ(readFile(m_dbf), "new dbf");
    EXPECT_EQ(readFile(m_dbt), "new dbt");
    EXPECT_EQ(data::accessDatabase(m_dbf, m_dbt, LockMode::Exclusive, 1000ms, nullptr, reading),
              AccessOutcome::Ready);
    reading.reset();
    EXPECT_EQ(namesIn(m_folder), (Names{"jokes.dbf", "jokes.dbt"}));
}

TEST_F(DatabaseFilesTest, ACraftedCommitRecordNeverDeletesThePairNorMovesAnotherFileOverIt) {
    // Records of one's own that name this database's files but lie about
    // them: an undo that says there were no old files, and a completion
    // whose staged files are not the ones it names.
    const std::string tag = data::files::pairTag(data::files::realTarget(m_dbf));
    const auto field = [](const std::string& text) {
        return std::to_string(text.size()) + ":" + text + "\n";
    };
    const auto recordOf = [&](const char* mode, const std::string& stagedDbt,
                              const std::string& stagedDbf) {
        const std::string real = data::files::realTarget(m_dbf);
        const std::string realDbt = data::files::realTarget(m_dbt);
        return std::string("jestwell pair replacement 2\n") + mode + "\n" + field(realDbt) +
               field(stagedDbt) + field("") + field("1:2") + field(real) + field(stagedDbf) +
               field("") + field("1:2");
    };
    const std::string stagedDbt = path(tag + "-1-0.dbt");
    const std::string stagedDbf = path(tag + "-1-0.dbf");
    struct Case {
        const char* what;
        const char* mode;
        bool plantStaged;
    };
    for (const Case& c : {Case{"undo without old files", "undo", false},
                          Case{"forward with other files staged", "forward", true}}) {
        SCOPED_TRACE(c.what);
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        writeOldPair();
        if (c.plantStaged) {
            writeFile(stagedDbt, "planted dbt");
            writeFile(stagedDbf, "planted dbf");
        }
        writeFile(path(tag + ".commit"), recordOf(c.mode, stagedDbt, stagedDbf));
        std::unique_ptr<DatabaseLock> held;
        data::AccessProblem problem;
        const AccessOutcome outcome =
            data::accessDatabase(m_dbf, m_dbt, LockMode::Exclusive, 0ms, nullptr, held, &problem);
        held.reset();
        if (c.plantStaged) {
            EXPECT_EQ(outcome, AccessOutcome::Unrecoverable);
        }
        EXPECT_EQ(readFile(m_dbf), "old dbf");
        EXPECT_EQ(readFile(m_dbt), "old dbt");
    }
}

#ifndef _WIN32
TEST_F(DatabaseFilesTest, AnythingButAPlainLockFileIsRefusedAtOnceAndNamed) {
    // Locking never turns itself off: a writer refused the lock writes nothing.
    writeOldPair();
    const std::string lockPath = data::files::besidePair(data::files::realTarget(m_dbf), ".lock");
    writeFile(path("elsewhere"), "");
    struct Case {
        const char* what;
        std::function<void()> plant;
        const char* reason;
    };
    const Case cases[] = {
        {"a symbolic link", [&] { fs::create_symlink(path("elsewhere"), lockPath); },
         "it is a symbolic link"},
        {"a folder", [&] { fs::create_directory(lockPath); }, "it is a folder"},
        // A FIFO would block an open that waits for its other end.
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(lockPath.c_str(), 0644), 0); },
         "it is not a plain file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ignored;
        fs::remove_all(lockPath, ignored);
        c.plant();
        for (const LockMode mode : {LockMode::Shared, LockMode::Exclusive}) {
            std::unique_ptr<DatabaseLock> held;
            data::AccessProblem problem;
            // Refused, not waited for: far less than the time it was given.
            const auto start = std::chrono::steady_clock::now();
            EXPECT_EQ(data::accessDatabase(m_dbf, m_dbt, mode, 60s, nullptr, held, &problem),
                      AccessOutcome::LockRefused);
            EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
            EXPECT_FALSE(held);
            EXPECT_EQ(problem.error.path, lockPath);
            EXPECT_EQ(problem.error.reason(), c.reason);
        }
    }
    fs::remove_all(lockPath);
}

TEST_F(DatabaseFilesTest, TheLockFileMayBeOpenedByWhoeverMayReadTheDatabaseWhateverTheUmask) {
    writeOldPair();
    fs::permissions(m_dbf, fs::perms(0664));
    const mode_t before = ::umask(077);
    LockOutcome outcome;
    auto held = lock(LockMode::Shared, 0ms, outcome);
    ::umask(before);
    ASSERT_TRUE(held);
    const std::string lockPath = data::files::besidePair(data::files::realTarget(m_dbf), ".lock");
    EXPECT_EQ(fs::status(lockPath).permissions(), fs::perms(0664));
}
#endif

#ifndef _WIN32
TEST_F(DatabaseFilesTest, ALockFileThisUserMayNotOpenIsRefusedWithTheReason) {
    if (::geteuid() == 0) GTEST_SKIP() << "root opens every file";
    writeOldPair();
    const std::string lockPath = data::files::besidePair(data::files::realTarget(m_dbf), ".lock");
    writeFile(lockPath, "");
    fs::permissions(lockPath, fs::perms::none);
    std::unique_ptr<DatabaseLock> held;
    data::AccessProblem problem;
    EXPECT_EQ(data::accessDatabase(m_dbf, m_dbt, LockMode::Exclusive, 0ms, nullptr, held, &problem),
              AccessOutcome::LockRefused);
    EXPECT_EQ(problem.error.path, lockPath);
    EXPECT_EQ(problem.error.systemError, EACCES);
    fs::permissions(lockPath, fs::perms::owner_all);
}
#endif

#ifdef _WIN32
TEST_F(DatabaseFilesTest, ANameInTheAnsiCodePageIsOneFileForTheLockTheCopyAndTheReplacement) {
    // Not UTF-8: the byte of an accented letter in the ANSI code page, as a
    // name typed into an older program comes.
    const std::string folder = m_folder.string() + "\\caf\xE9";
    fs::create_directory(platform::fileSystemPath(folder));
    const std::string dbf = folder + "\\jokes.dbf";
    const std::string dbt = folder + "\\jokes.dbt";
    writeFile(platform::fileSystemPath(dbf), "old dbf");
    writeFile(platform::fileSystemPath(dbt), "old dbt");
    writeFile(m_folder.string() + "-src.dbf", "new dbf");
    writeFile(m_folder.string() + "-src.dbt", "new dbt");
    LockOutcome outcome;
    auto held = DatabaseLock::acquire(dbf, LockMode::Exclusive, 0ms, nullptr, outcome);
    ASSERT_EQ(outcome, LockOutcome::Locked);
    PairReplacement replacement(dbf, dbt);
    ASSERT_EQ(replacement.reserve(), CopyOutcome::Copied);
    ASSERT_EQ(replacement.fillPair(m_folder.string() + "-src.dbf", m_folder.string() + "-src.dbt")
                  .outcome,
              CopyOutcome::Copied);
    ASSERT_EQ(replacement.commit(), data::CommitOutcome::Replaced);
    held.reset();
    EXPECT_EQ(readFile(platform::fileSystemPath(dbf)), "new dbf");
    EXPECT_EQ(readFile(platform::fileSystemPath(dbt)), "new dbt");
    EXPECT_EQ(namesIn(platform::fileSystemPath(folder)), (Names{"jokes.dbf", "jokes.dbt"}));
}
#endif

#ifndef _WIN32
TEST_F(DatabaseFilesTest, AReaderInAFolderNobodyMayWriteTakesTheLockFileThatIsThere) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into every folder";
    writeOldPair();
    const std::string lockPath = data::files::besidePair(data::files::realTarget(m_dbf), ".lock");
    writeFile(lockPath, "");
    fs::permissions(m_folder, fs::perms::owner_read | fs::perms::owner_exec);
    LockOutcome outcome;
    auto held = lock(LockMode::Shared, 0ms, outcome);
    EXPECT_EQ(outcome, LockOutcome::Locked);
    held.reset();
    fs::permissions(m_folder, fs::perms::owner_all);
}
#endif
