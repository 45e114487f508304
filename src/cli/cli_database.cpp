/*
 * Turns command-line names into database paths, opens those databases to read or to change, and
 * checks and repairs them. Both sessions begin in accessDatabase, which takes the lock, Shared to
 * read and Exclusive to write, before a table is opened. A change runs from begin, through a new
 * table or a copy of the old pair, to openCopy; the caller then edits table() and calls finish.
 * Steps hand back an Outcome, and the first failure ends the chain, leaving the session's
 * destructor to clear up whatever was already set up.
 */
#include "cli/cli_database.h"

#include <filesystem>
#include <system_error>

#include "cli/cli.h"
#include "data/backups.h"
#include "data/data_texts.h"
#include "data/open_database.h"
#include "data/table_text.h"
#include "platform/case_fold.h"
#include "platform/paths.h"
#include "platform/profile.h"

namespace cli {

namespace {

using data::withExtension;

// Looks at the name itself without following a link, so a link whose target is gone still counts
// as present. The error code overload keeps a failed lookup from throwing.
bool exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// Gives only the end of a sentence; the caller puts the file's name in front. Every outcome other
// than SourceUnreadable is worded as a write failure, so this must not be called for Copied.
std::string copyFailureText(const data::PairCopyOutcome& copied) {
    std::string text = copied.outcome == data::CopyOutcome::SourceUnreadable ? "cannot be read"
                                                                             : "cannot be written";
    if (const std::string reason = copied.error.reason(); !reason.empty()) text += ": " + reason;
    return text;
}

// Takes the database's lock, first finishing what a killed run left half
// done; tells on err when it has to wait.
Outcome accessDatabase(const std::string& dbf, data::LockMode mode, std::ostream& err,
                       std::unique_ptr<data::DatabaseLock>& lock) {
    const auto notice = [&] {
        // std::endl flushes, so the line is seen while the wait is still going on.
        err << "jestwell-cli: waiting for another program using " << dbf << "..." << std::endl;
    };
    data::AccessProblem problem;
    const data::AccessOutcome outcome = data::accessDatabase(dbf, withExtension(dbf, "dbt"), mode,
                                                             kDatabaseWait, notice, lock, &problem);
    switch (outcome) {
        case data::AccessOutcome::Ready:
            return Outcome::success();
        case data::AccessOutcome::Busy:
            return failed(dbf + " is in use by another program (waited " +
                          std::to_string(kDatabaseWait.count()) + " seconds)");
        case data::AccessOutcome::Unrecoverable:
        case data::AccessOutcome::LockRefused:
            break;
    }
    // Reached for both refusals that break out of the switch; problem, filled by the call above,
    // supplies the details for the text.
    return failed(data::accessRefusalText(outcome, problem, dbf));
}

}  // namespace

Failure usage(const std::string& message) {
    return {kExitUsage, message};
}
Failure failed(const std::string& message) {
    return {kExitFailed, message};
}

std::string databasePath(const std::string& argument) {
    // create and import add ".dbf" to a name without extension; the other
    // commands find that database by the same name. A file that is really
    // called so is still taken as it is.
    const std::filesystem::path path(argument);
    // For example, "jokes" becomes "jokes.dbf" unless something called "jokes" is there, while
    // "jokes.txt" and "folder/" come back unchanged.
    if (path.extension().empty() && !path.filename().empty() && !exists(argument)) {
        return argument + ".dbf";
    }
    return argument;
}

// Sets target before looking for existing files, so target may hold a path even when the result is
// a failure; only a successful Outcome makes it usable.
Outcome newDatabaseTarget(const std::string& argument, bool force, std::string& target) {
    const std::filesystem::path path(argument);
    // Folded only for the comparison: "Jokes.DBF" is accepted and keeps its own spelling in
    // target.
    const std::string extension = platform::foldCase(path.extension().string());
    // The order of the tests matters: an empty argument has an empty filename, so back() is never
    // called on an empty string.
    if (path.filename().empty() || argument.back() == '/') {
        return failed("\"" + argument + "\" names a folder, not a database");
    }
    if (extension.empty()) {
        target = argument + ".dbf";
    } else if (extension == ".dbf") {
        target = argument;
    } else {
        return failed("Databases cannot have an extension other than .dbf");
    }
    target = platform::completePath(target);
    if (!force) {
        // Either half of the pair is enough to refuse: a .dbt left without its .dbf would be
        // overwritten as well.
        for (const std::string& file : {target, withExtension(target, "dbt")}) {
            if (exists(file)) return failed(file + " already exists (--force replaces it)");
        }
    }
    return Outcome::success();
}

void warnOfUnknownCodePage(const xbase::Table& table, const std::string& path, std::ostream& err) {
    // A note only adds a warning; the table stays usable and the caller goes on.
    if (const auto note = data::unknownCodePageNote(table)) {
        err << "jestwell-cli: warning: " << path << ": " << *note << "\n";
    }
}

// The lock comes first, because taking it may finish an interrupted replacement and so change
// which files are there to open. It is declared before the table in the class, so it is also
// released after the table is gone.
Outcome ReadSession::open(const std::string& path) {
    if (Outcome step = accessDatabase(path, data::LockMode::Shared, m_err, m_lock); !step.ok())
        return step;
    xbase::Status status;
    m_table = m_engine.openTable(path, &status);
    if (!m_table) {
        return failed(path + ": " +
                      (status.message().empty() ? "cannot be opened" : status.message()));
    }
    m_fields = data::lookUpFields(*m_table);
    // The table and the lock stay held after this refusal until the session is destroyed, so a
    // non-null table() does not prove that open succeeded.
    if (!data::holdsJokes(m_fields)) return failed(data::texts::holdsNoJokes(path));
    warnOfUnknownCodePage(*m_table, path, m_err);
    return Outcome::success();
}

int backupsKept() {
    return platform::Profile::readOnly(platform::Profile::defaultPath(), "VIREVE")
        .getInt("OptBackups", data::kDefaultBackupsKept);
}

WorkSession::~WorkSession() {
    // Unfinished: the table goes before the staged files it is on, these
    // before the lock; what the table could not write goes with the copy.
    if (m_table) static_cast<void>(m_table->closeTable());
    m_table.reset();
    m_replacement.reset();
    m_lock.reset();
}

// The part startNew and startFrom share. It leaves the lock held and staged names reserved, but no
// table open; openCopy does that once the staged files have content.
Outcome WorkSession::begin(const std::string& target) {
    m_target = target;
    if (Outcome step = accessDatabase(target, data::LockMode::Exclusive, m_err, m_lock); !step.ok())
        return step;
    m_replacement = std::make_unique<data::PairReplacement>(target, withExtension(target, "dbt"));
    // The replacement is given a pointer to m_oldFiles, which is declared before it in the class
    // and therefore outlives it.
    m_replacement->removeOldFilesThrough(&m_oldFiles);
    const data::CopyOutcome reserved = m_replacement->reserve();
    if (reserved != data::CopyOutcome::Copied) {
        return failed(target + " cannot be written: " +
                      data::fileErrorReason(m_replacement->error(), target));
    }
    // The engine finds a table's memo file beside it.
    if (!m_replacement->stagedSideBySide()) {
        return failed(withExtension(target, "dbt") +
                      " is a link into another folder than its table; the pair is left as it is");
    }
    return Outcome::success();
}

// Needs begin to have succeeded and the staged pair to be filled. Only the .dbf path is passed on,
// and the code page warning names m_target, the path the user knows, rather than the staged one.
Outcome WorkSession::openCopy() {
    xbase::Status status;
    // The staged copy is this run's alone: it may be read through a mapping.
    m_table =
        m_engine.openTable(m_replacement->stagedPath("dbf"), &status, xbase::Sharing::Exclusive);
    if (!m_table) return failed("the working copy cannot be opened: " + status.message());
    m_fields = data::lookUpFields(*m_table);
    warnOfUnknownCodePage(*m_table, m_target, m_err);
    return Outcome::success();
}

Outcome WorkSession::startNew(const std::string& target, xbase::TextEncoding encoding) {
    if (Outcome step = begin(target); !step.ok()) return step;
    xbase::Status status;
    std::unique_ptr<xbase::Table> created =
        data::createJokeTable(m_engine, m_replacement->stagedPath("dbf"), encoding, &status);
    if (!created) return failed("the new database cannot be written: " + status.message());
    // Closing can still fail on writes that were held back, so its status is checked before the
    // files are used. The table is then opened again through openCopy, so both kinds of start end
    // in the same state.
    const xbase::Status closed = created->closeTable();
    created.reset();
    if (!closed.ok()) return failed("the new database cannot be written: " + closed.message());
    return openCopy();
}

Outcome WorkSession::startFrom(const std::string& target) {
    if (Outcome step = begin(target); !step.ok()) return step;
    // A damaged table is refused before it is copied: one that claims records
    // it never had (a sparse file) would fill the disk with their zeros.
    if (xbase::Status damage;
        !m_engine.openTable(target, &damage) && damage.kind() == xbase::StatusKind::Damaged) {
        // Only damage is refused here. A table that fails to open for another reason goes on to
        // fillPair, which reports its own failure to copy.
        return failed(target + ": " + damage.message());
    }
    const std::string memo = withExtension(target, "dbt");
    // The table opened for the damage check was a temporary of that condition, so it is already
    // gone when copying starts.
    const data::PairCopyOutcome copied = m_replacement->fillPair(target, memo);
    if (copied.outcome != data::CopyOutcome::Copied) {
        // The outcome covers two files; extension tells which of them failed, so that the message
        // names the right one.
        const std::string& file = copied.extension == "dbt" ? memo : target;
        return failed(file + " " + copyFailureText(copied));
    }
    if (Outcome step = openCopy(); !step.ok()) return step;
    // Tested on the copy but reported under the target's name. On refusal the destructor drops the
    // copy, and the target has not been touched.
    if (!data::holdsJokes(m_fields)) return failed(data::texts::holdsNoJokes(target));
    return Outcome::success();
}

// Call it once, after a successful start: m_table is used without a null test and is empty
// afterwards. A failed finish cannot be retried; the destructor then discards the staged files.
Outcome WorkSession::finish() {
    // Must come before the commit, so that pending changes reach the staged files first. If it
    // fails, the target still holds its old content.
    xbase::Status closed = m_table->closeTable();
    m_table.reset();
    if (!closed.ok()) return failed("the working copy cannot be written: " + closed.message());
    // Made before the commit, while the target's files still hold the old content. The returned
    // text is a warning, not a failure: the replacement goes ahead regardless.
    const std::string backup =
        data::keepBackup(m_target, withExtension(m_target, "dbt"), backupsKept());
    if (!backup.empty()) m_err << "jestwell-cli: warning: " << backup << "\n";
    if (const data::CommitOutcome committed = m_replacement->commit();
        committed != data::CommitOutcome::Replaced) {
        // m_replacement is still alive here because its error() supplies the reason.
        return failed(data::commitFailureText(committed, m_replacement->error(), m_target));
    }
    // The same order as in the destructor: the staged files are dealt with before the lock lets
    // another program in.
    m_replacement.reset();
    m_lock.reset();
    return Outcome::success();
}

Outcome setAsideUnusableCommitRecord(const std::string& dbf, std::ostream& out, std::ostream& err) {
    const auto notice = [&] {
        err << "jestwell-cli: waiting for another program using " << dbf << "..." << std::endl;
    };
    data::LockOutcome locked;
    data::AccessProblem problem;
    // Takes the lock directly instead of through accessDatabase, which would refuse with
    // Unrecoverable over the very record this is meant to move. The lock is held until the
    // function returns.
    const std::unique_ptr<data::DatabaseLock> lock = data::DatabaseLock::acquire(
        dbf, data::LockMode::Exclusive, kDatabaseWait, notice, locked, &problem.error);
    // Tested before the null check below, so that a wait that ran out gets its own message.
    if (locked == data::LockOutcome::Busy) {
        return failed(dbf + " is in use by another program (waited " +
                      std::to_string(kDatabaseWait.count()) + " seconds)");
    }
    if (!lock)
        return failed(data::accessRefusalText(data::AccessOutcome::LockRefused, problem, dbf));
    const std::string dbt = withExtension(dbf, "dbt");
    // Any result other than Failed ends here as a success, with nothing printed on out.
    if (data::finishInterruptedReplacement(dbf, dbt, &problem.recovery) !=
        data::RecoveryOutcome::Failed) {
        return Outcome::success();
    }
    const data::RecoveryProblem& recovery = problem.recovery;
    // A record that can be acted on but failed is kept: it is still needed
    // to put the pair together.
    if (recovery.recordOwner.empty() && !recovery.unreadable) {
        return failed(data::accessRefusalText(data::AccessOutcome::Unrecoverable, problem, dbf));
    }
    std::string movedTo;
    data::FileError error;
    if (!data::setAsideCommitRecord(dbf, movedTo, error)) {
        return failed(dbf + ": the record " + recovery.recordPath +
                      " cannot be set aside: " + data::fileErrorText(error));
    }
    out << dbf << ": set the record of a change stopped half-way aside as " << movedTo << "\n";
    return Outcome::success();
}

// Stops at the first problem, so the counts then cover only what was read up to it: if record 2 of
// 3 cannot be reached, records is 1 and problem says "record 2 of 3 cannot be read".
CheckSummary checkTable(xbase::Table& table) {
    CheckSummary summary;
    const long count = table.recordCount();
    for (long record = 1; record <= count; ++record) {
        if (table.goRecord(record) != 0) {
            summary.problem = "record " + std::to_string(record) + " of " + std::to_string(count) +
                              " cannot be read";
            return summary;
        }
        ++summary.records;
        // Deleted records are included in records too, and their memos are checked like the
        // others.
        if (table.isDeleted()) ++summary.deleted;
        for (const xbase::Field* field : table.fields()) {
            if (field->type() == xbase::FieldType::Memo) {
                const long length = table.memoLength(field);
                const std::string text = table.memoString(field);
                // The sign is tested first, because a negative length cast to size_t would become
                // a huge number. A length of 120 with an empty text is caught by the second test.
                if (length < 0 || static_cast<std::size_t>(length) != text.size()) {
                    summary.problem = "the memo " + field->name() + " of record " +
                                      std::to_string(record) + " cannot be read";
                    return summary;
                }
                // A damaged memo reads as empty, like one that is.
                if (!table.memoIsSound(field)) {
                    summary.problem = "the memo " + field->name() + " of record " +
                                      std::to_string(record) + " is damaged and reads as empty";
                    return summary;
                }
                // Empty memos are sound but not counted: memos of 120, 0 and 30 bytes give memos 2
                // and memoBytes 150.
                if (length > 0) ++summary.memos;
                summary.memoBytes += length;
            } else {
                table.readString(field);
            }
        }
    }
    return summary;
}

}  // namespace cli
