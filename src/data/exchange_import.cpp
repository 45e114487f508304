/*
 * Imports fortune and CSV streams into a joke table, and picks the reader for a chosen file.
 * ImportLines delivers the lines, a format reader joins them into entries or records, and JokeSink
 * numbers, cuts and appends each joke. The sink and the import function share one ImportResult, so
 * counts and warnings gathered before a problem are still in it when the outcome is set. Once the
 * lines run out, the import function must ask why before it treats what was read as a whole file.
 * Jokes stored before an error stay in the table.
 */
#include "data/exchange_import.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "data/csv_file.h"
#include "data/fortune_file.h"
#include "data/joke_record.h"
#include "data/type_names.h"
#include "platform/code_page.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "platform/translation.h"

namespace data {

namespace {

// Jokes between two progress reports.
constexpr long kProgressEvery = 512;

// The lines of the file as UTF-8; a problem of the file itself stops them
// and becomes the import's outcome.
class ImportLines {
  public:
    explicit ImportLines(std::istream& in) : m_reader(in, kImportLineLimit) {}

    // False means the ordinary end of the file as well as a failure. m_read keeps which of them it
    // was, so stopped() is to be asked once the loop over the lines has ended.
    bool next(std::string& line) {
        m_read = m_reader.next(line);
        return m_read == platform::TextLineReader::Read::Line;
    }
    // The outcome of a file that stopped early, if it did.
    std::optional<ImportOutcome> stopped() const {
        switch (m_read) {
            case platform::TextLineReader::Read::TooLong:
                return ImportOutcome::TooLong;
            case platform::TextLineReader::Read::StrayEndMark:
                return ImportOutcome::StrayEndMark;
            case platform::TextLineReader::Read::Failed:
                return ImportOutcome::Unreadable;
            // Covers both a line delivered and the ordinary end of the file, so neither becomes an
            // error.
            default:
                return std::nullopt;
        }
    }
    long lineNumber() const { return m_reader.lineNumber(); }
    long long done() const { return m_reader.bytesRead(); }

  private:
    platform::TextLineReader m_reader;
    platform::TextLineReader::Read m_read = platform::TextLineReader::Read::Line;
};

// Stores one joke of the import and keeps the count and the warnings.
class JokeSink {
  public:
    // Keeps references to everything but the total, so the table, the fields, the result and the
    // progress callback must outlive the sink.
    JokeSink(xbase::Table& table, const JokeFields& fields, ImportResult& result,
             const ImportProgress& progress, long long totalBytes)
        : m_table(table),
          m_fields(fields),
          m_result(result),
          m_progress(progress),
          m_total(totalBytes) {
        // The width comes from the table's own title field, so titles are cut to what this table
        // holds; kTitleWidth serves only when there is no such field.
        m_titleWidth = fields.titl != nullptr ? static_cast<std::size_t>(fields.titl->width())
                                              : static_cast<std::size_t>(kTitleWidth);
    }

    // False when the engine refused the joke (the result says why) or the
    // progress callback said stop.
    bool store(Joke& joke, long line, long long done) {
        // The count rises only after a successful append, so the numbers have no gaps: with 41
        // jokes stored the next one is number 42. Numbers already in the table are not looked at.
        joke.number = m_result.jokesAdded + 1;
        // The cut is made in characters, while the test below compares bytes, which is enough to
        // tell whether anything was taken off.
        const std::string cut = platform::firstCharacters(joke.title, m_titleWidth);
        if (cut.size() < joke.title.size()) {
            joke.title = cut;
            m_result.cutTitles.add(line);
        }
        const JokeWrite written = appendJoke(m_table, m_fields, joke, Subject::Zero);
        if (!written.ok()) {
            m_result.outcome = ImportOutcome::WriteFailed;
            m_result.detail = written.status.message();
            return false;
        }
        // The joke is stored in spite of the replacements. One joke with three of them notes one
        // line but adds 3 to the character count.
        if (!written.replaced.empty()) {
            m_result.replacedLines.add(line);
            m_result.replacedCharacters += static_cast<long>(written.replaced.size());
        }
        ++m_result.jokesAdded;
        // The joke is counted before the callback is asked, so a stop leaves it stored and
        // included in jokesAdded. Reports come after jokes 512, 1024 and so on; a shorter file
        // gives none. The callback is tested first because calling an empty std::function throws.
        if (m_progress && m_result.jokesAdded % kProgressEvery == 0 &&
            !m_progress(done, m_total, m_result.jokesAdded)) {
            m_result.outcome = ImportOutcome::Cancelled;
            return false;
        }
        return true;
    }

  private:
    xbase::Table& m_table;
    const JokeFields& m_fields;
    ImportResult& m_result;
    const ImportProgress& m_progress;
    long long m_total;
    std::size_t m_titleWidth;
};

// Reached only when the whole file was read without a problem. A CSV file with a header and no
// records ends here as EmptyFile.
ImportResult finished(ImportResult result) {
    if (result.outcome == ImportOutcome::Imported && result.jokesAdded == 0) {
        result.outcome = ImportOutcome::EmptyFile;
    }
    return result;
}

// Replaces only the outcome and the line; the number of jokes stored and the warnings so far go
// back to the caller unchanged.
ImportResult failedAt(ImportResult result, ImportOutcome outcome, long line) {
    result.outcome = outcome;
    result.line = line;
    return result;
}

// The columns of a CSV file, from its header.
struct CsvColumns {
    // An index of -1 means that the header has no such column. After columnsOf() has accepted a
    // header, only memo can still be -1.
    int type = -1;
    int title = -1;
    int text = -1;
    int memo = -1;
    std::size_t count = 0;
};

// Names must match exactly, case included. The header Title,Type,Text gives title 0, type 1, text
// 2 and memo -1. Columns of other names are ignored but still counted, and of two columns with the
// same name the later one is used. False when Type, Title or Text is missing.
bool columnsOf(const CsvRecord& header, CsvColumns& columns) {
    columns.count = header.size();
    for (std::size_t i = 0; i < header.size(); ++i) {
        const int at = static_cast<int>(i);
        if (header[i] == "Type") columns.type = at;
        if (header[i] == "Title") columns.title = at;
        if (header[i] == "Text") columns.text = at;
        if (header[i] == "Memo") columns.memo = at;
    }
    return columns.type >= 0 && columns.title >= 0 && columns.text >= 0;
}

}  // namespace

namespace {

// The formats import offers, in the order of its filters; "All files" follows them.
constexpr ExchangeFormat kImportFormats[] = {ExchangeFormat::Tagged, ExchangeFormat::Fortune,
                                             ExchangeFormat::Csv};

}  // namespace

// importFormatFor() uses the position of a filter as an index into kImportFormats, so the two must
// keep the same order, with "All files" after them at position 3.
std::vector<platform::FileFilter> importFileFilters() {
    std::vector<platform::FileFilter> filters;
    for (const ExchangeFormat format : kImportFormats)
        filters.push_back(exchangeFileFilter(format));
    filters.push_back(platform::allFilesFilter());
    return filters;
}

// A filter of 0 to 2 decides the format by itself. "All files", or no valid filter, leaves the
// decision to the file name.
ExchangeFormat importFormatFor(const platform::FileDialogResult& chosen) {
    if (chosen.filter >= 0 && chosen.filter < static_cast<int>(std::size(kImportFormats))) {
        return kImportFormats[chosen.filter];
    }
    const std::filesystem::path name = platform::fileSystemPath(chosen.path).filename();
    const std::string extension = platform::utf8Path(name.extension());
    // The standard library sees no extension in a name such as ".csv", which starts with its only
    // dot, so that name counts as a fortune file too.
    if (extension.empty()) return ExchangeFormat::Fortune;
    std::string lower;
    // Lowers only the letters A to Z, whatever the locale: ".CSV" becomes ".csv", and bytes of
    // other characters stay as they are.
    for (char c : extension) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return lower == ".csv" ? ExchangeFormat::Csv : ExchangeFormat::Tagged;
}

// Type 0 when the type names have no "Other".
int defaultFortuneType(const TypeNames& typeNames) {
    const int other = typeNames.indexOfName("Other");
    return other < 0 ? 0 : other;
}

ImportResult importFortuneStream(xbase::Table& table, const JokeFields& fields, int type,
                                 std::istream& in, const ImportProgress& progress,
                                 long long totalBytes) {
    ImportResult result;
    JokeSink sink(table, fields, result, progress, totalBytes);
    ImportLines lines(in);
    FortuneReader reader;
    std::string line;
    Joke joke;
    joke.type = type;
    // Having no entry yet is no failure, so it gives true and the reading goes on. False comes
    // only from the sink, which has set the outcome by then.
    const auto store = [&](std::optional<std::string> entry) {
        if (!entry) return true;
        // The title is made from the entry before the next line moves the entry away.
        joke.title = fortuneTitle(*entry, kTitleWidth);
        joke.text = std::move(*entry);
        return sink.store(joke, reader.entryLine(), lines.done());
    };
    while (lines.next(line)) {
        if (!store(reader.addLine(line))) return result;
        // A file without delimiter lines would otherwise become one entry
        // as large as itself.
        if (reader.pendingSize() > kImportSectionLimit) {
            // Names the line at which the limit was passed, not the one where the entry began.
            return failedAt(result, ImportOutcome::TooLong, lines.lineNumber());
        }
    }
    // Checked before finish(), so that an entry broken off by a read problem is not stored as if
    // it were complete.
    if (auto stop = lines.stopped()) return failedAt(result, *stop, lines.lineNumber());
    // The last entry may have no delimiter line after it; finish() hands it over.
    if (!store(reader.finish())) return result;
    return finished(result);
}

ImportResult importCsvStream(xbase::Table& table, const JokeFields& fields,
                             const TypeNames& typeNames, std::istream& in,
                             const ImportProgress& progress, long long totalBytes) {
    ImportResult result;
    JokeSink sink(table, fields, result, progress, totalBytes);
    ImportLines lines(in);
    CsvReader reader;
    CsvColumns columns;
    bool header = true;
    std::string line;
    CsvRecord record;
    Joke joke;
    while (lines.next(line)) {
        // A record may run over several lines; More means that it goes on in the next one.
        const CsvReader::Read read = reader.addLine(line, record);
        if (read == CsvReader::Read::More) {
            // A quote never closed would otherwise hold the rest of the file.
            if (reader.pendingSize() > kImportSectionLimit) {
                // Names the line of the record rather than the current line, which can be far
                // below the quote that was left open.
                return failedAt(result, ImportOutcome::TooLong, reader.recordLine());
            }
            continue;
        }
        if (read == CsvReader::Read::BadQuote) {
            return failedAt(result, ImportOutcome::BadFormat, lines.lineNumber());
        }
        // Blank lines are skipped before the header too. No real record is lost, since an accepted
        // header has at least three columns.
        if (record.size() == 1 && record[0].empty()) continue;  // a blank line
        if (header) {
            if (!columnsOf(record, columns)) {
                return failedAt(result, ImportOutcome::BadFormat, reader.recordLine());
            }
            header = false;
            continue;
        }
        // Each record must have as many fields as the header, which keeps the column indexes used
        // below within the record. With four columns, a record of three fields stops the import.
        if (record.size() != columns.count) {
            return failedAt(result, ImportOutcome::BadFormat, reader.recordLine());
        }
        // A type name that is not known does not stop the import; the joke is stored with type 0.
        const int typeIndex = typeNames.indexOfName(record[columns.type]);
        joke.type = typeIndex < 0 ? 0 : typeIndex;
        joke.title = std::move(record[columns.title]);
        joke.text = std::move(record[columns.text]);
        // Set for each record because the same Joke is used again for the next one; without a Memo
        // column it is always empty.
        joke.memo = columns.memo >= 0 ? std::move(record[columns.memo]) : std::string();
        if (!sink.store(joke, reader.recordLine(), lines.done())) return result;
    }
    // Comes before the test for an open quote, so that a read failure inside a quoted field is
    // reported as itself and not as UnexpectedEnd.
    if (auto stop = lines.stopped()) return failedAt(result, *stop, lines.lineNumber());
    if (reader.openQuote()) {
        return failedAt(result, ImportOutcome::UnexpectedEnd, reader.recordLine());
    }
    return finished(result);
}

// fortuneType matters only for a fortune file; the tagged and CSV formats take the types from the
// file through typeNames.
ImportResult importFile(xbase::Table& table, const JokeFields& fields, const TypeNames& typeNames,
                        ExchangeFormat format, const std::string& path, int fortuneType,
                        const ImportProgress& progress) {
    // importTaggedText() takes the path and not a stream, so this format leaves before the file is
    // opened here.
    if (format == ExchangeFormat::Tagged) {
        return importTaggedText(table, fields, typeNames, path, progress);
    }
    ImportResult result;
    if (format == ExchangeFormat::Json) {  // written, never read
        result.outcome = ImportOutcome::BadFormat;
        return result;
    }
    std::ifstream in;
    long long total = -1;
    if (!openImportFile(path, in, total, result)) return result;
    if (format == ExchangeFormat::Fortune) {
        return importFortuneStream(table, fields, fortuneType, in, progress, total);
    }
    return importCsvStream(table, fields, typeNames, in, progress, total);
}

}  // namespace data
