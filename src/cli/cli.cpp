/*
 * Runs one jestwell-cli command line and turns the result into an exit status. runCli picks a
 * command by the first argument and hands it the streams; the command returns an Outcome, and a
 * step that fails is returned at once, so that runCli alone writes the final message and chooses
 * the status. create, import, convert and append do their work in the table of a WorkSession and
 * call finish before they report, so a return ahead of finish leaves the database as it was. check
 * opens a ReadSession instead.
 */
#include "cli/cli.h"

#include <filesystem>
#include <iostream>

#include "cli/cli_commands.h"
#include "cli/cli_database.h"
#include "cli/cli_options.h"
#include "data/data_texts.h"
#include "data/database_append.h"
#include "data/database_convert.h"
#include "data/duplicates.h"
#include "data/exchange/text_import.h"
#include "data/joke_record.h"
#include "data/joke_state.h"
#include "platform/code_page.h"
#include "platform/strings.h"
#include "platform/version.h"

namespace cli {

namespace {

// --- Commands ---

Outcome commandCreate(const std::vector<std::string>& arguments, std::ostream& out) {
    Parsed parsed;
    // The first list names the options that take a value, the second the plain switches. With
    // "create --encoding cp1252 jokes.dbf --force" the only positional argument left is jokes.dbf.
    // Each step lives only inside its own if, which is why the name can be used again on the next
    // line.
    if (Outcome step = parse(arguments, {{"encoding"}, {"force"}}, parsed); !step.ok()) return step;
    if (Outcome step = expectPositional(parsed, 1, "create"); !step.ok()) return step;
    xbase::TextEncoding encoding;
    if (Outcome step = tableEncodingOption(parsed, "encoding", encoding); !step.ok()) return step;
    std::string target;
    // Settles the full target before any work begins: without --force an existing database is
    // refused here, not after a new one has been built.
    if (Outcome step = newDatabaseTarget(parsed.positional[0], parsed.has("force"), target);
        !step.ok())
        return step;

    WorkSession work;
    // startNew gives an empty table in the chosen encoding. Nothing is added before finish, and
    // that is what makes the new database an empty one.
    if (Outcome step = work.startNew(target, encoding); !step.ok()) return step;
    if (Outcome step = work.finish(); !step.ok()) return step;
    out << "Created " << target << "\n";
    return Outcome::success();
}

// What stopped an import, for standard error: "FILE: reason" for a file that
// could not be read, "FILE:LINE: reason" for a problem in it. Nothing is
// written then: a half-imported database is no database.
Outcome importFailure(const data::ImportResult& result, const std::string& textPath) {
    // An empty text file counts as success here, so commandImport goes on with its remaining steps
    // and still makes a database from it.
    switch (result.outcome) {
        case data::ImportOutcome::Imported:
        case data::ImportOutcome::EmptyFile:
            return Outcome::success();
        case data::ImportOutcome::CannotOpen:
        case data::ImportOutcome::NotAFile:
        case data::ImportOutcome::Unreadable:
            // These outcomes concern the file as a whole, so no line number is given. The detail
            // is added in brackets only when opening failed and there is one; otherwise the
            // message would end in empty brackets.
            return failed(
                textPath + ": " + data::importErrorText(result) +
                (result.outcome == data::ImportOutcome::CannotOpen && !result.detail.empty()
                     ? " (" + result.detail + ")"
                     : ""));
        // A bad record brings its own wording in detail, while the other outcomes get theirs from
        // importErrorText. Both forms put the line after the path, as in "jokes.txt:12: reason".
        case data::ImportOutcome::BadRecord:
            return failed(textPath + ":" + std::to_string(result.line) + ": " + result.detail);
        // Takes every outcome not named above, so one added to the enumeration later is treated as
        // a failure with a line number until it gets a case of its own.
        default:
            return failed(textPath + ":" + std::to_string(result.line) + ": " +
                          data::importErrorText(result));
    }
}

// The import's warnings in the compiler's form, so that an editor can jump
// to the line when there is one.
void warnOfImportChanges(const data::ImportResult& result, const std::string& textPath,
                         std::ostream& err) {
    // With exactly one line the number goes behind the path: "jokes.txt:12: warning: ...". With
    // several the path stands alone and describeLines names them at the end. The single-line form
    // takes first.front(), so a count of 1 must come with an entry in first.
    const auto warn = [&](const data::NotedLines& lines, const std::string& what) {
        if (lines.empty()) return;
        err << textPath;
        if (lines.count == 1) err << ":" << lines.first.front();
        err << ": warning: " << what;
        if (lines.count > 1) err << " " << data::describeLines(lines);
        err << "\n";
    };
    // The number shown counts characters, while the lines come from replacedLines; one line can
    // hold several such characters, so the two may differ.
    warn(result.replacedLines, counted(result.replacedCharacters, "character", "characters") +
                                   " that a joke database cannot hold stored as '?'");
    // Here the count of the noted lines itself serves as the number of titles. A cut title is only
    // a warning: the import carries on and stores the shortened one.
    warn(result.cutTitles, counted(result.cutTitles.count, "title", "titles") + " longer than " +
                               std::to_string(data::kTitleWidth) + " characters cut");
}

// The summary's note of the copies --skip-duplicates left out.
std::string leftOutText(long duplicates) {
    // Nothing left out gives an empty text, so callers can append the result without a test. Three
    // give " (3 duplicates left out)", with the blank in front included.
    if (duplicates == 0) return {};
    return " (" + counted(duplicates, "duplicate", "duplicates") + " left out)";
}

// Builds a new database from a text file in a working table. Options, request and target are
// checked first, then the text is read, then the result is judged; each of these can return before
// finish. Only the favourites and the report come after finish.
Outcome commandImport(const std::vector<std::string>& arguments, std::istream& in,
                      std::ostream& out, std::ostream& err) {
    Parsed parsed;
    if (Outcome step = parse(arguments,
                             {{"format", "type", "database-encoding", "encoding"},
                              {"force", "add-types", "keep-numbers", "skip-duplicates", "lossy"}},
                             parsed);
        !step.ok())
        return step;
    // The first positional argument is the text file, or "-" for standard input, and the second is
    // the database to create. append takes them the other way round: database first, source
    // second.
    if (Outcome step = expectPositional(parsed, 2, "import"); !step.ok()) return step;
    xbase::TextEncoding encoding;
    // Two encodings are in play: --database-encoding decides how the new table stores its text,
    // while --encoding describes the file being read and belongs to the request.
    if (Outcome step = tableEncodingOption(parsed, "database-encoding", encoding); !step.ok())
        return step;
    ImportRequest request;
    if (Outcome step = importRequest(parsed, request); !step.ok()) return step;
    const std::string& textPath = parsed.positional[0];
    std::string target;
    if (Outcome step = newDatabaseTarget(parsed.positional[1], parsed.has("force"), target);
        !step.ok())
        return step;

    Settings settings;
    WorkSession work;
    if (Outcome step = work.startNew(target, encoding); !step.ok()) return step;
    data::ImportResult result;
    // The type names of the settings go in with the request, so that names in the file can be
    // matched against them; those without a match are left for settleUnknownTypes.
    if (Outcome step = importText(request, settings.types, work, in, result); !step.ok())
        return step;
    // This must come before settleUnknownTypes, which can write new type names to the settings: a
    // file that could not be read or has a bad record must not leave its names there.
    if (Outcome step = importFailure(result, textPath); !step.ok()) return step;
    if (Outcome step = settleUnknownTypes(request, result, textPath, work); !step.ok()) return step;
    // Characters the table's encoding cannot hold end the import here, ahead of finish, unless
    // --lossy accepts the loss. The message names the characters and the lines they stand in.
    if (!result.unstorable.empty() && !parsed.has("lossy")) {
        return unstorable(target, *work.table(), result.unstorable,
                          textPath + ", " + data::describeLines(result.replacedLines));
    }
    // Past the test above, replaced characters can only be there because --lossy was given, so a
    // warning is enough.
    warnOfImportChanges(result, textPath, err);
    if (Outcome step = work.finish(); !step.ok()) return step;
    // The favourites the file marks become the user's favourites of the new database.
    if (!result.favouriteKeys.empty()) {
        // The favourites are kept by user and database, outside the database files, and are added
        // only once finish has put the new database in place. Should writing them fail, the import
        // has still succeeded, so this is a warning and the exit status stays 0.
        data::JokeState state(target);
        if (!state.favourites.add(result.favouriteKeys))
            err << state.favourites.path() << ": warning: the favourites could not be written\n";
    }
    // The line is put together from parts and ended further down. A full one reads "Imported 12
    // jokes into jokes.dbf (1 duplicate left out) (2 lines not UTF-8 read as Windows-1252; ...)".
    out << "Imported " << counted(result.jokesAdded, "joke", "jokes") << " into " << target
        << leftOutText(result.duplicatesLeftOut);
    if (result.linesReadAsWindows1252 > 0) {
        out << " (" << counted(result.linesReadAsWindows1252, "line", "lines")
            << " not UTF-8 read as Windows-1252; --encoding names the file's encoding)";
    }
    out << "\n";
    return Outcome::success();
}

// Rewrites a database in the other encoding, as one replacement of the pair.
Outcome commandConvert(const std::vector<std::string>& arguments, std::ostream& out,
                       std::ostream& err) {
    Parsed parsed;
    if (Outcome step = parse(arguments, {{"encoding"}, {"lossy"}}, parsed); !step.ok()) return step;
    if (Outcome step = expectPositional(parsed, 1, "convert"); !step.ok()) return step;
    // create may go without --encoding, but a conversion needs its goal spelled out, so the
    // option's absence is caught here before tableEncodingOption is asked.
    if (!parsed.given("encoding")) return usage("convert needs --encoding utf-8 or cp1252");
    xbase::TextEncoding encoding;
    if (Outcome step = tableEncodingOption(parsed, "encoding", encoding); !step.ok()) return step;
    const std::string target = databasePath(parsed.positional[0]);
    std::error_code error;
    // The error_code form of exists does not throw. A path that cannot be examined gives false as
    // well and is reported as a file that does not exist.
    if (!std::filesystem::exists(target, error)) {
        return failed(target + ": " + platform::loadString(platform::text::kFileDoesNotExist));
    }

    WorkSession work(err);
    // The working table starts empty in the new encoding although the target exists. The old jokes
    // are read through a separate table below, and finish then puts the new pair in place of the
    // old one.
    if (Outcome step = work.startNew(target, encoding); !step.ok()) return step;
    xbase::Engine engine;
    xbase::Status status;
    // engine is declared before source and so is destroyed after it; keep that order, since the
    // table was opened through the engine.
    const std::unique_ptr<xbase::Table> source = engine.openTable(target, &status);
    if (!source) return failed(target + " cannot be opened: " + status.message());
    // A table that opens need not be a joke database. One without the joke fields is turned away
    // before convertJokes relies on them.
    if (!data::holdsJokes(data::lookUpFields(*source))) {
        return failed(data::texts::holdsNoJokes(target));
    }
    const std::string from = data::encodingName(*source);
    const std::string to = data::encodingName(*work.table());
    // The names are taken from the two tables themselves, not from the option. When they agree, as
    // for a UTF-8 database given --encoding utf-8, the command returns without finish: the
    // database is not rewritten and the status is 0.
    if (from == to) {
        out << target << " holds " << to << " text already\n";
        return Outcome::success();
    }
    const data::ConvertResult result =
        data::convertJokes(*source, *work.table(), parsed.has("lossy"));
    // A failure to read or write is told apart from characters without a place: the first always
    // ends the command, the second only without --lossy.
    if (!result.status.ok()) return failed(result.status.message());
    if (!result.unstorable.empty()) {
        // Shared by the refusal and the warning below, for example "3 jokes, the first number 17".
        // It counts jokes, not characters, and gives the number of a joke the user can look up
        // with show.
        const std::string where = counted(result.jokesWithUnstorable, "joke", "jokes") +
                                  ", the first number " +
                                  std::to_string(result.firstUnstorableNumber);
        if (!parsed.has("lossy")) {
            return failed(to + " has no place for " +
                          platform::describeCharacters(result.unstorable) + " of " + target + " (" +
                          where + "); nothing was changed. --lossy stores them as '?'");
        }
        err << target << ": warning: " << platform::describeCharacters(result.unstorable) << " ("
            << where << ") stored as '?'\n";
    }
    if (Outcome step = work.finish(); !step.ok()) return step;
    out << "Converted " << counted(result.jokesCopied, "joke", "jokes") << " of " << target
        << " from " << from << " to " << to << "\n";
    return Outcome::success();
}

// Adds the jokes of a second database to a working copy of the first. The source is only read; the
// target changes when finish is reached, so a refusal halfway through the source leaves no part of
// its jokes behind.
Outcome commandAppend(const std::vector<std::string>& arguments, std::ostream& out,
                      std::ostream& err) {
    Parsed parsed;
    if (Outcome step = parse(arguments, {{}, {"skip-duplicates", "lossy"}}, parsed); !step.ok())
        return step;
    if (Outcome step = expectPositional(parsed, 2, "append"); !step.ok()) return step;
    const std::string target = databasePath(parsed.positional[0]);
    const std::string sourcePath = databasePath(parsed.positional[1]);

    WorkSession work;
    // startFrom begins with the jokes already there, unlike the startNew of create, import and
    // convert, which begins with an empty table.
    if (Outcome step = work.startFrom(target); !step.ok()) return step;
    xbase::Engine engine;
    data::DuplicateScreen screen;
    const bool skipDuplicates = parsed.has("skip-duplicates");
    // The screen has to learn the target's jokes before the first one is appended, or copies of
    // jokes already there would get through. Without --skip-duplicates a null pointer is passed
    // instead, and no joke is left out as a duplicate.
    if (skipDuplicates) screen.learn(*work.table(), work.fields());
    const data::AppendResult result = data::appendJokes(
        engine, *work.table(), work.fields(), sourcePath, {}, skipDuplicates ? &screen : nullptr);
    // CannotOpen covers both a missing source and a damaged one. Looking for the file tells them
    // apart: if it exists the detail says what is wrong with it, otherwise the plain message about
    // a missing file is used.
    if (result.outcome == data::AppendOutcome::CannotOpen) {
        std::error_code error;
        if (std::filesystem::exists(sourcePath, error)) return failed(result.detail);  // damaged
        return failed(sourcePath + ": " + platform::loadString(platform::text::kFileDoesNotExist));
    }
    if (result.outcome != data::AppendOutcome::Appended) return failed(result.detail);
    // The jokes are in the working copy by now, but returning before finish drops them, so a
    // refusal here costs the target nothing. The message points to the first record concerned.
    if (!result.unstorable.empty() && !parsed.has("lossy")) {
        return unstorable(
            target, *work.table(), result.unstorable,
            sourcePath + ", first in record " + std::to_string(result.firstReplacedRecord));
    }
    if (const std::string warning = data::appendWarningText(result); !warning.empty()) {
        err << sourcePath << ": warning: " << warning << "\n";
    }
    if (Outcome step = work.finish(); !step.ok()) return step;
    out << "Appended " << counted(result.jokesAdded, "joke", "jokes");
    // The numbers are shown only if something was added. Three new jokes and a copy give "Appended
    // 3 jokes as numbers 41 to 43 (1 duplicate left out)"; if all were copies the range is missing
    // and only the count of 0 and the note remain.
    if (result.jokesAdded > 0) {
        out << " as numbers " << result.firstNumber << " to " << result.lastNumber;
    }
    out << leftOutText(result.duplicatesLeftOut) << "\n";
    return Outcome::success();
}

// Reads the table through checkTable and reports either its totals or the first thing it returns
// as a problem. Without --repair nothing is set aside.
Outcome commandCheck(const std::vector<std::string>& arguments, std::ostream& out) {
    Parsed parsed;
    if (Outcome step = parse(arguments, {{}, {"repair"}}, parsed); !step.ok()) return step;
    if (Outcome step = expectPositional(parsed, 1, "check"); !step.ok()) return step;
    const std::string path = databasePath(parsed.positional[0]);
    // The repair goes before the open, so that the database is then opened without the leftover
    // record. It does not replace the check, which follows either way.
    if (parsed.has("repair")) {
        if (Outcome step = setAsideUnusableCommitRecord(path, out); !step.ok()) return step;
    }
    ReadSession read;
    if (Outcome step = read.open(path); !step.ok()) return step;
    const CheckSummary summary = checkTable(*read.table());
    // An empty problem text is the sign of a sound database; any other text becomes the failure
    // message and gives exit status 1.
    if (!summary.problem.empty()) return failed(path + ": " + summary.problem);
    out << path << ": sound, " << counted(summary.records, "record", "records") << " ("
        << summary.deleted << " marked deleted), " << counted(summary.memos, "memo", "memos")
        << " of " << counted(summary.memoBytes, "byte", "bytes") << "\n";
    return Outcome::success();
}

// Whether a successful run of the command line has changed a database or
// the settings.
bool changesSomething(const std::vector<std::string>& arguments) {
    // Needs at least one argument. runCli has already returned for an empty command line before it
    // asks.
    const std::string& command = arguments[0];
    if (command == "types") {
        // types alone only lists the names; add and rename write the settings. The size is tested
        // first because the plain listing has no second argument.
        return arguments.size() > 1 && (arguments[1] == "add" || arguments[1] == "rename");
    }
    return command == "create" || command == "import" || command == "append" || command == "add" ||
           command == "delete" || command == "favourite";
}

}  // namespace

// One long literal, joined from adjacent pieces. It is written with <<, not as a printf format, so
// a % in it is an ordinary character. The options here are not derived from the lists given to
// parse, so a new option has to be entered in both places.
std::string usageText() {
    return "Usage: jestwell-cli COMMAND ARGUMENTS\n"
           "\n"
           "Commands:\n"
           "  create [--encoding utf-8|cp1252] DB [--force]\n"
           "                                  create a new, empty joke database\n"
           "  import [--format tagged|fortune|csv|json] [--type NAME | --add-types]\n"
           "         [--keep-numbers] [--database-encoding utf-8|cp1252] FILE|- DB [--force]\n"
           "         [--skip-duplicates] [--lossy] [--encoding NAME]\n"
           "                                  create a database from a text file\n"
           "  export [--format tagged|fortune|csv|json] [--spreadsheet] DB FILE|-\n"
           "                                  write every joke to a file (tagged by default)\n"
           "  append DB SOURCE [--skip-duplicates] [--lossy]\n"
           "                                  add every joke of SOURCE to DB under new numbers\n"
           "  convert DB --encoding utf-8|cp1252 [--lossy]\n"
           "                                  rewrite DB in the other text encoding\n"
           "  add DB --type NAME --title TITLE [--text FILE|-] [--memo FILE|-] [--lossy]\n"
           "                                  add a joke; prints its number\n"
           "  delete DB NUMBER                delete the joke with that number\n"
           "  list DB [--sort number|type|title] [--find joke|memo|title=TEXT]...\n"
           "          [--type NAME]... [--format csv|json] [--favourites]\n"
           "                                  the joke list (up to five --find, two --type)\n"
           "  show DB NUMBER [--format json]  the joke with that number\n"
           "  tell [DB] [--type NAME]... [--find FIELD=TEXT]... [--plain] [--unseen]\n"
           "       [--forget] [--favourites] [--short | --long] [--length N]\n"
           "                                  a joke picked at random (DB: the default database)\n"
           "  favourite DB NUMBER [--off]     mark a joke as a favourite (--off: no longer)\n"
           "  stats DB [--format json]        the jokes, per type, with a memo, favourites,\n"
           "                                  told and not yet told\n"
           "  duplicates DB [--near] [--likeness PERCENT] [--format json]\n"
           "                                  groups of jokes told twice, one group a line\n"
           "  check DB [--repair]             read every record and memo of a database\n"
           "                                  (--repair: first set aside a record of a change\n"
           "                                  stopped half-way that cannot be acted on)\n"
           "  types [add NAME | rename OLD NEW]\n"
           "                                  list the type names, add one or rename one\n"
           "  backups DB                      the kept versions of a database, newest first\n"
           "  restore DB [N]                  put back the newest (or the N-th) backup\n"
           "  --version                       the version of jestwell-cli\n"
           "  --help                          this text\n"
           "\n"
           "Formats:\n"
           "  tagged   the text files of Import Text File: Type, Title, Text and Memo lines\n"
           "  fortune  entries between lines of %; export writes FILE.dat as strfile does\n"
           "  csv      RFC 4180 with the header Number,Type,Title,Text,Memo; import also\n"
           "           reads ; or tab delimiters, a sep= line, UTF-16 and CR line ends;\n"
           "           export --spreadsheet writes a byte order mark and guards cells\n"
           "           that begin with = + - @ with an apostrophe, against formulas\n"
           "  json     an array of objects (number, type, title, text, memo); import also\n"
           "           reads the objects of list and show\n"
           "\n"
           "Examples:\n"
           "  jestwell-cli create jokes.dbf\n"
           "  jestwell-cli import --format fortune /usr/share/games/fortunes/fortunes jokes.dbf\n"
           "  jestwell-cli export --format fortune jokes.dbf jokes && fortune ./jokes\n"
           "  jestwell-cli export --format csv jokes.dbf - > jokes.csv\n"
           "  jestwell-cli append jokes.dbf more.dbf\n"
           "  jestwell-cli convert old.dbf --encoding utf-8\n"
           "  echo 'Why did the chicken cross the road?' |\n"
           "      jestwell-cli add jokes.dbf --type Riddle --title Chicken --text -\n"
           "  jestwell-cli delete jokes.dbf 12\n"
           "  jestwell-cli list jokes.dbf --type Pun --find title=cat --format json\n"
           "  jestwell-cli show jokes.dbf 7\n"
           "  jestwell-cli tell --plain\n"
           "  jestwell-cli tell jokes.dbf --unseen --short\n"
           "  jestwell-cli favourite jokes.dbf 7\n"
           "  jestwell-cli duplicates jokes.dbf --near\n"
           "  jestwell-cli check jokes.dbf\n"
           "  jestwell-cli types add Riddle\n"
           "\n"
           "DB is a .dbf file (\".dbf\" may be left out). \"-\" reads standard input or\n"
           "writes standard output; \"--\" ends the options. Type names and the default\n"
           "database (OptDefDB) come from vireve.ini in the Jestwell settings folder, which\n"
           "jestwell-cli only reads, except that types add and rename and import\n"
           "--add-types change the type names there. Type names match without regard to\n"
           "letter case. import stops at a type name the settings do not have, naming it,\n"
           "unless --add-types adds the file's new names or --type NAME gives every joke\n"
           "that type. --keep-numbers keeps the numbers of a CSV or JSON file (each one\n"
           "once); otherwise the jokes are numbered 1, 2, 3... A database is changed\n"
           "through a copy beside it that replaces both of its files at the end, so a\n"
           "failure leaves it as it was. A database in use by another program is waited\n"
           "for, up to 30 seconds.\n"
           "Before a database is replaced, the version replaced is kept as a backup in\n"
           "$XDG_DATA_HOME/jestwell/backups (else ~/.local/share/jestwell/backups), the\n"
           "last 10 of each database (OptBackups in the settings; 0 keeps none). restore\n"
           "keeps the current version as a backup first, and a restore repeated goes one\n"
           "version further back.\n"
           "--force lets create and import replace an existing database. New databases\n"
           "hold UTF-8; cp1252 (Windows-1252) is for dBASE programs without Unicode.\n"
           "add, import, append and convert store nothing when the database cannot hold\n"
           "a character, naming it, unless --lossy stores it as '?'. import reads each\n"
           "line of a text file as UTF-8 where it is, else as Windows-1252, and counts\n"
           "those; --encoding NAME (iso-8859-3, cp1251, koi8-r ...) names the file's.\n"
           "\n"
           "tell --unseen tells a joke not told before from that database (by tell\n"
           "--unseen or by the program) and remembers it; once all were told it starts\n"
           "over and says so. --forget forgets what was told first. --favourites tells\n"
           "favourites only; --short jokes of at most 160 characters, --long longer ones\n"
           "(--length N sets the limit). What was told and the favourites are kept for\n"
           "each user and database in $XDG_STATE_HOME/jestwell (else\n"
           "~/.local/state/jestwell), never in the database.\n"
           "\n"
           "Duplicates are texts that are the same once case, blanks, line breaks and\n"
           "punctuation are set aside; --near also groups texts at least PERCENT alike\n"
           "(90 unless given: a typo or a few words changed), and shows how alike.\n"
           "--skip-duplicates leaves out jokes whose text the database (or an earlier\n"
           "joke of the same file) holds already, and counts them.\n"
           "\n"
           "Exit status: 0 success, 1 bad input or a failed operation, 2 wrong usage.\n";
}

std::string versionText() {
    // Starting with a std::string makes + join text; two character arrays could not be added.
    return std::string("jestwell-cli ") + platform::kVersion + "\n";
}

int runCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    // Supplies std::cin and leaves the rest to the other overload, which lets a caller feed import
    // and add from any stream.
    return runCli(arguments, std::cin, out, err);
}

int runCli(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
           std::ostream& err) {
    // This test also protects the arguments[0] below and in changesSomething.
    if (arguments.empty()) {
        err << "jestwell-cli: no command (see --help)\n";
        return kExitUsage;
    }
    const std::string& command = arguments[0];
    // --help anywhere before "--" asks for help.
    bool help = command == "-h" || command == "help";
    // "list --help" prints the help, but in "show -- --help" the word after "--" is an ordinary
    // argument. "-h" and "help" count only as the first argument.
    for (const std::string& argument : arguments) {
        if (argument == "--") break;
        help = help || argument == "--help";
    }

    // Starts as success because the help and version branches do not set it.
    Outcome outcome = Outcome::success();
    // Help is tested ahead of the command names, so even an unknown command followed by --help
    // prints the text and ends with status 0.
    if (help) {
        out << usageText();
    } else if (command == "--version") {
        out << versionText();
    } else if (command == "create") {
        outcome = commandCreate(arguments, out);
    } else if (command == "import") {
        outcome = commandImport(arguments, in, out, err);
    } else if (command == "export") {
        outcome = commandExport(arguments, out, err);
    } else if (command == "convert") {
        outcome = commandConvert(arguments, out, err);
    } else if (command == "append") {
        outcome = commandAppend(arguments, out, err);
    } else if (command == "add") {
        outcome = commandAdd(arguments, in, out, err);
    } else if (command == "delete") {
        outcome = commandDelete(arguments, out);
    } else if (command == "list") {
        outcome = commandList(arguments, out);
    } else if (command == "show") {
        outcome = commandShow(arguments, out);
    } else if (command == "tell") {
        outcome = commandTell(arguments, out, err);
    } else if (command == "favourite") {
        outcome = commandFavourite(arguments, out);
    } else if (command == "stats") {
        outcome = commandStats(arguments, out);
    } else if (command == "duplicates") {
        outcome = commandDuplicates(arguments, out);
    } else if (command == "check") {
        outcome = commandCheck(arguments, out);
    } else if (command == "types") {
        outcome = commandTypes(arguments, out);
    } else if (command == "backups") {
        outcome = commandBackups(arguments, out);
    } else if (command == "restore") {
        outcome = commandRestore(arguments, out, err);
    } else {
        outcome = usage("unknown command " + command + " (see --help)");
    }
    // Output is buffered: a full disk shows only when it is flushed. The
    // commands that change a database write their report after the change
    // is in: a failed report must not read as a failed change.
    out.flush();
    // Stream errors stay set, so this one test covers every earlier write to out as well as the
    // flush. It applies only to a success: a command that already failed keeps its own message.
    if (outcome.ok() && !out) {
        outcome = failed(changesSomething(arguments)
                             ? "the change is made, but its report could not be written"
                             : "the output could not be written");
    }
    if (outcome.ok()) return kExitOk;
    // A message may quote a file name of another encoding; the terminal gets UTF-8 only.
    err << "jestwell-cli: " << platform::withoutInvalidUtf8(outcome.failure().message) << "\n";
    // The status travels with the failure: usage errors end with 2, failed operations with 1.
    return outcome.failure().status;
}

}  // namespace cli
