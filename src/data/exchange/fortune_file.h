// Fortune files, the joke collections of Unix: entries separated by lines
// holding only '%', with an index FILE.dat beside the text as strfile writes
// it, through which fortune picks an entry.
//
// The .dat (every number a big-endian unsigned 32-bit word):
//   0  version, 2
//   4  number of entries
//   8  length of the longest entry in bytes
//  12  length of the shortest entry (0xFFFFFFFF when there is none)
//  16  flags: 0 here (neither random nor ordered nor rotated); strfile -x
//      sets 0x4, rotated, for texts written in rot13
//  20  the delimiter '%', then three zero bytes
//  24  the offset of every entry's first byte, then one offset more: where
//      the text after the last entry's end begins
// An entry's length counts its bytes up to the delimiter line, its last line
// end included. An empty entry (two delimiter lines in a row) is no entry:
// its offset is replaced by the next one. A line of only blanks or line ends
// is text like any other.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace data {

inline constexpr char kFortuneDelimiter = '%';

// The .dat strfile writes for a fortune file's bytes.
std::string fortuneIndex(std::string_view fileBytes);

// The .dat of a file with entries of these lengths at these offsets, the
// last offset being where the text after the last entry begins.
// REQUIRES: offsets.size() == lengths.size() + 1.
std::string fortuneIndexFor(const std::vector<std::uint32_t>& lengths,
                            const std::vector<std::uint32_t>& offsets);

// What a joke's text becomes as a fortune entry.
struct FortuneEntry {
    std::string bytes;                  // LF line ends, the last line ended too
    bool delimiterLineEscaped = false;  // a line of only '%' got a trailing blank
    bool empty = false;                 // nothing but blank lines: no entry at all
};

// text: UTF-8 with CR LF (or LF) line breaks.
FortuneEntry fortuneEntryOf(std::string_view text);

// Splits a fortune file into entries as it is read line by line. Each line
// comes without its line end; "%" (also "%" followed by CR, from a file
// edited on Windows) ends an entry, or the delimiter the file's index names.
class FortuneReader {
  public:
    explicit FortuneReader(char delimiter = kFortuneDelimiter) : m_delimiter(delimiter) {}
    // The entry that line ends, if it ends one that holds more than blank
    // lines (strfile keeps those, but as a joke they would tell nothing).
    std::optional<std::string> addLine(std::string_view line);
    // The last entry, which the end of the file ends.
    std::optional<std::string> finish();
    // The line on which the entry last given began, 1-based.
    long entryLine() const { return m_entryLine; }
    // Bytes of the entry under way.
    std::size_t pendingSize() const { return m_entry.size(); }

  private:
    std::optional<std::string> takeEntry();

    char m_delimiter;
    std::string m_entry;  // lines so far, each ended by CR LF
    bool m_blank = true;
    long m_line = 0;
    long m_startLine = 1;
    long m_entryLine = 0;
};

// What the .dat of a fortune file (its bytes) says of the file: whether its
// texts are rot13 (strfile -x: flag 0x4) and the character of its delimiter
// lines (strfile -c). Bytes that are no .dat: plain texts between % lines.
struct FortuneIndexHeader {
    bool rotated = false;
    char delimiter = kFortuneDelimiter;
};
FortuneIndexHeader fortuneIndexHeader(std::string_view datBytes);
// The text with every ASCII letter moved 13 places: rot13 both ways.
std::string rot13(std::string_view text);

// A joke title from an entry: its first line that holds more than blanks,
// trimmed of white space at both ends and cut to width characters.
std::string fortuneTitle(std::string_view entry, std::size_t width);

}  // namespace data
