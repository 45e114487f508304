// The files under a database: the locked working copy in the temporary
// folder, the lock that keeps two writers of one database apart, the
// replacement of the user's two files that is all or nothing even when the
// program dies half-way, and the clean-up of what earlier runs left behind.
// Nothing here shows a message, and nothing needs more than the standard
// library and the system; callers turn the outcomes into the program's texts.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace data {

// Working copies are "jwl" + N + ".dbf" / ".dbt", N from 0 to kWorkingCopyLimit - 1.
inline constexpr int kWorkingCopyLimit = 100000;

// A failed call on a file: what was asked, of which file, and the system's
// reason (errno, or GetLastError() on Windows) captured at the failing call,
// before any clean-up could change it.
struct FileError {
    std::string operation;  // "rename", "create", "flush", "lock", ...; empty: no failure
    std::string path;
    int systemError = 0;
    std::string detail;  // a reason the system has no code for ("it is a symbolic link")

    bool failed() const { return !operation.empty(); }
    // detail, else the system's text for systemError ("Permission denied");
    // empty for none.
    std::string reason() const;
};

// The failure of operation on path with the system's error code.
FileError fileError(std::string operation, std::string path, int systemError);

enum class CopyOutcome {
    Copied,
    SourceUnreadable,  // the file to copy from could not be opened
    TargetUnwritable,  // the new file could not be created, written or flushed
    Stopped,           // the progress callback asked to stop; the target is incomplete
};

// Called between the large chunks of a copy with the bytes of the file copied
// so far; false stops the copy there. May be empty.
using CopyProgress = std::function<bool(std::uint64_t copied)>;

// Bytes a copy moves between two calls of its CopyProgress.
inline constexpr std::uint64_t kCopyChunk = std::uint64_t{64} << 20;

// How a copy of both files of a database ended: Copied, or the first failure
// (a stop when the progress asked for one), the file it befell and the
// system's reason for it.
struct PairCopyOutcome {
    CopyOutcome outcome = CopyOutcome::Copied;
    std::string extension;  // "dbf" or "dbt" of the failed copy; empty when Copied
    FileError error;        // the call that failed, where one did
};

// "<folder>/jwl<number>.<extension>".
std::string workingCopyPath(const std::string& folder, int number, std::string_view extension);

// folder, a separator unless it ends in one, and name.
std::string pathInFolder(const std::string& folder, const std::string& name);

// Whether a file name is one this program gives a working copy's .dbf:
// "jwl", one to five digits, ".dbf".
bool isWorkingCopyName(std::string_view name);

// Replaces the last three characters of path by extension (the way this
// program has always switched between a database's .dbf and .dbt), in
// capitals when the replaced characters are capitals; characters that are
// the extension already, in any case, stay as they are. A path shorter than
// three characters gets the extension appended.
void replaceExtension(std::string& path, std::string_view extension);

// path with its last three characters switched as replaceExtension does.
std::string withExtension(std::string path, std::string_view extension);

// One working copy: both files created by this program (never through an
// existing file or link, mode 0600) and locked for as long as the object
// lives, so that another running copy's clean-up leaves them alone. The
// lock goes with the object; the files stay unless remove() is called.
class WorkingCopy {
  public:
    // The first N from 0 for which neither file exists, both files then
    // created empty and locked. Only a name taken (by a file, a link or
    // another program's lock) moves on to the next number. Null when every
    // number is taken or the folder refuses new files; then error says why.
    [[nodiscard]] static std::unique_ptr<WorkingCopy> create(const std::string& folder,
                                                             FileError* error = nullptr);
    ~WorkingCopy();
    WorkingCopy(const WorkingCopy&) = delete;
    WorkingCopy& operator=(const WorkingCopy&) = delete;

    int number() const { return m_number; }
    // "dbf" or "dbt".
    const std::string& path(std::string_view extension) const;

    // Copies sourcePath into this copy's file of that extension, replacing
    // what it held. The file stays the locked one. On failure error (when
    // given) says which call failed.
    [[nodiscard]] CopyOutcome fill(std::string_view extension, const std::string& sourcePath,
                                   const CopyProgress& progress = {}, FileError* error = nullptr);
    // Both files at once, from the pair whose .dbf is dbfSource and .dbt is
    // dbtSource; progress is told with the bytes of both.
    [[nodiscard]] PairCopyOutcome fillPair(const std::string& dbfSource,
                                           const std::string& dbtSource,
                                           const CopyProgress& progress = {});

    // Deletes the .dbt, then the .dbf, and lets go of the lock.
    void remove();

  private:
    WorkingCopy() = default;
    int m_number = -1;
    std::string m_dbfPath;
    std::string m_dbtPath;
    // Descriptors on POSIX, handles on Windows; -1 for none.
    std::intptr_t m_dbfFd = -1;
    std::intptr_t m_dbtFd = -1;
};

// What a file is on disk: which file the name leads to and when it was last
// written. Two looks compare equal when nobody replaced or wrote the file
// between them. The status change time is left out: a new mode or a second
// link (the user marking the file read-only, say) changes no joke.
struct FileIdentity {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t file = 0;
    std::uint64_t size = 0;
    std::int64_t written = 0;  // nanoseconds, or the system's own unit
    bool operator==(const FileIdentity&) const = default;
};
[[nodiscard]] FileIdentity identifyFile(const std::string& path);

// The two files of a database as they are on disk now.
struct PairIdentity {
    FileIdentity dbf;
    FileIdentity dbt;
    bool operator==(const PairIdentity&) const = default;
};
[[nodiscard]] PairIdentity identifyPair(const std::string& dbfPath, const std::string& dbtPath);

enum class LockMode {
    Shared,     // readers: any number at once, no writer meanwhile
    Exclusive,  // one writer, nobody else
};

enum class LockOutcome {
    Locked,
    Busy,        // another program held it for the whole wait
    NoLockFile,  // the lock could not be made there (a folder nobody may write)
    Refused,     // something other than a lock file of ours is in its place
};

// The lock on one database (its .dbf and .dbt together). It is held on a
// small hidden file beside the .dbf that stays while the pair's files are
// replaced by rename, and that the last holder removes. A lock dies with
// the program that held it.
class DatabaseLock {
  public:
    // Called once when the lock is not free at the first try.
    using WaitNotice = std::function<void()>;

    // Tries until wait has passed. A writer that waits holds new readers
    // back, so that it waits at most for the readers already in. Unless
    // Locked, error says what failed.
    [[nodiscard]] static std::unique_ptr<DatabaseLock> acquire(
        const std::string& dbfPath, LockMode mode, std::chrono::milliseconds wait,
        const WaitNotice& notice, LockOutcome& outcome, FileError* error = nullptr);
    ~DatabaseLock();
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;

    LockMode mode() const { return m_mode; }

  private:
    DatabaseLock() = default;
    std::string m_path;
    std::intptr_t m_handle = -1;
    LockMode m_mode = LockMode::Shared;
};

// Who gives back the space of the files a BackgroundRemoval is handed.
enum class FreeingBy {
    // A thread of the program's, waited for when the object goes: for the
    // program, which goes on after a Save.
    Thread,
    // A process of its own that outlives the caller: for a command that ends
    // right after its change. A process that ends closes its files before
    // anyone sees it end, and the last close of a removed file frees its
    // space, so a thread would keep the shell waiting all the same.
    ProcessOfItsOwn,
};

// Removes files whose space may be given back after the caller goes on:
// the old files a Save replaced. Their names go at once, the space they held
// is freed in the background, which on file systems that discard freed
// blocks as they free them takes a good part of a second for a large
// database. The object waits for a thread of its own when it goes, and
// before it starts another. (On Windows the files are removed at once.)
class BackgroundRemoval {
  public:
    explicit BackgroundRemoval(FreeingBy freeingBy = FreeingBy::Thread) : m_freeingBy(freeingBy) {}
    ~BackgroundRemoval();
    BackgroundRemoval(const BackgroundRemoval&) = delete;
    BackgroundRemoval& operator=(const BackgroundRemoval&) = delete;

    // True when every name is gone.
    bool remove(const std::vector<std::string>& paths);
    // Waits until the space of every file handed over is free.
    void wait();

  private:
    FreeingBy m_freeingBy;
    std::thread m_freeing;
};

// The steps of PairReplacement::commit, for tests that stop a replacement
// where a killed program would have stopped. OldMemoSetAside comes only
// where the file system has no hard links: the old .dbt has been renamed to
// its second name and the new one is not yet in its place.
enum class ReplacementStep { RecordWritten, OldMemoSetAside, MemoRenamed, TableRenamed };

// How PairReplacement::commit ended.
enum class CommitOutcome {
    Replaced,    // the new pair is in place
    NotChanged,  // the old pair is in place, as it was
    // A step failed half-way and so did putting the old pair back: the
    // commit record stays, and the next open of the database puts the old
    // pair back (UndoneAtNextOpen) or puts the rest of the new one in place
    // (CompletedAtNextOpen). Until then the pair may be torn.
    UndoneAtNextOpen,
    CompletedAtNextOpen,
};

// New versions of a database's two files, written beside them and put in
// place together. Before the first rename a small commit record beside the
// pair names the staged files, so that a program killed between the two
// renames leaves a replacement that the next open completes
// (finishInterruptedReplacement). Until commit() no target changes; an
// object dropped uncommitted removes what it staged. A .dbf or .dbt that is
// a symbolic link has the file it leads to replaced, and the link stays.
// REQUIRES: the caller holds the exclusive DatabaseLock of the database.
class PairReplacement {
  public:
    PairReplacement(const std::string& dbfTarget, const std::string& dbtTarget);
    ~PairReplacement();
    PairReplacement(const PairReplacement&) = delete;
    PairReplacement& operator=(const PairReplacement&) = delete;

    // Creates the two staged files beside their targets, empty, with the
    // old files' permissions. Their names are short (a database's name may
    // use almost all of the system's limit) and end in .dbf and .dbt, so that
    // the engine can work on the staged pair directly.
    [[nodiscard]] CopyOutcome reserve();
    // "dbf" or "dbt"; empty before reserve().
    const std::string& stagedPath(std::string_view extension) const;
    // Whether the staged files are in one folder, as the engine wants a pair:
    // false when a link leads the .dbt into another folder than the .dbf.
    bool stagedSideBySide() const;
    // Copies sourcePath into the staged file of that extension. A copy that
    // fails or is stopped changes no target: the staged files go at once,
    // and commit() refuses.
    [[nodiscard]] CopyOutcome fill(std::string_view extension, const std::string& sourcePath,
                                   const CopyProgress& progress = {});
    // Both staged files at once, as WorkingCopy::fillPair, the disk writing
    // them as they are copied, so that commit() has little left to flush.
    [[nodiscard]] PairCopyOutcome fillPair(const std::string& dbfSource,
                                           const std::string& dbtSource,
                                           const CopyProgress& progress = {});

    // Flushes the staged files (both at once), then replaces the .dbt and
    // then the .dbf. A failed step puts back what was replaced; the commit
    // record stays until every file is back, so that a failure of that too
    // is finished by the next open.
    [[nodiscard]] CommitOutcome commit();

    // The first failure of reserve(), fill() or commit(); failed() is false
    // when there was none.
    const FileError& error() const { return m_error; }

    // For tests: called after each step of commit(); false stops the
    // replacement right there and leaves every file as a killed program
    // would.
    void setStepHook(std::function<bool(ReplacementStep)> hook) { m_stepHook = std::move(hook); }
    // For tests: commit() as on a file system without hard links (FAT,
    // exFAT, some network shares), where each old file is renamed aside.
    void withoutHardLinks() { m_hardLinks = false; }

    // The old files go through removal, not before commit() returns.
    void removeOldFilesThrough(BackgroundRemoval* removal) { m_oldFileRemoval = removal; }

  private:
    struct Entry {
        std::string target;  // the real file, a link followed
        std::string staged;
        std::string backup;         // a second name for the old target while committing
        std::string stagedId;       // the staged file's identity, for the record
        bool moveToBackup = false;  // no hard link: the old file is renamed aside
        bool movedAside = false;    // the old file is under its second name alone
        bool replaced = false;
    };
    Entry& entry(std::string_view extension);
    bool step(ReplacementStep done);
    CommitOutcome undo(std::size_t replacedCount);
    void discard();
    // Keeps the first failure only.
    void failedWith(const FileError& error);

    std::string m_record;  // the commit record's path
    Entry m_entries[2];    // the .dbt, then the .dbf
    FileError m_error;
    bool m_reserved = false;
    bool m_abandoned = false;
    bool m_hardLinks = true;
    std::function<bool(ReplacementStep)> m_stepHook;
    BackgroundRemoval* m_oldFileRemoval = nullptr;
};

enum class RecoveryOutcome {
    NothingToDo,
    Completed,  // an interrupted replacement was finished or undone
    Failed,     // one was found and could not be finished
};

// Why an interrupted replacement could not be finished, for the message.
struct RecoveryProblem {
    FileError error;          // the failed call, when one failed
    std::string recordPath;   // the commit record
    std::string recordOwner;  // the record is another user's: whose (a name or a number)
    bool unreadable = false;  // the record is damaged or names files not of this database
};

// Finishes a replacement of this database that a killed program left half
// done, as its commit record says: the pair is then the whole new one (or,
// when the program was undoing a failed replacement, the whole old one).
// Then removes staged files and second names that earlier runs left beside
// the pair. Any spelling of the database's path finds the same record.
// REQUIRES: the exclusive DatabaseLock of the database held.
[[nodiscard]] RecoveryOutcome finishInterruptedReplacement(const std::string& dbfPath,
                                                           const std::string& dbtPath,
                                                           RecoveryProblem* problem = nullptr);

// Moves a commit record that cannot be acted on (another user's, damaged)
// aside to a name of its own beside it, so that the database can be used
// again. The pair stays as it is. True when it was moved; the new name in
// movedTo. REQUIRES: the exclusive DatabaseLock of the database held.
bool setAsideCommitRecord(const std::string& dbfPath, std::string& movedTo, FileError& error);

enum class AccessOutcome {
    Ready,
    Busy,           // another program kept the database for the whole wait
    Unrecoverable,  // an interrupted replacement could not be finished
    LockRefused,    // the lock cannot be taken (not a lock file, a failed call)
};

// Why access was refused, for the message.
struct AccessProblem {
    FileError error;
    bool folderUnwritable = false;  // a writer's lock file cannot be made there
    RecoveryProblem recovery;       // for Unrecoverable
};

// What every open of a database does first: takes its lock (held in lock
// until dropped) and finishes or undoes an interrupted replacement before
// anything is read. A reader that cannot make a lock where the database
// lies (a read-only folder) goes on without one: lock stays null.
[[nodiscard]] AccessOutcome accessDatabase(const std::string& dbfPath, const std::string& dbtPath,
                                           LockMode mode, std::chrono::milliseconds wait,
                                           const DatabaseLock::WaitNotice& notice,
                                           std::unique_ptr<DatabaseLock>& lock,
                                           AccessProblem* problem = nullptr);

// Stale working copies in folder: the .dbf paths of jwl<digits>.dbf files
// that belong to this user and that no running program holds.
std::vector<std::string> findStaleWorkingCopies(const std::string& folder);

// Deletes one stale working copy (the .dbf and its .dbt), unless a running
// program took hold of it meanwhile. True when the .dbf was deleted.
bool deleteStaleWorkingCopy(const std::string& dbfPath);

}  // namespace data
