#include "platform/paths.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

#include "test_support.h"

namespace platform {
namespace {

TEST(Paths, CompletePathPutsTheFolderBeforeRelativeNames) {
    EXPECT_EQ(completePath("/data/jokes.dbf", "/home/a"), "/data/jokes.dbf");
    EXPECT_EQ(completePath("jokes.dbf", "/home/a"), "/home/a/jokes.dbf");
    EXPECT_EQ(completePath("sub/jokes.dbf", "/home/a"), "/home/a/sub/jokes.dbf");
    // Not a POSIX complete path, however it looks on Windows.
    EXPECT_EQ(completePath("C:jokes.dbf", "/home/a"), "/home/a/C:jokes.dbf");
    EXPECT_EQ(completePath("jokes.dbf"), QDir::currentPath().toStdString() + "/jokes.dbf");
}

TEST(Paths, TemporaryFolderIsTempElseTmpElseCurrent) {
    struct Case {
        std::optional<std::string> temp;
        std::optional<std::string> tmp;
        const char* expected;
    };
    const Case cases[] = {
        {"/t1", "/t2", "/t1"}, {std::nullopt, "/t2", "/t2"},
        {"", "/t2", "/t2"},    {std::nullopt, std::nullopt, "."},
        {"", "", "."},
    };
    for (const Case& c : cases) {
        test::ScopedEnv temp("TEMP", c.temp);
        test::ScopedEnv tmp("TMP", c.tmp);
        EXPECT_EQ(temporaryFolder(), c.expected)
            << c.temp.value_or("(unset)") << " " << c.tmp.value_or("(unset)");
    }
}

TEST(Paths, ProgramFolderIsTheExecutablesFolder) {
    EXPECT_EQ(programFolder(), QCoreApplication::applicationDirPath().toStdString());
    EXPECT_TRUE(QDir(QString::fromStdString(programFolder())).exists("test_platform"));
}

}  // namespace
}  // namespace platform
