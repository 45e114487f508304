/*
 * Checks the fortune file format from both sides: the binary index, the text written for an entry,
 * the entries read back from lines, and the title taken from an entry's text. One table of small
 * files with hand-computed indexes serves two tests, one against fortuneIndex and one that runs
 * the installed strfile on the same files. The writer and reader tests agree on the delimiter, a
 * line holding only %, which is why the writer must alter such a line in the text.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/exchange/fortune_file.h"
#include "datalist_fixture.h"
#include "file_bytes.h"

namespace {

using data::fortuneIndex;

// Most significant byte first, whatever the machine's own order: 6 gives the bytes 0, 0, 0, 6.
std::string word(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16 & 0xFF),
            static_cast<char>(value >> 8 & 0xFF), static_cast<char>(value & 0xFF)};
}

std::string dat(std::uint32_t count, std::uint32_t longest, std::uint32_t shortest,
                const std::vector<std::uint32_t>& offsets) {
    std::string bytes = word(2) + word(count) + word(longest) + word(shortest) + word(0);
    // The explicit length keeps the three zero bytes; without it the string would end after the
    // percent sign. They bring the header to 24 bytes, and the offsets follow.
    bytes += std::string("%\0\0\0", 4);
    for (std::uint32_t offset : offsets) bytes += word(offset);
    return bytes;
}

// Files that show each rule of the index, with the index strfile writes for them.
struct IndexCase {
    // Also the file's name in the temporary folder and part of a shell command in single quotes,
    // so it must hold no quote or slash.
    const char* name;
    std::string file;
    std::string expected;
};

// Offsets give each entry's first byte, then the file's size. In TwoEntries "a\nb\n" is 4 bytes at
// 0, the delimiter line takes 2, "cc\n" is 3 bytes at 6, and the file ends at 11. Delimiter lines
// count in no length, and with no entries the shortest length is all ones.
std::vector<IndexCase> indexCases() {
    return {
        {"TwoEntries", "a\nb\n%\ncc\n%\n", dat(2, 4, 3, {0, 6, 11})},
        {"LastEntryWithoutDelimiterOrLineEnd", "a\n%\ncc", dat(2, 2, 2, {0, 4, 6})},
        {"EmptyEntriesAreNone", "%\na\n%\n%\nb\n%\n", dat(2, 2, 2, {2, 8, 12})},
        {"BlankLinesAreAnEntry", "a\n%\n\n\n%\nb\n", dat(3, 2, 2, {0, 4, 8, 10})},
        {"EmptyFile", "", dat(0, 0, 0xFFFFFFFF, {0})},
        {"DelimiterWithABlankIsText", "a\n% \nb\n", dat(1, 7, 7, {0, 7})},
        {"DelimiterWithCrIsText", "a\r\n%\r\nb\r\n", dat(1, 9, 9, {0, 9})},
        {"PercentsInText", "%%\n%a\n%\n100%\n", dat(2, 6, 5, {0, 8, 13})},
    };
}

TEST(FortuneIndex, IsWhatStrfileWrites) {
    for (const IndexCase& c : indexCases()) {
        EXPECT_EQ(fortuneIndex(c.file), c.expected) << c.name;
    }
}

// The path of a POSIX tool; empty when it is not installed (and on
// Windows, which runs none).
std::string findTool([[maybe_unused]] const char* name) {
#if !defined(_WIN32)
    for (const char* folder : {"/usr/bin/", "/usr/sbin/", "/usr/games/", "/usr/local/bin/"}) {
        const std::string path = std::string(folder) + name;
        // The first folder with an executable of that name wins.
        if (::access(path.c_str(), X_OK) == 0) return path;
    }
#endif
    return {};
}

// The same files through the real strfile, so that the table above cannot
// drift from the tool it describes.
TEST(FortuneIndex, MatchesTheRealStrfile) {
    const std::string strfile = findTool("strfile");
    // A missing tool skips the test instead of failing it, so the table test alone covers such
    // machines.
    if (strfile.empty()) GTEST_SKIP() << "strfile (package fortune-mod) is not installed";
    datalist_test::TempFolder folder;
    for (const IndexCase& c : indexCases()) {
        const std::string path = folder.file(c.name);
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the tool runs. Binary mode keeps the line ends exact, on which the offsets
        // depend.
        std::ofstream(path, std::ios::binary) << c.file;
        const std::string command = strfile + " -s '" + path + "' >/dev/null 2>&1";
        // Stops at the first failure, as there would be no proper index to compare.
        ASSERT_EQ(std::system(command.c_str()), 0) << c.name;
        EXPECT_EQ(test_support::readFile(path + ".dat"), fortuneIndex(c.file)) << c.name;
    }
}

TEST(FortuneEntry, TextBecomesLinesEndedByLf) {
    struct {
        const char* text;
        const char* bytes;
        bool escaped;
        bool empty;
    } cases[] = {
        {"One\r\nTwo\r\n", "One\nTwo\n", false, false},
        {"No end", "No end\n", false, false},
        {"Lf only\nhere\n", "Lf only\nhere\n", false, false},
        {"Lone\rcarriage return\r\n", "Lone\rcarriage return\n", false, false},
        // A line of only % would end the entry there: it gets a blank.
        {"Before\r\n%\r\nAfter\r\n", "Before\n% \nAfter\n", true, false},
        {"%", "% \n", true, false},
        {"100%\r\n%%\r\n", "100%\n%%\n", false, false},
        {"", "", false, true},
        {"\r\n  \r\n\t\r\n", "\n  \n\t\n", false, true},
    };
    // An entry of blank lines still yields its bytes and is only flagged as empty, so leaving it
    // out is up to the caller. A CR without LF is no line end and stays.
    for (const auto& c : cases) {
        const data::FortuneEntry entry = data::fortuneEntryOf(c.text);
        EXPECT_EQ(entry.bytes, c.bytes) << c.text;
        EXPECT_EQ(entry.delimiterLineEscaped, c.escaped) << c.text;
        EXPECT_EQ(entry.empty, c.empty) << c.text;
    }
}

std::vector<std::pair<long, std::string>> readEntries(const std::vector<std::string>& lines) {
    data::FortuneReader reader;
    std::vector<std::pair<long, std::string>> entries;
    for (const std::string& line : lines) {
        if (std::optional<std::string> entry = reader.addLine(line)) {
            // entryLine() is asked right after the entry is handed out, before another line is
            // fed. It is the line where that entry began, not the delimiter's.
            entries.emplace_back(reader.entryLine(), *entry);
        }
    }
    // An entry is otherwise handed out only when a delimiter follows, so without this call a last
    // entry with none would be lost.
    if (std::optional<std::string> entry = reader.finish()) {
        entries.emplace_back(reader.entryLine(), *entry);
    }
    return entries;
}

TEST(FortuneReader, SplitsAtDelimiterLinesAndSkipsBlankEntries) {
    using Entries = std::vector<std::pair<long, std::string>>;
    EXPECT_EQ(readEntries({"A", "b", "%", "C", "%"}), (Entries{{1, "A\r\nb\r\n"}, {4, "C\r\n"}}));
    EXPECT_EQ(readEntries({"%", "", "  ", "%", "%", "Last"}), (Entries{{6, "Last\r\n"}}));
    // A file edited on Windows, and lines that only look like delimiters.
    EXPECT_EQ(readEntries({"A", "%\r", "% ", "%%", "B"}),
              (Entries{{1, "A\r\n"}, {3, "% \r\n%%\r\nB\r\n"}}));
    EXPECT_EQ(readEntries({}), Entries{});
    // Blank lines inside an entry stay.
    EXPECT_EQ(readEntries({"", "A", "", "B"}), (Entries{{1, "\r\nA\r\n\r\nB\r\n"}}));
}

// Blank lines before the title are passed over, and text with nothing else gives an empty title.
// In the last case the limit of 3 characters keeps 5 bytes.
TEST(FortuneTitle, FirstLineWithTextTrimmedAndCut) {
    EXPECT_EQ(data::fortuneTitle("\r\n  \r\n\t Hello there  \r\nsecond\r\n", 254), "Hello there");
    EXPECT_EQ(data::fortuneTitle("Only line", 254), "Only line");
    EXPECT_EQ(data::fortuneTitle("\r\n\r\n", 254), "");
    // Cut by characters, not bytes: "é" is two bytes of UTF-8 but one in the table.
    EXPECT_EQ(data::fortuneTitle("\xC3\xA9t\xC3\xA9 long", 3), "\xC3\xA9t\xC3\xA9");
}

}  // namespace
