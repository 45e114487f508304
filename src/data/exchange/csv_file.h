// Comma-separated values as RFC 4180 has them: records end with CR LF, a
// field holding a comma, a quote or a line break is quoted, a quote inside
// is doubled, and a line break inside a quoted field is part of the field.
// Spreadsheets (LibreOffice Calc) and Python's csv module read and write it.
#pragma once

#include <istream>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace data {

using CsvRecord = std::vector<std::string>;

// One record with its CR LF.
std::string csvRecord(const CsvRecord& fields);

// A field as a spreadsheet must show it and never run it: a text that
// begins with '=', '+', '-' or '@' (or a tab or a CR, which some
// spreadsheets skip before such a sign) gets a leading apostrophe, which
// makes it text (OWASP's guard against formula injection).
std::string spreadsheetField(std::string_view field);
// What a spreadsheet file begins with, so that it is read as UTF-8.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The delimiter of a file whose header line is given: ',' ';' or tab,
// whichever separates the most fields outside quotes (',' when none does).
char csvDelimiterOf(std::string_view headerLine);
// The delimiter a spreadsheet's "sep=;" first line names, if line is one.
std::optional<char> csvSeparatorLine(std::string_view line);

// The bytes of a CSV file as the line reader takes them: a file that starts
// with a UTF-16 byte order mark (what spreadsheets save as "Unicode text")
// decoded to UTF-8, and the line ends of a file whose first line ends in a
// CR alone (older Mac spreadsheets) made LF. A CR alone in a file of LF or
// CR LF line ends stays as it is.
class CsvInputBuffer : public std::streambuf {
  public:
    explicit CsvInputBuffer(std::istream& in);
    // Bytes of the underlying file read so far.
    long long consumed() const { return m_consumed; }
    // The line of the first UTF-16 unit that is half a character (a
    // surrogate without its pair, or an odd last byte), once the reading
    // has come to it. The text has U+FFFD in its place.
    std::optional<long> brokenLine() const { return m_brokenLine; }

  protected:
    int_type underflow() override;

  private:
    enum class Encoding { Utf8, Utf16Le, Utf16Be };
    enum class LineEnds { Unknown, LfOrCrLf, Cr };

    void readMore(std::string& decoded);
    void decodeUtf16(std::string_view bytes, std::string& decoded);
    void markBroken(std::string& decoded);
    void endLines(std::string_view decoded, bool atEnd);

    std::istream& m_in;
    Encoding m_encoding = Encoding::Utf8;
    LineEnds m_lineEnds = LineEnds::Unknown;
    std::string m_start;  // bytes read to find the byte order mark
    std::string m_carry;  // UTF-16 bytes of a character not yet whole
    bool m_crPending = false;
    bool m_atEnd = false;
    std::string m_out;
    long long m_consumed = 0;
    std::size_t m_brokenAt = std::string::npos;  // in the text decoded last
    std::optional<long> m_brokenLine;
    long m_linesOut = 0;  // line ends handed out before m_out
};

// Reads records from a file's lines, given one at a time without their line
// ends. A quoted field may run over several lines; its line breaks come back
// as CR LF.
class CsvReader {
  public:
    enum class Read {
        Record,    // a record is complete
        More,      // the record goes on in the next line
        BadQuote,  // text after the closing quote of a field (see badField)
    };

    explicit CsvReader(char delimiter = ',') : m_delimiter(delimiter) {}
    void setDelimiter(char delimiter) { m_delimiter = delimiter; }

    Read addLine(std::string_view line, CsvRecord& record);
    // Counts a line of the file that is no part of a record (a "sep=" line).
    void skipLine() { ++m_line; }
    // The field, 1-based, that the last BadQuote was found in.
    std::size_t badField() const { return m_badField; }
    // True when the file ended inside a quoted field.
    bool openQuote() const { return m_inQuotes; }
    // The line on which the last record began, 1-based.
    long recordLine() const { return m_recordLine; }
    // Bytes of the record under way.
    std::size_t pendingSize() const {
        std::size_t size = m_field.size();
        for (const std::string& field : m_fields) size += field.size();
        return size;
    }

  private:
    char m_delimiter;
    std::size_t m_badField = 0;
    CsvRecord m_fields;
    std::string m_field;
    bool m_inQuotes = false;
    bool m_afterQuote = false;  // a quoted field closed; only a delimiter or the end may follow
    long m_line = 0;
    long m_recordLine = 0;
};

}  // namespace data
