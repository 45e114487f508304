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

TEST(Paths, TemporaryFolderIsTempThenTmpThenTmpdirThenTheSystemsNeverTheCurrentFolder) {
    using std::nullopt;
    const std::string here = QDir::currentPath().toStdString();
    struct Case {
        std::optional<std::string> temp;
        std::optional<std::string> tmp;
        std::optional<std::string> tmpdir;
        std::string expected;
    };
    const Case cases[] = {
        {"/t1", "/t2", "/t3", "/t1"},
        {nullopt, "/t2", "/t3", "/t2"},
        {"", "/t2", nullopt, "/t2"},
        {nullopt, nullopt, "/t3", "/t3"},
        {"", "", "", "/tmp"},
        {nullopt, nullopt, nullopt, "/tmp"},
        // A relative value is made complete once, so that the folder stays
        // found when the current folder changes later.
        {"sub", nullopt, nullopt, here + "/sub"},
    };
    for (const Case& c : cases) {
        test::ScopedEnv temp("TEMP", c.temp);
        test::ScopedEnv tmp("TMP", c.tmp);
        test::ScopedEnv tmpdir("TMPDIR", c.tmpdir);
        EXPECT_EQ(temporaryFolder(), c.expected)
            << c.temp.value_or("(unset)") << " " << c.tmp.value_or("(unset)") << " "
            << c.tmpdir.value_or("(unset)");
    }
}

TEST(Paths, ProgramFolderIsTheExecutablesFolder) {
    EXPECT_EQ(programFolder(), QCoreApplication::applicationDirPath().toStdString());
    EXPECT_TRUE(QDir(QString::fromStdString(programFolder())).exists("test_platform"));
}

}  // namespace
}  // namespace platform
