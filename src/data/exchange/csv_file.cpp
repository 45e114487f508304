/*
 * Writes records as CSV lines, and reads such files back in two layers. CsvInputBuffer sits under
 * an istream and turns raw bytes into UTF-8 with settled line ends, a chunk at a time. The lines
 * read from that stream go one by one to CsvReader, which keeps an unfinished record between calls
 * while a quoted field is open. The delimiter has to be set before the first addLine, from
 * csvSeparatorLine or else csvDelimiterOf.
 */
#include "data/exchange/csv_file.h"

#include <algorithm>
#include <array>
#include <ios>

#include "platform/utf8.h"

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

// Looks at the first character alone: "-5" becomes "'-5" while "5-3" stays. The result is not
// quoted yet, so it still has to go through csvRecord, and CsvReader does not take the apostrophe
// off again.
std::string spreadsheetField(std::string_view field) {
    if (field.empty() ||
        std::string_view("=+-@\t\r").find(field.front()) == std::string_view::npos) {
        return std::string(field);
    }
    return "'" + std::string(field);
}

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
                // Looking one character ahead tells a doubled quote from a closing one: "a""b"
                // gives a"b, and a quote at the end of the line closes the field.
                m_field += '"';
                ++i;
            } else {
                m_inQuotes = false;
                m_afterQuote = true;
            }
        } else if (c == m_delimiter) {
            m_fields.push_back(std::move(m_field));
            m_field.clear();
            m_afterQuote = false;
        } else if (m_afterQuote) {
            // The whole record is dropped, so the next addLine starts afresh. In a,"b"c one field
            // is already stored when the c comes, which makes the bad field 2.
            m_badField = m_fields.size() + 1;
            m_fields.clear();
            m_field.clear();
            m_afterQuote = false;
            return Read::BadQuote;
        } else if (c == '"' && m_field.empty()) {
            m_inQuotes = true;
        } else {
            m_field += c;  // a quote inside an unquoted field is kept, as readers do
        }
    }
    if (m_inQuotes) return Read::More;
    // The last field has no delimiter after it. An empty line therefore gives a record of one
    // empty field, not a record without fields.
    m_fields.push_back(std::move(m_field));
    m_field.clear();
    m_afterQuote = false;
    record = std::move(m_fields);
    m_fields.clear();
    return Read::Record;
}

char csvDelimiterOf(std::string_view line) {
    constexpr std::array<char, 3> kDelimiters = {',', ';', '\t'};
    std::array<int, 3> counts{};
    bool quoted = false;
    for (const char c : line) {
        if (c == '"') quoted = !quoted;  // a doubled quote toggles twice
        if (quoted) continue;
        for (std::size_t i = 0; i < kDelimiters.size(); ++i)
            if (c == kDelimiters[i]) ++counts[i];
    }
    std::size_t best = 0;
    // Only a greater count wins, so a tie goes to the earlier delimiter and a line with none of
    // them to the comma: "a;b",c;d;e has one comma and two semicolons outside quotes and gives
    // ';'.
    for (std::size_t i = 1; i < kDelimiters.size(); ++i)
        if (counts[i] > counts[best]) best = i;
    return kDelimiters[best];
}

std::optional<char> csvSeparatorLine(std::string_view line) {
    if (line.size() < 5) return std::nullopt;
    const std::string_view word = line.substr(0, 4);
    if ((word[0] != 's' && word[0] != 'S') || (word[1] != 'e' && word[1] != 'E') ||
        (word[2] != 'p' && word[2] != 'P') || word[3] != '=') {
        return std::nullopt;
    }
    // The delimiter may be a tab itself; blanks may follow it.
    const char delimiter = line[4];
    if (delimiter == ' ') return std::nullopt;
    if (line.substr(5).find_first_not_of(" \t") != std::string_view::npos) return std::nullopt;
    return delimiter;
}

namespace {

constexpr std::size_t kInputChunk = std::size_t{1} << 16;

constexpr char32_t kReplacement = 0xFFFD;

long linesIn(const std::string& text) {
    return static_cast<long>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

// The first two bytes stay in m_start when they are no UTF-16 mark, and readMore puts them in
// front of the first chunk. The stream is held by reference and must outlive the buffer.
CsvInputBuffer::CsvInputBuffer(std::istream& in) : m_in(in) {
    m_start.resize(2);
    m_in.read(m_start.data(), 2);
    m_start.resize(static_cast<std::size_t>(m_in.gcount()));
    m_consumed = static_cast<long long>(m_start.size());
    if (m_start == "\xFF\xFE") {
        m_encoding = Encoding::Utf16Le;
        m_start.clear();
    } else if (m_start == "\xFE\xFF") {
        m_encoding = Encoding::Utf16Be;
        m_start.clear();
    }
}

void CsvInputBuffer::decodeUtf16(std::string_view bytes, std::string& decoded) {
    m_carry.append(bytes);
    const bool little = m_encoding == Encoding::Utf16Le;
    const auto unitAt = [&](std::size_t at) {
        const auto first = static_cast<unsigned char>(m_carry[at]);
        const auto second = static_cast<unsigned char>(m_carry[at + 1]);
        return static_cast<char16_t>(little ? first | second << 8 : first << 8 | second);
    };
    std::size_t at = 0;
    while (at + 2 <= m_carry.size()) {
        const char16_t unit = unitAt(at);
        if (unit < 0xD800 || unit > 0xDFFF) {
            platform::appendUtf8(decoded, unit);
            at += 2;
            continue;
        }
        if (unit >= 0xDC00) {  // a low surrogate alone
            markBroken(decoded);
            at += 2;
            continue;
        }
        if (at + 4 > m_carry.size()) {
            if (!m_atEnd) break;  // its pair comes with the next chunk
            markBroken(decoded);
            at += 2;
            continue;
        }
        const char16_t low = unitAt(at + 2);
        if (low < 0xDC00 || low > 0xDFFF) {
            markBroken(decoded);
            at += 2;
            continue;
        }
        // A worked pair: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        platform::appendUtf8(
            decoded, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00));
        at += 4;
    }
    m_carry.erase(0, at);
    if (m_atEnd && !m_carry.empty()) {  // half a character at the very end
        markBroken(decoded);
        m_carry.clear();
    }
}

void CsvInputBuffer::markBroken(std::string& decoded) {
    // Only the offset is known here, as line ends are not settled yet; endLines turns it into a
    // line number. Later breaks leave the first one standing.
    if (!m_brokenLine && m_brokenAt == std::string::npos) m_brokenAt = decoded.size();
    platform::appendUtf8(decoded, kReplacement);
}

void CsvInputBuffer::readMore(std::string& decoded) {
    std::string bytes = std::move(m_start);
    m_start.clear();
    // A short read ends the stream's good state, so the end is noted one call later, with no new
    // bytes. That last call lets decodeUtf16 and endLines flush what they still hold.
    if (m_in.good()) {
        const std::size_t had = bytes.size();
        bytes.resize(had + kInputChunk);
        m_in.read(bytes.data() + had, static_cast<std::streamsize>(kInputChunk));
        const auto got = static_cast<std::size_t>(m_in.gcount());
        bytes.resize(had + got);
        m_consumed += static_cast<long long>(got);
        if (got == 0) m_atEnd = true;
    } else {
        m_atEnd = true;
    }
    // The stream reading from this buffer turns it into its own bad state.
    if (m_in.bad()) throw std::ios_base::failure("the file could not be read");
    if (m_encoding == Encoding::Utf8) {
        decoded = std::move(bytes);
    } else {
        decodeUtf16(bytes, decoded);
    }
}

// A CR is held back until the next character shows whether an LF follows, even across chunks. The
// first line end met fixes m_lineEnds for the rest: in "a\rb\rc" both CRs become LF, but in
// "a\nb\rc" the CR stays.
void CsvInputBuffer::endLines(std::string_view decoded, bool atEnd) {
    for (std::size_t at = 0; at < decoded.size(); ++at) {
        const char c = decoded[at];
        if (m_crPending) {
            m_crPending = false;
            if (c == '\n') {
                if (m_lineEnds == LineEnds::Unknown) m_lineEnds = LineEnds::LfOrCrLf;
                m_out += "\r\n";
                continue;
            }
            if (m_lineEnds == LineEnds::Unknown) m_lineEnds = LineEnds::Cr;
            m_out += m_lineEnds == LineEnds::Cr ? '\n' : '\r';
        }
        // Comes after a pending CR was written, so that a line end just before the broken
        // character is counted.
        if (at == m_brokenAt) {
            m_brokenLine = m_linesOut + linesIn(m_out) + 1;
            m_brokenAt = std::string::npos;
        }
        if (c == '\r') {
            m_crPending = true;
            continue;
        }
        if (c == '\n' && m_lineEnds == LineEnds::Unknown) m_lineEnds = LineEnds::LfOrCrLf;
        m_out += c;
    }
    if (atEnd && m_crPending) {
        m_crPending = false;
        m_out += m_lineEnds == LineEnds::LfOrCrLf ? '\r' : '\n';
    }
}

CsvInputBuffer::int_type CsvInputBuffer::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    m_out.clear();
    std::string decoded;
    // A chunk may yield nothing yet, say a lone CR; returning then would look like the end of the
    // file.
    while (m_out.empty() && !m_atEnd) {
        readMore(decoded);
        endLines(decoded, m_atEnd);
        decoded.clear();
    }
    if (m_out.empty()) return traits_type::eof();
    m_linesOut += linesIn(m_out);
    setg(m_out.data(), m_out.data(), m_out.data() + m_out.size());
    return traits_type::to_int_type(*gptr());
}

}  // namespace data
