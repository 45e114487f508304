// The types command: the type names of the settings listed, added to and
// renamed as Type Name Maintenance does it.
#include "cli/cli_commands.h"
#include "cli/cli_options.h"

namespace cli {

namespace {

// Turns the result of a change into the command's outcome: done is printed for Stored only. name
// should be in its stored form, so that a duplicate is reported as the list would hold it.
Outcome changed(data::TypeNames::Change change, const Settings& settings, const std::string& name,
                const std::string& done, std::ostream& out) {
    switch (change) {
        case data::TypeNames::Change::Stored:
            out << done << "\n";
            return Outcome::success();
        case data::TypeNames::Change::Duplicate:
            return failed("a joke type is named \"" + name + "\" already (letter case aside)");
        case data::TypeNames::Change::TableFull:
            return failed("the list of type names is full (" +
                          std::to_string(data::TypeNames::kCapacity) +
                          " names): rename one instead");
        case data::TypeNames::Change::Unchanged:
            return usage("a type name needs more than blanks");
        case data::TypeNames::Change::LineBreak:
            return failed("a type name is one line: it cannot hold a line break");
        // Leaves the switch for the return below it, which names the settings file.
        case data::TypeNames::Change::WriteFailed:
            break;
    }
    return failed(settings.profile.filePath() + ": the settings file could not be written");
}

}  // namespace

// No option is accepted, so a name that starts with "--" has to follow a bare "--": types add --
// --odd. A name with blanks must be one argument, since the number of words selects the form. The
// plain listing opens the settings for reading, and just add and rename ask for write access.
Outcome commandTypes(const Arguments& arguments, std::ostream& out) {
    Parsed parsed;
    if (Outcome step = parse(arguments, {}, parsed); !step.ok()) return step;
    const std::vector<std::string>& words = parsed.positional;
    if (words.empty()) {
        const Settings settings;
        for (const int index : settings.types.pickList()) out << settings.types.name(index) << "\n";
        return Outcome::success();
    }
    if (words[0] == "add" && words.size() == 2) {
        Settings settings(Settings::Access::Write);
        // For the messages only; addNames is given the word as typed.
        const std::string name = data::TypeNames::storedForm(words[1]);
        return changed(settings.types.addNames({words[1]}), settings, name,
                       "Added the type name " + name, out);
    }
    if (words[0] == "rename" && words.size() == 3) {
        Settings settings(Settings::Access::Write);
        int index = 0;
        if (Outcome step = typeNamed(settings.types, words[1], index); !step.ok()) return step;
        // A copy of the name as the list spells it, which may differ in letter case from what was
        // typed. It is taken before the rename, so the message can still show the old name.
        const std::string old = settings.types.name(index);
        const std::string name = data::TypeNames::storedForm(words[2]);
        return changed(settings.types.renameName(old, words[2]), settings, name,
                       "Renamed the type name " + old + " to " + name, out);
    }
    return usage("types takes no arguments, add NAME or rename OLD NEW (see --help)");
}

}  // namespace cli
