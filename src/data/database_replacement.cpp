// Replacing a database's two files as one step, and what every open does
// first: finish a replacement that a killed program left half done and
// remove what earlier runs left beside the pair.
//
// Beside the real .dbf (TAG is ".jwl-" and 16 hex digits of a hash of the
// name without extension):
//   TAG.lock                 the lock file (DatabaseLock)
//   TAG.commit               the commit record of a replacement under way
//   TAG-PID-N.dbf / .dbt     the staged new files (the .dbt beside its target)
//   TAG-PID-N.dbf-old / ...  second names of the old files while committing
//   TAG-PID-N.commit-new     a commit record being written
//
// The commit record is written (to a new name, flushed, renamed into place)
// only when both staged files are complete on the disk. It holds a mode line,
// "forward" or "undo", and for the .dbt and then the .dbf three lines: the
// target, the staged file and the second name of the old file (empty when
// there was no old file), each as its length in bytes, a colon and the path.
// Forward: a staged file that is still there has yet to be renamed over its
// target. Undo: every target goes back to its old file.
#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "data/database_files.h"
#include "data/database_files_system.h"

namespace data {

namespace {

constexpr const char* kRecordHeader = "jestwell pair replacement\n";
constexpr std::size_t kRecordLimit = 64 * 1024;

struct RecordEntry {
    std::string target;
    std::string staged;
    std::string backup;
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
    if (text.compare(0, header.size(), header) != 0) return false;
    std::size_t at = header.size();
    const std::size_t modeEnd = text.find('\n', at);
    if (modeEnd == std::string::npos) return false;
    const std::string mode = text.substr(at, modeEnd - at);
    if (mode != "forward" && mode != "undo") return false;
    record.undo = mode == "undo";
    at = modeEnd + 1;
    for (RecordEntry& entry : record.entries) {
        if (!readField(text, at, entry.target) || !readField(text, at, entry.staged) ||
            !readField(text, at, entry.backup)) {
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

bool writeRecord(const Record& record, const std::string& recordPath, const std::string& scratch) {
    files::removeFile(scratch);
    if (!files::writeNewFile(scratch, recordText(record))) return false;
    if (!files::renameOver(scratch, recordPath)) {
        files::removeFile(scratch);
        return false;
    }
    files::syncFolder(files::folderOf(recordPath));
    return true;
}

// Puts every target back as the record found it before the replacement.
bool rollBack(const Record& record) {
    bool ok = true;
    for (const RecordEntry& entry : record.entries) {
        if (entry.backup.empty()) {
            // There was no file before.
            ok = files::removeFile(entry.target) && ok;
        } else if (files::entryExists(entry.backup)) {
            ok = files::renameOver(entry.backup, entry.target) && ok;
        }
        files::removeFile(entry.staged);
    }
    return ok;
}

bool rollForward(const Record& record) {
    bool ok = true;
    for (const RecordEntry& entry : record.entries) {
        if (files::entryExists(entry.staged)) {
            ok = files::renameOver(entry.staged, entry.target) && ok;
        } else if (!files::entryExists(entry.target)) {
            ok = false;  // neither the new file nor its target: nothing to finish with
        }
    }
    return ok;
}

void syncFoldersOf(const std::string& a, const std::string& b) {
    files::syncFolder(files::folderOf(a));
    if (files::folderOf(b) != files::folderOf(a)) files::syncFolder(files::folderOf(b));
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
    for (const Entry& entry : m_entries) {
        if (!files::mayReplace(entry.target)) return CopyOutcome::TargetUnwritable;
    }
    const std::string tag = files::pairTag(m_entries[1].target);
    const std::string stem = tag + "-" + std::to_string(files::processId()) + "-";
    for (int n = 0; n < 1000; ++n) {
        const std::string suffix = stem + std::to_string(n) + ".";
        bool taken = false;
        bool made = true;
        for (Entry* e : {&m_entries[0], &m_entries[1]}) {
            const std::string extension = e == &m_entries[0] ? "dbt" : "dbf";
            e->staged = pathInFolder(files::folderOf(e->target), suffix + extension);
            if (!files::createNewFile(e->staged, e->target, taken)) {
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
        if (!taken) return CopyOutcome::TargetUnwritable;
    }
    return CopyOutcome::TargetUnwritable;
}

CopyOutcome PairReplacement::fill(std::string_view extension, const std::string& sourcePath,
                                  const CopyProgress& progress) {
    if (!m_reserved) return CopyOutcome::TargetUnwritable;
    const CopyOutcome outcome = files::copyInto(sourcePath, entry(extension).staged, progress,
                                                files::WriteOut::WhileCopying);
    // A staged file cut short must never be committed.
    if (outcome != CopyOutcome::Copied) discardKeepingError();
    return outcome;
}

PairCopyOutcome PairReplacement::fillPair(const std::string& dbfSource,
                                          const std::string& dbtSource,
                                          const CopyProgress& progress) {
    if (!m_reserved) return {CopyOutcome::TargetUnwritable, "dbf", 0};
    const auto copy = [&](const std::string& source, const std::string& staged) {
        return [&source, &staged](const CopyProgress& told) {
            return files::copyInto(source, staged, told, files::WriteOut::WhileCopying);
        };
    };
    const PairCopyOutcome outcome = files::copyPairAtOnce(
        copy(dbfSource, entry("dbf").staged), copy(dbtSource, entry("dbt").staged), progress);
    if (outcome.outcome != CopyOutcome::Copied) discardKeepingError();
    return outcome;
}

void PairReplacement::discardKeepingError() {
    const int error = errno;
    discard();
    errno = error;
}

bool PairReplacement::step(ReplacementStep done) {
    if (!m_stepHook || m_stepHook(done)) return true;
    m_abandoned = true;
    return false;
}

bool PairReplacement::undo(std::size_t replacedCount) {
    Record record;
    record.undo = true;
    for (int i = 0; i < 2; ++i) {
        record.entries[i] = {m_entries[i].target, m_entries[i].staged, m_entries[i].backup};
    }
    const std::string scratch = m_entries[1].staged + "-commit";
    writeRecord(record, m_record, scratch);
    for (std::size_t j = replacedCount; j-- > 0;) {
        Entry& done = m_entries[j];
        if (done.backup.empty()) {
            files::removeFile(done.target);
        } else if (files::renameOver(done.backup, done.target)) {
            done.backup.clear();
        }
        done.replaced = false;
        done.staged.clear();  // renamed away: nothing of it is left to remove
    }
    files::removeFile(m_record);
    discard();
    return false;
}

bool PairReplacement::commit() {
    if (!m_reserved) return false;
    for (const Entry& e : m_entries) files::startWriting(e.staged);
    for (const Entry& e : m_entries) {
        if (!files::syncFile(e.staged)) {
            discard();
            return false;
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
            e.moveToBackup = !m_hardLinks || !files::hardLink(e.target, e.backup);
        }
        record.entries[i] = {e.target, e.staged, e.backup};
    }
    if (!writeRecord(record, m_record, m_entries[1].staged + "-commit")) {
        discard();
        return false;
    }
    if (!step(ReplacementStep::RecordWritten)) return false;
    for (std::size_t i = 0; i < 2; ++i) {
        Entry& e = m_entries[i];
        if (e.moveToBackup) {
            if (!files::renameOver(e.target, e.backup)) return undo(i);
            if (i == 0 && !step(ReplacementStep::OldMemoSetAside)) return false;
        }
        if (!files::renameOver(e.staged, e.target)) {
            if (e.moveToBackup) files::renameOver(e.backup, e.target);
            e.moveToBackup = false;
            return undo(i);
        }
        e.replaced = true;
        if (!step(i == 0 ? ReplacementStep::MemoRenamed : ReplacementStep::TableRenamed)) {
            return false;
        }
    }
    syncFoldersOf(m_entries[0].target, m_entries[1].target);
    files::removeFile(m_record);
    files::syncFolder(files::folderOf(m_record));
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
    return true;
}

RecoveryOutcome finishInterruptedReplacement(const std::string& dbfPath,
                                             const std::string& dbtPath) {
    const std::string realDbf = files::realTarget(dbfPath);
    const std::string realDbt = files::realTarget(dbtPath);
    const std::string recordPath = files::besidePair(realDbf, ".commit");
    RecoveryOutcome outcome = RecoveryOutcome::NothingToDo;
    if (files::entryExists(recordPath)) {
        std::string text;
        Record record;
        if (!files::readOwnSmallFile(recordPath, kRecordLimit, text) ||
            !parseRecord(text, record) || !recordFits(record, realDbt, realDbf)) {
            return RecoveryOutcome::Failed;
        }
        const bool done = record.undo ? rollBack(record) : rollForward(record);
        if (!done) return RecoveryOutcome::Failed;
        syncFoldersOf(realDbt, realDbf);
        files::removeFile(recordPath);
        files::syncFolder(files::folderOf(recordPath));
        outcome = RecoveryOutcome::Completed;
    }
    removeLeftovers(realDbt, realDbf);
    return outcome;
}

AccessOutcome accessDatabase(const std::string& dbfPath, const std::string& dbtPath, LockMode mode,
                             std::chrono::milliseconds wait, const DatabaseLock::WaitNotice& notice,
                             std::unique_ptr<DatabaseLock>& lock) {
    bool noticed = false;
    const DatabaseLock::WaitNotice once = [&] {
        if (!noticed && notice) notice();
        noticed = true;
    };
    const std::string recordPath = files::besidePair(files::realTarget(dbfPath), ".commit");
    lock.reset();
    LockOutcome locked;
    // A reader tidies up only when nobody else uses the database; a writer
    // always holds it alone.
    const std::chrono::milliseconds firstWait =
        mode == LockMode::Exclusive ? wait : std::chrono::milliseconds(0);
    for (int attempt = 0; attempt < 4; ++attempt) {
        lock = DatabaseLock::acquire(dbfPath, LockMode::Exclusive, firstWait,
                                     mode == LockMode::Exclusive ? once : nullptr, locked);
        if (locked == LockOutcome::Busy && mode == LockMode::Exclusive) return AccessOutcome::Busy;
        if (lock && finishInterruptedReplacement(dbfPath, dbtPath) == RecoveryOutcome::Failed) {
            lock.reset();
            return AccessOutcome::Unrecoverable;
        }
        if (mode == LockMode::Exclusive || locked == LockOutcome::NoLockFile) {
            return AccessOutcome::Ready;
        }
        lock.reset();
        lock = DatabaseLock::acquire(dbfPath, LockMode::Shared, wait, once, locked);
        if (locked == LockOutcome::Busy) return AccessOutcome::Busy;
        if (!lock || !files::entryExists(recordPath)) return AccessOutcome::Ready;
        // A writer was killed between taking over from us and finishing.
        lock.reset();
        lock = DatabaseLock::acquire(dbfPath, LockMode::Exclusive, wait, once, locked);
        if (locked == LockOutcome::Busy) return AccessOutcome::Busy;
        if (lock && finishInterruptedReplacement(dbfPath, dbtPath) == RecoveryOutcome::Failed) {
            lock.reset();
            return AccessOutcome::Unrecoverable;
        }
        lock.reset();
    }
    return AccessOutcome::Busy;
}

}  // namespace data
