/*
 * Reads jokes out of a stream and stores them in the table one at a time, stopping at the first
 * error. importFile opens the path and importStream picks the reader. Tagged text and JSON go to
 * importers of their own, while fortune and CSV files are handled here along one pattern:
 * ImportLines delivers lines, a reader gathers them into entries or records, and a JokeSink takes
 * each joke. When store returns false, result is returned as it stands; other stops go through
 * failedAt, and a full run ends in finished.
 */
#include "data/exchange/exchange_import.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "data/exchange/csv_file.h"
#include "data/exchange/fortune_file.h"
#include "data/exchange/import_sink.h"
#include "data/exchange/json_import.h"
#include "data/joke_record.h"
#include "data/type_names.h"
#include "platform/case_fold.h"
#include "platform/code_page.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "platform/translation.h"

namespace data {

namespace {

// Any outcome but Imported passes unchanged; a run that reached its end without adding a joke
// counts as an empty file.
ImportResult finished(ImportResult result) {
    if (result.outcome == ImportOutcome::Imported && result.jokesAdded == 0) {
        result.outcome = ImportOutcome::EmptyFile;
    }
    return result;
}

// Works on a copy, so what result gathered before the failure, such as the jokes added, stays in
// what the caller gets.
ImportResult failedAt(ImportResult result, ImportOutcome outcome, long line) {
    result.outcome = outcome;
    result.line = line;
    return result;
}

// The columns of a CSV file, from its header: its names matched without
// regard to letter case or the blanks around them.
struct CsvColumns {
    // Zero-based places in a record, -1 for a column the header lacks. count takes in columns with
    // unknown names too, since each record must have as many fields as the header.
    int type = -1;
    int title = -1;
    int text = -1;
    int memo = -1;
    int number = -1;
    std::size_t count = 0;
};

// What is wrong with a header, or nothing.
std::optional<std::string> columnsOf(const CsvRecord& header, bool keepNumbers,
                                     CsvColumns& columns) {
    struct Named {
        const char* name;
        int* column;
        bool needed;
    };
    const Named named[] = {{"Type", &columns.type, true},
                           {"Title", &columns.title, true},
                           {"Text", &columns.text, true},
                           {"Memo", &columns.memo, false},
                           {"Number", &columns.number, keepNumbers}};
    columns.count = header.size();
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string key = TypeNames::matchKey(header[i]);
        for (const Named& column : named) {
            if (key != platform::foldCase(column.name)) continue;
            // A second column of the same name is refused, since nothing tells which to read:
            // Text,Type,text gives "two Text columns (fields 1 and 3)". Columns with other names
            // may repeat.
            if (*column.column >= 0) {
                return std::string("two ") + column.name + " columns (fields " +
                       std::to_string(*column.column + 1) + " and " + std::to_string(i + 1) + ")";
            }
            *column.column = static_cast<int>(i);
        }
    }
    std::vector<const char*> missing;
    for (const Named& column : named)
        if (column.needed && *column.column < 0) missing.push_back(column.name);
    if (missing.empty()) return std::nullopt;
    std::string text = "no ";
    for (std::size_t i = 0; i < missing.size(); ++i) {
        if (i > 0) text += i + 1 == missing.size() ? " and " : ", ";
        text += missing[i];
    }
    text += missing.size() == 1 ? " column" : " columns";
    text += " in the header (its fields:";
    for (std::size_t i = 0; i < header.size() && i < 8; ++i) text += " \"" + header[i] + "\"";
    if (header.size() > 8) text += " ...";
    return text + ")";
}

}  // namespace

namespace {

// The formats import offers, in the order of its filters; "All files" follows them.
constexpr ExchangeFormat kImportFormats[] = {ExchangeFormat::Tagged, ExchangeFormat::Fortune,
                                             ExchangeFormat::Csv, ExchangeFormat::Json};

}  // namespace

std::vector<platform::FileFilter> importFileFilters() {
    std::vector<platform::FileFilter> filters;
    // A filter's place in the list is its index in kImportFormats, and importFormatFor relies on
    // that; "All files" comes last, with an index past the array.
    for (const ExchangeFormat format : kImportFormats)
        filters.push_back(exchangeFileFilter(format));
    filters.push_back(platform::allFilesFilter());
    return filters;
}

ExchangeFormat importFormatFor(const platform::FileDialogResult& chosen) {
    if (chosen.filter >= 0 && chosen.filter < static_cast<int>(std::size(kImportFormats))) {
        return kImportFormats[chosen.filter];
    }
    const std::filesystem::path name = platform::fileSystemPath(chosen.path).filename();
    const std::string extension = platform::utf8Path(name.extension());
    // std::filesystem gives a name such as .csv no extension, so that one counts as a fortune file
    // as well.
    if (extension.empty()) return ExchangeFormat::Fortune;
    std::string lower;
    for (char c : extension) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if (lower == ".csv") return ExchangeFormat::Csv;
    return lower == ".json" ? ExchangeFormat::Json : ExchangeFormat::Tagged;
}

int defaultFortuneType(const TypeNames& typeNames) {
    // "Other" in the language a first run wrote the type names in, else as written.
    int other = typeNames.indexOfName(platform::translate("data::types", "Other"));
    if (other < 0) other = typeNames.indexOfName("Other");
    return other < 0 ? 0 : other;
}

namespace {

// index: what the file's .dat says of its entries.
ImportResult importFortuneStream(xbase::Table& table, const JokeFields& fields,
                                 const TypeNames& typeNames, const ImportOptions& options,
                                 std::istream& in, const ImportProgress& progress,
                                 long long totalBytes, const FortuneIndexHeader& index = {}) {
    ImportResult result;
    // A fortune's numbers are its place in the file.
    ImportOptions fortune = options;
    fortune.keepNumbers = false;
    if (!fortune.type) fortune.type = defaultFortuneType(typeNames);
    JokeSink sink(table, fields, typeNames, fortune, result, progress, totalBytes);
    ImportLines lines(in, options, result);
    FortuneReader reader(index.delimiter);
    std::string line;
    Joke joke;
    const auto store = [&](std::optional<std::string> entry) {
        if (!entry) return true;
        // Decoded before the title is taken, and the title is taken before the text is moved away;
        // in another order the title would be scrambled or come from a moved-from string.
        if (index.rotated) *entry = rot13(*entry);
        joke.title = fortuneTitle(*entry, kTitleWidth);
        joke.text = std::move(*entry);
        return sink.store(joke, {reader.entryLine(), reader.entryLine()}, lines.done());
    };
    while (lines.next(line)) {
        if (!store(reader.addLine(line))) return result;
        // A file without delimiter lines would otherwise become one entry
        // as large as itself.
        if (reader.pendingSize() > kImportSectionLimit) {
            return failedAt(result, ImportOutcome::TooLong, lines.lineNumber());
        }
    }
    // next also returns false when reading stopped early. Asking here, before finish, keeps a
    // cut-off last entry out of the table.
    if (auto stop = lines.stopped()) return failedAt(result, *stop, lines.lineNumber());
    if (!store(reader.finish())) return result;
    return finished(result);
}

ImportResult importCsvStream(xbase::Table& table, const JokeFields& fields,
                             const TypeNames& typeNames, const ImportOptions& options,
                             std::istream& in, const ImportProgress& progress,
                             long long totalBytes) {
    ImportResult result;
    const auto failed = [&](long line, std::string detail) {
        result.detail = std::move(detail);
        return failedAt(result, ImportOutcome::BadRecord, line);
    };
    JokeSink sink(table, fields, typeNames, options, result, progress, totalBytes);
    // Bytes pass from in through buffer and decoded to lines, so lines counts the line ends that
    // buffer hands out, the same ones buffer.brokenLine is counted in.
    CsvInputBuffer buffer(in);
    std::istream decoded(&buffer);
    ImportLines lines(decoded, options, result);
    CsvReader reader;
    std::optional<char> delimiter;
    CsvColumns columns;
    bool header = true;
    std::string line;
    CsvRecord record;
    Joke joke;
    // A UTF-16 character cut in half stops the import at its line rather
    // than being stored as U+FFFD.
    const auto broken = [&] {
        // buffer decodes a whole chunk ahead, so it may know of a broken character many lines
        // before lines gets there. Waiting for that line lets the records before it be stored and
        // their own errors be reported first.
        const std::optional<long> at = buffer.brokenLine();
        return at && *at <= lines.lineNumber() ? at : std::nullopt;
    };
    const char* const kBrokenUtf16 =
        "half a UTF-16 character (a surrogate without its pair, or a byte alone at the end)";
    while (lines.next(line)) {
        if (const auto at = broken()) return failed(*at, kBrokenUtf16);
        if (!delimiter) {
            // Excel's first line "sep=;" names the delimiter; else the header shows it.
            if (lines.lineNumber() == 1 && (delimiter = csvSeparatorLine(line))) {
                reader.setDelimiter(*delimiter);
                // Skipped lines are still counted in the reader, so that its recordLine agrees
                // with the file's lines.
                reader.skipLine();
                continue;
            }
            // Asked before a delimiter is chosen, or a blank first line would settle on one and
            // hide what the header uses.
            if (line.find_first_not_of(" \t") == std::string::npos) {
                reader.skipLine();
                continue;
            }
            delimiter = csvDelimiterOf(line);
            reader.setDelimiter(*delimiter);
        }
        const CsvReader::Read read = reader.addLine(line, record);
        if (read == CsvReader::Read::More) {
            // A quote never closed would otherwise hold the rest of the file.
            if (reader.pendingSize() > kImportSectionLimit) {
                return failedAt(result, ImportOutcome::TooLong, reader.recordLine());
            }
            continue;
        }
        if (read == CsvReader::Read::BadQuote) {
            // The current line, not the record's first: a record may have run over several lines
            // before the bad quote.
            return failed(lines.lineNumber(), "field " + std::to_string(reader.badField()) +
                                                  ": text after the closing quote");
        }
        // Comes before the field count, which a blank line would fail. No real record is lost, as
        // a header must name at least three columns.
        if (record.size() == 1 && record[0].empty()) continue;  // a blank line
        if (header) {
            if (auto problem = columnsOf(record, options.keepNumbers, columns)) {
                return failed(reader.recordLine(), *problem);
            }
            header = false;
            continue;
        }
        // This check also makes the indexing below valid, as the places in columns are below
        // count. An unquoted comma shows here: under Type,Title,Text the line Pun,Hi,a, b gives "3
        // fields expected, 4 found".
        if (record.size() != columns.count) {
            return failed(reader.recordLine(), std::to_string(columns.count) +
                                                   " fields expected, " +
                                                   std::to_string(record.size()) + " found");
        }
        if (options.keepNumbers) {
            const std::optional<long> number = jokeNumberOf(record[columns.number]);
            if (!number) {
                return failed(reader.recordLine(),
                              "field " + std::to_string(columns.number + 1) + ": the Number \"" +
                                  record[columns.number] +
                                  "\" is no joke number (a whole number from 1)");
            }
            joke.number = *number;
        }
        // Moving out of record works because addLine assigns it anew for the next complete record.
        // The type name is left in place, as store still reads it below.
        joke.title = std::move(record[columns.title]);
        joke.text = std::move(record[columns.text]);
        joke.memo = columns.memo >= 0 ? std::move(record[columns.memo]) : std::string();
        const long at = reader.recordLine();
        // Progress is given in bytes of the file itself, not of the decoded text, to match
        // totalBytes.
        if (!sink.store(joke, record[columns.type], {at, at}, buffer.consumed())) return result;
    }
    if (auto stop = lines.stopped()) return failedAt(result, *stop, lines.lineNumber());
    if (const auto at = buffer.brokenLine()) return failed(*at, kBrokenUtf16);
    // The lines ran out while addLine was still returning More; without this the unfinished record
    // would vanish unreported.
    if (reader.openQuote()) {
        return failed(reader.recordLine(), "a quote opened in this record is never closed");
    }
    return finished(result);
}

}  // namespace

ImportResult importStream(xbase::Table& table, const JokeFields& fields, const TypeNames& typeNames,
                          ExchangeFormat format, std::istream& in, const ImportOptions& options,
                          const ImportProgress& progress, long long totalBytes) {
    switch (format) {
        // Tagged text leaves the switch for the call after it, which also takes any value without
        // a case.
        case ExchangeFormat::Tagged:
            break;
        case ExchangeFormat::Fortune:
            // No index is passed here, so the entries are not rotated unless FortuneIndexHeader's
            // defaults say so; importFile calls the fortune reader directly to supply one.
            return importFortuneStream(table, fields, typeNames, options, in, progress, totalBytes);
        case ExchangeFormat::Csv:
            return importCsvStream(table, fields, typeNames, options, in, progress, totalBytes);
        case ExchangeFormat::Json:
            return importJsonStream(table, fields, typeNames, options, in, progress, totalBytes);
    }
    return importTaggedStream(table, fields, typeNames, in, totalBytes, progress, options);
}

ImportResult importFile(xbase::Table& table, const JokeFields& fields, const TypeNames& typeNames,
                        ExchangeFormat format, const std::string& path,
                        const ImportOptions& options, const ImportProgress& progress) {
    ImportResult result;
    std::ifstream in;
    long long total = -1;
    if (!openImportFile(path, in, total, result)) return result;
    if (format == ExchangeFormat::Fortune) {
        // strfile -x marks a file of rot13 texts, and -c another delimiter, in its index only.
        std::ifstream dat;
        std::string header(24, '\0');
        // The index is looked for under the full name plus .dat, so jokes.txt has jokes.txt.dat.
        // Not finding one is no error.
        if (platform::openRegularFile(path + ".dat", dat).outcome ==
            platform::FileOpening::Opened) {
            dat.read(header.data(), static_cast<std::streamsize>(header.size()));
            header.resize(static_cast<std::size_t>(dat.gcount()));
        }
        return importFortuneStream(table, fields, typeNames, options, in, progress, total,
                                   fortuneIndexHeader(header));
    }
    return importStream(table, fields, typeNames, format, in, options, progress, total);
}

}  // namespace data
