#include "cli/cli.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "cli/cli_database.h"
#include "data/database_append.h"
#include "data/joke_list.h"
#include "data/joke_record.h"
#include "data/random_joke.h"
#include "data/table_text.h"
#include "data/text_import.h"
#include "data/type_names.h"
#include "platform/code_page.h"
#include "platform/profile.h"
#include "platform/random_generator.h"
#include "platform/strings.h"
#include "platform/version.h"

namespace cli {

namespace {

// "1 joke", "2 jokes".
std::string counted(long long count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string trimTrailingBlanks(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// A joke's text for the terminal: LF where the memos keep CR LF.
std::string forTerminal(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    return out;
}

// Search texts as the table holds them, refused when it cannot hold one.
Outcome criteriaForTable(const xbase::Table& table, data::SearchCriteria& criteria) {
    for (data::TextCriterion& criterion : criteria.text) {
        if (!criterion.text) continue;
        const data::TableText text = data::toTableText(&table, *criterion.text);
        if (!text.complete()) {
            return failed("A joke database cannot hold the characters " +
                          platform::describeCharacters(text.unmapped) + " of \"" + *criterion.text +
                          "\".");
        }
        if (auto problem = data::searchTextProblem(text.bytes)) return failed(*problem);
        criterion.text = data::capitalise(text.bytes);
    }
    return Outcome::success();
}

// The user's type names, read as the program reads them.
struct TypeNamesFromSettings {
    TypeNamesFromSettings() : profile(platform::Profile::defaultPath()), names(profile) {
        names.loadTypeNames();
    }
    platform::Profile profile;
    data::TypeNames names;
};

// Options of one command: positional arguments and --name value pairs.
struct Parsed {
    std::vector<std::string> positional;
    std::vector<std::pair<std::string, std::string>> options;
    bool force = false;
};

Outcome parse(const std::vector<std::string>& arguments, const std::vector<std::string>& valued,
              bool allowForce, Parsed& parsed) {
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--force" && allowForce) {
            parsed.force = true;
        } else if (argument.size() > 2 && argument.compare(0, 2, "--") == 0) {
            std::string name = argument.substr(2);
            std::string value;
            const std::size_t equals = name.find('=');
            bool known = false;
            for (const std::string& v : valued) known = known || v == name.substr(0, equals);
            if (!known) return usage("unknown option " + argument);
            if (equals != std::string::npos) {
                value = name.substr(equals + 1);
                name.resize(equals);
            } else if (i + 1 < arguments.size()) {
                value = arguments[++i];
            } else {
                return usage("option " + argument + " needs a value");
            }
            parsed.options.emplace_back(name, value);
        } else {
            parsed.positional.push_back(argument);
        }
    }
    return Outcome::success();
}

Outcome expectPositional(const Parsed& parsed, std::size_t count, const std::string& command) {
    if (parsed.positional.size() != count) {
        return usage("wrong number of arguments for " + command + " (see --help)");
    }
    return Outcome::success();
}

// --- Commands ---

Outcome commandCreate(const std::vector<std::string>& arguments, std::ostream& out) {
    Parsed parsed;
    if (Outcome step = parse(arguments, {}, true, parsed); !step.ok()) return step;
    if (Outcome step = expectPositional(parsed, 1, "create"); !step.ok()) return step;
    std::string target;
    if (Outcome step = newDatabaseTarget(parsed.positional[0], parsed.force, target); !step.ok())
        return step;

    WorkSession work;
    if (Outcome step = work.startNew(); !step.ok()) return step;
    if (Outcome step = work.finish(target); !step.ok()) return step;
    out << "Created " << target << "\n";
    return Outcome::success();
}

Outcome commandImport(const std::vector<std::string>& arguments, std::ostream& out,
                      std::ostream& err) {
    Parsed parsed;
    if (Outcome step = parse(arguments, {}, true, parsed); !step.ok()) return step;
    if (Outcome step = expectPositional(parsed, 2, "import"); !step.ok()) return step;
    const std::string& textPath = parsed.positional[0];
    std::string target;
    if (Outcome step = newDatabaseTarget(parsed.positional[1], parsed.force, target); !step.ok())
        return step;

    TypeNamesFromSettings types;
    WorkSession work;
    if (Outcome step = work.startNew(); !step.ok()) return step;
    const data::ImportResult result =
        data::importTaggedText(*work.table(), work.fields(), types.names, textPath);
    switch (result.outcome) {
        case data::ImportOutcome::Imported:
        case data::ImportOutcome::EmptyFile:
            break;
        case data::ImportOutcome::CannotOpen:
            return failed(textPath + ": " + data::importErrorText(result) +
                          (result.detail.empty() ? "" : " (" + result.detail + ")"));
        default:
            // Nothing is written: a half-imported database is no database.
            return failed(textPath + ":" + std::to_string(result.line) + ": " +
                          data::importErrorText(result));
    }
    if (result.replacedCharacters > 0) {
        err << textPath << ":" << result.firstReplacedLine
            << ": warning: " << counted(result.replacedCharacters, "character", "characters")
            << " that a joke database cannot hold stored as '?'\n";
    }
    if (Outcome step = work.finish(target); !step.ok()) return step;
    out << "Imported " << counted(result.jokesAdded, "joke", "jokes") << " into " << target << "\n";
    return Outcome::success();
}

Outcome commandAppend(const std::vector<std::string>& arguments, std::ostream& out) {
    Parsed parsed;
    if (Outcome step = parse(arguments, {}, false, parsed); !step.ok()) return step;
    if (Outcome step = expectPositional(parsed, 2, "append"); !step.ok()) return step;
    const std::string target = databasePath(parsed.positional[0]);
    const std::string sourcePath = databasePath(parsed.positional[1]);

    WorkSession work;
    if (Outcome step = work.startFrom(target); !step.ok()) return step;
    xbase::Engine engine;
    const data::AppendResult result =
        data::appendJokes(engine, *work.table(), work.fields(), sourcePath);
    if (result.outcome == data::AppendOutcome::CannotOpen) {
        return failed(sourcePath + ": " + platform::loadString(platform::text::kFileDoesNotExist) +
                      (result.detail.empty() ? "" : " (" + result.detail + ")"));
    }
    if (result.outcome != data::AppendOutcome::Appended) return failed(result.detail);
    if (Outcome step = work.finish(target); !step.ok()) return step;
    out << "Appended " << counted(result.jokesAdded, "joke", "jokes");
    if (result.jokesAdded > 0) {
        out << " as numbers " << result.firstNumber << " to " << result.lastNumber;
    }
    out << "\n";
    return Outcome::success();
}

Outcome criteriaFromOptions(const Parsed& parsed, const data::TypeNames& types,
                            data::SearchCriteria& criteria, int& sortMode) {
    std::size_t texts = 0;
    std::size_t typeCount = 0;
    for (const auto& [name, value] : parsed.options) {
        if (name == "sort") {
            const std::string mode = lowerAscii(value);
            if (mode == "number") {
                sortMode = data::kSortByNumber;
            } else if (mode == "type") {
                sortMode = data::kSortByType;
            } else if (mode == "title") {
                sortMode = data::kSortByTitle;
            } else {
                return usage("--sort takes number, type or title");
            }
        } else if (name == "find") {
            const std::size_t equals = value.find('=');
            if (equals == std::string::npos)
                return usage("--find takes joke=TEXT, memo=TEXT or title=TEXT");
            const std::string field = lowerAscii(value.substr(0, equals));
            int index;
            if (field == "joke") {
                index = data::kSearchJoke;
            } else if (field == "memo") {
                index = data::kSearchMemo;
            } else if (field == "title") {
                index = data::kSearchTitle;
            } else {
                return usage("--find takes joke=TEXT, memo=TEXT or title=TEXT");
            }
            if (texts == data::SearchCriteria::kTextCount) return usage("at most five --find");
            const std::string text = value.substr(equals + 1);
            if (text.empty()) continue;  // an empty row takes no part, as in the search dialog
            // In UTF-8 until the table it is searched in is open.
            criteria.text[texts].field = index;
            criteria.text[texts].text = text;
            ++texts;
        } else if (name == "type") {
            if (typeCount == data::SearchCriteria::kTypeCount) return usage("at most two --type");
            int found = -1;
            for (int i = 0; i < types.count() && found < 0; ++i) {
                if (types.isPickable(i) && types.name(i) == value) found = i;
            }
            if (found < 0) return failed("no joke type is named \"" + value + "\"");
            criteria.types[typeCount++] = found;
        }
    }
    return Outcome::success();
}

Outcome commandList(const std::vector<std::string>& arguments, std::ostream& out) {
    Parsed parsed;
    if (Outcome step = parse(arguments, {"sort", "find", "type"}, false, parsed); !step.ok())
        return step;
    if (Outcome step = expectPositional(parsed, 1, "list"); !step.ok()) return step;
    TypeNamesFromSettings types;
    data::SearchCriteria criteria;
    int sortMode = data::kSortByNumber;
    if (Outcome step = criteriaFromOptions(parsed, types.names, criteria, sortMode); !step.ok())
        return step;

    ReadSession read;
    if (Outcome step = read.open(databasePath(parsed.positional[0])); !step.ok()) return step;
    xbase::Table& table = *read.table();
    if (Outcome step = criteriaForTable(table, criteria); !step.ok()) return step;
    const data::ListFilter filter = data::buildListFilter(criteria);
    std::unique_ptr<xbase::Relation> relation = xbase::Relation::newRelation(table);
    if (!relation) return failed("the joke list could not be built");
    xbase::Status status = relation->setRelationQuery(filter.expression);
    if (status.ok()) status = relation->setRelationSort(data::sortKeyFor(sortMode), true);
    if (!status.ok()) return failed(status.message());

    // One buffer for the whole listing: a million rows leave in a few writes.
    std::string buffer;
    buffer.reserve(1 << 16);
    const long rows = relation->relationRowCount();
    for (long row = 0; row < rows; ++row) {
        if ((row == 0 ? relation->relationTop() : relation->relationSkip(1)) != 0) break;
        buffer += trimTrailingBlanks(data::jokeRowText(table, read.fields(), types.names));
        buffer += '\n';
        if (buffer.size() >= (1 << 16)) {
            out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            buffer.clear();
        }
    }
    out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    if (!out) return failed("the listing could not be written");
    return Outcome::success();
}

Outcome parseNumber(const std::string& text, long& number) {
    char* end = nullptr;
    errno = 0;
    number = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno == ERANGE) {
        return failed("\"" + text + "\" is not a joke number");
    }
    return Outcome::success();
}

void printJoke(const data::Joke& joke, const data::TypeNames& types, std::ostream& out) {
    out << "Number: " << joke.number << "\n";
    out << "Type: " << types.typeNameOf(joke.type) << "\n";
    out << "Title: " << forTerminal(joke.title) << "\n";
    const std::string text = forTerminal(joke.text);
    const std::string memo = forTerminal(joke.memo);
    out << "Text:\n" << text << (text.empty() || text.back() == '\n' ? "" : "\n");
    out << "Memo:\n" << memo << (memo.empty() || memo.back() == '\n' ? "" : "\n");
}

Outcome commandShow(const std::vector<std::string>& arguments, std::ostream& out) {
    Parsed parsed;
    if (Outcome step = parse(arguments, {}, false, parsed); !step.ok()) return step;
    if (Outcome step = expectPositional(parsed, 2, "show"); !step.ok()) return step;
    long number = 0;
    if (Outcome step = parseNumber(parsed.positional[1], number); !step.ok()) return step;
    TypeNamesFromSettings types;
    ReadSession read;
    if (Outcome step = read.open(databasePath(parsed.positional[0])); !step.ok()) return step;
    if (!data::findJokeByNumber(*read.table(), number)) {
        return failed("no joke has the number " + std::to_string(number));
    }
    printJoke(data::readJoke(*read.table(), read.fields()), types.names, out);
    return Outcome::success();
}

Outcome commandTell(const std::vector<std::string>& arguments, std::ostream& out) {
    Parsed parsed;
    if (Outcome step = parse(arguments, {}, false, parsed); !step.ok()) return step;
    if (Outcome step = expectPositional(parsed, 1, "tell"); !step.ok()) return step;
    ReadSession read;
    if (Outcome step = read.open(databasePath(parsed.positional[0])); !step.ok()) return step;
    xbase::Table& table = *read.table();

    platform::RandomGenerator generator;
    const std::optional<long> picked = data::pickRandomJoke(table, [&](long count) {
        return static_cast<long>(generator.below(static_cast<std::uint64_t>(count)));
    });
    if (!picked || !data::findJokeByNumber(table, *picked)) {
        return failed(platform::loadString(platform::text::kNoJokeToDisplay));
    }
    const data::Joke joke = data::readJoke(table, read.fields());
    const std::string text = forTerminal(joke.text);
    out << "Joke #" << *picked << ": " << forTerminal(joke.title) << "\n\n"
        << text << (text.empty() || text.back() == '\n' ? "" : "\n");
    return Outcome::success();
}

Outcome commandCheck(const std::vector<std::string>& arguments, std::ostream& out) {
    Parsed parsed;
    if (Outcome step = parse(arguments, {}, false, parsed); !step.ok()) return step;
    if (Outcome step = expectPositional(parsed, 1, "check"); !step.ok()) return step;
    const std::string path = databasePath(parsed.positional[0]);
    ReadSession read;
    if (Outcome step = read.open(path); !step.ok()) return step;
    const CheckSummary summary = checkTable(*read.table());
    if (!summary.problem.empty()) return failed(path + ": " + summary.problem);
    out << path << ": sound, " << counted(summary.records, "record", "records") << " ("
        << summary.deleted << " marked deleted), " << counted(summary.memos, "memo", "memos")
        << " of " << counted(summary.memoBytes, "byte", "bytes") << "\n";
    return Outcome::success();
}

}  // namespace

std::string usageText() {
    return "Usage: jestwell-cli COMMAND ARGUMENTS\n"
           "\n"
           "Commands:\n"
           "  create DB.dbf [--force]         create a new, empty joke database\n"
           "  import TEXT.txt DB.dbf [--force]\n"
           "                                  create a database from a tagged text file\n"
           "  append DB.dbf SOURCE.dbf        add every joke of SOURCE to DB under new numbers\n"
           "  list DB.dbf [--sort number|type|title] [--find joke|memo|title=TEXT]...\n"
           "              [--type NAME]...    the joke list (up to five --find, two --type)\n"
           "  show DB.dbf NUMBER              the joke with that number\n"
           "  tell DB.dbf                     a joke picked at random\n"
           "  check DB.dbf                    read every record and memo of a database\n"
           "  --help                          this text\n"
           "  --version                       the version of jestwell-cli\n"
           "\n"
           "Type names come from vireve.ini in the Jestwell settings folder.\n"
           "A database is changed through a working copy that replaces both of its files\n"
           "at the end, so a failure leaves it as it was. --force lets create and import\n"
           "replace an existing database.\n"
           "\n"
           "Exit status: 0 success, 1 bad input or a failed operation, 2 wrong usage.\n";
}

int runCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    if (arguments.empty()) {
        err << "jestwell-cli: no command (see --help)\n";
        return kExitUsage;
    }
    const std::string& command = arguments[0];
    bool help = command == "--help" || command == "-h" || command == "help";
    for (const std::string& argument : arguments) help = help || argument == "--help";

    Outcome outcome = Outcome::success();
    if (help) {
        out << usageText();
    } else if (command == "--version") {
        out << "jestwell-cli " << platform::kVersion << "\n";
    } else if (command == "create") {
        outcome = commandCreate(arguments, out);
    } else if (command == "import") {
        outcome = commandImport(arguments, out, err);
    } else if (command == "append") {
        outcome = commandAppend(arguments, out);
    } else if (command == "list") {
        outcome = commandList(arguments, out);
    } else if (command == "show") {
        outcome = commandShow(arguments, out);
    } else if (command == "tell") {
        outcome = commandTell(arguments, out);
    } else if (command == "check") {
        outcome = commandCheck(arguments, out);
    } else {
        outcome = usage("unknown command " + command + " (see --help)");
    }
    // Output is buffered: a full disk shows only when it is flushed.
    out.flush();
    if (outcome.ok() && !out) outcome = failed("the output could not be written");
    if (outcome.ok()) return kExitOk;
    err << "jestwell-cli: " << outcome.failure().message << "\n";
    return outcome.failure().status;
}

}  // namespace cli
