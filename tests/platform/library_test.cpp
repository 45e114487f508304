/*
 * Tests loading a shared library by bare file name from one folder, looking up C functions in it,
 * and the refusals that keep loading inside that folder.
 */
#include "platform/library.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>

#include "platform/paths.h"
#include "test_support.h"

namespace platform {
namespace {

TEST(Library, TheProgramFolderIsQtsApplicationFolder) {
    EXPECT_EQ(programFolder(), QCoreApplication::applicationDirPath().toStdString());
}

TEST(Library, LoadsFromTheProgramFolderAndResolvesCSymbols) {
    Library library;
    ASSERT_TRUE(library.load(JESTWELL_TEST_PLUGIN)) << library.errorString();
    EXPECT_EQ(library.path(), programFolder() + "/" + JESTWELL_TEST_PLUGIN);
    // A C symbol carries no type, so the signature given here must match the plugin's function
    // exactly.
    auto answer = library.resolveFunction<int (*)(int)>("platformTestAnswer");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(20), 41);
    EXPECT_EQ(library.resolve("NoSuchFunction"), nullptr);
    EXPECT_FALSE(library.errorString().empty());
    // The function pointer must not be called after this, because its code may be gone from
    // memory.
    library.unload();
    EXPECT_FALSE(library.isLoaded());
}

TEST(Library, RefusesNamesOutsideTheFolderAndMissingFiles) {
    Library library;
    // Both kinds of slash are refused, as are the empty name and the two dot names.
    for (const char* name :
         {"", ".", "..", "../platform/platform_test_plugin.so", "/lib/libc.so.6", "sub\\x.so"}) {
        EXPECT_FALSE(library.load(name)) << name;
        EXPECT_FALSE(library.errorString().empty()) << name;
    }
    // A library only on the system's search path is not found in the program's folder.
    EXPECT_FALSE(library.load("libc.so.6"));
    EXPECT_FALSE(library.isLoaded());
}

TEST(Library, ReportsAFileThatIsNoLibrary) {
    test::TempFolder folder;
    test::writeFile(folder.file("broken.so"), "not a shared object");
    Library library;
    // The second argument replaces the program's folder as the place to look.
    EXPECT_FALSE(library.load("broken.so", folder.path()));
    EXPECT_FALSE(library.errorString().empty());
    EXPECT_EQ(library.resolve("anything"), nullptr);
}

}  // namespace
}  // namespace platform
