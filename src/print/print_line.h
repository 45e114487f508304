// Cutting a text into printed lines of at most W characters.
//
// CR ends a line and an LF right after it is dropped; a lone LF is an
// ordinary character. A full line breaks at its last blank (which is not
// printed) unless the blank is its first character; a line without one is
// cut after W characters. After every line at most one CR, one LF and one
// blank are skipped, in that order, so one leading blank after a line break
// is not printed. Characters are Unicode code points of UTF-8 text; a byte
// that is not valid UTF-8 counts as one character. The text ends at its
// first zero character.
#pragma once

#include <string>
#include <string_view>

namespace print {

// The number of characters of UTF-8 text, counted as the reader counts them.
std::size_t characterCount(std::string_view text);

class PrintLineReader {
  public:
    // REQUIRES: text outlives the reader.
    explicit PrintLineReader(std::string_view text);

    // Puts the next line into line and returns its length in characters
    // (0 for an empty line), or -1 when the text is used up.
    // REQUIRES: width >= 1.
    int nextPrintLine(std::string& line, int width);

    bool atEnd() const { return m_pos >= m_text.size(); }

  private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

}  // namespace print
