// The settings file's lock and its whole-file replacement, on every system.
#include "platform/file_replacement.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "test_support.h"

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Counts the folder's direct entries, so that a test can tell whether a replacement left a
// temporary file beside the target.
std::size_t entriesIn(const std::string& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
    return count;
}

TEST(FileLock, ASecondHolderWaitsForTheFirst) {
    // Two holders in one process stand for two running copies of the program.
    test::TempFolder folder;
    const std::string lockPath = folder.file("vireve.ini.lock");
    std::atomic<bool> released{false};
    std::atomic<bool> secondTrying{false};
    std::atomic<bool> secondLocked{false};
    std::atomic<bool> releasedBeforeSecond{false};
    std::thread second;
    {
        FileLock first(lockPath);
        ASSERT_TRUE(first.locked());
        second = std::thread([&] {
            secondTrying = true;
            FileLock lock(lockPath);
            releasedBeforeSecond = released.load();
            secondLocked = lock.locked();
        });
        // The second is on its way into the lock before the first lets go,
        // so that a lock that did not wait would be caught holding it here.
        while (!secondTrying) std::this_thread::yield();
        std::this_thread::sleep_for(100ms);
        EXPECT_FALSE(secondLocked);
        released = true;
    }
    second.join();
    EXPECT_TRUE(secondLocked);
    EXPECT_TRUE(releasedBeforeSecond);
    // The lock file stays, so that every writer locks the same file.
    EXPECT_TRUE(fs::exists(lockPath));
}

TEST(FileLock, FailsWhereNoLockFileCanBeMade) {
    test::TempFolder folder;
    FileLock lock(folder.file("missing/vireve.ini.lock"));
    EXPECT_FALSE(lock.locked());
}

TEST(FileReplacement, ReplacesWholeAndLeavesNothingBeside) {
    test::TempFolder folder;
    const std::string path = folder.file("vireve.ini");
    // The file doesn't exist yet: the first replacement has to create it.
    ASSERT_TRUE(replaceFile(path, "[VIREVE]\nSort=109\n"));
    EXPECT_EQ(test::readFile(path), "[VIREVE]\nSort=109\n");
    ASSERT_TRUE(replaceFile(path, "[VIREVE]\n"));
    EXPECT_EQ(test::readFile(path), "[VIREVE]\n");
    ASSERT_TRUE(replaceFile(path, ""));
    EXPECT_EQ(test::readFile(path), "");
    EXPECT_EQ(entriesIn(folder.path()), 1u);
}

TEST(FileReplacement, TemporariesOfKilledWritersGoAtTheNextReplacement) {
    test::TempFolder folder;
    const std::string path = folder.file("vireve.ini");
    const auto plant = [&](const std::string& name, std::chrono::hours age) {
        const fs::path planted = folder.file(name);
        std::ofstream(planted) << "[VIREVE]\nSort=1";
        fs::last_write_time(planted, fs::file_time_type::clock::now() - age);
    };
    plant("vireve.ini.123456", 2h);  // a writer killed before its rename
    plant("vireve.ini.42", 2h);
    plant("vireve.ini.7", 0h);        // another writer's, being written now
    plant("vireve.ini.bak", 2h);      // the user's own
    plant("vireve.ini.1234567", 2h);  // no name a writer gives
    ASSERT_TRUE(replaceFile(path, "[VIREVE]\n"));
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        names.insert(entry.path().filename().string());
    }
    EXPECT_EQ(names, (std::set<std::string>{"vireve.ini", "vireve.ini.7", "vireve.ini.bak",
                                            "vireve.ini.1234567"}));
}

TEST(FileReplacement, WaitsForAReaderThatHoldsTheFileOpen) {
    // Another running copy reads the settings file without a lock, for a
    // moment; a write meanwhile must not be lost.
    test::TempFolder folder;
    const std::string path = folder.file("vireve.ini");
    test::writeFile(path, "old");
    std::atomic<bool> opened{false};
    std::thread reader([&] {
        // Holds the file open for 100 ms. On Windows an open file can block its replacement, so
        // the writer has to keep trying beyond that time.
        std::ifstream in(path, std::ios::binary);
        opened = true;
        std::this_thread::sleep_for(100ms);
    });
    while (!opened) std::this_thread::yield();
    EXPECT_TRUE(replaceFile(path, "new"));
    reader.join();
    EXPECT_EQ(test::readFile(path), "new");
    EXPECT_EQ(entriesIn(folder.path()), 1u);
}

TEST(FileReplacement, FailsInAMissingFolder) {
    test::TempFolder folder;
    EXPECT_FALSE(replaceFile(folder.file("missing/vireve.ini"), "x"));
    EXPECT_EQ(entriesIn(folder.path()), 0u);
}

TEST(FileReplacement, RefusesAFileThatMayNotBeWritten) {
#if !defined(_WIN32)
    // Root may write whatever the mode bits say, so the refusal couldn't be seen.
    if (::geteuid() == 0) GTEST_SKIP() << "file modes do not bind root";
#endif
    test::TempFolder folder;
    const std::string path = folder.file("vireve.ini");
    test::writeFile(path, "[VIREVE]\nSort=109\n");
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // On POSIX systems renaming a new file over an old one needs write permission on the folder
    // only. The file's own mode must therefore be checked, or a read-only file would be replaced.
    EXPECT_FALSE(replaceFile(path, "[VIREVE]\nSort=110\n"));
    EXPECT_EQ(test::readFile(path), "[VIREVE]\nSort=109\n");
    EXPECT_EQ(entriesIn(folder.path()), 1u);
    // Windows doesn't delete read-only files, so the permission is given back before the folder is
    // cleared.
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
}

#if !defined(_WIN32)
TEST(FileReplacement, KeepsTheOldFilesPermissions) {
    test::TempFolder folder;
    const std::string path = folder.file("vireve.ini");
    test::writeFile(path, "old");
    // A newly made file would get default permissions, so the old ones have to be carried over.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(replaceFile(path, "new"));
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}
#endif

}  // namespace
}  // namespace platform
