// Replacing a database's two files as one step, and what every open does
// first: finish a replacement that a killed program left half done and
// remove what earlier runs left beside the pair.
//
// Beside the real .dbf (TAG is ".jwl-" and 16 hex digits of a hash of the
// name without extension):
//   TAG.lock                 the lock file (DatabaseLock)
//   TAG.pending              the way in to the lock, held by a waiting writer
//   TAG.commit               the commit record of a replacement under way
//   TAG.commit-set-aside-N   a commit record that could not be acted on, moved aside
//   TAG-PID-N.dbf / .dbt     the staged new files (the .dbt beside its target)
//   TAG-PID-N.dbf-old / ...  second names of the old files while committing
//   TAG-PID-N.dbf-commit     a commit record being written
//
// The commit record is written (to a new name, flushed, renamed into place)
// only when both staged files are complete on the disk. It holds a mode line,
// "forward" or "undo", and for the .dbt and then the .dbf four lines: the
// target, the staged file, the second name of the old file (empty when
// there was no old file) and which file the staged one is (device and
// inode), each as its length in bytes, a colon and the text. Forward: a
// staged file that is still there has yet to be renamed over its target.
// Undo: every target goes back to its old file; a target that had none goes
// only when it still is the staged file. Records of earlier versions lack
// the header's " 2" and the fourth line.
#include <algorithm>
#include <string>
#include <vector>

#include "files/database_files.h"
#include "files/database_files_calls.h"
#include "files/database_files_system.h"

namespace data {

namespace {

constexpr const char* kRecordHeader = "jestwell pair replacement 2\n";
constexpr const char* kFirstRecordHeader = "jestwell pair replacement\n";
constexpr std::size_t kRecordLimit = 64 * 1024;

struct RecordEntry {
    std::string target;
    std::string staged;
    std::string backup;
    std::string stagedId;  // empty in records of earlier versions
};

struct Record {
    bool undo = false;
    RecordEntry entries[2];  // the .dbt, then the .dbf
};

void appendField(std::string& out, const std::string& path) {
    out += std::to_string(path.size());
    out += ':';
    out += path;
    out += '\n';
}

std::string recordText(const Record& record) {
    std::string text = kRecordHeader;
    text += record.undo ? "undo\n" : "forward\n";
    for (const RecordEntry& entry : record.entries) {
        appendField(text, entry.target);
        appendField(text, entry.staged);
        appendField(text, entry.backup);
        appendField(text, entry.stagedId);
    }
    return text;
}

bool readField(const std::string& text, std::size_t& at, std::string& out) {
    const std::size_t colon = text.find(':', at);
    if (colon == std::string::npos || colon == at || colon - at > 5) return false;
    std::size_t length = 0;
    for (std::size_t i = at; i < colon; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        length = length * 10 + static_cast<std::size_t>(text[i] - '0');
    }
    if (colon + 1 + length >= text.size() || text[colon + 1 + length] != '\n') return false;
    out = text.substr(colon + 1, length);
    at = colon + 2 + length;
    return true;
}

bool parseRecord(const std::string& text, Record& record) {
    const std::string header = kRecordHeader;
    const std::string firstHeader = kFirstRecordHeader;
    const bool withIds = text.compare(0, header.size(), header) == 0;
    if (!withIds && text.compare(0, firstHeader.size(), firstHeader) != 0) return false;
    std::size_t at = withIds ? header.size() : firstHeader.size();
    const std::size_t modeEnd = text.find('\n', at);
    if (modeEnd == std::string::npos) return false;
    const std::string mode = text.substr(at, modeEnd - at);
    if (mode != "forward" && mode != "undo") return false;
    record.undo = mode == "undo";
    at = modeEnd + 1;
    for (RecordEntry& entry : record.entries) {
        if (!readField(text, at, entry.target) || !readField(text, at, entry.staged) ||
            !readField(text, at, entry.backup) ||
            (withIds && !readField(text, at, entry.stagedId))) {
            return false;
        }
    }
    return at == text.size();
}

// A name this program gives a file beside the pair with this tag.
bool isBesideName(const std::string& path, const std::string& target, const std::string& tag) {
    return files::folderOf(path) == files::folderOf(target) &&
           files::baseNameOf(path).compare(0, tag.size() + 1, tag + "-") == 0;
}

// Only a record that names this database's own files is acted on: a record
// is a list of renames, and none may touch anything else.
bool recordFits(const Record& record, const std::string& realDbt, const std::string& realDbf) {
    const std::string tag = files::pairTag(realDbf);
    const std::string targets[2] = {realDbt, realDbf};
    for (int i = 0; i < 2; ++i) {
        const RecordEntry& entry = record.entries[i];
        if (entry.target != targets[i] || !isBesideName(entry.staged, entry.target, tag)) {
            return false;
        }
        if (!entry.backup.empty() && !isBesideName(entry.backup, entry.target, tag)) return false;
    }
    return true;
}

bool syncFolderOf(const std::string& path, FileError& error) {
    return files::calls().syncFolder(files::folderOf(path), error);
}

bool syncFoldersOf(const std::string& a, const std::string& b, FileError& error) {
    if (!syncFolderOf(a, error)) return false;
    return files::folderOf(b) == files::folderOf(a) || syncFolderOf(b, error);
}

// How far a commit record got.
enum class Written {
    No,          // the record under its name is as it was
    NotFlushed,  // the new record has its name, which may not be on the disk
    Yes,
};

Written writeRecord(const Record& record, const std::string& recordPath, const std::string& scratch,
                    FileError& error) {
    const files::Calls& calls = files::calls();
    files::removeFile(scratch);
    if (!calls.writeNew(scratch, recordText(record), error)) return Written::No;
    if (!calls.rename(scratch, recordPath, error)) {
        files::removeFile(scratch);
        return Written::No;
    }
    return syncFolderOf(recordPath, error) ? Written::Yes : Written::NotFlushed;
}

// A file a record may move: one of this user's own plain files (never a
// link put there to be renamed over the database) and, where the record
// says which file it is, that very file.
bool mayMove(const std::string& path, const std::string& id, FileError& error) {
    if (files::isOwnPlainFile(path) && (id.empty() || files::fileIdOf(path) == id)) return true;
    error = fileError("rename", path, 0);
    error.detail = "it is not the file the commit record names";
    return false;
}

// Puts every target back as the record found it before the replacement.
bool rollBack(const Record& record, FileError& error) {
    const files::Calls& calls = files::calls();
    for (const RecordEntry& entry : record.entries) {
        if (entry.backup.empty()) {
            // There was no file before: the new one goes, and only it.
            if (!entry.stagedId.empty() && files::fileIdOf(entry.target) == entry.stagedId &&
                !calls.remove(entry.target, error)) {
                return false;
            }
        } else if (files::entryExists(entry.backup)) {
            if (!mayMove(entry.backup, {}, error) ||
                !calls.rename(entry.backup, entry.target, error)) {
                return false;
            }
        }
    }
    return true;
}

bool rollForward(const Record& record, FileError& error) {
    const files::Calls& calls = files::calls();
    for (const RecordEntry& entry : record.entries) {
        if (files::entryExists(entry.staged)) {
            if (!mayMove(entry.staged, entry.stagedId, error) ||
                !calls.rename(entry.staged, entry.target, error)) {
                return false;
            }
        } else if (!files::entryExists(entry.target) ||
                   (!entry.stagedId.empty() && files::fileIdOf(entry.target) != entry.stagedId)) {
            // The new file is neither in place nor waiting: nothing to finish with.
            error = fileError("rename", entry.staged, 0);
            error.detail = "the new file is missing";
            return false;
        }
    }
    return true;
}

// Staged files and second names of earlier runs, and those that versions of
// this program before the commit record left (".NAME.jwl-new-PID-N" and
// ".NAME.jwl-old-PID-N").
void removeLeftovers(const std::string& realDbt, const std::string& realDbf) {
    const std::string tag = files::pairTag(realDbf) + "-";
    std::vector<std::string> folders{files::folderOf(realDbf)};
    if (files::folderOf(realDbt) != folders[0]) folders.push_back(files::folderOf(realDbt));
    std::vector<std::string> prefixes{tag};
    for (const std::string* target : {&realDbf, &realDbt}) {
        for (const char* kind : {".jwl-new-", ".jwl-old-"}) {
            prefixes.push_back("." + files::baseNameOf(*target) + kind);
        }
    }
    for (const std::string& folder : folders) {
        for (const std::string& name : files::namesIn(folder)) {
            const bool ours = std::any_of(prefixes.begin(), prefixes.end(), [&](const auto& p) {
                return name.compare(0, p.size(), p) == 0;
            });
            const std::string path = pathInFolder(folder, name);
            if (ours && files::isOwnPlainFile(path)) files::removeFile(path);
        }
    }
}

}  // namespace

PairReplacement::PairReplacement(const std::string& dbfTarget, const std::string& dbtTarget) {
    m_entries[0].target = files::realTarget(dbtTarget);
    m_entries[1].target = files::realTarget(dbfTarget);
    m_record = files::besidePair(m_entries[1].target, ".commit");
}

PairReplacement::~PairReplacement() {
    if (!m_abandoned) discard();
}

PairReplacement::Entry& PairReplacement::entry(std::string_view extension) {
    return extension == "dbt" ? m_entries[0] : m_entries[1];
}

const std::string& PairReplacement::stagedPath(std::string_view extension) const {
    return extension == "dbt" ? m_entries[0].staged : m_entries[1].staged;
}

void PairReplacement::failedWith(const FileError& error) {
    if (!m_error.failed()) m_error = error;
}

void PairReplacement::discard() {
    for (Entry& entry : m_entries) {
        if (!entry.replaced && !entry.staged.empty()) files::removeFile(entry.staged);
        if (!entry.backup.empty() && !entry.moveToBackup) files::removeFile(entry.backup);
        entry.staged.clear();
        entry.backup.clear();
    }
    m_reserved = false;
}

CopyOutcome PairReplacement::reserve() {
    discard();
    m_error = {};
    for (const Entry& entry : m_entries) {
        FileError refused;
        if (!files::mayReplace(entry.target, refused)) {
            failedWith(refused);
            return CopyOutcome::TargetUnwritable;
        }
    }
    const files::Calls& calls = files::calls();
    const std::string tag = files::pairTag(m_entries[1].target);
    const std::string stem = tag + "-" + std::to_string(files::processId()) + "-";
    for (int n = 0; n < 1000; ++n) {
        const std::string suffix = stem + std::to_string(n) + ".";
        FileError error;
        bool made = true;
        for (Entry* e : {&m_entries[0], &m_entries[1]}) {
            const std::string extension = e == &m_entries[0] ? "dbt" : "dbf";
            e->staged = pathInFolder(files::folderOf(e->target), suffix + extension);
            if (!calls.createNew(e->staged, e->target, error)) {
                e->staged.clear();
                made = false;
                break;
            }
        }
        if (made) {
            m_reserved = true;
            return CopyOutcome::Copied;
        }
        discard();
        if (!files::isNameTaken(error)) {
            failedWith(error);
            return CopyOutcome::TargetUnwritable;
        }
    }
    failedWith(fileError("create", pathInFolder(files::folderOf(m_entries[1].target), stem), 0));
    m_error.detail = "every name for a new file there is taken";
    return CopyOutcome::TargetUnwritable;
}

bool PairReplacement::stagedSideBySide() const {
    return files::folderOf(m_entries[0].target) == files::folderOf(m_entries[1].target);
}

CopyOutcome PairReplacement::fill(std::string_view extension, const std::string& sourcePath,
                                  const CopyProgress& progress) {
    if (!m_reserved) return CopyOutcome::TargetUnwritable;
    FileError error;
    const CopyOutcome outcome = files::calls().copyInto(
        sourcePath, entry(extension).staged, progress, files::WriteOut::WhileCopying, error);
    // A staged file cut short must never be committed.
    if (outcome != CopyOutcome::Copied) {
        failedWith(error);
        discard();
    }
    return outcome;
}

PairCopyOutcome PairReplacement::fillPair(const std::string& dbfSource,
                                          const std::string& dbtSource,
                                          const CopyProgress& progress) {
    if (!m_reserved) return {CopyOutcome::TargetUnwritable, "dbf", m_error};
    const auto copy = [](const std::string& source, const std::string& staged) {
        return [&source, &staged](const CopyProgress& told, FileError& error) {
            return files::calls().copyInto(source, staged, told, files::WriteOut::WhileCopying,
                                           error);
        };
    };
    const PairCopyOutcome outcome = files::copyPairAtOnce(
        copy(dbfSource, entry("dbf").staged), copy(dbtSource, entry("dbt").staged), progress);
    if (outcome.outcome != CopyOutcome::Copied) {
        failedWith(outcome.error);
        discard();
    }
    return outcome;
}

bool PairReplacement::step(ReplacementStep done) {
    if (!m_stepHook || m_stepHook(done)) return true;
    m_abandoned = true;
    return false;
}

CommitOutcome PairReplacement::undo(std::size_t failedAt) {
    const files::Calls& calls = files::calls();
    Record record;
    record.undo = true;
    for (int i = 0; i < 2; ++i) {
        const Entry& e = m_entries[i];
        record.entries[i] = {e.target, e.staged, e.backup, e.stagedId};
    }
    // The record says "undo" before the first file goes back, and stays
    // until the last one is back: a failure on the way is finished by the
    // next open, which never takes an old file that is still needed.
    FileError error;
    if (writeRecord(record, m_record, m_entries[1].staged + "-commit", error) == Written::No) {
        // The record still says "forward", as the files agree: the next open
        // puts the rest of the new pair in place.
        m_abandoned = true;
        return CommitOutcome::CompletedAtNextOpen;
    }
    for (std::size_t j = failedAt + 1; j-- > 0;) {
        Entry& e = m_entries[j];
        if (!e.replaced && !e.movedAside) continue;  // untouched
        const bool back = e.backup.empty() ? calls.remove(e.target, error)
                                           : calls.rename(e.backup, e.target, error);
        if (!back) {
            m_abandoned = true;
            return CommitOutcome::UndoneAtNextOpen;
        }
        if (e.replaced) e.staged.clear();  // renamed away: nothing of it is left to remove
        e.backup.clear();
        e.replaced = false;
        e.movedAside = false;
        e.moveToBackup = false;
    }
    // A record left behind now only puts back what is back already.
    if (syncFoldersOf(m_entries[0].target, m_entries[1].target, error)) {
        files::removeFile(m_record);
    }
    discard();
    return CommitOutcome::NotChanged;
}

CommitOutcome PairReplacement::commit() {
    if (!m_reserved) {
        if (!m_error.failed()) m_error = fileError("replace", m_entries[1].target, 0);
        return CommitOutcome::NotChanged;
    }
    const files::Calls& calls = files::calls();
    for (const Entry& e : m_entries) files::startWriting(e.staged);
    for (const Entry& e : m_entries) {
        FileError error;
        if (!calls.syncFile(e.staged, error)) {
            failedWith(error);
            discard();
            return CommitOutcome::NotChanged;
        }
    }
    // A second name for each old file lets a failed rename put back what
    // was already replaced; where the file system has no hard links, the old
    // file is renamed to it just before its new one takes its place.
    Record record;
    for (int i = 0; i < 2; ++i) {
        Entry& e = m_entries[i];
        if (files::entryExists(e.target)) {
            e.backup = e.staged + "-old";
            files::removeFile(e.backup);
            FileError noLink;
            e.moveToBackup = !m_hardLinks || !calls.link(e.target, e.backup, noLink);
        }
        e.stagedId = files::fileIdOf(e.staged);
        record.entries[i] = {e.target, e.staged, e.backup, e.stagedId};
    }
    FileError error;
    if (const Written written =
            writeRecord(record, m_record, m_entries[1].staged + "-commit", error);
        written != Written::Yes) {
        failedWith(error);
        // A record that has its name would have the next open complete the
        // change: it goes first, and while it stays so do the staged files.
        if (written == Written::NotFlushed && !calls.remove(m_record, error)) {
            m_abandoned = true;
            return CommitOutcome::CompletedAtNextOpen;
        }
        discard();
        return CommitOutcome::NotChanged;
    }
    if (!step(ReplacementStep::RecordWritten)) return CommitOutcome::CompletedAtNextOpen;
    for (std::size_t i = 0; i < 2; ++i) {
        Entry& e = m_entries[i];
        if (e.moveToBackup) {
            if (!calls.rename(e.target, e.backup, error)) {
                failedWith(error);
                return undo(i);
            }
            e.movedAside = true;
            if (i == 0 && !step(ReplacementStep::OldMemoSetAside)) {
                return CommitOutcome::CompletedAtNextOpen;
            }
        }
        if (!calls.rename(e.staged, e.target, error)) {
            failedWith(error);
            return undo(i);
        }
        e.replaced = true;
        e.movedAside = false;
        if (!step(i == 0 ? ReplacementStep::MemoRenamed : ReplacementStep::TableRenamed)) {
            return CommitOutcome::CompletedAtNextOpen;
        }
    }
    // The record goes only once the renames are on the disk; until then it
    // finds the new pair in place and only tidies up.
    if (syncFoldersOf(m_entries[0].target, m_entries[1].target, error) &&
        calls.remove(m_record, error)) {
        static_cast<void>(syncFolderOf(m_record, error));
    }
    // The old files are leftovers now, which the next open would remove.
    std::vector<std::string> oldFiles;
    for (Entry& e : m_entries) {
        e.moveToBackup = false;
        if (!e.backup.empty()) oldFiles.push_back(e.backup);
        e.backup.clear();
    }
    if (m_oldFileRemoval != nullptr) {
        m_oldFileRemoval->remove(oldFiles);
    } else {
        for (const std::string& old : oldFiles) files::removeFile(old);
    }
    discard();
    return CommitOutcome::Replaced;
}

namespace {

std::string recordPathOf(const std::string& realDbf) {
    return files::besidePair(realDbf, ".commit");
}

}  // namespace

RecoveryOutcome finishInterruptedReplacement(const std::string& dbfPath, const std::string& dbtPath,
                                             RecoveryProblem* problem) {
    RecoveryProblem unused;
    RecoveryProblem& found = problem != nullptr ? *problem : unused;
    const std::string realDbf = files::realTarget(dbfPath);
    const std::string realDbt = files::realTarget(dbtPath);
    const std::string recordPath = recordPathOf(realDbf);
    RecoveryOutcome outcome = RecoveryOutcome::NothingToDo;
    if (files::entryExists(recordPath)) {
        found.recordPath = recordPath;
        found.recordOwner = files::foreignOwnerOf(recordPath);
        std::string text;
        Record record;
        if (!found.recordOwner.empty()) return RecoveryOutcome::Failed;
        if (!files::readOwnSmallFile(recordPath, kRecordLimit, text) ||
            !parseRecord(text, record) || !recordFits(record, realDbt, realDbf)) {
            found.unreadable = true;
            return RecoveryOutcome::Failed;
        }
        const bool done =
            record.undo ? rollBack(record, found.error) : rollForward(record, found.error);
        if (!done) return RecoveryOutcome::Failed;
        if (!syncFoldersOf(realDbt, realDbf, found.error) ||
            !files::calls().remove(recordPath, found.error)) {
            return RecoveryOutcome::Failed;
        }
        FileError ignored;
        static_cast<void>(syncFolderOf(recordPath, ignored));
        outcome = RecoveryOutcome::Completed;
    }
    removeLeftovers(realDbt, realDbf);
    return outcome;
}

bool setAsideCommitRecord(const std::string& dbfPath, std::string& movedTo, FileError& error) {
    const std::string realDbf = files::realTarget(dbfPath);
    const std::string recordPath = recordPathOf(realDbf);
    if (!files::entryExists(recordPath)) {
        error = fileError("set aside", recordPath, 0);
        error.detail = "there is no commit record";
        return false;
    }
    for (int n = 1; n < 1000; ++n) {
        movedTo = files::besidePair(realDbf, ".commit-set-aside-" + std::to_string(n));
        if (files::entryExists(movedTo)) continue;
        if (!files::calls().rename(recordPath, movedTo, error)) return false;
        return syncFolderOf(recordPath, error);
    }
    error = fileError("set aside", recordPath, 0);
    error.detail = "every name to set it aside under is taken";
    return false;
}

AccessOutcome accessDatabase(const std::string& dbfPath, const std::string& dbtPath, LockMode mode,
                             std::chrono::milliseconds wait, const DatabaseLock::WaitNotice& notice,
                             std::unique_ptr<DatabaseLock>& lock, AccessProblem* problem) {
    AccessProblem unused;
    AccessProblem& found = problem != nullptr ? *problem : unused;
    bool noticed = false;
    const DatabaseLock::WaitNotice once = [&] {
        if (!noticed && notice) notice();
        noticed = true;
    };
    const std::string recordPath = recordPathOf(files::realTarget(dbfPath));
    lock.reset();
    LockOutcome locked;
    const auto take = [&](LockMode taken, std::chrono::milliseconds waitFor,
                          const DatabaseLock::WaitNotice& told) {
        found.error = {};
        lock = DatabaseLock::acquire(dbfPath, taken, waitFor, told, locked, &found.error);
    };
    const auto finish = [&] {
        return finishInterruptedReplacement(dbfPath, dbtPath, &found.recovery) !=
               RecoveryOutcome::Failed;
    };
    // A reader tidies up only when nobody else uses the database; a writer
    // always holds it alone.
    const std::chrono::milliseconds firstWait =
        mode == LockMode::Exclusive ? wait : std::chrono::milliseconds(0);
    for (int attempt = 0; attempt < 4; ++attempt) {
        take(LockMode::Exclusive, firstWait, mode == LockMode::Exclusive ? once : nullptr);
        if (locked == LockOutcome::Refused) return AccessOutcome::LockRefused;
        if (mode == LockMode::Exclusive) {
            if (locked == LockOutcome::Busy) return AccessOutcome::Busy;
            // A writer needs the lock: without one it would write unlocked.
            if (locked == LockOutcome::NoLockFile) {
                found.folderUnwritable = true;
                return AccessOutcome::LockRefused;
            }
        }
        if (lock && !finish()) {
            lock.reset();
            return AccessOutcome::Unrecoverable;
        }
        if (mode == LockMode::Exclusive || locked == LockOutcome::NoLockFile) {
            return AccessOutcome::Ready;
        }
        lock.reset();
        take(LockMode::Shared, wait, once);
        if (locked == LockOutcome::Busy) return AccessOutcome::Busy;
        if (locked == LockOutcome::Refused) return AccessOutcome::LockRefused;
        if (!lock || !files::entryExists(recordPath)) return AccessOutcome::Ready;
        // A writer was killed between taking over from us and finishing.
        lock.reset();
        take(LockMode::Exclusive, wait, once);
        if (locked == LockOutcome::Busy) return AccessOutcome::Busy;
        if (locked == LockOutcome::Refused) return AccessOutcome::LockRefused;
        if (lock && !finish()) {
            lock.reset();
            return AccessOutcome::Unrecoverable;
        }
        lock.reset();
    }
    return AccessOutcome::Busy;
}

}  // namespace data
