// The commands that change a database joke by joke: add and delete.
#include <fstream>
#include <string_view>

#include "cli/cli_commands.h"
#include "cli/cli_options.h"
#include "data/database_append.h"
#include "data/duplicates.h"
#include "data/exchange/exchange_import.h"
#include "data/exchange/text_import.h"
#include "data/joke_record.h"
#include "data/joke_store.h"
#include "platform/case_fold.h"
#include "platform/code_page.h"
#include "platform/text_file.h"

namespace cli {

namespace {

// Gives a size in MB of 2^20 bytes with one decimal, in whole numbers only. Adding 1 << 19, half
// of 2^20, before the shift rounds to the nearest tenth: 1500000 bytes give 15000000 + 524288,
// shifted down to 14, so "1.4 MB". A size just over a limit can therefore read the same as the
// limit itself.
std::string megabytes(long long bytes) {
    const long long tenths = (bytes * 10 + (1 << 19)) >> 20;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " MB";
}

// size: how long the text is, empty when not known (standard input is read
// no further than the limit).
Failure tooLong(std::string_view source, const std::string& size) {
    return failed(std::string(source) + ": the text is " + (size.empty() ? "" : size + ", ") +
                  "longer than a joke's text or memo may be (" +
                  megabytes(data::kImportSectionLimit) + ")");
}

// Reads in up to one byte past limit.
bool readAtMost(std::istream& in, std::size_t limit, std::string& bytes) {
    char chunk[64 * 1024];
    // The size is tested between blocks, so the last block may carry bytes up to 64 KiB past
    // limit; a size above limit is how the caller learns that the input was longer. The last,
    // partly filled read fails as a stream operation, yet its gcount is above 0 and its bytes are
    // still appended.
    while (bytes.size() <= limit && in.read(chunk, sizeof chunk).gcount() > 0) {
        bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    // Reaching the end of the input also sets the fail bit, so only the bad bit tells a real read
    // error from a normal end.
    return !in.bad();
}

// The text of --text or --memo, with CR LF line breaks as the table keeps
// them. As the import reads a text: from a regular file only (a folder, a
// device or a pipe refused before it is read) or standard input ("-"), and
// no longer than the import lets the text of one joke be.
Outcome readText(const std::string& path, std::istream& in, std::string& text) {
    const std::string_view source = path == "-" ? std::string_view("standard input") : path;
    std::string bytes;
    if (path == "-") {
        if (!readAtMost(in, data::kImportSectionLimit, bytes))
            return failed("standard input could not be read");
    } else {
        std::ifstream file;
        const platform::OpenedFile opened = platform::openRegularFile(path, file);
        if (opened.outcome == platform::FileOpening::Missing)
            return failed(path + ": the file could not be opened");
        if (opened.outcome != platform::FileOpening::Opened)
            return failed(path + ": only a text file can be read: " + opened.reason);
        // The size is known before reading, so a file that is too long is refused without loading
        // it, and the message can name its size.
        if (opened.size > static_cast<long long>(data::kImportSectionLimit))
            return tooLong(source, megabytes(opened.size));
        if (!readAtMost(file, data::kImportSectionLimit, bytes))
            return failed(path + ": the file could not be read");
    }
    // Catches standard input, whose length is not known beforehand, and a file that grew after its
    // size was taken.
    if (bytes.size() > data::kImportSectionLimit) return tooLong(source, {});
    if (!platform::isValidUtf8(bytes)) {
        return failed(std::string(source) + ": the text is not UTF-8");
    }
    // A byte order mark is valid UTF-8 and passes the check above; left in, it would become the
    // first character of the joke. An input shorter than three bytes simply compares unequal.
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
    text.clear();
    text.reserve(bytes.size() + bytes.size() / 16);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Only a line feed without a carriage return before it gets one, so "a\nb\r\n" becomes
        // "a\r\nb\r\n" and breaks that are CR LF already are not doubled. A carriage return
        // standing alone is copied as it is.
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) text += '\r';
        text += bytes[i];
    }
    // The added carriage returns count too: a text of bare line feeds doubles in length, so one
    // that passed the first check can still be too long here.
    if (text.size() > data::kImportSectionLimit) {
        return tooLong(
            source, megabytes(static_cast<long long>(text.size())) + " with its CR LF line ends");
    }
    return Outcome::success();
}

}  // namespace

// Turns the parsed options into a request and refuses combinations that make no sense. The format
// has to be settled first, because the checks of --encoding and --keep-numbers look at
// request.format; without --format they use the value the request came in with. The caller must
// have made sure that there is a positional argument.
Outcome importRequest(const Parsed& parsed, ImportRequest& request) {
    request.path = parsed.positional[0];
    if (parsed.given("format")) {
        const std::string name = platform::foldCase(parsed.value("format"));
        const std::optional<data::ExchangeFormat> format = data::exchangeFormatNamed(name);
        if (!format) return usage("--format takes tagged, fortune, csv or json");
        request.format = *format;
    }
    if (parsed.given("type")) request.typeName = parsed.value("type");
    request.addTypes = parsed.has("add-types");
    request.keepNumbers = parsed.has("keep-numbers");
    request.skipDuplicates = parsed.has("skip-duplicates");
    if (parsed.given("encoding")) {
        if (request.format == data::ExchangeFormat::Json) {
            return usage("--encoding is for the text formats: JSON is UTF-8");
        }
        request.codePage = platform::codePageNamed(parsed.value("encoding"));
        // Code page 0 is the answer for an unknown name, so it can't stand for an encoding here.
        if (request.codePage == 0) {
            return usage("--encoding " + parsed.value("encoding") +
                         ": no such encoding here (iso-8859-3, cp1251, koi8-r, utf-8 ...)");
        }
    }
    // An empty --type counts as no type, here as in importText.
    if (request.addTypes && !request.typeName.empty()) {
        return usage("--add-types and --type exclude each other");
    }
    if (request.keepNumbers && request.format != data::ExchangeFormat::Csv &&
        request.format != data::ExchangeFormat::Json) {
        return usage("--keep-numbers is for csv and json: the other formats hold no numbers");
    }
    return Outcome::success();
}

// Runs the import into the table of a work session that must already be open. The returned outcome
// fails only for an unknown --type name; how the import itself went is in result, which the caller
// must look at even after success.
Outcome importText(const ImportRequest& request, const data::TypeNames& types, WorkSession& work,
                   std::istream& in, data::ImportResult& result) {
    data::ImportOptions options;
    options.keepNumbers = request.keepNumbers;
    options.codePage = request.codePage;
    // The options hold only a pointer to the screen, so it has to live until the import below has
    // returned.
    data::DuplicateScreen screen;
    if (request.skipDuplicates) options.duplicates = &screen;
    if (!request.typeName.empty()) {
        int type = 0;
        // The name is looked up before the import starts, so a mistyped type leaves the table
        // untouched.
        if (Outcome step = typeNamed(types, request.typeName, type); !step.ok()) return step;
        options.type = type;
    }
    xbase::Table& table = *work.table();
    if (request.path != "-") {
        result =
            data::importFile(table, work.fields(), types, request.format, request.path, options);
    } else {
        result = data::importStream(table, work.fields(), types, request.format, in, options);
    }
    return Outcome::success();
}

namespace {

// "(line 2)", "(lines 5 and 9)".
std::string linesOf(const data::UnknownTypeName& unknown) {
    const std::string lines = data::describeLines(unknown.lines);  // "on line 4"
    return "(" + lines.substr(lines.find(' ') + 1) + ")";
}

}  // namespace

// Decides what becomes of the type names that the import met but did not know, so it needs the
// result of importText and the same work session. It either fails with one message listing them
// all with their lines, or adds them to the settings' types.
Outcome settleUnknownTypes(const ImportRequest& request, const data::ImportResult& result,
                           const std::string& textPath, WorkSession& work) {
    if (result.unknownTypes.empty()) return Outcome::success();
    std::vector<std::string> named;
    std::string untyped;  // the jokes that name no type at all
    for (const data::UnknownTypeName& unknown : result.unknownTypes) {
        if (unknown.name.empty()) {
            untyped =
                (unknown.records.size() == 1 ? "a joke without a type " : "jokes without a type ") +
                linesOf(unknown);
        } else {
            named.push_back("\"" + unknown.name + "\" " + linesOf(unknown));
        }
    }
    // A joke that names no type fails the import even with --add-types, as there is no name to
    // add; only --type can help, and the hint at the end of the message changes accordingly.
    if (!request.addTypes || !untyped.empty()) {
        std::string problems;
        for (std::size_t i = 0; i < named.size(); ++i) {
            problems += i == 0 ? "no joke type is named " : i + 1 == named.size() ? " and " : ", ";
            problems += named[i];
        }
        if (!untyped.empty()) problems += (problems.empty() ? "" : "; ") + untyped;
        return failed(textPath + ": " + problems +
                      (untyped.empty() ? "; --add-types adds the names, --type NAME gives every "
                                         "joke one type"
                                       : "; --type NAME gives every joke one type"));
    }
    // The settings are opened for writing only here, once nothing but adding names is left to do.
    Settings settings(Settings::Access::Write);
    std::string reason;
    if (!data::addUnknownTypeNames(*work.table(), work.fields(), settings.types, result, reason)) {
        return failed(settings.profile.filePath() +
                      ": the type names could not be added: " + reason);
    }
    return Outcome::success();
}

// Adds one joke and prints its number. The options, the type, the title and both texts are checked
// before the work session starts, so a wrong argument or an unreadable file ends the command
// before the database is touched.
Outcome commandAdd(const Arguments& arguments, std::istream& in, std::ostream& out,
                   std::ostream& err) {
    Parsed parsed;
    if (Outcome step = parse(arguments, {{"type", "title", "text", "memo"}, {"lossy"}}, parsed);
        !step.ok())
        return step;
    if (Outcome step = expectPositional(parsed, 1, "add"); !step.ok()) return step;
    if (!parsed.given("type") || !parsed.given("title")) {
        return usage("add needs --type NAME and --title TITLE");
    }
    // The first of the two would read the input to its end and leave nothing for the second.
    if (parsed.given("text") && parsed.given("memo") && parsed.value("text") == "-" &&
        parsed.value("memo") == "-") {
        return usage("only one of --text and --memo can read standard input");
    }
    Settings settings;
    data::Joke joke;
    if (Outcome step = typeNamed(settings.types, parsed.value("type"), joke.type); !step.ok())
        return step;
    joke.title = parsed.value("title");
    if (joke.title.find_first_of("\r\n") != std::string::npos) {
        return failed("a title is one line");
    }
    if (parsed.given("text")) {
        if (Outcome step = readText(parsed.value("text"), in, joke.text); !step.ok()) return step;
    }
    if (parsed.given("memo")) {
        if (Outcome step = readText(parsed.value("memo"), in, joke.memo); !step.ok()) return step;
    }

    const std::string target = databasePath(parsed.positional[0]);
    WorkSession work;
    if (Outcome step = work.startFrom(target); !step.ok()) return step;
    xbase::Table& table = *work.table();
    // The title is cut before the characters are checked, so those beyond its width can't make the
    // command fail.
    if (data::fitTitle(table, work.fields(), joke.title)) {
        err << "jestwell-cli: warning: the title is cut to the " << data::kTitleWidth
            << " bytes a joke title holds\n";
    }
    // Without --lossy a character the database can't hold stops the command before anything is
    // appended; with it the joke is stored and the replaced characters are reported below.
    if (const std::u32string lost = data::unstorableCharacters(&table, joke);
        !lost.empty() && !parsed.has("lossy")) {
        return unstorable(target, table, lost, "the joke \"" + joke.title + "\"");
    }
    joke.number = data::nextFreeNumber(table, table.recordCount());
    const data::JokeWrite written = data::appendJoke(table, work.fields(), joke);
    if (!written.ok()) return failed(written.status.message());
    if (!written.replaced.empty()) {
        err << "jestwell-cli: warning: the characters "
            << platform::describeCharacters(written.replaced)
            << " have no place in a joke database and were stored as '?'\n";
    }
    // The number is printed only after finish() has succeeded, so a number on the output means a
    // finished command. Warnings go to err, which leaves the number alone on out for a script to
    // read.
    if (Outcome step = work.finish(); !step.ok()) return step;
    out << joke.number << "\n";
    return Outcome::success();
}

// Deletes the joke with the given number. The number is parsed before the work session starts, and
// finish() is reached only when the deletion succeeded.
Outcome commandDelete(const Arguments& arguments, std::ostream& out) {
    Parsed parsed;
    if (Outcome step = parse(arguments, {}, parsed); !step.ok()) return step;
    if (Outcome step = expectPositional(parsed, 2, "delete"); !step.ok()) return step;
    long number = 0;
    if (Outcome step = parseNumber(parsed.positional[1], number); !step.ok()) return step;
    const std::string target = databasePath(parsed.positional[0]);
    WorkSession work;
    if (Outcome step = work.startFrom(target); !step.ok()) return step;
    const data::StoreResult deleted = data::deleteJoke(*work.table(), number);
    // A missing joke gets its own message, which names the number asked for; other failures pass
    // on the store's reason.
    if (deleted.outcome == data::StoreOutcome::JokeGone) {
        return failed("no joke has the number " + std::to_string(number));
    }
    if (!deleted.ok()) return failed(deleted.reason);
    if (Outcome step = work.finish(); !step.ok()) return step;
    out << "Deleted joke " << number << "\n";
    return Outcome::success();
}

}  // namespace cli
