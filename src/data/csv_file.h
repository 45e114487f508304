// Comma-separated values as RFC 4180 has them: records end with CR LF, a
// field holding a comma, a quote or a line break is quoted, a quote inside
// is doubled, and a line break inside a quoted field is part of the field.
// Spreadsheets (LibreOffice Calc) and Python's csv module read and write it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace data {

using CsvRecord = std::vector<std::string>;

// One record with its CR LF.
std::string csvRecord(const CsvRecord& fields);

// Reads records from a file's lines, given one at a time without their line
// ends. A quoted field may run over several lines; its line breaks come back
// as CR LF.
class CsvReader {
  public:
    enum class Read {
        Record,    // a record is complete
        More,      // the record goes on in the next line
        BadQuote,  // text after the closing quote of a field
    };

    Read addLine(std::string_view line, CsvRecord& record);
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
    CsvRecord m_fields;
    std::string m_field;
    bool m_inQuotes = false;
    bool m_afterQuote = false;  // a quoted field closed; only a comma or the end may follow
    long m_line = 0;
    long m_recordLine = 0;
};

}  // namespace data
