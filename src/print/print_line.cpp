#include "print/print_line.h"

#include <vector>

namespace print {

namespace {

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Length in bytes of the character that starts at pos: the byte and the
// continuation bytes after it, at most four in all.
std::size_t characterLength(std::string_view text, std::size_t pos) {
    std::size_t end = pos + 1;
    while (end < text.size() && end - pos < 4 && isContinuationByte(text[end])) {
        ++end;
    }
    return end - pos;
}

}  // namespace

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += characterLength(text, pos)) {
        ++count;
    }
    return count;
}

PrintLineReader::PrintLineReader(std::string_view text) {
    const std::size_t zero = text.find('\0');
    m_text = zero == std::string_view::npos ? text : text.substr(0, zero);
}

int PrintLineReader::nextPrintLine(std::string& line, int width) {
    line.clear();
    if (m_pos >= m_text.size()) {
        return -1;
    }
    const std::size_t count = width < 1 ? 1 : static_cast<std::size_t>(width);

    // Byte offset of each copied character, to go back to a blank.
    std::vector<std::size_t> starts;
    starts.reserve(count < 256 ? count : 256);
    const std::size_t lineStart = m_pos;
    while (true) {
        if (m_pos < m_text.size() && m_text[m_pos] == '\r') {
            break;
        }
        if (starts.size() == count) {
            break;
        }
        if (m_pos >= m_text.size()) {
            break;
        }
        starts.push_back(m_pos);
        m_pos += characterLength(m_text, m_pos);
    }

    std::size_t characters = starts.size();
    std::size_t lineEnd = m_pos;
    if (characters == count) {
        // A full line breaks at its last blank after the first character.
        for (std::size_t k = count - 1; k >= 1; --k) {
            if (m_text[starts[k]] == ' ') {
                characters = k;
                lineEnd = starts[k];
                m_pos = starts[k];
                break;
            }
        }
    }
    line.assign(m_text.substr(lineStart, lineEnd - lineStart));

    if (m_pos < m_text.size() && m_text[m_pos] == '\r') {
        ++m_pos;
    }
    if (m_pos < m_text.size() && m_text[m_pos] == '\n') {
        ++m_pos;
    }
    if (m_pos < m_text.size() && m_text[m_pos] == ' ') {
        ++m_pos;
    }
    return static_cast<int>(characters);
}

}  // namespace print
