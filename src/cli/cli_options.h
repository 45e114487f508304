// What the companion's commands share: their options, the user's type names,
// the search criteria given as options, and texts for the terminal.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/cli_database.h"
#include "data/joke_list.h"
#include "data/type_names.h"
#include "platform/profile.h"

namespace cli {

// The arguments of one command: positional ones, --name value pairs (also
// --name=value) and flags. "--" ends the options: what follows is
// positional even when it starts with "--". "-" alone is positional (standard
// input or output).
struct Parsed {
    std::vector<std::string> positional;
    std::vector<std::pair<std::string, std::string>> options;
    std::vector<std::string> flags;

    bool has(std::string_view flag) const;
    // The value of the last --name given; empty when none was.
    std::string value(std::string_view name) const;
    bool given(std::string_view name) const;
};

struct OptionSpec {
    std::vector<std::string> valued;  // options that take a value
    std::vector<std::string> flags;   // options that take none
};

// arguments[0] is the command.
Outcome parse(const std::vector<std::string>& arguments, const OptionSpec& spec, Parsed& parsed);
Outcome expectPositional(const Parsed& parsed, std::size_t count, const std::string& command);

// "1 joke", "2 jokes".
std::string counted(long long count, const char* one, const char* many);

// A joke's text for the terminal: LF where the memos keep CR LF.
std::string forTerminal(std::string_view text);

Outcome parseNumber(const std::string& text, long& number);

// The user's settings and type names, read as the program reads them. Read
// only unless a command changes the type names (types add and rename,
// import --add-types): nothing else is ever written, not even the default
// type names of a first run, which apply without being stored.
struct Settings {
    enum class Access { Read, Write };
    explicit Settings(Access access = Access::Read);
    platform::Profile profile;
    data::TypeNames types;
};

// The text encoding a new database is written in: utf-8 (the default when
// the option is not given) or cp1252, also spelled utf8 and windows-1252, in
// any case.
Outcome tableEncodingOption(const Parsed& parsed, const std::string& option,
                            xbase::TextEncoding& encoding);

// The refusal of a change that would store characters the database cannot
// hold: "DB holds Windows-1252 text, which has no place for 🐔 (U+1F414)
// (where); nothing was stored" and how to store them all the same.
Outcome unstorable(const std::string& database, const xbase::Table& table,
                   const std::u32string& characters, const std::string& where);

// The type a name given on the command line stands for: a pickable entry of
// that name, letter case aside, as the editor takes it.
Outcome typeNamed(const data::TypeNames& types, const std::string& name, int& type);

// --sort, --find and --type as the search dialog and the sort buttons take
// them; the texts stay UTF-8 until narrowedRelation converts them.
Outcome criteriaFromOptions(const Parsed& parsed, const data::TypeNames& types,
                            data::SearchCriteria& criteria, int& sortMode);

// A relation over table with the criteria's filter, in sortMode's order.
Outcome narrowedRelation(xbase::Table& table, data::SearchCriteria criteria, int sortMode,
                         std::unique_ptr<xbase::Relation>& relation);

}  // namespace cli
