// Every joke of a table written out in one of the exchange formats, in
// number order, as UTF-8:
//   tagged   what Import Text File reads (see tagged_export.h)
//   fortune  the texts as a fortune file, and the .dat strfile would make
//   csv      RFC 4180 with the header Number,Type,Title,Text,Memo (or, for
//            spreadsheets, with a byte order mark and formulas guarded)
//   json     an array of {"number", "type", "title", "text", "memo"}
// Types are written as their names.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prompts.h"
#include "xbase/xbase.h"

namespace data {

class JokeMarks;

struct JokeFields;
class TypeNames;

enum class ExchangeFormat { Tagged, Fortune, Csv, Json };

// The format a name stands for ("tagged", "fortune", "csv", "json"); none
// for another name.
std::optional<ExchangeFormat> exchangeFormatNamed(std::string_view name);

// The file dialog filter of a format, as import and export offer it.
platform::FileFilter exchangeFileFilter(ExchangeFormat format);

struct ExportResult {
    xbase::Status status;  // why nothing was written, when the table could not be walked
    long jokesWritten = 0;
    // Jokes written otherwise than stored: in a fortune file a line of only
    // '%' with a blank after it; in tagged text what the import would read
    // otherwise (see tagged_export.h).
    std::vector<long> changed;
    // Jokes a fortune file cannot hold: a text of nothing but blank lines is
    // no entry to fortune.
    std::vector<long> leftOut;
    std::string fortuneIndex;  // the .dat of a fortune export
    // Jokes of a fortune export whose title, memo or type the file cannot
    // keep (an import would give them other ones): a fortune is a text alone.
    long textsOnly = 0;
};

// How a format is written.
struct ExportOptions {
    // CSV for spreadsheets rather than exact RFC 4180: a UTF-8 byte order
    // mark first (LibreOffice and Excel then read UTF-8), and every field
    // that a spreadsheet would run as a formula guarded (spreadsheetField).
    bool spreadsheet = false;
    // The user's favourites: JSON marks each of them "favourite": true.
    const JokeMarks* favourites = nullptr;
};

// Writes the jokes of table to out. The caller checks out for write errors.
ExportResult exportJokes(xbase::Table& table, const JokeFields& fields, const TypeNames& typeNames,
                         ExchangeFormat format, std::ostream& out,
                         const ExportOptions& options = {});

// "jokes 3, 7 and 12" (the first ten, then how many more).
std::string describeJokeNumbers(const std::vector<long>& numbers);

}  // namespace data
