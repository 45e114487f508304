// Two running copies of the program writing the one settings file at once.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <thread>

#include "platform/paths.h"
#include "platform/profile.h"
#include "test_support.h"

namespace platform {
namespace {

// The file read as another running copy reads it. On Windows through a
// handle that is not inherited: the writers are started while a read may be
// under way, and a writer that inherited the reader's handle would hold the
// file open for as long as it runs, so that no write could replace it.
std::string readSettings(const std::string& path) {
#ifdef _WIN32
    std::FILE* file = ::_wfopen(fileSystemPath(path).wstring().c_str(), L"rbN");
    if (file == nullptr) return {};
    std::string text;
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) text.append(chunk, n);
    std::fclose(file);
    return text;
#else
    return test::readFile(path);
#endif
}

// Every line of a whole, untorn file: a section header or a complete value.
bool wellFormed(const std::string& text, std::string* badLine) {
    static const std::regex kLine(R"(\[VIREVE\]|Base=kept|([AB])(\d+)=value of \1\2 complete)");
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!std::regex_match(line, kLine)) {
            *badLine = line;
            return false;
        }
    }
    return text.empty() || text.back() == '\n';
}

TEST(ProfileProcesses, ConcurrentWritersLoseNothingAndNeverTearTheFile) {
    test::TempFolder folder;
    const std::string path = folder.file("vireve.ini");
    Profile profile(path);
    ASSERT_TRUE(profile.writeString("Base", "kept"));

    constexpr int kKeys = 150;
    // Each writer runs in a process of its own, started through the shell
    // from a thread so that both run at once.
    std::atomic<int> running{2};
    int exitStatus[2] = {-1, -1};
    const std::string writer = programFolder() + kPathSeparator + JESTWELL_PROFILE_WRITER;
    auto start = [&](int index, const char* prefix) {
        std::string command =
            "\"" + writer + "\" \"" + path + "\" " + prefix + " " + std::to_string(kKeys);
#ifdef _WIN32
        command = "\"" + command + "\"";  // cmd /c takes off the outer quotes
#endif
        return std::thread([&exitStatus, &running, index, command] {
            exitStatus[index] = std::system(command.c_str());
            --running;
        });
    };
    std::thread first = start(0, "A");
    std::thread second = start(1, "B");

    // Read while they write: each read must see a whole file. Windows
    // replaces no file that is open, so a writer waits for each read to end:
    // there the reads leave the writers more room.
#ifdef _WIN32
    constexpr auto kBetweenReads = std::chrono::milliseconds(20);
#else
    constexpr auto kBetweenReads = std::chrono::milliseconds(1);
#endif
    int reads = 0;
    bool whole = true;
    std::string badLine;
    while (running > 0 && whole) {
        whole = wellFormed(readSettings(path), &badLine);
        ++reads;
        std::this_thread::sleep_for(kBetweenReads);
    }
    first.join();
    second.join();
    ASSERT_TRUE(whole) << "torn line: " << badLine;
    EXPECT_EQ(exitStatus[0], 0);
    EXPECT_EQ(exitStatus[1], 0);
    EXPECT_GT(reads, 0);

    EXPECT_EQ(profile.getString("Base", "", 256), "kept");
    for (int i = 0; i < kKeys; ++i) {
        for (const char* prefix : {"A", "B"}) {
            const std::string key = prefix + std::to_string(i);
            EXPECT_EQ(profile.getString(key, "lost", 256), "value of " + key + " complete");
        }
    }
}

}  // namespace
}  // namespace platform
