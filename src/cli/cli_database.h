// The databases jestwell-cli works on: read directly when a command only
// reads, through a locked working copy that replaces both files at the end
// when it writes, exactly as Save does in the program.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/database_files.h"
#include "data/joke_record.h"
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

// A..Z as a..z, everything else as it is (option words, extensions).
std::string lowerAscii(std::string_view text);

// The path of a database named on the command line: as given, or with
// ".dbf" added to a name without extension that names no file.
std::string databasePath(const std::string& argument);

// The .dbf to create for a name: ".dbf" added when it has no extension, any
// other extension refused (text 30); an existing .dbf or .dbt refused unless force.
Outcome newDatabaseTarget(const std::string& argument, bool force, std::string& target);

// A database opened only to read.
class ReadSession {
  public:
    Outcome open(const std::string& path);
    xbase::Table* table() const { return m_table.get(); }
    const data::JokeFields& fields() const { return m_fields; }

  private:
    xbase::Engine m_engine;
    std::unique_ptr<xbase::Table> m_table;
    data::JokeFields m_fields;
};

// Changes made on a working copy; finish() puts it over the target's two
// files together. Dropped unfinished, it removes the copy and changes nothing.
class WorkSession {
  public:
    WorkSession() = default;
    ~WorkSession();
    WorkSession(const WorkSession&) = delete;
    WorkSession& operator=(const WorkSession&) = delete;

    // A new, empty joke table on the working copy.
    Outcome startNew();
    // A working copy of the database at target.
    Outcome startFrom(const std::string& target);
    xbase::Table* table() const { return m_table.get(); }
    const data::JokeFields& fields() const { return m_fields; }
    // Closes the table and replaces target's .dbt and .dbf with the copy.
    Outcome finish(const std::string& target);

  private:
    Outcome makeCopy();
    Outcome openCopy();

    xbase::Engine m_engine;
    std::unique_ptr<data::WorkingCopy> m_copy;
    std::unique_ptr<xbase::Table> m_table;
    data::JokeFields m_fields;
};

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
