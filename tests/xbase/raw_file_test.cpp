/*
 * Copies files through RawFile with explicit offsets and checks the results it gives for good and
 * bad input. A file has to be opened or created before it is read, written, synced or closed.
 * Opening, creating, syncing and closing give 0 on success, while reads and writes give a byte
 * count, or -1 when no file is open. Links, FIFOs and permission bits are checked outside Windows,
 * with POSIX calls.
 */
#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "xbase_test_support.h"

namespace xbase::testing {
namespace {

TEST(RawFileTest, CopiesBlockByBlockWithTheEnginesResults) {
    ScratchFolder folder;
    const std::string from = folder.file("from.bin");
    const std::string to = folder.file("to.bin");
    std::string content(2500, '\0');
    for (std::size_t i = 0; i < content.size(); ++i) {
        content[i] = static_cast<char>(i * 7);
    }
    writeFile(from, content);
    writeFile(to, std::string(5000, 'x'));  // replaced, not overwritten in part

    RawFile source;
    RawFile target;
    ASSERT_EQ(source.openRawFile(from), 0);
    ASSERT_EQ(target.createRawFile(to), 0);
    char buffer[1024];
    std::int64_t offset = 0;
    long n = 0;
    // With 2500 bytes and a buffer of 1024 the reads return 1024, 1024 and 452, then 0 ends the
    // loop. Writing n bytes rather than the whole buffer keeps the short last block from adding
    // stale bytes.
    while ((n = source.readRawFile(offset, buffer, sizeof buffer)) > 0) {
        ASSERT_EQ(target.writeRawFile(offset, buffer, n), n);
        offset += n;
    }
    EXPECT_EQ(n, 0);
    // An offset far past the end counts as end of file and gives 0, which keeps it apart from the
    // -1 of a failure.
    EXPECT_EQ(source.readRawFile(100000, buffer, sizeof buffer), 0);
    EXPECT_EQ(target.syncRawFile(), 0);
    EXPECT_EQ(target.closeRawFile(), 0);
    EXPECT_EQ(source.closeRawFile(), 0);
    EXPECT_EQ(readFile(to), content);
    EXPECT_EQ(source.readRawFile(0, buffer, sizeof buffer), -1) << "a closed file reads nothing";
}

TEST(RawFileTest, FailuresAreNonZero) {
    ScratchFolder folder;
    RawFile file;
    EXPECT_NE(file.openRawFile(folder.file("missing.bin")), 0);
    EXPECT_NE(file.openRawFile(folder.file("")), 0) << "a folder is not copied";
#if !defined(_WIN32)
    const std::string fifo = folder.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_NE(file.openRawFile(fifo), 0) << "a FIFO neither blocks nor is copied";
#endif
    EXPECT_NE(file.createRawFile(folder.file("no/such/folder.bin")), 0);
    char byte = 0;
    EXPECT_EQ(file.writeRawFile(0, &byte, 1), -1);
}

TEST(RawFileTest, ExclusiveCreationRefusesExistingFilesAndLinksAndIsPrivate) {
    ScratchFolder folder;
    const std::string existing = folder.file("existing.bin");
    writeFile(existing, "keep me");
    RawFile file;
    EXPECT_NE(file.createRawFile(existing, RawFile::kExclusive), 0);
    EXPECT_EQ(readFile(existing), "keep me");

    const std::string fresh = folder.file("fresh.bin");
    ASSERT_EQ(file.createRawFile(fresh, RawFile::kExclusive), 0);
    ASSERT_EQ(file.closeRawFile(), 0);
#if !defined(_WIN32)
    const std::string link = folder.file("link.bin");
    // The link points at a file that does not exist, so following it would create target.bin.
    // Exclusive creation has to fail on the link itself and leave the target absent.
    ASSERT_EQ(::symlink(folder.file("target.bin").c_str(), link.c_str()), 0);
    EXPECT_NE(file.createRawFile(link, RawFile::kExclusive), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.file("target.bin")));
    struct stat info {};
    ASSERT_EQ(::stat(fresh.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
#endif
}

}  // namespace
}  // namespace xbase::testing
