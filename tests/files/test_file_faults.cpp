// Every call of the database file code failed in turn: the k-th call of a
// replacement, of an undo, of a working copy's creation and of the lock,
// for every k until the work ends before its k-th call, with and without
// hard links; and a power cut at each call that forgets what was not yet
// flushed. Each time the pair is whole (the old or the new one, as the
// outcome said), the failure names its cause, and nothing is left behind.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <string>

#include "faulty_calls.h"
#include "file_bytes.h"
#include "files/database_files.h"
#include "files/database_files_calls.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using data::CommitOutcome;
using data::CopyOutcome;
using data::DatabaseLock;
using data::LockMode;
using data::LockOutcome;
using data::PairReplacement;
using data::files::ScopedCalls;
using test_support::FaultyCalls;
using test_support::namesIn;
using test_support::readFile;
using test_support::writeFile;
using Fault = FaultyCalls::Fault;
using Names = std::set<std::string>;

// More calls than any of the work below makes.
constexpr int kCallLimit = 60;

// The wording an injected failure must show. Both strings are fillers, since only reason() is
// read; the expected text thus comes from the same code that words the real failures, not from a
// copy kept here.
std::string ioErrorText() {
    return data::fileError("x", "y", data::files::inputOutputErrorCode()).reason();
}

const char* faultName(Fault fault) {
    // The switch has no default, so a compiler that checks enum switches can point at a new Fault
    // without a text. The empty string after it serves only a value outside the enumerators.
    switch (fault) {
        case Fault::Once:
            return "one call fails";
        case Fault::Onward:
            return "every call from then on fails";
        case Fault::PowerCut:
            return "power cut";
    }
    return "";
}

// Gives each test a folder of its own and the steps the tests share: lay out the files, replace
// the pair, judge what a later open finds. The random number in the folder's name keeps test
// processes that run side by side apart.
class FileFaultsTest : public ::testing::Test {
  protected:
    FileFaultsTest() {
        std::random_device random;
        m_base = fs::temp_directory_path() / ("jestwell-faults-" + std::to_string(random()));
        // The database folder lies one level below m_base, so the sources of the new pair and the
        // "saved" path do not show when the names in m_folder are compared.
        m_folder = m_base / "db";
        m_dbf = (m_folder / "jokes.dbf").string();
        m_dbt = (m_folder / "jokes.dbt").string();
    }
    ~FileFaultsTest() override {
        // The error_code form reports instead of throwing, which a destructor must not do.
        std::error_code ignored;
        fs::remove_all(m_base, ignored);
    }

    // A new folder with the old pair (when asked) and the sources of the new.
    void freshFolder(bool oldPair) {
        // Removing m_base whole also takes the sources and "saved" of the round before, so each k
        // starts from the same files.
        fs::remove_all(m_base);
        fs::create_directories(m_folder);
        if (oldPair) {
            // The four contents written here differ from one another, which is what lets pair()
            // recognise a mixed pair.
            writeFile(m_dbf, "old dbf");
            writeFile(m_dbt, "old dbt, a little longer");
        }
        writeFile(m_base / "new.dbf", "new dbf");
        writeFile(m_base / "new.dbt", "new dbt, longer than the old one");
    }

    // Stages the new pair and commits it; NotChanged when staging failed.
    CommitOutcome replace(PairReplacement& replacement) {
        // The order is reserve, fill the table, fill the memo, commit. The || stops at the first
        // step that fails, so commit() is not reached with half a pair staged, and the caller can
        // still read the cause from replacement.error().
        if (replacement.reserve() != CopyOutcome::Copied ||
            replacement.fill("dbf", (m_base / "new.dbf").string()) != CopyOutcome::Copied ||
            replacement.fill("dbt", (m_base / "new.dbt").string()) != CopyOutcome::Copied) {
            return CommitOutcome::NotChanged;
        }
        return replacement.commit();
    }

    // None needs both files absent; one file alone still goes to the comparison. Old and New need
    // both contents to match, so "new dbf" beside the old memo is Torn, as is a file cut short.
    enum class Pair { Old, New, None, Torn };
    Pair pair() const {
        const bool dbf = fs::exists(m_dbf);
        const bool dbt = fs::exists(m_dbt);
        if (!dbf && !dbt) return Pair::None;
        const std::string table = readFile(m_dbf);
        const std::string memo = readFile(m_dbt);
        if (table == "old dbf" && memo == "old dbt, a little longer") return Pair::Old;
        if (table == "new dbf" && memo == "new dbt, longer than the old one") return Pair::New;
        return Pair::Torn;
    }

    // What the next program finds: it opens the database (with the
    // system's own calls) and sees the pair that the outcome promised.
    void expectNextOpenFinds(CommitOutcome outcome, bool oldPair, bool powerCut) {
        // Callers must have left the scope of their ScopedCalls and released their own lock: this
        // open asks for an exclusive lock and waits 0 ms for it.
        std::unique_ptr<DatabaseLock> lock;
        data::AccessProblem problem;
        // A failed ASSERT in a helper returns from the helper only; the calling test goes on with
        // its next round.
        ASSERT_EQ(
            data::accessDatabase(m_dbf, m_dbt, LockMode::Exclusive, 0ms, nullptr, lock, &problem),
            data::AccessOutcome::Ready)
            << problem.recovery.error.reason() << " " << problem.error.reason();
        lock.reset();
        const Pair before = oldPair ? Pair::Old : Pair::None;
        const Pair found = pair();
        // Replaced is a promise that holds through a power cut too, so that outcome skips this
        // branch and must find the new pair. With another outcome both whole pairs are accepted,
        // but Torn is not.
        if (powerCut && outcome != CommitOutcome::Replaced) {
            // A power cut takes back what reached no disk: the change may
            // be gone, but never half of it.
            EXPECT_TRUE(found == before || found == Pair::New);
        } else if (outcome == CommitOutcome::Replaced ||
                   outcome == CommitOutcome::CompletedAtNextOpen) {
            EXPECT_EQ(found, Pair::New);
        } else {
            EXPECT_EQ(found, before);
        }
        Names pairOnly{"jokes.dbf", "jokes.dbt"};
        // An empty folder is right only where there was no old pair and none was put in place.
        // With an old pair the two names stay expected, so lost files fail here as well.
        if (!oldPair && found == Pair::None) pairOnly.clear();
        EXPECT_EQ(namesIn(m_folder), pairOnly);
    }

    void expectCauseNamed(const data::FileError& error) {
        EXPECT_TRUE(error.failed());
        EXPECT_FALSE(error.path.empty());
        // Comparing the whole reason makes sure that the code of the failed call reached the
        // error, and not that of some later step.
        EXPECT_EQ(error.reason(), ioErrorText()) << error.operation << " " << error.path;
    }

    fs::path m_base;
    fs::path m_folder;
    std::string m_dbf;
    std::string m_dbt;
};

TEST_F(FileFaultsTest, AReplacementWithAnyCallFailedLeavesAWholePairAndSaysWhy) {
    // Working without hard links is tried with an old pair only, so three of the four combinations
    // run.
    struct Case {
        bool oldPair;
        bool hardLinks;
    };
    for (const Fault fault : {Fault::Once, Fault::Onward, Fault::PowerCut}) {
        for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}}) {
            // Becomes true in the first round whose k lies beyond the work's last call. If the
            // work makes 12 calls, rounds 1 to 12 each disturb it, round 13 runs undisturbed and
            // ends the loop.
            bool pastTheLastCall = false;
            for (int k = 1; k <= kCallLimit && !pastTheLastCall; ++k) {
                SCOPED_TRACE(std::string(faultName(fault)) +
                             (c.hardLinks ? "" : ", no hard links") +
                             (c.oldPair ? "" : ", new database") + ", call " + std::to_string(k));
                freshFolder(c.oldPair);
                LockOutcome locked;
                // Taken before the faulty calls are installed, so the lock's own calls neither
                // count towards k nor fail.
                auto lock = DatabaseLock::acquire(m_dbf, LockMode::Exclusive, 0ms, nullptr, locked);
                ASSERT_TRUE(lock);
                FaultyCalls faults(k, fault, m_base / "saved");
                CommitOutcome outcome;
                data::FileError error;
                {
                    // Declared before replacement and therefore destroyed after it: whatever the
                    // destructor of replacement does still goes through the faulty calls.
                    const ScopedCalls scoped(faults.calls());
                    PairReplacement replacement(m_dbf, m_dbt);
                    if (!c.hardLinks) replacement.withoutHardLinks();
                    outcome = replace(replacement);
                    error = replacement.error();
                    // The cut comes while replacement is still alive, before its destructor has
                    // had a chance to tidy up.
                    if (fault == Fault::PowerCut) faults.cut();
                }
                lock.reset();
                pastTheLastCall = !faults.failedAny();
                if (pastTheLastCall) {
                    EXPECT_EQ(outcome, CommitOutcome::Replaced);
                }
                // A failed call may still end in Replaced, and then no cause is asked for. After a
                // power cut the files alone are judged.
                if (outcome != CommitOutcome::Replaced && fault != Fault::PowerCut) {
                    expectCauseNamed(error);
                }
                expectNextOpenFinds(outcome, c.oldPair, fault == Fault::PowerCut);
            }
            // Fails when the loop stopped at kCallLimit with faults still striking, because later
            // calls would then have gone untested.
            EXPECT_TRUE(pastTheLastCall);
        }
    }
}

TEST_F(FileFaultsTest, AnUndoWithAnyCallFailedIsFinishedByTheNextOpen) {
    for (const Fault fault : {Fault::Once, Fault::Onward, Fault::PowerCut}) {
        for (const bool hardLinks : {true, false}) {
            // The call that puts the new table in place, found by a run
            // without faults: the undo starts when it fails.
            int tableRename = 0;
            {
                freshFolder(true);
                FaultyCalls counting(0, Fault::Once);
                const ScopedCalls scoped(counting.calls());
                PairReplacement replacement(m_dbf, m_dbt);
                if (!hardLinks) replacement.withoutHardLinks();
                replacement.setStepHook([&](data::ReplacementStep step) {
                    // At this step the memo is in place and the table comes next: as the very next
                    // call with hard links, one call later without them. With a count of 9 here,
                    // tableRename is 10 or 11. A change in the calls between these two steps must
                    // be followed here.
                    if (step == data::ReplacementStep::MemoRenamed) {
                        tableRename = counting.count() + (hardLinks ? 1 : 2);
                    }
                    return true;
                });
                ASSERT_EQ(replace(replacement), CommitOutcome::Replaced);
            }
            bool pastTheLastCall = false;
            for (int k = 1; k <= kCallLimit && !pastTheLastCall; ++k) {
                SCOPED_TRACE(std::string(faultName(fault)) + (hardLinks ? "" : ", no hard links") +
                             ", call " + std::to_string(k) + " of the undo");
                freshFolder(true);
                LockOutcome locked;
                auto lock = DatabaseLock::acquire(m_dbf, LockMode::Exclusive, 0ms, nullptr, locked);
                ASSERT_TRUE(lock);
                // Two failures per round: the table's rename, which starts the undo, and the k-th
                // call after it. With tableRename 10 and k 3, calls 10 and 13 fail.
                FaultyCalls faults(tableRename + k, fault, m_base / "saved");
                faults.alsoFail(tableRename);
                CommitOutcome outcome;
                data::FileError error;
                {
                    const ScopedCalls scoped(faults.calls());
                    PairReplacement replacement(m_dbf, m_dbt);
                    if (!hardLinks) replacement.withoutHardLinks();
                    outcome = replace(replacement);
                    error = replacement.error();
                    // failedAny() cannot tell the end here, as the rename fails in each round; the
                    // count can. It is read before the destructor of replacement runs, so only
                    // calls up to the end of the commit are compared.
                    pastTheLastCall = faults.count() < tableRename + k;
                    if (fault == Fault::PowerCut) faults.cut();
                }
                lock.reset();
                EXPECT_NE(outcome, CommitOutcome::Replaced);
                // With the undo itself undisturbed the old pair must be back at once, not left for
                // the next open.
                if (pastTheLastCall) {
                    EXPECT_EQ(outcome, CommitOutcome::NotChanged);
                }
                if (fault != Fault::PowerCut) {
                    expectCauseNamed(error);
                    EXPECT_EQ(error.operation, "rename");  // the first failure, not the undo's
                }
                expectNextOpenFinds(outcome, true, fault == Fault::PowerCut);
            }
            EXPECT_TRUE(pastTheLastCall);
        }
    }
}

TEST_F(FileFaultsTest, AWorkingCopyWithAnyCallFailedSaysWhyAndLeavesNothing) {
    for (const Fault fault : {Fault::Once, Fault::Onward}) {
        bool pastTheLastCall = false;
        for (int k = 1; k <= kCallLimit && !pastTheLastCall; ++k) {
            SCOPED_TRACE(std::string(faultName(fault)) + ", call " + std::to_string(k));
            freshFolder(false);
            FaultyCalls faults(k, fault);
            data::FileError error;
            std::unique_ptr<data::WorkingCopy> copy;
            {
                const ScopedCalls scoped(faults.calls());
                copy = data::WorkingCopy::create(m_folder.string(), &error);
            }
            pastTheLastCall = !faults.failedAny();
            // A failure that is no name taken ends the search at once.
            EXPECT_LE(faults.count(), 2);
            if (copy) {
                EXPECT_TRUE(pastTheLastCall);
                // The parentheses keep the macro from splitting its arguments at the comma inside
                // the braces.
                EXPECT_EQ(namesIn(m_folder), (Names{"jwl0.dbf", "jwl0.dbt"}));
                copy->remove();
            } else {
                expectCauseNamed(error);
            }
            // Checked on both paths: after remove() for a copy that was made, and straight away
            // for a failed creation, which must clear up a first file by itself.
            EXPECT_EQ(namesIn(m_folder), Names{});
        }
        EXPECT_TRUE(pastTheLastCall);
    }
}

TEST_F(FileFaultsTest, TheLockWithAnyCallFailedIsRefusedWithTheReasonAndLeavesNothing) {
    for (const LockMode mode : {LockMode::Shared, LockMode::Exclusive}) {
        for (const Fault fault : {Fault::Once, Fault::Onward}) {
            bool pastTheLastCall = false;
            for (int k = 1; k <= kCallLimit && !pastTheLastCall; ++k) {
                SCOPED_TRACE(std::string(faultName(fault)) + ", call " + std::to_string(k));
                freshFolder(true);
                FaultyCalls faults(k, fault);
                LockOutcome outcome;
                data::FileError error;
                std::unique_ptr<DatabaseLock> lock;
                {
                    const ScopedCalls scoped(faults.calls());
                    // The lock is declared outside this block, so its release below runs after the
                    // faulty calls are gone and cannot be failed by them.
                    lock = DatabaseLock::acquire(m_dbf, mode, 0ms, nullptr, outcome, &error);
                }
                pastTheLastCall = !faults.failedAny();
                if (lock) {
                    // A lock may be granted only when no call failed; a failure that was passed
                    // over would show here.
                    EXPECT_TRUE(pastTheLastCall);
                    EXPECT_EQ(outcome, LockOutcome::Locked);
                } else {
                    // Never a write without the lock: a refusal, with its reason.
                    EXPECT_EQ(outcome, LockOutcome::Refused);
                    expectCauseNamed(error);
                }
                lock.reset();
                EXPECT_EQ(namesIn(m_folder), (Names{"jokes.dbf", "jokes.dbt"}));
            }
            EXPECT_TRUE(pastTheLastCall);
        }
    }
}

}  // namespace
