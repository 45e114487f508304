// The databases jestwell-cli works on: read directly when a command only
// reads, and when it writes, through a working copy made beside the
// database's files that replaces both of them at the end as one step, as
// Save does in the program. Either way the database's lock is held for the
// whole command: readers share it, a writer holds it alone, and a command
// that finds it taken waits for a while, saying so, before it gives up.
#pragma once

#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/joke_record.h"
#include "files/database_files.h"
#include "xbase/xbase.h"

namespace cli {

// A failure to report: the exit status and the one line for standard error.
struct Failure {
    int status;
    std::string message;
};

// The result of a step of a command: success, or the failure to report.
class [[nodiscard]] Outcome {
  public:
    static Outcome success() { return Outcome(); }
    // A failure is an outcome: `return failed("...")` ends a step.
    Outcome(Failure failure) : m_failure(std::move(failure)) {}
    bool ok() const { return !m_failure.has_value(); }
    // REQUIRES: !ok()
    const Failure& failure() const { return *m_failure; }

  private:
    Outcome() = default;
    std::optional<Failure> m_failure;
};

Failure usage(const std::string& message);
Failure failed(const std::string& message);

// The path of a database named on the command line: as given, or with
// ".dbf" added to a name without extension that names no file.
std::string databasePath(const std::string& argument);

// The .dbf to create for a name: ".dbf" added when it has no extension, any
// other extension refused (text 30); an existing .dbf or .dbt refused unless force.
Outcome newDatabaseTarget(const std::string& argument, bool force, std::string& target);

// How long a command waits for another program to finish with its database.
inline constexpr std::chrono::seconds kDatabaseWait{30};

// The number of backups a replacement keeps of a database: OptBackups of
// the settings, 0 for none.
int backupsKept();

// The warning about a table whose header names a code page byte that is not
// known, when it does.
void warnOfUnknownCodePage(const xbase::Table& table, const std::string& path, std::ostream& err);

// A database opened only to read.
class ReadSession {
  public:
    // Where the notice of a wait for the database goes.
    explicit ReadSession(std::ostream& err = std::cerr) : m_err(err) {}
    Outcome open(const std::string& path);
    xbase::Table* table() const { return m_table.get(); }
    const data::JokeFields& fields() const { return m_fields; }

  private:
    std::ostream& m_err;
    std::unique_ptr<data::DatabaseLock> m_lock;
    xbase::Engine m_engine;
    std::unique_ptr<xbase::Table> m_table;
    data::JokeFields m_fields;
};

// Changes made on a working copy beside the target; finish() puts it over
// the target's two files together. Dropped unfinished, it removes the copy
// and changes nothing.
class WorkSession {
  public:
    explicit WorkSession(std::ostream& err = std::cerr) : m_err(err) {}
    ~WorkSession();
    WorkSession(const WorkSession&) = delete;
    WorkSession& operator=(const WorkSession&) = delete;

    // A new, empty joke table that is to replace (or become) target.
    Outcome startNew(const std::string& target, xbase::TextEncoding encoding);
    // A working copy of the database at target.
    Outcome startFrom(const std::string& target);
    xbase::Table* table() const { return m_table.get(); }
    const data::JokeFields& fields() const { return m_fields; }
    // Closes the table and replaces the target's .dbt and .dbf with the copy.
    Outcome finish();

  private:
    Outcome begin(const std::string& target);
    Outcome openCopy();

    std::ostream& m_err;
    std::string m_target;
    xbase::Engine m_engine;
    std::unique_ptr<data::DatabaseLock> m_lock;
    // The command ends when the new pair is in place; the old pair's space
    // is given back after it.
    data::BackgroundRemoval m_oldFiles{data::FreeingBy::ProcessOfItsOwn};
    std::unique_ptr<data::PairReplacement> m_replacement;
    std::unique_ptr<xbase::Table> m_table;
    data::JokeFields m_fields;
};

// For check --repair: with the database held alone, finishes a change that
// a killed run left half done where it can, and sets aside a commit record
// that cannot be acted on (another user's, damaged), saying so on out.
Outcome setAsideUnusableCommitRecord(const std::string& dbf, std::ostream& out,
                                     std::ostream& err = std::cerr);

struct CheckSummary {
    long records = 0;
    long deleted = 0;
    long memos = 0;  // memo fields that hold text
    long long memoBytes = 0;
    std::string problem;  // empty when sound
};

// Reads every record and every memo of table.
CheckSummary checkTable(xbase::Table& table);

}  // namespace cli
