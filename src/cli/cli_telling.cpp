// The commands of telling and of the user's own marks: tell, favourite,
// stats. They
// read the database only; what the user was told and their favourites live
// in the user's state folder.
#include <memory>
#include <optional>

#include "cli/cli_commands.h"
#include "cli/cli_options.h"
#include "data/collection_stats.h"
#include "data/joke_record.h"
#include "data/joke_state.h"
#include "data/joke_telling.h"
#include "data/random_joke.h"
#include "platform/case_fold.h"
#include "platform/random_generator.h"
#include "platform/strings.h"

namespace cli {

namespace {

// Lines of text for the terminal, the last one ended too.
std::string terminalLines(std::string_view text) {
    std::string lines = forTerminal(text);
    if (!lines.empty() && lines.back() != '\n') lines += '\n';
    return lines;
}

// An unset type slot is negative, while 0 is a valid type index, hence the comparison with >= 0.
bool anyCriterion(const data::SearchCriteria& criteria) {
    for (const data::TextCriterion& criterion : criteria.text) {
        if (criterion.text) return true;
    }
    for (int type : criteria.types) {
        if (type >= 0) return true;
    }
    return false;
}

// --unseen, --favourites, --short, --long and --length N.
Outcome tellRulesFromOptions(const Parsed& parsed, data::TellRules& rules) {
    rules.unseen = parsed.has("unseen");
    rules.favouritesOnly = parsed.has("favourites");
    const bool shortOnes = parsed.has("short");
    const bool longOnes = parsed.has("long");
    if (shortOnes && longOnes) return usage("--short and --long exclude each other");
    if (shortOnes) rules.length = data::JokeLength::Short;
    if (longOnes) rules.length = data::JokeLength::Long;
    if (parsed.given("length")) {
        if (!shortOnes && !longOnes) return usage("--length goes with --short or --long");
        // parseNumber writes straight into the rule and accepts a sign, so negative limits are
        // refused here; 0 passes.
        if (!parseNumber(parsed.value("length"), rules.lengthLimit).ok() || rules.lengthLimit < 0)
            return usage("--length takes a number of characters");
    }
    return Outcome::success();
}

// The database named, or the default database of the settings.
Outcome tellDatabase(const Parsed& parsed, const Settings& settings, std::string& database) {
    if (!parsed.positional.empty()) {
        database = databasePath(parsed.positional[0]);
        return Outcome::success();
    }
    database = settings.profile.getString("OptDefDB", "", 295);
    if (database.empty()) {
        return usage("tell needs a database: none is named and no default database is set");
    }
    return Outcome::success();
}

}  // namespace

// Draws one joke that fits the rules from a pool, which is the whole table or, with --find or
// --type, the relation those options give. The options are all checked before the database is
// opened. Only the joke goes to out, notes and warnings go to err, so the output of --plain is the
// text alone.
Outcome commandTell(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    Parsed parsed;
    if (Outcome step = parse(arguments,
                             {{"find", "type", "length"},
                              {"plain", "unseen", "forget", "favourites", "short", "long"}},
                             parsed);
        !step.ok())
        return step;
    // With two or more names expectPositional is sure to fail, so this just borrows its message.
    // No name at all is allowed: tellDatabase then takes the default.
    if (parsed.positional.size() > 1) return expectPositional(parsed, 1, "tell");
    Settings settings;
    std::string database;
    if (Outcome step = tellDatabase(parsed, settings, database); !step.ok()) return step;
    data::SearchCriteria criteria;
    // criteriaFromOptions wants a sort mode, but tell does not accept --sort, so this stays as it
    // is.
    int sortMode = data::kSortByNumber;
    if (Outcome step = criteriaFromOptions(parsed, settings.types, criteria, sortMode); !step.ok())
        return step;
    data::TellRules rules;
    if (Outcome step = tellRulesFromOptions(parsed, rules); !step.ok()) return step;

    ReadSession read;
    if (Outcome step = read.open(database); !step.ok()) return step;
    xbase::Table& table = *read.table();
    data::JokeState state(database);
    // Clearing comes before the draw, so that --forget --unseen chooses among all jokes again. If
    // the cleared list cannot be written the user is warned and a joke is told all the same.
    if (parsed.has("forget") && !state.told.clear()) {
        err << "jestwell-cli: warning: " << state.told.path() << ": could not be written\n";
    }
    // Stays null without criteria, which is how the pool below knows to use the table itself.
    std::unique_ptr<xbase::Relation> relation;
    if (anyCriterion(criteria)) {
        if (Outcome step = narrowedRelation(table, criteria, data::kSortByNumber, relation);
            !step.ok())
            return step;
    }
    const data::JokePool pool = relation ? data::JokePool(*relation, table) : data::JokePool(table);
    platform::RandomGenerator generator;
    // count has to be positive: a negative one would become a huge unsigned number in the cast.
    const data::RandomDraw draw = [&](long count) {
        return static_cast<long>(generator.below(static_cast<std::uint64_t>(count)));
    };
    // What was told is remembered where it is asked for: an unseen joke.
    const data::Telling told =
        data::tellJoke(pool, read.fields(), state, rules, draw, rules.unseen);
    if (told.startedOver > 0) err << data::startingOverText(told.startedOver) << "\n";
    if (!told.record) {
        // Draws once more from the whole table to tell two cases apart: a joke turns up, so the
        // rules or criteria left none, or nothing does, so there is no joke to display at all.
        if (data::JokePool(table).pick(draw)) return failed("no joke of the database is as asked");
        return failed(platform::loadString(platform::text::kNoJokeToDisplay));
    }

    // told.record is only tested, not used to find the joke: the read relies on the table still
    // standing where tellJoke left it.
    const data::Joke joke = data::readJoke(table, read.fields());
    if (parsed.has("plain")) {
        out << terminalLines(joke.text);
        return Outcome::success();
    }
    out << "Joke #" << joke.number << ": " << forTerminal(joke.title) << "\n"
        << "Type: " << settings.types.typeNameOf(joke.type) << "\n\n"
        << terminalLines(joke.text);
    if (!joke.memo.empty()) out << "\nMemo:\n" << terminalLines(joke.memo);
    return Outcome::success();
}

// Marks a joke as a favourite or, with --off, takes the mark away. The database is opened for
// reading only to find the joke and work out its key; the change itself goes to the favourites of
// the JokeState.
Outcome commandFavourite(const Arguments& arguments, std::ostream& out) {
    Parsed parsed;
    if (Outcome step = parse(arguments, {{}, {"off"}}, parsed); !step.ok()) return step;
    if (Outcome step = expectPositional(parsed, 2, "favourite"); !step.ok()) return step;
    long number = 0;
    if (Outcome step = parseNumber(parsed.positional[1], number); !step.ok()) return step;
    const std::string database = databasePath(parsed.positional[0]);
    ReadSession read;
    if (Outcome step = read.open(database); !step.ok()) return step;
    if (!data::findJokeByNumber(*read.table(), number)) {
        return failed("no joke has the number " + std::to_string(number));
    }
    // Taken from the record that findJokeByNumber has just moved the table to, so it must follow
    // the search directly.
    const data::JokeKey key = data::jokeKeyOf(*read.table(), read.fields());
    data::JokeState state(database);
    const bool off = parsed.has("off");
    // A false from either call is reported as a failed write, with the path of the favourites, and
    // the confirmation is then not printed.
    if (!(off ? state.favourites.remove(key) : state.favourites.add(key))) {
        return failed(state.favourites.path() + ": the favourites could not be written");
    }
    out << "Joke " << number << (off ? " is no favourite" : " is a favourite") << "\n";
    return Outcome::success();
}

Outcome commandStats(const Arguments& arguments, std::ostream& out) {
    Parsed parsed;
    if (Outcome step = parse(arguments, {{"format"}, {}}, parsed); !step.ok()) return step;
    if (Outcome step = expectPositional(parsed, 1, "stats"); !step.ok()) return step;
    // json is the one format there is besides the plain text, so giving the option at all means
    // JSON, and another value is refused before the database is opened.
    const bool json = parsed.given("format");
    if (json && platform::foldCase(parsed.value("format")) != "json")
        return usage("--format takes json");
    const std::string database = databasePath(parsed.positional[0]);
    Settings settings;
    ReadSession read;
    if (Outcome step = read.open(database); !step.ok()) return step;
    const data::JokeState state(database);
    const data::CollectionStats stats = data::collectStats(*read.table(), read.fields(), state);
    // The JSON gets its line end here, while the plain text is printed just as statsText returns
    // it.
    out << (json ? data::statsJson(stats, settings.types) + "\n"
                 : data::statsText(stats, settings.types));
    return Outcome::success();
}

}  // namespace cli
