// What every import does with the lines it reads and the jokes it finds in
// them, whatever the file's format: the lines as UTF-8 and the problems of
// the file itself, and one place where a joke is numbered, typed, has its
// title cut to the field, is appended, and the progress is reported.
#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "data/exchange/text_import.h"
#include "platform/text_file.h"

namespace data {

struct Joke;

// A joke number as a file gives it: a whole number from 1, blanks around it
// allowed; none for anything else.
std::optional<long> jokeNumberOf(std::string_view text);

// Jokes between two progress reports.
inline constexpr long kImportProgressEvery = 512;

// The lines of an imported file as UTF-8 (see platform::TextLineReader); a
// problem of the file itself stops them and becomes the import's outcome.
class ImportLines {
  public:
    // Lines in the options' code page, if they name one; result counts the
    // lines read as Windows-1252 otherwise.
    ImportLines(std::istream& in, const ImportOptions& options, ImportResult& result)
        : m_reader(in, kImportLineLimit), m_result(result) {
        m_reader.readAs(options.codePage);
    }

    // The next line; false at the end of the file or when reading stopped
    // on a problem (see stopped()).
    bool next(std::string& line);
    // The problem that stopped the reading, if any.
    std::optional<ImportOutcome> stopped() const;
    // The number of the line last read; on a problem, of the line at fault.
    long lineNumber() const { return m_reader.lineNumber(); }
    // Bytes of the file consumed so far.
    long long done() const { return m_reader.bytesRead(); }

  private:
    platform::TextLineReader m_reader;
    platform::TextLineReader::Read m_read = platform::TextLineReader::Read::Line;
    ImportResult& m_result;
};

// Where a joke stands in its file, for what the result notes of it.
struct JokeLines {
    long type = 0;   // the line that names its type; a CSV or JSON record's first line
    long title = 0;  // the line of its title
};

// Notes the lines of a stored joke that held a character the table could
// not hold. Without one, the title's line is noted.
using ReplacedLinesNoter = std::function<void(const Joke& joke, NotedLines& lines)>;

// Stores the jokes of one import into the table and keeps the result: the
// count, the warnings, the type names no entry has, the outcome of a stop.
class JokeSink {
  public:
    // REQUIRES: every argument outlives the sink.
    JokeSink(xbase::Table& table, const JokeFields& fields, const TypeNames& typeNames,
             const ImportOptions& options, ImportResult& result, const ImportProgress& progress,
             long long totalBytes);

    // Stores joke, its type named typeName (unless the options give every
    // joke one type), done bytes of the file read. False when the import
    // must stop: the engine refused the joke, its number was taken
    // (keepNumbers), or the progress said stop; the result says which.
    bool store(Joke& joke, std::string_view typeName, JokeLines lines, long long done,
               const ReplacedLinesNoter& noteReplaced = {});
    // The same for a joke whose format names no type (a fortune): the
    // options' type, else the one joke.type holds.
    bool store(Joke& joke, JokeLines lines, long long done);

  private:
    // Whether the options' duplicate screen leaves joke out; counted when it does.
    bool leftOut(const Joke& joke);
    bool append(Joke& joke, JokeLines lines, long long done,
                const ReplacedLinesNoter& noteReplaced);
    // The type typeName stands for; an unknown name is noted and gives 0.
    int typeOf(std::string_view typeName, long line);

    xbase::Table& m_table;
    const JokeFields& m_fields;
    const TypeNames& m_typeNames;
    const ImportOptions& m_options;
    ImportResult& m_result;
    const ImportProgress& m_progress;
    long long m_total;
    std::unordered_set<long> m_numbers;  // the numbers kept so far
    // A folded unknown name and its entry in the result's unknownTypes.
    std::unordered_map<std::string, std::size_t> m_unknown;
    std::optional<std::size_t> m_jokeUnknown;  // the entry of the joke under way
};

}  // namespace data
