// Several jestwell-cli processes at one database, and runs killed half-way:
// no change is ever lost or torn, and what killed runs leave behind goes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "file_bytes.h"
#include "files/database_files.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Names = std::set<std::string>;

using test_support::namesIn;
using test_support::readFile;
using test_support::writeFile;

// A tagged text of count jokes whose titles start with prefix.
std::string taggedJokes(const std::string& prefix, int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        // The text repeats the title, so a table joined with the memos of another can be told from
        // what show prints.
        text += "Type\nPun\nTitle\n" + prefix + " " + std::to_string(i) + "\nText\nThe text of " +
                prefix + " " + std::to_string(i) + "\nMemo\n";
    }
    return text;
}

// Starts the program as child processes, so that several can run at once and a test can kill one
// half-way. Every test has a folder of its own, with the databases in db apart from settings,
// temporary files, sources and captured output. That lets a test demand that db and tmp hold
// exactly the expected names.
class CliWritersTest : public ::testing::Test {
  protected:
    CliWritersTest() {
        // mkdtemp writes the chosen letters over the X characters, so it needs a string it may
        // change, and m_folder is set only afterwards.
        std::string pattern = (fs::temp_directory_path() / "jestwell-writers-XXXXXX").string();
        EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        for (const char* sub : {"config", "tmp", "db", "src", "out"}) {
            fs::create_directories(m_folder + "/" + sub);
        }
    }
    ~CliWritersTest() override {
        // With an error code remove_all reports failures there and does not throw them, as an
        // exception must not leave a destructor.
        std::error_code error;
        fs::remove_all(m_folder, error);
    }

    std::string file(const std::string& name) const { return m_folder + "/" + name; }

    // Starts jestwell-cli; its output goes to out/<tag>.out and .err.
    pid_t start(const std::vector<std::string>& arguments, const std::string& tag) {
        // Both processes go on from here. The child sets its environment and output, then becomes
        // the program; it must never return into the test, so every other way out is _exit, which
        // skips the exit handlers and buffers copied from the parent. Status 99 means that output
        // could not be redirected, 98 that the program could not be started.
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::setenv("XDG_CONFIG_HOME", file("config").c_str(), 1);
            ::setenv("TEMP", file("tmp").c_str(), 1);
            // Opening for writing empties the file, so a tag used again loses its earlier output,
            // and runs going on at the same time need different tags.
            const std::string out = file("out/" + tag + ".out");
            const std::string err = file("out/" + tag + ".err");
            if (!std::freopen(out.c_str(), "w", stdout) ||
                !std::freopen(err.c_str(), "w", stderr)) {
                ::_exit(99);
            }
            // execv takes pointers to changeable text but does not change it, hence the casts. The
            // strings belong to arguments, which lives until the program takes over.
            std::vector<char*> argv{const_cast<char*>(JESTWELL_CLI)};
            for (const std::string& argument : arguments) {
                argv.push_back(const_cast<char*>(argument.c_str()));
            }
            // execv finds the end of the list by this null pointer.
            argv.push_back(nullptr);
            ::execv(JESTWELL_CLI, argv.data());
            ::_exit(98);
        }
        return pid;
    }

    // Waits for the child and collects it, so each process is finished once; a second call would
    // give -2. A child ended by a signal gives -1, which keeps a crash apart from any exit status
    // of the program.
    static int finish(pid_t pid) {
        int raw = 0;
        if (::waitpid(pid, &raw, 0) != pid) return -2;
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    // Runs without a tag share one, so errors("run") belongs to the latest of them.
    int run(const std::vector<std::string>& arguments, const std::string& tag = "run") {
        return finish(start(arguments, tag));
    }

    std::string output(const std::string& tag) const {
        return readFile(file("out/" + tag + ".out"));
    }
    std::string errors(const std::string& tag) const {
        return readFile(file("out/" + tag + ".err"));
    }

    // Whether the standard error of a started run is text within the time.
    bool saysWithin(std::chrono::milliseconds time, const std::string& tag,
                    const std::string& text) const {
        // The steady clock is not moved when the system time is set, so the wait can neither end
        // early nor hang. The whole standard error must equal the text; any further line makes
        // this fail.
        const auto deadline = std::chrono::steady_clock::now() + time;
        while (errors(tag) != text) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(10ms);
        }
        return true;
    }

    // A database of count jokes named prefix 1, prefix 2, ...
    std::string database(const std::string& path, const std::string& prefix, int count) {
        const std::string text = file("src/" + prefix + ".txt");
        writeFile(text, taggedJokes(prefix, count));
        // --force lets a test build a database again at a path where one stands already.
        EXPECT_EQ(run({"import", text, path, "--force"}), 0) << errors("run");
        return path;
    }

    // Leaves its output under the tag list, which tests read again with output("list") until the
    // next call replaces it.
    std::vector<std::string> listed(const std::string& db) {
        EXPECT_EQ(run({"list", db}, "list"), 0) << errors("list");
        std::vector<std::string> lines;
        std::istringstream in(output("list"));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    std::string m_folder;
};

TEST_F(CliWritersTest, EightAppendsAtOnceKeepEveryJoke) {
    const std::string target = database(file("db/jokes.dbf"), "Target", 1);
    std::vector<std::string> sources;
    // The sources are made one after another beforehand, so that only the appends compete.
    for (int i = 0; i < 8; ++i) {
        sources.push_back(
            database(file("src/s" + std::to_string(i) + ".dbf"), "Source" + std::to_string(i), 1));
    }
    std::vector<pid_t> running;
    // All eight are started before the first is waited for; waiting inside this loop would run
    // them one by one and test nothing.
    for (int i = 0; i < 8; ++i) {
        running.push_back(start({"append", target, sources[i]}, "append" + std::to_string(i)));
    }
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(finish(running[i]), 0) << errors("append" + std::to_string(i));
    }
    const std::vector<std::string> lines = listed(target);
    // One joke at the start and one from each of eight appends make nine. If two writers had begun
    // from the same old state, the later would have wiped out the joke of the earlier and there
    // would be fewer.
    EXPECT_EQ(lines.size(), 9u);
    for (int i = 0; i < 8; ++i) {
        const std::string title = "Source" + std::to_string(i) + " 1";
        EXPECT_NE(output("list").find(title), std::string::npos) << title;
    }
    EXPECT_EQ(run({"check", target}), 0) << errors("run");
    // Only the table and its memo file may remain; a leftover working file of any writer would
    // show here.
    EXPECT_EQ(namesIn(file("db")), (Names{"jokes.dbf", "jokes.dbt"}));
}

TEST_F(CliWritersTest, TwoForcedImportsAtOnceLeaveOneWholeDatabase) {
    writeFile(file("src/a.txt"), taggedJokes("Alpha", 300));
    writeFile(file("src/b.txt"), taggedJokes("Beta", 200));
    const std::string target = file("db/jokes.dbf");
    // Which import ends last is left to chance, so several rounds are run. In the first there is
    // no database yet, later ones replace the one from the round before.
    for (int round = 0; round < 3; ++round) {
        const pid_t a = start({"import", file("src/a.txt"), target, "--force"}, "a");
        const pid_t b = start({"import", file("src/b.txt"), target, "--force"}, "b");
        EXPECT_EQ(finish(a), 0) << errors("a");
        EXPECT_EQ(finish(b), 0) << errors("b");
        EXPECT_EQ(run({"check", target}), 0) << errors("run");
        // Each table's memos are its own: every text names its own title.
        const std::vector<std::string> lines = listed(target);
        // The sizes differ so that the count tells which import won. Any other number would mean a
        // mixture of the two.
        ASSERT_TRUE(lines.size() == 300 || lines.size() == 200) << lines.size();
        const std::string prefix = lines.size() == 300 ? "Alpha" : "Beta";
        // Numbers up to 200 exist whichever import won, and 200 is the last joke of the smaller
        // one.
        for (const std::string number : {"1", "150", "200"}) {
            EXPECT_EQ(run({"show", target, number}, "show"), 0);
            EXPECT_NE(output("show").find("The text of " + prefix + " " + number),
                      std::string::npos)
                << output("show");
        }
    }
}

TEST_F(CliWritersTest, AWriterWaitsForTheProgramThatHoldsTheDatabaseAndSaysSo) {
    const std::string target = database(file("db/jokes.dbf"), "Target", 1);
    const std::string source = database(file("src/one.dbf"), "One", 1);
    data::LockOutcome locked;
    // The test itself takes the part of the other program. With a wait of 0ms it must get the lock
    // at once, which it can because the runs before have ended. Being exclusive, the lock holds up
    // the reader as well as the writer.
    auto held =
        data::DatabaseLock::acquire(target, data::LockMode::Exclusive, 0ms, nullptr, locked);
    ASSERT_TRUE(held);
    const pid_t append = start({"append", target, source}, "append");
    const pid_t list = start({"list", target}, "reader");
    // Both say what they wait for, and wait on.
    const std::string waiting =
        "jestwell-cli: waiting for another program using " + target + "...\n";
    EXPECT_TRUE(saysWithin(10s, "append", waiting)) << errors("append");
    EXPECT_TRUE(saysWithin(10s, "reader", waiting)) << errors("reader");
    // With WNOHANG a result of 0 means the child is still running. It is not collected by this, so
    // finish can wait for it below.
    EXPECT_EQ(::waitpid(append, nullptr, WNOHANG), 0);
    EXPECT_EQ(::waitpid(list, nullptr, WNOHANG), 0);
    // Letting go of the lock is what lets both runs go on; waiting for them before this would
    // never end.
    held.reset();
    EXPECT_EQ(finish(append), 0) << errors("append");
    EXPECT_EQ(finish(list), 0) << errors("reader");
    EXPECT_EQ(listed(target).size(), 2u);
}

TEST_F(CliWritersTest, TenKilledRunsLeaveWholePairsAndANormalRunLeavesOnlyThePair) {
    const std::string target = database(file("db/jokes.dbf"), "Target", 3000);
    const std::string source = database(file("src/more.dbf"), "More", 3000);
    std::size_t count = listed(target).size();
    // The delay before the kill grows by 7 ms a round, from 3 ms in the first to 66 ms in the
    // last. The counter hides the method run inside the loop, which is why it is called through
    // this.
    for (int run = 0; run < 10; ++run) {
        const pid_t append = start({"append", target, source}, "killed");
        // Killed at a different moment each time: while copying, appending,
        // staging or renaming.
        std::this_thread::sleep_for(std::chrono::milliseconds(3 + run * 7));
        ::kill(append, SIGKILL);
        // The result is not checked, as a fast append may have ended before the signal. Until it
        // is collected here its process number cannot be given to another process, so the kill
        // cannot hit a stranger.
        finish(append);
        // The next open sees the old pair or the new one, whole.
        ASSERT_EQ(this->run({"check", target}), 0) << errors("run");
        const std::size_t now = listed(target).size();
        // An append counts wholly or not at all: from 3000 jokes the table has 3000 or 6000
        // afterwards. The count is carried on, since some of the killed runs may have got through.
        EXPECT_TRUE(now == count || now == count + 3000) << now << " after " << count;
        count = now;
    }
    EXPECT_EQ(run({"append", target, source}), 0) << errors("run");
    EXPECT_EQ(listed(target).size(), count + 3000);
    EXPECT_EQ(namesIn(file("db")), (Names{"jokes.dbf", "jokes.dbt"}));
    // One undisturbed append must also clear away what the ten killed ones left, beside the
    // database and in the temporary folder.
    EXPECT_EQ(namesIn(file("tmp")), Names{});
}

TEST_F(CliWritersTest, AReplacementStoppedBetweenTheRenamesIsFinishedBeforeAnyCommandReads) {
    // Every command in turn is the first to open a database whose replacement was broken off, so
    // each has to finish it by itself.
    for (const char* command : {"check", "list", "show", "append"}) {
        SCOPED_TRACE(command);
        const std::string target = database(file("db/jokes.dbf"), "Old", 2);
        const std::string other = database(file("src/new.dbf"), "New", 3);
        {
            // The lock and the replacement live only in this block. If the lock were still held
            // below, the command would wait for its own test.
            data::LockOutcome locked;
            auto held = data::DatabaseLock::acquire(target, data::LockMode::Exclusive, 0ms, nullptr,
                                                    locked);
            ASSERT_TRUE(held);
            data::PairReplacement replacement(target, file("db/jokes.dbt"));
            ASSERT_EQ(replacement.reserve(), data::CopyOutcome::Copied);
            ASSERT_EQ(replacement.fill("dbt", file("src/new.dbt")), data::CopyOutcome::Copied);
            ASSERT_EQ(replacement.fill("dbf", other), data::CopyOutcome::Copied);
            // Returning false stops the commit at this step: the new memo file is in place while
            // the table is still the old one, a pair that does not belong together.
            replacement.setStepHook([](data::ReplacementStep step) {
                return step != data::ReplacementStep::MemoRenamed;
            });
            // The stop is not reported as a failure, because the new files are complete and the
            // next open can put the table in place.
            ASSERT_EQ(replacement.commit(), data::CommitOutcome::CompletedAtNextOpen);
        }
        std::vector<std::string> arguments{command, target};
        // Only the new database has a joke 3, the old one ends at 2. So show succeeds only if the
        // replacement was finished before it read.
        if (std::string(command) == "show") arguments.push_back("3");
        if (std::string(command) == "append") arguments.push_back(other);
        EXPECT_EQ(run(arguments), 0) << errors("run");
        EXPECT_EQ(run({"show", target, "3"}, "show"), 0);
        EXPECT_NE(output("show").find("The text of New 3"), std::string::npos) << output("show");
        // Finishing must also remove the working files, so that nothing is left to be taken up a
        // second time.
        EXPECT_EQ(namesIn(file("db")), (Names{"jokes.dbf", "jokes.dbt"}));
    }
}

}  // namespace
