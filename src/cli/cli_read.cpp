// The commands that only read a database: list, show, tell and export.
#include <functional>
#include <memory>
#include <optional>

#include "cli/cli_commands.h"
#include "cli/cli_listing.h"
#include "cli/cli_options.h"
#include "data/duplicates.h"
#include "data/exchange/export_file.h"
#include "data/exchange/joke_export.h"
#include "data/exchange/json_text.h"
#include "data/joke_record.h"
#include "data/joke_state.h"
#include "files/database_files.h"
#include "platform/case_fold.h"
#include "platform/strings.h"

namespace cli {

namespace {

// Leaves format alone when the option is not given, so the caller sets its default first.
// rowsAllowed decides whether csv is among the choices; where it is false, csv is refused like an
// unknown name.
Outcome listFormatOf(const Parsed& parsed, bool rowsAllowed, ListFormat& format) {
    if (!parsed.given("format")) return Outcome::success();
    const std::string name = platform::foldCase(parsed.value("format"));
    if (name == "csv" && rowsAllowed) {
        format = ListFormat::Csv;
    } else if (name == "json") {
        format = ListFormat::Json;
    } else {
        return usage(rowsAllowed ? "--format takes csv or json" : "--format takes json");
    }
    return Outcome::success();
}

// Adds a line end only to a text that has some content and no line end of its own: "Ha" is closed
// with one, "Ha\n" stays as it is, and an empty text puts Memo: directly below Text:.
void printJoke(const data::Joke& joke, const data::TypeNames& types, std::ostream& out) {
    out << "Number: " << joke.number << "\n";
    out << "Type: " << types.typeNameOf(joke.type) << "\n";
    out << "Title: " << forTerminal(joke.title) << "\n";
    const std::string text = forTerminal(joke.text);
    const std::string memo = forTerminal(joke.memo);
    out << "Text:\n" << text << (text.empty() || text.back() == '\n' ? "" : "\n");
    out << "Memo:\n" << memo << (memo.empty() || memo.back() == '\n' ? "" : "\n");
}

// Writes one file of an export (the file itself, a fortune's .dat), through
// ExportFile as the program's Export does.
Outcome exportToFile(const std::string& path, const std::vector<std::string>& databaseFiles,
                     const std::function<bool(std::ostream&)>& write) {
    // The database's own files are handed over so that ExportFile can report a path that names one
    // of them as a problem, before write runs.
    data::ExportFile file(path, databaseFiles);
    if (file.problem() != data::ExportFileProblem::None) {
        return failed(path + ": " + data::exportFileProblemText(file.problem()));
    }
    // When write returns false the file is not committed, yet the outcome is a success: the reason
    // is known only to the caller, which must look at its own result afterwards, as commandExport
    // does with result.status.
    if (!write(file.stream())) return Outcome::success();
    if (!file.commit()) return failed(path + ": the file could not be written");
    return Outcome::success();
}

}  // namespace

// Settles all that the command line alone can decide before the database is opened, so a wrong
// option is reported without touching the file. The settings have to come before the criteria,
// because --type is looked up in the user's type names.
Outcome commandList(const std::vector<std::string>& arguments, std::ostream& out) {
    Parsed parsed;
    if (Outcome step =
            parse(arguments, {{"sort", "find", "type", "format"}, {"favourites"}}, parsed);
        !step.ok())
        return step;
    if (Outcome step = expectPositional(parsed, 1, "list"); !step.ok()) return step;
    ListFormat format = ListFormat::Rows;
    if (Outcome step = listFormatOf(parsed, true, format); !step.ok()) return step;
    Settings settings;
    data::SearchCriteria criteria;
    int sortMode = data::kSortByNumber;
    if (Outcome step = criteriaFromOptions(parsed, settings.types, criteria, sortMode); !step.ok())
        return step;

    ReadSession read;
    if (Outcome step = read.open(databasePath(parsed.positional[0])); !step.ok()) return step;
    xbase::Table& table = *read.table();
    std::unique_ptr<xbase::Relation> relation;
    if (Outcome step = narrowedRelation(table, criteria, sortMode, relation); !step.ok())
        return step;

    // The favourites are no part of the relation's filter: they live in the JokeState, so each
    // record is tested by its key while the listing is written. The lambda holds state and fields
    // by reference, and both outlive the call.
    if (parsed.has("favourites")) {
        data::JokeState state(databasePath(parsed.positional[0]));
        const data::JokeFields& fields = read.fields();
        return writeListing(
            table, fields, *relation, settings.types, format,
            [&](const xbase::Table& t) {
                return state.favourites.contains(data::jokeKeyOf(t, fields));
            },
            out);
    }
    return writeListing(table, read.fields(), *relation, settings.types, format, listingThreads(),
                        out);
}

// The number is parsed before the database is opened, so "show DB abc" fails without opening it.
Outcome commandShow(const std::vector<std::string>& arguments, std::ostream& out) {
    Parsed parsed;
    if (Outcome step = parse(arguments, {{"format"}, {}}, parsed); !step.ok()) return step;
    if (Outcome step = expectPositional(parsed, 2, "show"); !step.ok()) return step;
    ListFormat format = ListFormat::Rows;
    if (Outcome step = listFormatOf(parsed, false, format); !step.ok()) return step;
    long number = 0;
    if (Outcome step = parseNumber(parsed.positional[1], number); !step.ok()) return step;
    Settings settings;
    ReadSession read;
    if (Outcome step = read.open(databasePath(parsed.positional[0])); !step.ok()) return step;
    // The search also moves the table to the joke it finds, and readJoke below reads the record
    // the table stands on. Nothing may move the table between the two.
    if (!data::findJokeByNumber(*read.table(), number)) {
        return failed("no joke has the number " + std::to_string(number));
    }
    const data::Joke joke = data::readJoke(*read.table(), read.fields());
    if (format == ListFormat::Json) {
        out << data::jokeJson(joke, settings.types.typeNameOf(joke.type)) << "\n";
    } else {
        printJoke(joke, settings.types, out);
    }
    return Outcome::success();
}

// Finds groups of jokes and prints one group per line, or a JSON array of groups. The shape of a
// JSON group depends on the search: a bare array of numbers for equal jokes, an object with
// numbers and likeness for near ones.
Outcome commandDuplicates(const std::vector<std::string>& arguments, std::ostream& out) {
    Parsed parsed;
    if (Outcome step = parse(arguments, {{"format", "likeness"}, {"near"}}, parsed); !step.ok())
        return step;
    if (Outcome step = expectPositional(parsed, 1, "duplicates"); !step.ok()) return step;
    ListFormat format = ListFormat::Rows;
    if (Outcome step = listFormatOf(parsed, false, format); !step.ok()) return step;
    data::DuplicateSearch search;
    // --likeness alone is enough to ask for near duplicates; --near without it keeps the default
    // likeness of DuplicateSearch.
    search.near = parsed.has("near") || parsed.given("likeness");
    if (parsed.given("likeness")) {
        long percent = 0;
        const std::string value = parsed.value("likeness");
        // The message of parseNumber speaks of a joke number, so it is dropped for one about
        // percentages. The range is checked on the long, which makes the cast to int below
        // lossless; 50 and 100 themselves are accepted.
        if (!parseNumber(value, percent).ok() || percent < 50 || percent > 100) {
            return usage("--likeness takes a percentage from 50 to 100");
        }
        search.likeness = static_cast<int>(percent);
    }
    ReadSession read;
    if (Outcome step = read.open(databasePath(parsed.positional[0])); !step.ok()) return step;
    const data::DuplicateReport report = data::findDuplicates(*read.table(), read.fields(), search);
    // Checked before the first output, so a failed search leaves no half-written JSON behind.
    if (!report.status.ok()) return failed(report.status.message());

    // Joins the numbers of one group, with the separator before each but the first: 3 and 8 give
    // "3 8" for the terminal and "3, 8" inside JSON.
    const auto numbers = [&](const data::DuplicateGroup& group, const char* between) {
        std::string text;
        for (long number : group.numbers) {
            if (!text.empty()) text += between;
            text += std::to_string(number);
        }
        return text;
    };
    if (format == ListFormat::Json) {
        out << "[";
        // Empty for the first group and "," from then on, so no comma follows the last group,
        // which JSON would not allow.
        const char* comma = "";
        for (const data::DuplicateGroup& group : report.groups) {
            out << comma << "\n  ";
            comma = ",";
            if (search.near) {
                out << "{\"numbers\": [" << numbers(group, ", ")
                    << "], \"likeness\": " << group.likeness << "}";
            } else {
                out << "[" << numbers(group, ", ") << "]";
            }
        }
        // Without groups the output is [] on one line; otherwise the closing bracket gets a line
        // of its own.
        out << (report.groups.empty() ? "]\n" : "\n]\n");
        return Outcome::success();
    }
    for (const data::DuplicateGroup& group : report.groups) {
        out << numbers(group, " ");
        if (search.near) out << " (" << group.likeness << "% alike)";
        out << "\n";
    }
    return Outcome::success();
}

// Writes the jokes to a file or, for the path "-", to out. Whatever the user should know about the
// export goes to err, because out may be carrying the export itself.
Outcome commandExport(const std::vector<std::string>& arguments, std::ostream& out,
                      std::ostream& err) {
    Parsed parsed;
    if (Outcome step = parse(arguments, {{"format"}, {"spreadsheet"}}, parsed); !step.ok())
        return step;
    if (Outcome step = expectPositional(parsed, 2, "export"); !step.ok()) return step;
    const std::string formatName =
        parsed.given("format") ? platform::foldCase(parsed.value("format")) : std::string("tagged");
    const std::optional<data::ExchangeFormat> format = data::exchangeFormatNamed(formatName);
    if (!format) return usage("--format takes tagged, fortune, csv or json");
    data::ExportOptions options;
    options.spreadsheet = parsed.has("spreadsheet");
    // Checked against the format in effect, so --spreadsheet without --format is refused as well:
    // the default is tagged.
    if (options.spreadsheet && *format != data::ExchangeFormat::Csv) {
        return usage("--spreadsheet is for --format csv");
    }
    const std::string& path = parsed.positional[1];

    Settings settings;
    const std::string database = databasePath(parsed.positional[0]);
    // A database is two files here, the table and the .dbt beside it, and an export may overwrite
    // neither.
    const std::vector<std::string> databaseFiles{database, data::withExtension(database, "dbt")};
    // Refused before the database is opened: its lock must not be in the way.
    if (path != "-" && data::isOneOf(path, databaseFiles)) {
        return failed(path + ": " +
                      data::exportFileProblemText(data::ExportFileProblem::DatabaseFile));
    }
    ReadSession read;
    if (Outcome step = read.open(database); !step.ok()) return step;
    // Has to live until exportJokes has run, since options keeps only a pointer to its favourites.
    const data::JokeState state(database);
    options.favourites = &state.favourites;
    data::ExportResult result;
    // Leaves the full result in the variable outside and hands exportToFile just a bool, which
    // decides whether the file is committed.
    const auto writeJokes = [&](std::ostream& stream) {
        result = data::exportJokes(*read.table(), read.fields(), settings.types, *format, stream,
                                   options);
        return result.status.ok();
    };
    if (path == "-") {
        // The returned bool can be ignored here, as result.status is checked right after for both
        // kinds of target.
        writeJokes(out);
    } else if (Outcome step = exportToFile(path, databaseFiles, writeJokes); !step.ok()) {
        return step;
    }
    // Turns a failed export into a failure for files too: exportToFile reports success when the
    // writer gives up, having left the file uncommitted.
    if (!result.status.ok()) return failed(result.status.message());
    // fortune finds an entry through the index beside the file.
    if (*format == data::ExchangeFormat::Fortune && path != "-") {
        // The index was collected while the jokes were written, so it can only follow them. If
        // this second file fails, the fortune file is already committed and stays.
        const auto writeIndex = [&](std::ostream& stream) {
            stream << result.fortuneIndex;
            return true;
        };
        if (Outcome step = exportToFile(path + ".dat", databaseFiles, writeIndex); !step.ok())
            return step;
    }

    const std::string where = path == "-" ? std::string("standard output") : path;
    if (!result.changed.empty()) {
        err << where << ": warning: "
            << (*format == data::ExchangeFormat::Fortune ? "a line of only % written as \"% \" in "
                                                         : "the import will read otherwise ")
            << data::describeJokeNumbers(result.changed) << "\n";
    }
    if (*format == data::ExchangeFormat::Fortune && path == "-") {
        err << where
            << ": warning: no .dat index beside a fortune file on standard output "
               "(strfile makes one)\n";
    }
    if (!result.leftOut.empty()) {
        err << where << ": warning: " << data::describeJokeNumbers(result.leftOut)
            << " left out: a fortune needs a text\n";
    }
    if (result.textsOnly > 0) {
        err << where << ": warning: a fortune file keeps only the texts: the titles, memos or "
            << "types of " << counted(result.textsOnly, "joke", "jokes") << " are not in it\n";
    }
    // Kept off standard output when the export went there, where this line would end up among the
    // jokes. A fortune export to f names both files: "Exported 2 jokes to f and f.dat".
    if (path != "-") {
        out << "Exported " << counted(result.jokesWritten, "joke", "jokes") << " to " << path;
        if (*format == data::ExchangeFormat::Fortune) out << " and " << path << ".dat";
        out << "\n";
    }
    return Outcome::success();
}

}  // namespace cli
