/*
 * Keeps, lists and restores earlier versions of a database, in one folder per database. The file
 * names carry all the order there is: stems are UTC times of fixed width, so sorting the strings
 * sorts the versions, and a version counts as a backup once its .dbf exists. keepBackup() adds a
 * pair and then prunes; restoreBackup() takes the lock, picks and stages a backup, keeps the
 * current version through keepBackup(), commits, and last records what it restored.
 * backupToRestore() reads that record to step one version further back.
 */
#include "data/backups.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "data/joke_state.h"
#include "data/open_database.h"
#include "files/database_files.h"
#include "platform/paths.h"
#include "platform/translation.h"
#include "xbase/xbase.h"

namespace data {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;

// This name does not parse as a time, so stemsIn() passes over the file and pruning leaves it
// alone.
constexpr const char* kRestoredFile = "restored";

std::tm brokenDown(Clock::time_point when, bool local) {
    const std::time_t seconds = Clock::to_time_t(when);
    std::tm out{};
#if defined(_WIN32)
    local ? localtime_s(&out, &seconds) : gmtime_s(&out, &seconds);
#else
    local ? localtime_r(&seconds, &out) : gmtime_r(&seconds, &out);
#endif
    return out;
}

// "20270103T140200.123Z": sorts as the times do.
std::string stemOf(Clock::time_point when) {
    const std::tm utc = brokenDown(when, false);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count() %
        1000;
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(millis));
    return text;
}

// The inverse of stemOf(), and the test of whether a file name belongs to a backup at all. The
// length check and the count of eight converted fields turn away other names.
std::optional<Clock::time_point> timeOfStem(const std::string& stem) {
    int year, month, day, hour, minute, second, millis;
    char zone = 0;
    if (stem.size() != 20 ||
        std::sscanf(stem.c_str(), "%4d%2d%2dT%2d%2d%2d.%3d%c", &year, &month, &day, &hour, &minute,
                    &second, &millis, &zone) != 8 ||
        zone != 'Z') {
        return std::nullopt;
    }
    // Days from the civil date (proleptic Gregorian), without the local zone.
    const std::chrono::year_month_day date{std::chrono::year(year),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // Refuses dates the calendar does not have, such as month 13 or 30 February.
    if (!date.ok()) return std::nullopt;
    return std::chrono::sys_days(date) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
           std::chrono::seconds(second) + std::chrono::milliseconds(millis);
}

std::string inFolder(const std::string& folder, const std::string& name) {
    return folder + "/" + name;
}

// The stems of the folder's backups, the newest first; with partial ones
// (a .dbt whose .dbf never came) when partial.
std::vector<std::string> stemsIn(const std::string& folder, bool partial) {
    std::vector<std::string> stems;
    std::error_code error;
    // A folder that is missing or cannot be read gives an empty list, not an exception; an error
    // on the way ends the list early.
    for (fs::directory_iterator it(platform::fileSystemPath(folder), error), end;
         !error && it != end; it.increment(error)) {
        const fs::path name = it->path().filename();
        const std::string extension = platform::utf8Path(name.extension());
        // Only the last extension is taken off, so the dot before the milliseconds stays in the
        // stem.
        const std::string stem = platform::utf8Path(name.stem());
        if (!timeOfStem(stem)) continue;
        if (extension == ".dbf" || (partial && extension == ".dbt")) stems.push_back(stem);
    }
    std::sort(stems.begin(), stems.end(), std::greater<>());
    // With partial set, a whole pair adds its stem twice, once for each file. unique() drops only
    // neighbours, so it relies on the sort before it.
    stems.erase(std::unique(stems.begin(), stems.end()), stems.end());
    return stems;
}

void removePair(const std::string& folder, const std::string& stem) {
    std::error_code error;
    // The .dbf first: without it the pair is no backup any more.
    fs::remove(platform::fileSystemPath(inFolder(folder, stem + ".dbf")), error);
    fs::remove(platform::fileSystemPath(inFolder(folder, stem + ".dbt")), error);
}

// Places are counted among complete backups only, so a leftover .dbt never uses up one of the kept
// places; it is removed whatever its age. With kept 2 and complete stems C, B, A, newest first, A
// has place 2 and goes.
void removeAllButNewest(const std::string& folder, int kept) {
    const std::vector<std::string> complete = stemsIn(folder, false);
    for (const std::string& stem : stemsIn(folder, true)) {
        const bool isComplete = std::find(complete.begin(), complete.end(), stem) != complete.end();
        const auto place = std::find(complete.begin(), complete.end(), stem) - complete.begin();
        if (!isComplete || place >= kept) removePair(folder, stem);
    }
}

bool makeFolder(const std::string& folder) {
    std::error_code error;
    const fs::path path = platform::fileSystemPath(folder);
    // A folder that already exists keeps the permissions it has; they are set only when it is made
    // here, and a failure to set them is ignored.
    if (fs::is_directory(path, error)) return true;
    if (!fs::create_directories(path, error)) return false;
    // What the user's databases held: for the user alone.
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace, error);
    return true;
}

// A second name for the file where the file system allows one, else a copy.
// The name a link is made to is the real file, a symbolic link followed.
std::error_code keepFile(const std::string& from, const std::string& to) {
    std::error_code error;
    const fs::path real = fs::canonical(platform::fileSystemPath(from), error);
    if (error) return error;
    // A link shares its contents with the database's file, so the backup stays as it was only
    // while that file is replaced by a new one and not written in place.
    fs::create_hard_link(real, platform::fileSystemPath(to), error);
    if (!error) return error;
    error.clear();
    // Without an overwrite option the copy fails if the target exists, so an earlier backup is not
    // overwritten.
    fs::copy_file(real, platform::fileSystemPath(to), error);
    return error;
}

std::string identityLine(const FileIdentity& file) {
    std::ostringstream out;
    out << file.exists << ' ' << file.device << ' ' << file.file << ' ' << file.size << ' '
        << file.written;
    return out.str();
}

// One line for each file. restoredStem() compares this text as a whole, so its form must stay the
// same between writing and reading.
std::string pairText(const std::string& dbf) {
    const PairIdentity pair = identifyPair(dbf, withExtension(dbf, "dbt"));
    return identityLine(pair.dbf) + "\n" + identityLine(pair.dbt) + "\n";
}

// Call it after the restored files are in place, since it records their identity as it finds them.
// The previous record is overwritten.
void writeRestored(const std::string& folder, const std::string& stem, const std::string& dbf) {
    std::ofstream out(platform::fileSystemPath(inFolder(folder, kRestoredFile)),
                      std::ios::binary | std::ios::trunc);
    out << stem << "\n" << pairText(dbf);
}

// The stem the database was restored from, when it is still as the restore left it.
std::optional<std::string> restoredStem(const std::string& folder, const std::string& dbf) {
    std::ifstream in(platform::fileSystemPath(inFolder(folder, kRestoredFile)), std::ios::binary);
    std::string stem;
    if (!in || !std::getline(in, stem)) return std::nullopt;
    std::ostringstream rest;
    rest << in.rdbuf();
    // If either file differs in existence, device, file number, size or time, the database has
    // moved on and the record no longer applies. A record cut short fails here too.
    if (rest.str() != pairText(dbf)) return std::nullopt;
    return stem;
}

Backup backupOf(const std::string& folder, const std::string& stem) {
    Backup backup;
    backup.dbf = inFolder(folder, stem + ".dbf");
    backup.dbt = inFolder(folder, stem + ".dbt");
    backup.when = timeOfStem(stem).value_or(Clock::time_point{});
    for (const std::string& file : {backup.dbf, backup.dbt}) {
        std::error_code error;
        const auto size = fs::file_size(platform::fileSystemPath(file), error);
        if (!error) backup.bytes += size;
    }
    xbase::Engine engine;
    if (const auto table = engine.openTable(backup.dbf)) backup.jokes = table->recordCount();
    return backup;
}

std::string fileName(const std::string& path) {
    return platform::utf8Path(platform::fileSystemPath(path).filename());
}

}  // namespace

std::string backupFolder(const std::string& dbf) {
    return platform::dataFolder() + "/backups/" + databaseFileKey(dbf);
}

std::vector<Backup> listBackups(const std::string& dbf) {
    const std::string folder = backupFolder(dbf);
    std::vector<Backup> backups;
    for (const std::string& stem : stemsIn(folder, false))
        backups.push_back(backupOf(folder, stem));
    return backups;
}

// A failure comes back as text and does not throw from here; restoreBackup() carries on with the
// restore and passes the text on as a warning.
std::string keepBackup(const std::string& dbf, const std::string& dbt, int kept) {
    if (kept <= 0) return {};
    std::error_code missing;
    if (!fs::exists(platform::fileSystemPath(dbf), missing)) return {};
    const std::string folder = backupFolder(dbf);
    auto failure = [&](const std::string& why) {
        return platform::fillIn(
            platform::translate("data::texts",
                                "No backup of %1 was kept (%2). It was saved all the same."),
            {fileName(dbf), why});
    };
    if (!makeFolder(folder)) return failure("the folder " + folder + " cannot be made");
    const std::string databaseFile = inFolder(folder, "database");
    // Written once, when the folder has no such file yet; later backups leave it alone.
    if (!fs::exists(platform::fileSystemPath(databaseFile), missing)) {
        std::ofstream(platform::fileSystemPath(databaseFile), std::ios::binary)
            << platform::completePath(dbf) << "\n";
    }
    Clock::time_point when = Clock::now();
    std::string stem = stemOf(when);
    // Two backups within one millisecond would share a stem, so the time moves on until neither
    // file exists: after .123Z comes .124Z. The .dbt is checked too, because a partial backup may
    // hold the name.
    while (fs::exists(platform::fileSystemPath(inFolder(folder, stem + ".dbf")), missing) ||
           fs::exists(platform::fileSystemPath(inFolder(folder, stem + ".dbt")), missing)) {
        when += std::chrono::milliseconds(1);
        stem = stemOf(when);
    }
    // The .dbt first: a backup counts once its .dbf is there.
    std::error_code memo;
    // A database without a .dbt is backed up as its .dbf alone.
    if (fs::exists(platform::fileSystemPath(dbt), missing)) {
        memo = keepFile(dbt, inFolder(folder, stem + ".dbt"));
    }
    // If the .dbt could not be kept, the .dbf is not tried, so no backup appears that lacks its
    // memos.
    const std::error_code table = memo ? memo : keepFile(dbf, inFolder(folder, stem + ".dbf"));
    if (memo || table) {
        removePair(folder, stem);
        return failure((memo ? memo : table).message());
    }
    // Pruning waits until the new pair is complete, so a failed attempt costs no older backup.
    removeAllButNewest(folder, kept);
    return {};
}

// A given place counts from 1 and ignores the record of the last restore; 0, a negative number or
// one past the end gives none.
std::optional<Backup> backupToRestore(const std::string& dbf, std::optional<int> place) {
    const std::string folder = backupFolder(dbf);
    const std::vector<std::string> stems = stemsIn(folder, false);
    if (place) {
        if (*place < 1 || static_cast<std::size_t>(*place) > stems.size()) return std::nullopt;
        return backupOf(folder, stems[static_cast<std::size_t>(*place - 1)]);
    }
    if (const std::optional<std::string> restored = restoredStem(folder, dbf)) {
        for (const std::string& stem : stems) {
            // The stems run newest first, so the first smaller one is the next older version. Say
            // C was restored from C, B, A and the version it replaced was kept as D: the list is
            // now D, C, B, A, and B is picked, not D. The comparison works even when C itself has
            // been pruned.
            if (stem < *restored) return backupOf(folder, stem);
        }
        return std::nullopt;
    }
    if (stems.empty()) return std::nullopt;
    return backupOf(folder, stems.front());
}

RestoreResult restoreBackup(const std::string& dbf, std::optional<int> place, int kept,
                            std::chrono::milliseconds wait) {
    RestoreResult result;
    const std::string dbt = withExtension(dbf, "dbt");
    // Held until the function returns, so choosing, keeping, committing and recording all happen
    // under one lock.
    std::unique_ptr<DatabaseLock> lock;
    AccessProblem problem;
    if (const AccessOutcome access =
            accessDatabase(dbf, dbt, LockMode::Exclusive, wait, nullptr, lock, &problem);
        access != AccessOutcome::Ready) {
        result.message = accessRefusalText(access, problem, dbf);
        return result;
    }
    // Chosen before keepBackup() adds a version, so place counts the backups as they stood when
    // the restore began.
    const std::optional<Backup> chosen = backupToRestore(dbf, place);
    if (!chosen) {
        result.message =
            place ? platform::fillIn(
                        platform::translate("data::texts", "%1 has no backup number %2."),
                        {fileName(dbf), std::to_string(*place)})
                  : platform::fillIn(
                        platform::translate("data::texts", "%1 has no older backup to restore."),
                        {fileName(dbf)});
        return result;
    }
    result.from = *chosen;
    // Staged before the current version becomes a backup: keeping only the
    // newest could otherwise remove the very backup being restored.
    PairReplacement replacement(dbf, dbt);
    const bool staged =
        replacement.reserve() == CopyOutcome::Copied &&
        replacement.fillPair(chosen->dbf, chosen->dbt).outcome == CopyOutcome::Copied;
    if (!staged) {
        result.message =
            platform::fillIn(platform::translate("data::texts", "%1 cannot be written."), {dbf});
        return result;
    }
    // With kept 1 this prunes the chosen backup's own files, which is why they are staged by now.
    // A warning stays in message if the restore succeeds; a failed commit overwrites it.
    result.message = keepBackup(dbf, dbt, kept);
    if (const CommitOutcome committed = replacement.commit();
        committed != CommitOutcome::Replaced) {
        result.message = commitFailureText(committed, replacement.error(), dbf);
        return result;
    }
    // Only after the commit: written earlier, the record would describe the files being replaced,
    // and the next restore would not recognise the database as restored.
    writeRestored(backupFolder(dbf), fs::path(chosen->dbf).stem().string(), dbf);
    result.restored = true;
    return result;
}

std::string backupTimeText(Clock::time_point when) {
    const std::tm local = brokenDown(when, true);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

}  // namespace data
