/*
 * Turns a command line into positional words, options and flags, and these into settings, numbers,
 * type indexes, search criteria and a sorted relation over a table. A command calls parse first,
 * with a spec of the options it takes, and then hands the filled Parsed to the checks and
 * converters. Search texts travel in two steps: criteriaFromOptions collects them in UTF-8 before
 * a table is open, and narrowedRelation converts a copy of them for the open table and builds the
 * filter from that copy. Failures come back as an Outcome that carries the message; nothing here
 * prints.
 */
#include "cli/cli_options.h"

#include <cerrno>
#include <cstdlib>

#include "data/database_convert.h"
#include "data/exchange/json_text.h"
#include "data/table_text.h"
#include "platform/case_fold.h"
#include "platform/code_page.h"

namespace cli {

bool Parsed::has(std::string_view flag) const {
    for (const std::string& f : flags) {
        if (f == flag) return true;
    }
    return false;
}

// Runs through the whole list instead of stopping at the first match, so a repeated option takes
// its last value: --format csv --format json gives json. --format= gives an empty value too, and
// given tells that from an option left out.
std::string Parsed::value(std::string_view name) const {
    std::string found;
    for (const auto& [n, v] : options) {
        if (n == name) found = v;
    }
    return found;
}

bool Parsed::given(std::string_view name) const {
    for (const auto& option : options) {
        if (option.first == name) return true;
    }
    return false;
}

namespace {

bool listed(const std::vector<std::string>& names, std::string_view name) {
    for (const std::string& n : names) {
        if (n == name) return true;
    }
    return false;
}

}  // namespace

// Appends to parsed, so it expects an empty one. When it refuses an argument, those before it are
// already in parsed, and only a successful outcome makes the contents usable.
Outcome parse(const std::vector<std::string>& arguments, const OptionSpec& spec, Parsed& parsed) {
    bool optionsEnded = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Nothing of two characters or fewer can name an option, so "-" and "--" both come in
        // here. Only the first "--" is swallowed; a second one is positional like everything after
        // the first.
        if (optionsEnded || argument.size() <= 2 || argument.compare(0, 2, "--") != 0) {
            if (argument == "--" && !optionsEnded) {
                optionsEnded = true;
            } else {
                parsed.positional.push_back(argument);
            }
            continue;
        }
        std::string name = argument.substr(2);
        const std::size_t equals = name.find('=');
        // Without '=' equals is npos and substr takes the whole name. The first '=' splits, so
        // --find=joke=hen gives find and joke=hen.
        const std::string bare = name.substr(0, equals);
        // A flag given a value, such as --near=1, is not taken here; unless the spec also lists it
        // under valued, the next check refuses it as unknown.
        if (listed(spec.flags, bare) && equals == std::string::npos) {
            parsed.flags.push_back(bare);
            continue;
        }
        if (!listed(spec.valued, bare)) return usage("unknown option " + argument);
        std::string value;
        if (equals != std::string::npos) {
            value = name.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            // The next argument is the value even when it starts with "--". The increment keeps
            // the loop from reading it a second time.
            value = arguments[++i];
        } else {
            return usage("option " + argument + " needs a value");
        }
        parsed.options.emplace_back(bare, value);
    }
    return Outcome::success();
}

// The command itself is not counted, since parse starts at arguments[1]: for "show DB 12" the
// count is 2.
Outcome expectPositional(const Parsed& parsed, std::size_t count, const std::string& command) {
    if (parsed.positional.size() != count) {
        return usage("wrong number of arguments for " + command + " (see --help)");
    }
    return Outcome::success();
}

std::string counted(long long count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string forTerminal(std::string_view text) {
    return data::withLfLineEnds(text);
}

// number is written even when the text is refused, so it may be read only after success. strtol
// lets leading blanks and a sign through: "-5" succeeds, and a caller that needs a range checks it
// itself.
Outcome parseNumber(const std::string& text, long& number) {
    char* end = nullptr;
    // strtol reports overflow through errno but never clears it, so an ERANGE left from an earlier
    // call would refuse a good number.
    errno = 0;
    number = std::strtol(text.c_str(), &end, 10);
    // An empty text needs its own test: end then points at the terminating zero, just as after a
    // complete number. "12a" leaves end at the a.
    if (text.empty() || *end != '\0' || errno == ERANGE) {
        return failed("\"" + text + "\" is not a joke number");
    }
    return Outcome::success();
}

// types is built from profile and so relies on profile being declared first in the struct, as
// members are initialised in that order.
Settings::Settings(Access access)
    : profile(access == Access::Write
                  ? platform::Profile(platform::Profile::defaultPath(), "VIREVE")
                  : platform::Profile::readOnly(platform::Profile::defaultPath(), "VIREVE")),
      types(profile) {
    types.loadTypeNames();
}

// Only words the refusal. As the message says that nothing was stored, a caller has to return it
// before its first write.
Outcome unstorable(const std::string& database, const xbase::Table& table,
                   const std::u32string& characters, const std::string& where) {
    return failed(database + " holds " + data::encodingName(table) +
                  " text, which has no place for " + platform::describeCharacters(characters) +
                  " (" + where +
                  "); nothing was stored. --lossy stores them as '?'; "
                  "jestwell-cli convert " +
                  database + " --encoding utf-8 makes the database hold every character");
}

// The default is set before anything is checked, so the option left out and both spellings of
// utf-8 can return without touching encoding again.
Outcome tableEncodingOption(const Parsed& parsed, const std::string& option,
                            xbase::TextEncoding& encoding) {
    encoding = xbase::TextEncoding::Utf8;
    if (!parsed.given(option)) return Outcome::success();
    const std::string name = platform::foldCase(parsed.value(option));
    if (name == "utf-8" || name == "utf8") return Outcome::success();
    if (name == "cp1252" || name == "windows-1252") {
        encoding = xbase::TextEncoding::Windows1252;
        return Outcome::success();
    }
    return usage("--" + option + " is utf-8 or cp1252, not \"" + parsed.value(option) + "\"");
}

// type changes only on success; a negative index means that no pickable entry has the name.
Outcome typeNamed(const data::TypeNames& types, const std::string& name, int& type) {
    const int found = types.pickableIndexOfName(name);
    if (found < 0) return failed("no joke type is named \"" + name + "\"");
    type = found;
    return Outcome::success();
}

// Walks the options in order instead of asking value(), because --find and --type may be repeated
// and each use fills the next free slot. Options of other names are passed over, and without
// --sort the caller's sortMode stays.
Outcome criteriaFromOptions(const Parsed& parsed, const data::TypeNames& types,
                            data::SearchCriteria& criteria, int& sortMode) {
    std::size_t texts = 0;
    std::size_t typeCount = 0;
    for (const auto& [name, value] : parsed.options) {
        if (name == "sort") {
            const std::string mode = platform::foldCase(value);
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
            const std::string field = platform::foldCase(value.substr(0, equals));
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
            // Checked before the slot is written, which keeps texts within the array. Empty texts
            // take no slot: --find joke= --find memo=hen fills slot 0 with hen.
            if (texts == data::SearchCriteria::kTextCount) return usage("at most five --find");
            const std::string text = value.substr(equals + 1);
            if (text.empty()) continue;  // an empty row takes no part, as in the search dialog
            // In UTF-8 until the table it is searched in is open.
            criteria.text[texts].field = index;
            criteria.text[texts].text = text;
            ++texts;
        } else if (name == "type") {
            if (typeCount == data::SearchCriteria::kTypeCount) return usage("at most two --type");
            int found = 0;
            if (Outcome step = typeNamed(types, value, found); !step.ok()) return step;
            criteria.types[typeCount++] = found;
        }
    }
    return Outcome::success();
}

namespace {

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
        criterion.text = data::capitalise(table, text.bytes);
    }
    return Outcome::success();
}

}  // namespace

// criteria comes by value: the conversion changes this copy, and the caller's texts stay UTF-8.
// relation is of use only after success, since it is already assigned when the query or the sort
// order is refused.
Outcome narrowedRelation(xbase::Table& table, data::SearchCriteria criteria, int sortMode,
                         std::unique_ptr<xbase::Relation>& relation) {
    if (Outcome step = criteriaForTable(table, criteria); !step.ok()) return step;
    const data::ListFilter filter = data::buildListFilter(criteria);
    relation = xbase::Relation::newRelation(table);
    if (!relation) return failed("the joke list could not be built");
    xbase::Status status = relation->setRelationQuery(filter.expression);
    if (status.ok()) status = relation->setRelationSort(data::sortKeyFor(sortMode), true);
    if (!status.ok()) return failed(status.message());
    return Outcome::success();
}

}  // namespace cli
