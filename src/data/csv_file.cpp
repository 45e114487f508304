/*
 * Writes records as comma-separated text and reads them back line by line. The reader keeps its
 * state between calls, so lines must be given in file order; the caller's record is filled only
 * when a call returns Record.
 */
#include "data/csv_file.h"

namespace data {

namespace {

bool needsQuotes(std::string_view field) {
    // A leading or trailing blank is quoted too: some readers trim it otherwise.
    return field.find_first_of(",\"\r\n") != std::string_view::npos ||
           (!field.empty() && (field.front() == ' ' || field.back() == ' '));
}

}  // namespace

std::string csvRecord(const CsvRecord& fields) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ',';
        const std::string& field = fields[i];
        if (!needsQuotes(field)) {
            out += field;
            continue;
        }
        // The field a"b is written as "a""b".
        out += '"';
        for (char c : field) {
            if (c == '"') out += '"';
            out += c;
        }
        out += '"';
    }
    out += "\r\n";
    return out;
}

// An empty line outside quotes gives a record with one empty field.
CsvReader::Read CsvReader::addLine(std::string_view line, CsvRecord& record) {
    ++m_line;
    if (!m_inQuotes) {
        m_recordLine = m_line;
    } else {
        m_field += "\r\n";  // the line break inside the quoted field
    }
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (m_inQuotes) {
            if (c != '"') {
                m_field += c;
            } else if (i + 1 < line.size() && line[i + 1] == '"') {
                m_field += '"';
                ++i;
            } else {
                m_inQuotes = false;
                m_afterQuote = true;
            }
        } else if (c == ',') {
            m_fields.push_back(std::move(m_field));
            m_field.clear();
            m_afterQuote = false;
        } else if (m_afterQuote) {
            // Drops the whole record and the quote state, so the next line starts a new record.
            m_fields.clear();
            m_field.clear();
            m_afterQuote = false;
            return Read::BadQuote;
        } else if (c == '"' && m_field.empty()) {
            m_inQuotes = true;
        } else {
            // Quotes open a field only at its very start: ab"c stays as it is.
            m_field += c;  // a quote inside an unquoted field is kept, as readers do
        }
    }
    if (m_inQuotes) return Read::More;
    m_fields.push_back(std::move(m_field));
    // A moved-from string has no guaranteed content, so it is cleared before the next field.
    m_field.clear();
    m_afterQuote = false;
    record = std::move(m_fields);
    m_fields.clear();
    return Read::Record;
}

}  // namespace data
