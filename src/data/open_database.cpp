#include "data/open_database.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_texts.h"
#include "data/database_files.h"
#include "platform/paths.h"

namespace data {

namespace {

using platform::Answer;
using platform::FileDialogRequest;

std::vector<platform::FileFilter> databaseFilters() {
    return {{"dBASE IV (*.dbf)", "*.dbf"}, {"All Files (*.*)", "*.*"}};
}

FileDialogRequest newDatabaseDialog() {
    FileDialogRequest request;
    request.save = true;
    request.title = "Create Joke Database";
    request.filters = databaseFilters();
    request.defaultExtension = "dbf";
    request.overwritePrompt = true;
    request.pathMustExist = true;
    request.noReadOnlyReturn = true;
    return request;
}

FileDialogRequest openDatabaseDialog() {
    FileDialogRequest request;
    request.title = "Open Joke Database";
    request.filters = databaseFilters();
    request.pathMustExist = true;
    request.fileMustExist = true;
    return request;
}

FileDialogRequest saveAsDialog() {
    FileDialogRequest request;
    request.save = true;
    request.title = "Save Joke Database As";
    request.filters = databaseFilters();
    // As for New Database: the last three characters of the name are taken
    // as its extension, so "saved" alone would become "sadbf" and "sadbt".
    request.defaultExtension = "dbf";
    // The chosen files are replaced: another database there is lost unless
    // the user agrees.
    request.overwritePrompt = true;
    request.pathMustExist = true;
    request.noReadOnlyReturn = true;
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

}  // namespace

int deleteDatabaseFile(const std::string& path, std::string_view extension) {
    std::string file = path;
    replaceExtension(file, extension);
    std::error_code error;
    return std::filesystem::remove(file, error) ? 1 : 0;
}

int removeStaleWorkingCopies(platform::Prompts& prompts) {
    const std::vector<std::string> stale = findStaleWorkingCopies(workingCopyFolder());
    if (stale.empty()) return 0;
    if (prompts.warningBox(texts::foundOldDatabases(), false) != Answer::Ok) return 0;
    int deleted = 0;
    for (const std::string& path : stale) {
        if (deleteStaleWorkingCopy(path)) ++deleted;
    }
    return deleted;
}

OpenDatabase::OpenDatabase(xbase::Engine& engine, platform::Prompts& prompts,
                           platform::StatusPanes& panes)
    : m_engine(engine), m_prompts(prompts), m_panes(panes) {}

OpenDatabase::~OpenDatabase() = default;

void OpenDatabase::setSaved(int flag) {
    m_saved = flag != 0 ? 1 : 0;
    m_panes.setPaneText(kPaneModified, m_saved != 0 ? "" : texts::kModified);
}

int OpenDatabase::makeWorkingCopyName(std::string& out) {
    const std::string folder = workingCopyFolder();
    std::unique_ptr<WorkingCopy> copy = WorkingCopy::create(folder);
    if (!copy) {
        // Text 19 alone leaves the user guessing where the copy was to go.
        std::error_code error;
        const bool isFolder = std::filesystem::is_directory(folder, error);
        m_prompts.errorBox(texts::unableToCreateTemporaryFile() + "\n\nWorking copies go to " +
                           folder +
                           (isFolder ? ", which cannot be written." : ", which does not exist.") +
                           " The folder is named by the environment variable TEMP (else TMP).");
        return 0;
    }
    m_workingCopy = std::move(copy);
    out = m_workingCopy->path("dbt");
    return 1;
}

int OpenDatabase::openDatabase(const std::string& name) {
    return open(name) == OpenOutcome::Failed ? 0 : 1;
}

OpenDatabase::OpenOutcome OpenDatabase::open(const std::string& name) {
    if (m_table) {
        // Enter keeps the changes: OK is the button that loses them.
        if (m_saved == 0 && m_prompts.warningBox(texts::unsavedChangesWarning(), true,
                                                 Answer::Cancel) != Answer::Ok) {
            return OpenOutcome::Kept;
        }
        closeJokeTable();
        deleteWorkingCopy();
    }
    std::string working;
    if (makeWorkingCopyName(working) == 0) return OpenOutcome::Failed;
    m_workingPath = working;
    std::string user = platform::completePath(name);
    m_userPath = user;

    // The .dbt is switched to from the name as given: switched back from the
    // .dbt, a name in mixed case (Jokes.Dbf) would lose its case.
    std::string userDbt = user;
    std::string workingDbt = working;
    if (copyDatabaseFile(userDbt, workingDbt, "dbt", *m_workingCopy, m_prompts) == 0 ||
        copyDatabaseFile(user, working, "dbf", *m_workingCopy, m_prompts) == 0) {
        // The reserved files hold nothing of the user's yet.
        m_workingCopy->remove();
        m_workingCopy.reset();
        return OpenOutcome::Failed;
    }
    m_userPath = user;
    m_workingPath = working;
    setSaved(1);

    xbase::Status status;
    m_table = m_engine.openTable(m_workingPath, &status);
    if (!m_table) {
        m_prompts.errorBox(openFailureText(status.message(), m_workingPath, m_userPath));
        return OpenOutcome::Failed;
    }
    m_fields = lookUpFields(*m_table);
    m_panes.setPaneText(kPanePath, m_userPath);
    writeCountsPane();
    return OpenOutcome::Opened;
}

void OpenDatabase::writeCountsPane() {
    if (!m_table) return;
    const long records = m_table->recordCount();
    const long listed = m_hooks != nullptr ? m_hooks->countListedJokes() : records;
    m_panes.setPaneText(kPaneCounts, texts::countsText(listed, records));
}

bool OpenDatabase::closeJokeTable() {
    if (m_hooks != nullptr) m_hooks->discardListRelation();
    bool written = true;
    if (m_table) {
        written = m_table->closeTable().ok();
        m_table.reset();
    }
    m_fields = JokeFields{};
    return written;
}

void OpenDatabase::deleteWorkingCopy() {
    // Only through the lock: by name alone this could delete a copy that
    // another running program has made under the same number since.
    if (m_workingCopy) {
        m_workingCopy->remove();
        m_workingCopy.reset();
    }
}

bool OpenDatabase::reopenWorkingCopy() {
    m_table = m_engine.openTable(m_workingPath);
    if (!m_table) {
        m_prompts.errorBox(texts::unableToOpenFile());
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

int OpenDatabase::copyBackToUser(const std::string& userPath) {
    StagedReplacement replacement;
    for (std::string_view extension : {"dbt", "dbf"}) {
        std::string from = m_workingPath;
        std::string to = userPath;
        if (copyDatabaseFile(from, to, extension, replacement, m_prompts) == 0) return 0;
    }
    if (!replacement.commit()) {
        reportCopyFailure(m_prompts, CopyOutcome::TargetUnwritable);
        return 0;
    }
    return 1;
}

int OpenDatabase::newDatabaseCommand(int* result) {
    auto report = [result](int value) {
        if (result != nullptr) *result = value;
        return value;
    };
    clearListForNewOrOpen();
    const platform::FileDialogResult chosen = m_prompts.fileDialog(newDatabaseDialog());
    if (!chosen.accepted) return report(0);
    if (chosen.extensionDifferent) {
        m_prompts.errorBox(texts::wrongDatabaseExtension());
        return report(0);
    }
    // Whether it worked shows when openDatabase opens it.
    if (std::unique_ptr<xbase::Table> created =
            m_engine.createTable(chosen.path, jokeTableDefinition())) {
        created->closeTable();
    }
    const OpenOutcome outcome = open(chosen.path);
    if (outcome == OpenOutcome::Kept) {
        // The user went back to save the current database: it stays open and
        // modified, and an import must not go on into it.
        refreshList();
        return report(0);
    }
    if (m_table) m_panes.setPaneText(kPanePath, m_userPath);
    refreshList();
    setSaved(1);
    return report(m_table ? 1 : 0);
}

void OpenDatabase::openDatabaseCommand() {
    clearListForNewOrOpen();
    const platform::FileDialogResult chosen = m_prompts.fileDialog(openDatabaseDialog());
    if (chosen.accepted) openDatabase(chosen.path);
    refreshList();
}

// The last change could not be written to the working copy (its disk is
// full): copying it now would save less than the user sees, and report it
// saved. Nothing is copied; work goes on, still marked modified.
int OpenDatabase::failedToWriteWorkingCopy() {
    m_prompts.errorBox(texts::unableToCreateTemporaryFile());
    reopenWorkingCopy();
    return 0;
}

int OpenDatabase::saveDatabaseCommand() {
    if (!m_table) return 0;
    if (!closeJokeTable()) return failedToWriteWorkingCopy();
    const int copied = copyBackToUser(m_userPath);
    // Work goes on with the working copy either way; after a failed copy it
    // keeps its modified mark, since the user's files do not hold the changes.
    if (copied != 0) setSaved(1);
    reopenWorkingCopy();
    return copied;
}

int OpenDatabase::saveDatabaseAsCommand() {
    if (!m_table) return 0;
    const platform::FileDialogResult chosen = m_prompts.fileDialog(saveAsDialog());
    if (!chosen.accepted) return 0;
    if (chosen.extensionDifferent) {
        m_prompts.errorBox(texts::wrongDatabaseExtension());
        return 0;
    }
    if (!closeJokeTable()) return failedToWriteWorkingCopy();
    if (copyBackToUser(platform::completePath(chosen.path)) == 0) {
        // Going on to open the chosen name would show whatever file was there
        // before, or nothing, and leave the user's changes behind in the
        // temporary folder.
        reopenWorkingCopy();
        return 0;
    }
    deleteWorkingCopy();
    return open(chosen.path) == OpenOutcome::Opened ? 1 : 0;
}

bool OpenDatabase::queryClose() {
    if (m_saved != 0) return true;
    platform::MessageRequest request;
    request.caption = texts::kWarningCaption;
    request.text = texts::kNotSavedQuestion;
    request.buttons = platform::Buttons::YesNo;
    request.icon = platform::Icon::None;
    request.defaultAnswer = Answer::No;  // Enter keeps the changes
    return m_prompts.message(request) == Answer::Yes;
}

void OpenDatabase::shutdown() {
    if (m_hooks != nullptr) m_hooks->discardListRelation();
    if (!m_table) return;
    closeJokeTable();
    m_engine.releaseEngine();
    m_engine.resetEngineMemory();
    deleteWorkingCopy();
}

}  // namespace data
