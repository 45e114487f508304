// A file held in memory is read in pieces on several threads: every byte is
// where the file has it, across the pieces' bounds, and bytes another program
// cut off read as missing, never as stale or zero bytes.
#include "xbase/file_io.h"

#include <filesystem>

#include "xbase_test_support.h"

namespace xbase::testing {
namespace {

// A few pieces and an odd end, each byte telling its place.
constexpr std::size_t kFileSize = (9u << 20) + 123;

std::string patterned(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>(i * 131 + (i >> 12));
    }
    return bytes;
}

TEST(FileIoTest, AHeldFileReadsEveryByteWhereTheFileHasIt) {
    ScratchFolder folder;
    const std::string path = folder.file("held.bin");
    const std::string bytes = patterned(kFileSize);
    writeFile(path, bytes);
    for (const std::size_t cut : {kFileSize, std::size_t{6u << 20}, std::size_t{1000}}) {
        SCOPED_TRACE("cut to " + std::to_string(cut));
        detail::File file;
        ASSERT_TRUE(file.openExisting(path, detail::Reading::Held).ok());
        // Another program cuts the file short after it was opened.
        std::filesystem::resize_file(path, cut);
        file.holdWhole();
        detail::ReadBuffer buffer;
        for (const std::size_t offset :
             {std::size_t{0}, std::size_t{(4u << 20) - 3}, std::size_t{(8u << 20) - 1},
              std::size_t{999}, std::size_t{(6u << 20) - 10}, kFileSize - 7}) {
            const std::string_view seen = file.view(offset, 7, buffer);
            if (offset + 7 <= cut) {
                EXPECT_EQ(seen, std::string_view(bytes).substr(offset, 7)) << offset;
            } else {
                EXPECT_TRUE(seen.empty()) << offset;
            }
        }
        file.close();
        writeFile(path, bytes);
    }
}

}  // namespace
}  // namespace xbase::testing
