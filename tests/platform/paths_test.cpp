/*
 * Checks how file names are completed with a folder, which folder is taken for temporary files,
 * how names and environment values cross between UTF-8 and the system, and where the running
 * program is found. The first two tests walk tables of literal inputs and results, with separate
 * rows for Windows because a complete path is spelled differently there. The temporary folder test
 * drives the lookup through environment variables, which belong to the whole process, so its cases
 * have to run one after the other.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "test_support.h"

namespace platform {
namespace {

struct PathCase {
    const char* name;
    const char* folder;
    const char* expected;
};

TEST(Paths, CompletePathPutsTheFolderBeforeRelativeNames) {
    const PathCase cases[] = {
#ifdef _WIN32
        {"C:\\data\\jokes.dbf", "C:\\Users\\a", "C:\\data\\jokes.dbf"},
        {"d:/data/jokes.dbf", "C:\\Users\\a", "d:/data/jokes.dbf"},
        // A drive letter and a colon are enough, as the program has always
        // taken them.
        {"C:jokes.dbf", "D:\\a", "C:jokes.dbf"},
        {"\\\\server\\share\\jokes.dbf", "C:\\Users\\a", "\\\\server\\share\\jokes.dbf"},
        {"//server/share/jokes.dbf", "C:\\Users\\a", "//server/share/jokes.dbf"},
        {"jokes.dbf", "C:\\Users\\a", "C:\\Users\\a\\jokes.dbf"},
        {"sub\\jokes.dbf", "C:\\Users\\a", "C:\\Users\\a\\sub\\jokes.dbf"},
        // Neither a drive nor a network path: the current drive's root is not
        // complete.
        {"\\data\\jokes.dbf", "C:\\Users\\a", "C:\\Users\\a\\\\data\\jokes.dbf"},
        {"1:jokes.dbf", "C:\\Users\\a", "C:\\Users\\a\\1:jokes.dbf"},
        {"", "C:\\Users\\a", "C:\\Users\\a\\"},
#else
        {"/data/jokes.dbf", "/home/a", "/data/jokes.dbf"},
        {"jokes.dbf", "/home/a", "/home/a/jokes.dbf"},
        {"sub/jokes.dbf", "/home/a", "/home/a/sub/jokes.dbf"},
        // Not a POSIX complete path, however they look on Windows.
        {"C:jokes.dbf", "/home/a", "/home/a/C:jokes.dbf"},
        {"\\\\server\\share", "/home/a", "/home/a/\\\\server\\share"},
        {"", "/home/a", "/home/a/"},
#endif
    };
    // A complete path must come back unchanged, so a row whose expected text equals its name also
    // demands true from isCompletePath. On POSIX "jokes.dbf" becomes "/home/a/jokes.dbf" and must
    // therefore count as incomplete.
    for (const PathCase& c : cases) {
        EXPECT_EQ(completePath(c.name, c.folder), c.expected) << c.name;
        EXPECT_EQ(isCompletePath(c.name), std::string(c.name) == c.expected) << c.name;
    }
    const std::string here = std::filesystem::current_path().string();
    EXPECT_EQ(currentFolder(), here);
    // Without a folder argument the current folder goes in front.
    EXPECT_EQ(completePath("jokes.dbf"), here + kPathSeparator + "jokes.dbf");
}

TEST(Paths, TemporaryFolderIsTempThenTmpThenTmpdirThenTheSystemsNeverTheCurrentFolder) {
    using std::nullopt;
    const std::string here = currentFolder();
#ifdef _WIN32
    const std::string t1 = "C:\\t1", t2 = "D:\\t2", t3 = "\\\\server\\t3";
#else
    const std::string t1 = "/t1", t2 = "/t2", t3 = "/t3";
#endif
    // A marker and not a path: rows carrying it skip the plain comparison and take the platform's
    // own checks further down.
    const std::string system = "(the system's)";
    struct Case {
        // A nullopt stands for an unset variable and "" for an empty one; the rows expect the
        // search to pass over both and go on to the next variable.
        std::optional<std::string> temp;
        std::optional<std::string> tmp;
        std::optional<std::string> tmpdir;
        std::string expected;
    };
    const Case cases[] = {
        {t1, t2, t3, t1},
        {nullopt, t2, t3, t2},
        {"", t2, nullopt, t2},
        {nullopt, nullopt, t3, t3},
        {"", "", "", system},
        {nullopt, nullopt, nullopt, system},
        // A relative value is made complete once, so that the folder stays
        // found when the current folder changes later.
        {"sub", nullopt, nullopt, here + kPathSeparator + "sub"},
    };
    for (const Case& c : cases) {
        // All three are given for each row, because a TEMP inherited from the shell would
        // otherwise decide the rows that expect TMP or TMPDIR.
        test::ScopedEnv temp("TEMP", c.temp);
        test::ScopedEnv tmp("TMP", c.tmp);
        test::ScopedEnv tmpdir("TMPDIR", c.tmpdir);
        const std::string folder = temporaryFolder();
        const std::string context = c.temp.value_or("(unset)") + " " + c.tmp.value_or("(unset)") +
                                    " " + c.tmpdir.value_or("(unset)");
        if (c.expected != system) {
            EXPECT_EQ(folder, c.expected) << context;
            continue;
        }
#ifdef _WIN32
        // Windows' own folder for the user, complete and without a last separator.
        EXPECT_TRUE(isCompletePath(folder)) << folder;
        EXPECT_NE(folder.back(), '\\') << folder;
        EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
#else
        EXPECT_EQ(folder, "/tmp") << context;
#endif
        EXPECT_NE(folder, here) << context;
    }
}

TEST(Paths, NamesAndEnvironmentValuesAreUtf8AtTheSystemsEdge) {
    // Written as byte escapes so that the value does not depend on the encoding of the source. The
    // euro sign lies outside Latin-1, which catches a conversion that handles one-byte character
    // sets alone.
    const std::string name = "caf\xC3\xA9 \xE2\x82\xAC";  // "café €"
    EXPECT_EQ(utf8Path(fileSystemPath(name)), name);
#ifdef _WIN32
    // The round trip above would also pass if both directions shared the same wrong code page; the
    // wide form shows that the step in between is right.
    EXPECT_EQ(fileSystemPath(name).wstring(), L"caf\u00e9 \u20ac");
    ASSERT_EQ(::_wputenv_s(L"JESTWELL_TEST_VALUE", L"caf\u00e9 \u20ac"), 0);
    EXPECT_EQ(environmentValue("JESTWELL_TEST_VALUE"), name);
    ::_wputenv_s(L"JESTWELL_TEST_VALUE", L"");
#else
    test::ScopedEnv value("JESTWELL_TEST_VALUE", name);
    EXPECT_EQ(environmentValue("JESTWELL_TEST_VALUE"), name);
#endif
    // An unset variable must be told apart from an empty one, hence nullopt and not "".
    test::ScopedEnv gone("JESTWELL_TEST_VALUE", std::nullopt);
    EXPECT_EQ(environmentValue("JESTWELL_TEST_VALUE"), std::nullopt);
}

TEST(Paths, ProgramFolderHoldsTheRunningProgram) {
    const std::string folder = programFolder();
    // Fatal, because back() below needs a text that is not empty, and an empty one is not a
    // complete path.
    ASSERT_TRUE(isCompletePath(folder)) << folder;
    EXPECT_NE(folder.back(), kPathSeparator);
#ifdef _WIN32
    EXPECT_TRUE(std::filesystem::exists(folder + "\\test_platform.exe")) << folder;
#else
    EXPECT_TRUE(std::filesystem::exists(folder + "/test_platform")) << folder;
#endif
}

}  // namespace
}  // namespace platform
