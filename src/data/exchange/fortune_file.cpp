/*
 * Converts between jokes and fortune files in both directions. For writing, fortuneEntryOf turns a
 * text into an entry and the index functions produce the .dat bytes, either from known positions
 * or by scanning a finished file. For reading, fortuneIndexHeader tells the delimiter and whether
 * the text is rotated, and FortuneReader gathers lines until a delimiter or finish ends the entry.
 * The reader joins lines with CR LF, while written entries use LF alone.
 */
#include "data/exchange/fortune_file.h"

#include <algorithm>

#include "platform/code_page.h"

namespace data {

namespace {

// The shifts put the highest byte first whatever the machine's own order: 258 becomes the bytes 0,
// 0, 1, 2.
void putWord(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value >> 24 & 0xFF);
    out += static_cast<char>(value >> 16 & 0xFF);
    out += static_cast<char>(value >> 8 & 0xFF);
    out += static_cast<char>(value & 0xFF);
}

bool isDelimiterLine(std::string_view line) {
    return line.size() == 1 && line[0] == kFortuneDelimiter;
}

bool isBlank(std::string_view line) {
    return line.find_first_not_of(" \t\r\f\v") == std::string_view::npos;
}

}  // namespace

std::string fortuneIndexFor(const std::vector<std::uint32_t>& lengths,
                            const std::vector<std::uint32_t>& offsets) {
    std::uint32_t longest = 0;
    // Starting from the largest value lets min work from the first entry on, and leaves that value
    // standing when there are no entries.
    std::uint32_t shortest = UINT32_MAX;
    for (std::uint32_t length : lengths) {
        longest = std::max(longest, length);
        shortest = std::min(shortest, length);
    }
    std::string dat;
    // The header takes 24 bytes. Two entries have three offsets, which makes 36 bytes in all.
    dat.reserve(24 + 4 * offsets.size());
    putWord(dat, 2);
    putWord(dat, static_cast<std::uint32_t>(lengths.size()));
    putWord(dat, longest);
    putWord(dat, shortest);
    putWord(dat, 0);
    dat += kFortuneDelimiter;
    dat.append(3, '\0');
    for (std::uint32_t offset : offsets) putWord(dat, offset);
    return dat;
}

// Entries of 5 and 8 bytes, each followed by "%" and a line feed, give the lengths 5 and 8 and the
// offsets 0, 7 and 17.
std::string fortuneIndex(std::string_view bytes) {
    std::vector<std::uint32_t> lengths;
    std::vector<std::uint32_t> offsets{0};  // the last one is where the next entry would begin
    std::size_t entryStart = 0;
    std::size_t at = 0;
    // Keeps offsets one longer than lengths. An empty entry adds no length and only moves the last
    // offset past its delimiter.
    const auto endEntry = [&](std::size_t entryEnd, std::size_t next) {
        if (entryEnd > entryStart) {
            lengths.push_back(static_cast<std::uint32_t>(entryEnd - entryStart));
            offsets.push_back(static_cast<std::uint32_t>(next));
        } else {
            offsets.back() = static_cast<std::uint32_t>(next);
        }
        entryStart = next;
    };
    while (at < bytes.size()) {
        const std::size_t lineEnd = bytes.find('\n', at);
        // A last line without a line feed is text even if it is a lone %, since it is not tested
        // as a delimiter.
        if (lineEnd == std::string_view::npos) {
            at = bytes.size();
            break;
        }
        const std::size_t next = lineEnd + 1;
        if (isDelimiterLine(bytes.substr(at, lineEnd - at))) endEntry(at, next);
        at = next;
    }
    // Text after the last delimiter is an entry too; with no delimiter behind it, the next offset
    // is the end of the file.
    if (at > entryStart) endEntry(at, at);
    return fortuneIndexFor(lengths, offsets);
}

FortuneEntry fortuneEntryOf(std::string_view text) {
    FortuneEntry entry;
    entry.bytes.reserve(text.size() + 1);
    bool blank = true;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        // A carriage return goes only when a line feed follows; one at the very end of the text is
        // kept.
        if (!line.empty() && line.back() == '\r' && end < text.size()) line.remove_suffix(1);
        if (!isBlank(line)) blank = false;
        entry.bytes += line;
        // The carriage return is already gone, so a % line with CR LF is caught as well.
        if (isDelimiterLine(line)) {
            // As it stands the line would split the joke in two.
            entry.bytes += ' ';
            entry.delimiterLineEscaped = true;
        }
        entry.bytes += '\n';
        at = next;
    }
    // A text without any lines also counts as blank, because the loop never clears the flag.
    entry.empty = blank;
    return entry;
}

std::optional<std::string> FortuneReader::addLine(std::string_view line) {
    ++m_line;
    const bool delimiter = !line.empty() && line[0] == m_delimiter &&
                           (line.size() == 1 || (line.size() == 2 && line[1] == '\r'));
    if (delimiter) {
        std::optional<std::string> entry = takeEntry();
        m_startLine = m_line + 1;
        return entry;
    }
    if (!isBlank(line)) m_blank = false;
    m_entry += line;
    m_entry += "\r\n";
    return std::nullopt;
}

std::optional<std::string> FortuneReader::finish() {
    return takeEntry();
}

std::optional<std::string> FortuneReader::takeEntry() {
    std::optional<std::string> entry;
    // A blank entry is dropped, and m_entryLine keeps the line of the entry given before it.
    if (!m_blank) {
        entry = std::move(m_entry);
        m_entryLine = m_startLine;
    }
    // Clearing also puts the string back into a known state after the move.
    m_entry.clear();
    m_blank = true;
    return entry;
}

FortuneIndexHeader fortuneIndexHeader(std::string_view dat) {
    constexpr std::uint32_t kRotated = 0x4;
    FortuneIndexHeader header;
    if (dat.size() < 24) return header;
    const auto word = [&](std::size_t at) {
        std::uint32_t value = 0;
        // The cast to unsigned char matters: where char is signed, a byte above 127 would
        // otherwise fill the upper bits with ones.
        for (std::size_t i = 0; i < 4; ++i)
            value = value << 8 | static_cast<unsigned char>(dat[at + i]);
        return value;
    };
    const std::uint32_t version = word(0);
    if (version != 1 && version != 2) return header;
    header.rotated = (word(16) & kRotated) != 0;
    // A delimiter that could not stand alone on a line is no delimiter strfile wrote.
    const char delimiter = dat[20];
    if (delimiter != '\0' && delimiter != '\n' && delimiter != '\r') header.delimiter = delimiter;
    return header;
}

std::string rot13(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // The remainder wraps the second half of the alphabet: n is 13, plus 13 is 26, which gives
        // a. Bytes of multi-byte UTF-8 characters lie outside both ranges and stay.
        if (c >= 'a' && c <= 'z') c = static_cast<char>('a' + (c - 'a' + 13) % 26);
        if (c >= 'A' && c <= 'Z') c = static_cast<char>('A' + (c - 'A' + 13) % 26);
    }
    return out;
}

std::string fortuneTitle(std::string_view entry, std::size_t width) {
    constexpr std::string_view kWhite = " \t\r\n\f\v";
    std::size_t at = 0;
    while (at < entry.size()) {
        std::size_t end = entry.find('\n', at);
        if (end == std::string_view::npos) end = entry.size();
        std::string_view line = entry.substr(at, end - at);
        const std::size_t first = line.find_first_not_of(kWhite);
        if (first != std::string_view::npos) {
            // Since first was found, the search from the end finds something too. In "  Hello "
            // the positions 2 and 6 give a length of 5.
            line = line.substr(first, line.find_last_not_of(kWhite) - first + 1);
            return platform::firstCharacters(line, width);
        }
        at = end + 1;
    }
    return {};
}

}  // namespace data
