// The backups and restore commands: the versions of a database that its
// replacements kept, listed, and one of them put back.
#include <cstdio>

#include "cli/cli_commands.h"
#include "cli/cli_options.h"
#include "data/backups.h"
#include "platform/paths.h"

namespace cli {

// Prints one row for each backup, in the order listBackups returns them. A database without
// backups is not an error: it gets a line saying so and status 0.
Outcome commandBackups(const Arguments& arguments, std::ostream& out) {
    Parsed parsed;
    if (Outcome step = parse(arguments, {}, parsed); !step.ok()) return step;
    if (Outcome step = expectPositional(parsed, 1, "backups"); !step.ok()) return step;
    const std::string path = platform::completePath(databasePath(parsed.positional[0]));
    const std::vector<data::Backup> backups = data::listBackups(path);
    if (backups.empty()) {
        out << "No backups of " << path << "\n";
        return Outcome::success();
    }
    int place = 0;
    for (const data::Backup& backup : backups) {
        char line[128];
        // place is raised before it is printed, so the first row is number 1, the lowest that
        // restore accepts. snprintf cuts a row that outgrows the buffer instead of writing past
        // it.
        std::snprintf(line, sizeof line, "%3d  %s  %8ld %-5s  %12llu bytes\n", ++place,
                      data::backupTimeText(backup.when).c_str(), backup.jokes,
                      backup.jokes == 1 ? "joke" : "jokes",
                      static_cast<unsigned long long>(backup.bytes));
        out << line;
    }
    return Outcome::success();
}

Outcome commandRestore(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    Parsed parsed;
    if (Outcome step = parse(arguments, {}, parsed); !step.ok()) return step;
    if (parsed.positional.empty() || parsed.positional.size() > 2) {
        return usage("restore takes a database and, if you like, a backup's number (see --help)");
    }
    // Stays empty when no number is given, which leaves the choice to restoreBackup: the newest,
    // according to the help.
    std::optional<int> place;
    if (parsed.positional.size() == 2) {
        long number = 0;
        if (Outcome step = parseNumber(parsed.positional[1], number); !step.ok()) return step;
        // The range is checked while the number is still a long, so the cast to int below cannot
        // lose anything.
        if (number < 1 || number > 100000) return usage("a backup's number starts at 1");
        place = static_cast<int>(number);
    }
    const std::string path = platform::completePath(databasePath(parsed.positional[0]));
    const data::RestoreResult result =
        data::restoreBackup(path, place, backupsKept(), kDatabaseWait);
    if (!result.restored) return failed(result.message);
    // A message can also accompany a restore that worked. It is then a warning on standard error,
    // and the status remains 0.
    if (!result.message.empty()) err << "jestwell-cli: warning: " << result.message << "\n";
    out << "Restored " << path << " from the backup of " << data::backupTimeText(result.from.when)
        << " (" << result.from.jokes << (result.from.jokes == 1 ? " joke)\n" : " jokes)\n");
    return Outcome::success();
}

}  // namespace cli
