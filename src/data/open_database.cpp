#include "data/open_database.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <future>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "data/backups.h"
#include "data/data_texts.h"
#include "data/database_convert.h"
#include "data/database_merge.h"
#include "data/table_text.h"
#include "data/working_copy_record.h"
#include "files/database_files.h"
#include "platform/paths.h"
#include "platform/translation.h"

namespace data {

namespace {

// The working copy's jokes, read through handles of their own on a thread of
// their own while nothing writes its files; when no thread can be had, read
// by the caller when it asks for them.
std::future<std::optional<JokeDigests>> startReadingDigests(const xbase::Engine& engine,
                                                            const std::string& path) {
    auto read = [engine, path] {
        return jokeDigestsOfFile(engine, path, xbase::Sharing::Exclusive);
    };
    try {
        return std::async(std::launch::async, read);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, read);
    }
}

using platform::Answer;
using platform::FileDialogRequest;

// The dialog that names the files a database is to be written to, titled
// title. As for New Database: the last three characters of the name are
// taken as its extension, so "saved" alone would become "sadbf" and "sadbt".
// The chosen files are replaced: another database there is lost unless the
// user agrees.
FileDialogRequest newFilesDialog(std::string title) {
    FileDialogRequest request;
    request.save = true;
    request.title = std::move(title);
    request.filters = databaseFileFilters();
    request.defaultExtension = "dbf";
    request.overwritePrompt = true;
    request.pathMustExist = true;
    request.noReadOnlyReturn = true;
    return request;
}

// The text encoding of a new database is chosen as spreadsheets offer
// "CSV UTF-8" beside plain CSV: by the file type of the dialog. Unicode comes
// first, the default; Windows-1252 is for dBASE programs that predate it.
constexpr int kWindows1252Filter = 1;

FileDialogRequest newDatabaseDialog() {
    FileDialogRequest request = newFilesDialog(
        texts::translated(JESTWELL_TRANSLATABLE("data::texts", "Create Joke Database")));
    request.filters = {
        {JESTWELL_TRANSLATABLE("platform::filters", "dBASE IV, Unicode (*.dbf)"), "*.dbf"},
        {JESTWELL_TRANSLATABLE("platform::filters",
                               "dBASE IV, Windows-1252 for older dBASE programs (*.dbf)"),
         "*.dbf"},
        platform::allFilesFilter()};
    return request;
}

xbase::TextEncoding newDatabaseEncoding(const platform::FileDialogResult& chosen) {
    return chosen.filter == kWindows1252Filter ? xbase::TextEncoding::Windows1252
                                               : xbase::TextEncoding::Utf8;
}

FileDialogRequest saveAsDialog() {
    return newFilesDialog(
        texts::translated(JESTWELL_TRANSLATABLE("data::texts", "Save Joke Database As")));
}

FileDialogRequest openDatabaseDialog() {
    FileDialogRequest request;
    request.title = texts::translated(JESTWELL_TRANSLATABLE("data::texts", "Open Joke Database"));
    request.filters = databaseFileFilters();
    request.pathMustExist = true;
    request.fileMustExist = true;
    return request;
}

// Text 28 alone sends the user looking for a missing or read-only file; a
// damaged one says so. The engine names the working copy it opened, which the
// user never chose: the reason is told about the user's own files.
std::string openFailureText(const std::string& reason, const std::string& workingPath,
                            const std::string& userPath) {
    std::string text = texts::unableToOpenFile();
    if (reason.empty()) return text;
    std::string told = reason;
    for (std::string_view extension : {"dbf", "dbt"}) {
        std::string working = workingPath;
        std::string user = userPath;
        replaceExtension(working, extension);
        replaceExtension(user, extension);
        for (std::size_t at = told.find(working); at != std::string::npos;
             at = told.find(working, at + user.size())) {
            told.replace(at, working.size(), user);
        }
    }
    return text + "\n\n" + told;
}

// One copy of a database's two files told to CopyProgressHooks as a whole:
// each file's bytes count after those of the files copied before it.
class PairProgress {
  public:
    PairProgress(CopyProgressHooks* hooks, DatabaseCopy copy, const std::string& path)
        : m_hooks(hooks) {
        if (!m_hooks) return;
        m_total = fileSize(withExtension(path, "dbf")) + fileSize(withExtension(path, "dbt"));
        m_hooks->begin(copy, static_cast<long long>(m_total));
    }
    ~PairProgress() {
        if (m_hooks) m_hooks->end();
    }
    PairProgress(const PairProgress&) = delete;
    PairProgress& operator=(const PairProgress&) = delete;

    // For the copy of both files at once, told with the bytes of both.
    CopyProgress bothFiles() {
        if (!m_hooks) return {};
        return [this](std::uint64_t copied) {
            // Files that grew since they were measured count no further.
            return m_hooks->update(static_cast<long long>(std::min(copied, m_total)));
        };
    }

  private:
    static std::uint64_t fileSize(const std::string& path) {
        std::error_code error;
        const std::uintmax_t size =
            std::filesystem::file_size(platform::fileSystemPath(path), error);
        return error ? 0 : static_cast<std::uint64_t>(size);
    }

    CopyProgressHooks* m_hooks;
    std::uint64_t m_total = 0;
};

}  // namespace

std::vector<platform::FileFilter> databaseFileFilters() {
    return {{JESTWELL_TRANSLATABLE("platform::filters", "dBASE IV (*.dbf)"), "*.dbf"},
            platform::allFilesFilter()};
}

FileDialogRequest existingDatabaseDialog(std::string title) {
    FileDialogRequest request;
    request.title = std::move(title);
    request.filters = databaseFileFilters();
    request.pathMustExist = true;
    request.fileMustExist = true;
    request.noReadOnlyReturn = true;
    return request;
}

std::string workingCopyFolder() {
    return platform::temporaryFolder();
}

bool copyIntoWorkingCopy(const std::string& dbf, const std::string& dbt, WorkingCopy& into,
                         platform::Prompts& prompts, const CopyProgress& progress) {
    const PairCopyOutcome copied = into.fillPair(dbf, dbt, progress);
    const bool memo = copied.extension == "dbt";
    const std::string& failed = copied.outcome == CopyOutcome::SourceUnreadable
                                    ? (memo ? dbt : dbf)
                                    : into.path(memo ? "dbt" : "dbf");
    reportCopyFailure(prompts, copied.outcome, failed, copied.error.systemError);
    return copied.outcome == CopyOutcome::Copied;
}

namespace {

// Why a copy failed, as far as the file system tells: what is at the source,
// whether the target's folder is there, else the system's own reason.
std::string copyFailureReason(CopyOutcome outcome, const std::string& path, int systemError) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (outcome == CopyOutcome::SourceUnreadable) {
        const fs::file_status status = fs::status(platform::fileSystemPath(path), error);
        if (status.type() == fs::file_type::not_found) return "there is no such file";
        if (status.type() == fs::file_type::directory) return "it is a folder";
        if (!error && status.type() != fs::file_type::regular) return "it is not a plain file";
    } else {
        const fs::path folder = platform::fileSystemPath(path).parent_path();
        if (!folder.empty() && !fs::is_directory(folder, error)) {
            return "the folder " + platform::utf8Path(folder) + " does not exist";
        }
    }
    if (systemError != 0) return fileError({}, {}, systemError).reason();
    return {};
}

}  // namespace

std::string fileErrorText(const FileError& error) {
    const std::string reason = error.reason();
    if (error.path.empty()) return reason;
    return reason.empty() ? error.path : error.path + ": " + reason;
}

std::string accessRefusalText(AccessOutcome outcome, const AccessProblem& problem,
                              const std::string& dbfPath) {
    switch (outcome) {
        case AccessOutcome::Ready:
            return {};
        case AccessOutcome::Busy:
            return texts::databaseInUse(dbfPath);
        case AccessOutcome::LockRefused:
            if (problem.folderUnwritable) {
                return texts::databaseFolderUnwritable(dbfPath, problem.error.reason());
            }
            return texts::databaseLockRefused(dbfPath, fileErrorText(problem.error));
        case AccessOutcome::Unrecoverable:
            break;
    }
    const RecoveryProblem& recovery = problem.recovery;
    if (!recovery.recordOwner.empty()) {
        return texts::foreignCommitRecord(dbfPath, recovery.recordPath, recovery.recordOwner);
    }
    if (recovery.unreadable) return texts::unusableCommitRecord(dbfPath, recovery.recordPath);
    return texts::interruptedSaveFailed(dbfPath, fileErrorText(recovery.error));
}

std::string fileErrorReason(const FileError& error, const std::string& about) {
    std::string reason = error.reason();
    if (error.path.empty()) return reason;
    // The file at fault is named when it is another than the one spoken of.
    std::error_code failed;
    const auto same =
        std::filesystem::weakly_canonical(platform::fileSystemPath(error.path), failed) ==
        std::filesystem::weakly_canonical(platform::fileSystemPath(about), failed);
    if (same && !failed) return reason;
    return reason.empty() ? error.path : reason + " (" + error.path + ")";
}

std::string commitFailureText(CommitOutcome outcome, const FileError& error,
                              const std::string& dbfPath) {
    return texts::cannotReplace(dbfPath, fileErrorReason(error, dbfPath), outcome);
}

void reportCopyFailure(platform::Prompts& prompts, CopyOutcome outcome, const std::string& path,
                       int systemError) {
    if (outcome == CopyOutcome::Copied || outcome == CopyOutcome::Stopped) return;
    std::string text = outcome == CopyOutcome::SourceUnreadable
                           ? texts::unableToOpenFile()
                           : texts::unableToCreateTemporaryFile();
    if (!path.empty()) {
        // The text alone leaves the user guessing which file and why.
        const std::string reason = copyFailureReason(outcome, path, systemError);
        text += "\n\n" + path + (reason.empty() ? "" : ": " + reason) + ".";
    }
    prompts.errorBox(text);
}

bool deleteDatabaseFile(const std::string& path, std::string_view extension) {
    std::string file = path;
    replaceExtension(file, extension);
    std::error_code error;
    return std::filesystem::remove(platform::fileSystemPath(file), error);
}

OpenDatabase::OpenDatabase(xbase::Engine& engine, platform::Prompts& prompts,
                           platform::StatusPanes& panes)
    : m_engine(engine), m_prompts(prompts), m_panes(panes) {}

OpenDatabase::~OpenDatabase() = default;

void OpenDatabase::setSaved(bool saved) {
    m_saved = saved;
    m_changesLetGo = false;
    keepWorkingCopyRecord();
    m_panes.setPaneText(kPaneModified, m_saved ? "" : texts::translated(texts::kModified));
}

std::optional<std::string> OpenDatabase::makeWorkingCopyName() {
    const std::string folder = workingCopyFolder();
    FileError failed;
    std::unique_ptr<WorkingCopy> copy = WorkingCopy::create(folder, &failed);
    if (!copy) {
        // Text 19 alone leaves the user guessing where the copy was to go.
        std::error_code error;
        const bool isFolder =
            std::filesystem::is_directory(platform::fileSystemPath(folder), error);
        const std::string reason = failed.reason();
        m_prompts.errorBox(texts::unableToCreateTemporaryFile() + "\n\nWorking copies go to " +
                           folder +
                           (isFolder ? ", which cannot be written" : ", which does not exist") +
                           (isFolder && !reason.empty() ? " (" + reason + ")." : ".") +
                           " The folder is named by the environment variable TEMP (else TMP, "
                           "else TMPDIR).");
        return std::nullopt;
    }
    m_workingCopy = std::move(copy);
    return m_workingCopy->path("dbt");
}

bool OpenDatabase::openDatabase(const std::string& name) {
    return open(name) != OpenOutcome::Failed;
}

OpenDatabase::OpenOutcome OpenDatabase::open(const std::string& name) {
    if (m_table) {
        if (!changesMayGo()) return OpenOutcome::Kept;
        // The working copy is deleted next: what it could not write goes with it.
        static_cast<void>(closeJokeTable());
        deleteWorkingCopy();
        m_history.clear();
    }
    const std::optional<std::string> reserved = makeWorkingCopyName();
    if (!reserved) return failedToOpen();
    std::string working = *reserved;
    m_workingPath = working;
    std::string user = platform::completePath(name);
    m_userPath = user;

    // The .dbt is switched to from the name as given: switched back from the
    // .dbt, a name in mixed case (Jokes.Dbf) would lose its case.
    const std::string userDbt = withExtension(user, "dbt");
    // A missing database is the file the user named (a default database
    // moved away, say), whichever file the copy would find missing first.
    if (std::error_code missing;
        !std::filesystem::exists(platform::fileSystemPath(user), missing) && !missing) {
        reportCopyFailure(m_prompts, CopyOutcome::SourceUnreadable, user);
        return failedToOpen();
    }
    // Held while copying: the copy is never half of another program's save.
    std::unique_ptr<DatabaseLock> lock;
    AccessProblem problem;
    const AccessOutcome access =
        accessDatabase(withExtension(user, "dbf"), withExtension(user, "dbt"), LockMode::Shared,
                       m_databaseWait, nullptr, lock, &problem);
    if (!reportAccess(access, problem, withExtension(user, "dbf"))) return failedToOpen();
    replaceExtension(user, "dbf");
    replaceExtension(working, "dbf");
    // Refused before it is copied: a table claiming records it never had
    // (a sparse file) would fill the disk with their zeros.
    if (xbase::Status damage; std::filesystem::exists(platform::fileSystemPath(user)) &&
                              !m_engine.openTable(user, &damage) &&
                              damage.kind() == xbase::StatusKind::Damaged) {
        m_prompts.errorBox(openFailureText(damage.message(), user, user));
        return failedToOpen();
    }
    bool copied = false;
    {
        PairProgress progress(m_copyProgress, DatabaseCopy::Opening, user);
        copied =
            copyIntoWorkingCopy(user, userDbt, *m_workingCopy, m_prompts, progress.bothFiles());
    }
    if (!copied) return failedToOpen();
    m_userPath = user;
    m_workingPath = working;
    m_userFiles = identifyPair(user, userDbt);
    lock.reset();
    setSaved(true);

    xbase::Status status;
    // The working copy is this program's alone: it may be read through a mapping.
    m_table = m_engine.openTable(m_workingPath, &status, xbase::Sharing::Exclusive);
    if (!m_table) {
        m_prompts.errorBox(openFailureText(status.message(), m_workingPath, m_userPath));
        return failedToOpen();
    }
    m_fields = lookUpFields(*m_table);
    if (!holdsJokes(m_fields)) {
        // Another kind of table: its records would list as blank jokes.
        m_prompts.errorBox(texts::holdsNoJokes(m_userPath));
        static_cast<void>(closeJokeTable());  // nothing was changed in it
        return failedToOpen();
    }
    // Read while the list counts its rows: that only reads the table, which
    // was opened just now and holds no change to write.
    std::future<std::optional<JokeDigests>> reading = startReadingDigests(m_engine, m_workingPath);
    m_panes.setPaneText(kPanePath, pathPaneText());
    writeCountsPane();
    m_base = workingCopyDigests(reading.get());
    return OpenOutcome::Opened;
}

// Nothing is open after a failed open: the working copy holds nothing the
// user needs (a damaged file is still where it was), and the panes no
// longer speak of the database that was closed before.
OpenDatabase::OpenOutcome OpenDatabase::failedToOpen() {
    deleteWorkingCopy();
    m_userPath.clear();
    m_workingPath.clear();
    setSaved(true);
    m_panes.setPaneText(kPanePath, "");
    m_panes.setPaneText(kPaneCounts, "");
    return OpenOutcome::Failed;
}

std::string OpenDatabase::pathPaneText() const {
    if (m_table) {
        if (const auto note = unknownCodePageNote(*m_table)) return m_userPath + " (" + *note + ")";
    }
    return m_userPath;
}

void OpenDatabase::writeCountsPane() {
    if (!m_table) return;
    const long records = m_table->recordCount();
    const long listed = m_hooks != nullptr ? m_hooks->countListedJokes() : records;
    m_panes.setPaneText(kPaneCounts, texts::countsText(listed, records));
}

xbase::Status OpenDatabase::closeJokeTable() {
    if (m_hooks != nullptr) m_hooks->discardListRelation();
    xbase::Status written;
    if (m_table) {
        written = m_table->closeTable();
        m_table.reset();
    }
    m_fields = JokeFields{};
    return written;
}

void OpenDatabase::deleteWorkingCopy() {
    // Only through the lock: by name alone this could delete a copy that
    // another running program has made under the same number since.
    if (m_workingCopy) {
        removeWorkingCopyRecord(m_workingCopy->path("dbf"));
        removeWorkingCopyDatabaseName(m_workingCopy->path("dbf"));
        m_recordWritten = false;
        m_nameWritten = false;
        m_workingCopy->remove();
        m_workingCopy.reset();
    }
}

bool OpenDatabase::reopenWorkingCopy() {
    xbase::Status status;
    m_table = m_engine.openTable(m_workingPath, &status, xbase::Sharing::Exclusive);
    if (!m_table) {
        m_prompts.errorBox(openFailureText(status.message(), m_workingPath, m_userPath));
        return false;
    }
    m_fields = lookUpFields(*m_table);
    return true;
}

void OpenDatabase::clearListForNewOrOpen() {
    if (m_hooks == nullptr) return;
    m_hooks->clearTextCriteria();
    m_hooks->discardListRelation();
}

void OpenDatabase::refreshList() {
    if (m_hooks != nullptr) {
        m_hooks->markStaleAndRefresh();
    } else {
        writeCountsPane();
    }
}

bool OpenDatabase::reportAccess(AccessOutcome outcome, const AccessProblem& problem,
                                const std::string& path) {
    if (outcome == AccessOutcome::Ready) return true;
    if (outcome == AccessOutcome::LockRefused && problem.folderUnwritable) {
        // As a save that finds it cannot write there: text 19 and the folder's reason.
        reportCopyFailure(m_prompts, CopyOutcome::TargetUnwritable, withExtension(path, "dbt"),
                          problem.error.systemError);
        return false;
    }
    m_prompts.errorBox(accessRefusalText(outcome, problem, path));
    return false;
}

namespace {

// The boxes a step asks while it holds the database's lock, shown once it
// has let go: a box waiting for the user must not keep readers waiting.
// Only boxes with OK alone are asked this way.
class HeldBoxes : public platform::Prompts {
  public:
    Answer message(const platform::MessageRequest& request) override {
        m_held.push_back(request);
        return Answer::Ok;
    }
    platform::FileDialogResult fileDialog(const platform::FileDialogRequest&) override {
        return {};
    }
    void showOn(platform::Prompts& prompts) {
        for (const platform::MessageRequest& request : m_held) prompts.message(request);
        m_held.clear();
    }

  private:
    std::vector<platform::MessageRequest> m_held;
};

}  // namespace

bool OpenDatabase::replaceUserFiles(const std::string& dbf, const std::string& dbt,
                                    platform::Prompts& prompts) {
    PairReplacement replacement(dbf, dbt);
    replacement.removeOldFilesThrough(&m_oldFiles);
    PairCopyOutcome copied{replacement.reserve(), "dbt", replacement.error()};
    if (copied.outcome == CopyOutcome::Copied) {
        const std::string workingDbt = withExtension(m_workingPath, "dbt");
        PairProgress progress(m_copyProgress, DatabaseCopy::Saving, m_workingPath);
        copied = replacement.fillPair(m_workingPath, workingDbt, progress.bothFiles());
    }
    const bool memo = copied.extension == "dbt";
    std::string failed = copied.outcome == CopyOutcome::SourceUnreadable
                             ? withExtension(m_workingPath, memo ? "dbt" : "dbf")
                             : (memo ? dbt : dbf);
    if (copied.outcome != CopyOutcome::Copied) {
        // Stopped before the commit: the staged files went with the failed copy.
        reportCopyFailure(prompts, copied.outcome, failed, copied.error.systemError);
        return false;
    }
    m_backupProblem = keepBackup(dbf, dbt, m_backupsKept ? m_backupsKept() : kDefaultBackupsKept);
    const CommitOutcome committed = replacement.commit();
    if (committed == CommitOutcome::Replaced) return true;
    prompts.errorBox(texts::unableToCreateTemporaryFile() + "\n\n" +
                     commitFailureText(committed, replacement.error(), dbf));
    return false;
}

bool OpenDatabase::copyBackToUser(const std::string& userPath) {
    const std::string dbf = withExtension(userPath, "dbf");
    const std::string dbt = withExtension(userPath, "dbt");
    std::unique_ptr<DatabaseLock> lock;
    AccessProblem problem;
    const AccessOutcome access =
        accessDatabase(dbf, dbt, LockMode::Exclusive, m_databaseWait, nullptr, lock, &problem);
    if (!reportAccess(access, problem, dbf)) return false;
    const bool ownFiles = dbf == withExtension(m_userPath, "dbf");
    // Changed again since the merge before the lock: merged once more, never
    // asked about while the lock keeps readers waiting.
    m_changedMeanwhile = ownFiles && identifyPair(dbf, dbt) != m_userFiles;
    if (m_changedMeanwhile) return false;
    HeldBoxes held;
    const bool replaced = replaceUserFiles(dbf, dbt, held);
    if (replaced && ownFiles) m_userFiles = identifyPair(dbf, dbt);
    lock.reset();  // readers go on while a box shows
    held.showOn(m_prompts);
    if (!replaced) return false;
    if (!m_backupProblem.empty()) texts::showWarning(m_prompts, m_backupProblem);
    return true;
}

bool OpenDatabase::newDatabaseCommand() {
    clearListForNewOrOpen();
    const platform::FileDialogResult chosen = m_prompts.fileDialog(newDatabaseDialog());
    if (!chosen.accepted) return false;
    if (chosen.extensionDifferent) {
        m_prompts.errorBox(texts::wrongDatabaseExtension());
        return false;
    }
    xbase::Status status;
    std::unique_ptr<xbase::Table> created =
        createJokeTable(m_engine, chosen.path, newDatabaseEncoding(chosen), &status);
    if (created) status = created->closeTable();
    created.reset();
    if (!status.ok()) {
        // Opening what is there would show another file, or only "cannot open".
        m_prompts.errorBox(texts::unableToCreateTemporaryFile() + "\n\n" + status.message());
        refreshList();
        return false;
    }
    const OpenOutcome outcome = open(chosen.path);
    if (outcome == OpenOutcome::Kept) {
        // The user went back to save the current database: it stays open and
        // modified, and an import must not go on into it.
        refreshList();
        return false;
    }
    if (m_table) m_panes.setPaneText(kPanePath, pathPaneText());
    refreshList();
    setSaved(true);
    return m_table != nullptr;
}

void OpenDatabase::discardNewDatabase(const std::string& previous) {
    if (!m_table || !m_saved) return;
    const std::string created = m_userPath;
    static_cast<void>(closeJokeTable());  // its files are removed below
    deleteWorkingCopy();
    m_userPath.clear();
    m_workingPath.clear();
    m_history.clear();
    std::error_code ignored;
    for (const char* extension : {"dbf", "dbt"})
        std::filesystem::remove(platform::fileSystemPath(withExtension(created, extension)),
                                ignored);
    m_panes.setPaneText(kPanePath, "");
    m_panes.setPaneText(kPaneCounts, "");
    if (!previous.empty()) open(previous);
    if (m_table) m_panes.setPaneText(kPanePath, pathPaneText());
    refreshList();
}

bool OpenDatabase::convertToUnicode() {
    if (!m_table) return false;
    if (m_table->codePage() == xbase::kCodePageUtf8) return true;
    const bool converted = rewriteAsUnicode(KeepJokes::Yes);
    if (converted) setSaved(false);
    return converted;
}

bool OpenDatabase::startOverAsUnicode() {
    return m_table && rewriteAsUnicode(KeepJokes::No);
}

bool OpenDatabase::rewriteAsUnicode(KeepJokes keep) {
    // The converted table goes into a working copy of its own, created as
    // every working copy is; the old one goes once the new one is whole.
    std::unique_ptr<WorkingCopy> previous = std::move(m_workingCopy);
    if (!makeWorkingCopyName()) {
        m_workingCopy = std::move(previous);
        return false;
    }
    xbase::Status status;
    std::unique_ptr<xbase::Table> converted =
        createJokeTable(m_engine, m_workingCopy->path("dbf"), xbase::TextEncoding::Utf8, &status);
    if (converted && keep == KeepJokes::Yes)
        status = convertJokes(*m_table, *converted, false).status;
    if (converted) {
        if (status.ok()) status = converted->closeTable();
        converted.reset();
    }
    if (!status.ok()) {
        m_workingCopy->remove();
        m_workingCopy = std::move(previous);
        m_prompts.errorBox(platform::fillIn(
            platform::translate("data::texts",
                                "The database could not be converted to Unicode. %1"),
            {status.message()}));
        return false;
    }
    static_cast<void>(closeJokeTable());  // only read since the last write
    std::unique_ptr<WorkingCopy> fresh = std::move(m_workingCopy);
    m_workingCopy = std::move(previous);
    deleteWorkingCopy();
    m_workingCopy = std::move(fresh);
    m_workingPath = m_workingCopy->path("dbf");
    const bool reopened = reopenWorkingCopy();
    m_panes.setPaneText(kPanePath, pathPaneText());
    refreshList();
    return reopened;
}

void OpenDatabase::convertToUnicodeCommand() {
    if (!m_table) return;
    const std::string caption =
        texts::translated(JESTWELL_TRANSLATABLE("data::texts", "Convert to Unicode"));
    if (m_table->codePage() == xbase::kCodePageUtf8) {
        m_prompts.okBox(caption,
                        texts::translated(JESTWELL_TRANSLATABLE(
                            "data::texts", "This database holds Unicode text already.")),
                        platform::Icon::Information);
        return;
    }
    platform::MessageRequest request;
    request.caption = caption;
    request.text = platform::fillIn(
        platform::translate("data::texts",
                            "This database holds %1 text. Converted to Unicode it holds every "
                            "character of every language, but dBASE programs that predate "
                            "Unicode no longer read its letters beyond ASCII. The files change "
                            "when you save.\n\nConvert the database to Unicode?"),
        {encodingName(*m_table)});
    request.buttons = platform::Buttons::YesNo;
    request.icon = platform::Icon::Question;
    if (m_prompts.message(request) == platform::Answer::Yes) convertToUnicode();
}

void OpenDatabase::openDatabaseCommand() {
    clearListForNewOrOpen();
    const platform::FileDialogResult chosen = m_prompts.fileDialog(openDatabaseDialog());
    if (chosen.accepted) openDatabase(chosen.path);
    refreshList();
}

void OpenDatabase::openDatabaseCommand(const std::string& path) {
    clearListForNewOrOpen();
    openDatabase(path);
    refreshList();
}

// The last change could not be written to the working copy (its disk is
// full): copying it now would save less than the user sees, and report it
// saved. Nothing is copied; work goes on, still marked modified.
bool OpenDatabase::failedToWriteWorkingCopy(const xbase::Status& why) {
    m_prompts.errorBox(texts::unableToCreateTemporaryFile() + "\n\n" + why.message());
    reopenWorkingCopy();
    return false;
}

bool OpenDatabase::saveDatabaseCommand() {
    if (!m_table) return false;
    bool copied = false;
    std::optional<JokeDigests> saved;
    for (int round = 0; round < kMergeRounds; ++round) {
        if (!bringInOutsideChanges()) return false;
        if (const xbase::Status closed = closeJokeTable(); !closed.ok())
            return failedToWriteWorkingCopy(closed);
        // What the user's files hold once the copy is in, read while it is made.
        std::future<std::optional<JokeDigests>> reading =
            startReadingDigests(m_engine, m_workingPath);
        copied = copyBackToUser(m_userPath);
        saved = reading.get();
        // Work goes on with the working copy either way; after a failed copy it
        // keeps its modified mark, since the user's files do not hold the changes.
        if (copied) setSaved(true);
        if (!reopenWorkingCopy() || !m_changedMeanwhile) break;
    }
    if (copied && m_table) m_base = workingCopyDigests(std::move(saved));
    return copied;
}

JokeDigests OpenDatabase::workingCopyDigests(std::optional<JokeDigests> read) {
    if (read) return std::move(*read);
    return m_table ? jokeDigests(*m_table, m_fields) : JokeDigests{};
}

bool OpenDatabase::saveDatabaseAsCommand() {
    if (!m_table) return false;
    const platform::FileDialogResult chosen = m_prompts.fileDialog(saveAsDialog());
    if (!chosen.accepted) return false;
    if (chosen.extensionDifferent) {
        m_prompts.errorBox(texts::wrongDatabaseExtension());
        return false;
    }
    if (const xbase::Status closed = closeJokeTable(); !closed.ok())
        return failedToWriteWorkingCopy(closed);
    if (!copyBackToUser(platform::completePath(chosen.path))) {
        // Going on to open the chosen name would show whatever file was there
        // before, or nothing, and leave the user's changes behind in the
        // temporary folder.
        reopenWorkingCopy();
        return false;
    }
    deleteWorkingCopy();
    return open(chosen.path) == OpenOutcome::Opened;
}

bool OpenDatabase::queryClose() {
    return changesMayGo();
}

bool OpenDatabase::changesMayGo() {
    if (m_saved || m_changesLetGo) return true;
    platform::MessageRequest request;
    request.caption = "Jestwell";
    request.text = texts::saveChangesQuestion(m_userPath);
    request.buttons = platform::Buttons::SaveDiscardCancel;
    request.icon = platform::Icon::Warning;
    request.defaultAnswer = Answer::Save;  // Enter keeps the work
    switch (m_prompts.message(request)) {
        case Answer::Save:
            return saveDatabaseCommand();
        case Answer::Discard:
            // Asked once: the close that follows a session's end asks no more.
            m_changesLetGo = true;
            return true;
        default:
            return false;
    }
}

void OpenDatabase::shutdown() {
    if (m_hooks != nullptr) m_hooks->discardListRelation();
    if (!m_table) return;
    static_cast<void>(closeJokeTable());  // the working copy is deleted below
    m_engine.releaseEngine();
    m_engine.resetEngineMemory();
    deleteWorkingCopy();
}

}  // namespace data
