// The versions of a database that its replacements put aside: before every
// replacement of a database's two files (the program's Save, every change
// the companion writes, a restore), the pair being replaced is kept in a
// folder of that database's own under the user's data folder
// ($XDG_DATA_HOME/jestwell/backups/<name>-<hash>/), never beside the
// user's files. A backup is a second name (a hard link) of the replaced
// files where the file system allows it, so that it costs no copy; a copy
// where it does not. The newest N are kept.
//
// A backup is "<UTC time>.dbf" and ".dbt" ("20270103T140200.123Z.dbf");
// the folder's "database" file names the database it belongs to, and its
// "restored" file which backup the database was last restored from, with
// the database's files as the restore left them, so that the next restore
// goes one version further back.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace data {

// Backups kept per database unless the settings say otherwise (OptBackups).
inline constexpr int kDefaultBackupsKept = 10;

// The folder of the backups of the database whose .dbf is dbf.
std::string backupFolder(const std::string& dbf);

struct Backup {
    std::string dbf;  // the backup's two files
    std::string dbt;
    std::chrono::system_clock::time_point when;  // when the version was replaced
    long jokes = -1;                             // -1 when the table does not open
    std::uint64_t bytes = 0;                     // of both files
};

// The backups of a database, the newest first.
std::vector<Backup> listBackups(const std::string& dbf);

// Keeps the database's files as they are now as its newest backup, then
// removes all but the newest kept. Nothing when kept is 0 or less or the
// database has no files yet. What went wrong, for the user; empty when the
// backup was made (or none was asked for). REQUIRES: the database's lock held.
std::string keepBackup(const std::string& dbf, const std::string& dbt, int kept);

// The backup a restore without a number puts back: the newest, or, when the
// database is as the last restore left it, the one before the restored one.
// None when there is no such backup.
std::optional<Backup> backupToRestore(const std::string& dbf, std::optional<int> place);

struct RestoreResult {
    bool restored = false;
    std::string message;  // what went wrong; on success a warning about the backup, if any
    Backup from;          // the backup put back
};

// Puts a backup back in place of the database (the newest, the place-th
// newest from 1, or as backupToRestore picks): the current version becomes
// a backup first, so that the restore itself can be undone by another. One
// crash-proof replacement under the database's lock, waiting up to wait.
RestoreResult restoreBackup(const std::string& dbf, std::optional<int> place, int kept,
                            std::chrono::milliseconds wait);

// "2027-01-03 14:02:00" in local time.
std::string backupTimeText(std::chrono::system_clock::time_point when);

}  // namespace data
