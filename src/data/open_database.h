// The open database: the joke table on a working copy in the temporary
// folder, its field handles, the user's path and the saved mark, and the
// file commands New (102), Open (103), Save (104) and Save As (105).
//
// The user's files are never edited in place. Opening copies the .dbt and
// the .dbf to a working copy "jwl" + N in the temporary folder (TEMP, else
// TMP, else TMPDIR, else the system's), created exclusively, readable by the
// user only and locked for as long as this program uses it. Save writes the
// working copy back beside the user's files and renames both over them as
// one step, so a failed or interrupted Save leaves the user's database as it
// was. Open and Save hold the database's lock while they copy, so that they
// never meet another program's save half-way.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/database_merge.h"
#include "data/joke_record.h"
#include "data/undo_history.h"
#include "files/database_files.h"
#include "platform/prompts.h"
#include "platform/status_panes.h"
#include "xbase/xbase.h"

namespace data {

// Status panes written here and by the list.
inline constexpr int kPanePath = 0;
inline constexpr int kPaneModified = 1;
inline constexpr int kPaneCounts = 2;

// Merges a Save tries when other programs keep saving between its merge and its lock.
inline constexpr int kMergeRounds = 3;

// How long Open and Save wait for another program to finish with a database.
inline constexpr std::chrono::milliseconds kDatabaseWait{3000};

// What the open database needs from the joke list. The list keeps a
// relation over the joke table; it must let go of it before the table
// closes, and it is rebuilt lazily at its next request.
class ListHooks {
  public:
    virtual ~ListHooks() = default;
    // The five text criteria back to field 0 and no text; type criteria stay.
    virtual void clearTextCriteria() = 0;
    // Frees the list relation, if any. Called before every close of the joke table.
    virtual void discardListRelation() = 0;
    // Marks the list stale and refreshes it (which also writes pane 2).
    virtual void markStaleAndRefresh() = 0;
    // The number of jokes the list shows for the open table.
    virtual long countListedJokes() = 0;
};

// What a copy of the database's two files is for.
enum class DatabaseCopy { Opening, Saving };

// Progress of the copies Open, Save and Save As make of a database, for the
// window to show. Each copy is begin, update now and then with the bytes of
// both files done (rising, at most total, total at the end of a complete
// copy), then end, also when it failed or stopped.
class CopyProgressHooks {
  public:
    virtual ~CopyProgressHooks() = default;
    virtual void begin(DatabaseCopy copy, long long total) = 0;
    // False asks to stop: an open is abandoned, a save leaves the user's
    // files as they were.
    virtual bool update(long long done) = 0;
    virtual void end() = 0;
};

struct LeftWork;

class OpenDatabase {
  public:
    OpenDatabase(xbase::Engine& engine, platform::Prompts& prompts, platform::StatusPanes& panes);
    // Lets go of the working copy's lock; its files stay unless shutdown()
    // deleted them. REQUIRES: the list's relation is gone (shutdown() or
    // setListHooks(nullptr) after the list freed it).
    ~OpenDatabase();
    OpenDatabase(const OpenDatabase&) = delete;
    OpenDatabase& operator=(const OpenDatabase&) = delete;

    // The list to notify; null for none (then every record counts as listed).
    // REQUIRES: hooks outlives this object or is reset first.
    void setListHooks(ListHooks* hooks) { m_hooks = hooks; }
    // Where the copies tell their progress; null for nowhere.
    // REQUIRES: progress outlives this object or is reset first.
    void setCopyProgress(CopyProgressHooks* progress) { m_copyProgress = progress; }
    // How many backups a Save keeps of the database it replaces (OptBackups);
    // unset for the default.
    void setBackupsKept(std::function<int()> kept) { m_backupsKept = std::move(kept); }
    // How long Open and Save wait for another program that holds the database.
    void setDatabaseWait(std::chrono::milliseconds wait) { m_databaseWait = wait; }

    // --- State ---
    bool isOpen() const { return m_table != nullptr; }
    // The joke table on the working copy, or null. Open, New, Save and Save
    // As close it and open a new one: ask again after each command rather
    // than keeping the pointer or the field handles.
    xbase::Table* jokeTable() const { return m_table.get(); }
    const JokeFields& fields() const { return m_fields; }
    // Full path of the user's .dbf; empty before the first open.
    const std::string& userDatabasePath() const { return m_userPath; }
    // The current working copy's path; empty until the first one was made.
    const std::string& workingCopyPath() const { return m_workingPath; }
    // True when the working copy holds nothing the user's files lack.
    bool isSaved() const { return m_saved; }
    // The changes made to the jokes since this database was opened.
    UndoHistory& history() { return m_history; }

    // Sets the saved mark and pane 1 ("" when saved, "Modified" when not).
    // Every change to the joke table is followed by setSaved(false).
    void setSaved(bool saved);

    // Makes name (a full path, or relative to the current folder) the open
    // database through a new working copy. Asks first (changesMayGo) when
    // the open database has unsaved changes; Cancel keeps it and gives true.
    // After the current table closed and a later step failed, no database is
    // open. False when it failed.
    bool openDatabase(const std::string& name);

    // Opens the work an earlier run left unsaved (offerLeftWork) as the
    // database it belongs to, marked modified; the user's files are not
    // touched before Save. False when it could not (the left copy stays).
    bool recoverLeftWork(const LeftWork& work);

    // Reserves the first free working copy in the temporary folder and gives
    // the path of its .dbt; error box 19 and none when none can be made.
    [[nodiscard]] std::optional<std::string> makeWorkingCopyName();

    // --- File commands ---
    // New Database (102). True when a new database is open afterwards; false
    // otherwise (Cancel, a wrong extension, the user keeping the current
    // database, a failure).
    bool newDatabaseCommand();
    // Undoes a New Database whose database got nothing (an import that
    // failed): its empty files are removed, and the database open before
    // (previous, the user's path; empty for none) opens again. REQUIRES: the
    // open database is the one New made, and nothing was stored in it.
    void discardNewDatabase(const std::string& previous);
    // Convert to Unicode: rewrites the open database's working copy as a
    // UTF-8 table, every joke as it reads, so that it holds every character;
    // the user's files change at the next Save. True when the database holds
    // UTF-8 afterwards; false, having said why, when it could not be done.
    bool convertToUnicode();
    // Makes the open database's working copy an empty UTF-8 table, the saved
    // flag as it was: an import whose file the table New made cannot hold
    // runs again into it. True when that is done; false, having said why.
    bool startOverAsUnicode();
    // File > Convert to Unicode: asks first, and says when there is nothing
    // to do.
    void convertToUnicodeCommand();
    // Open Database (103).
    void openDatabaseCommand();
    // Open Database on a file chosen already (a file named at start-up, a
    // file dropped on the window): the same steps and questions without the
    // file dialog.
    void openDatabaseCommand(const std::string& path);
    // Save Database (104): writes the working copy over the user's files.
    // Nothing of the user's files changes when it fails; the working copy is
    // reopened and stays marked modified. True when saved.
    bool saveDatabaseCommand();
    // Save Database As (105): asks for a name, writes the working copy there
    // and goes on with the new file. On a failed copy it goes on with the
    // old name, the working copy reopened and marked modified. True when saved.
    bool saveDatabaseAsCommand();

    // The main window wants to close: true lets it go. With unsaved changes
    // it asks as changesMayGo() does.
    bool queryClose();
    // Before unsaved changes would go (Close, Exit, Open, New, Import, the
    // desktop session ending): "Save the changes to jokes.dbf before
    // closing?" with Save (the default), Discard and Cancel. True when the
    // changes were saved, the user let them go, or there were none.
    bool changesMayGo();
    // Database part of shutdown: frees the list relation, closes the table,
    // releases the engine and deletes the working copy. Nothing is deleted
    // when no table is open.
    void shutdown();

    // Whether another program replaced or wrote the user's files since this
    // program last read or wrote them.
    bool changedOutside() const;
    // Whether another running copy of the program has this database open.
    bool openElsewhere() const;

  private:
    enum class OpenOutcome { Opened, Kept, Failed };
    OpenOutcome open(const std::string& name);
    OpenOutcome failedToOpen();
    // Replaces the working copy with a UTF-8 table holding the jokes, or none.
    enum class KeepJokes { Yes, No };
    bool rewriteAsUnicode(KeepJokes keep);
    // Not ok when the table's last changes could not be written.
    xbase::Status closeJokeTable();
    bool failedToWriteWorkingCopy(const xbase::Status& why);
    bool reopenWorkingCopy();
    void deleteWorkingCopy();
    void clearListForNewOrOpen();
    void refreshList();
    void writeCountsPane();
    // The path of the open database, and a note when its header names a
    // code page that is not known.
    std::string pathPaneText() const;
    bool copyBackToUser(const std::string& userPath);
    // Its boxes go to prompts (held until the lock is let go).
    bool replaceUserFiles(const std::string& dbf, const std::string& dbt,
                          platform::Prompts& prompts);
    bool reportAccess(AccessOutcome outcome, const AccessProblem& problem, const std::string& path);
    // Before a Save: what another program changed in the database since it
    // was read is merged into the working copy (database_merge.h), the
    // questions asked with no lock held. False when it could not be.
    bool bringInOutsideChanges();
    // The record beside the working copy follows the saved mark.
    void keepWorkingCopyRecord();
    // The jokes of the working copy, which the user's files hold after an
    // open or a Save: read, or, when they could not be, read from the open
    // table now.
    JokeDigests workingCopyDigests(std::optional<JokeDigests> read);

    xbase::Engine& m_engine;
    platform::Prompts& m_prompts;
    platform::StatusPanes& m_panes;
    ListHooks* m_hooks = nullptr;
    CopyProgressHooks* m_copyProgress = nullptr;

    std::unique_ptr<xbase::Table> m_table;
    JokeFields m_fields;
    std::string m_userPath;
    std::string m_workingPath;
    std::unique_ptr<WorkingCopy> m_workingCopy;  // holds the lock on the working copy
    // The user's old files after a Save: their space is freed while work goes on.
    BackgroundRemoval m_oldFiles;
    // The user's files as this program last read or wrote them: Save asks
    // before it replaces files that another program changed since.
    PairIdentity m_userFiles;
    std::chrono::milliseconds m_databaseWait = kDatabaseWait;
    bool m_saved = true;
    bool m_changesLetGo = false;
    bool m_recordWritten = false;
    bool m_nameWritten = false;  // the working copy's .db names the database
    UndoHistory m_history;
    // The jokes of the user's files as this program last read or wrote them.
    JokeDigests m_base;
    bool m_changedMeanwhile = false;  // another Save came between the merge and the lock
    std::function<int()> m_backupsKept;
    std::string
        m_backupProblem;  // why the last Save kept no backup  // the working copy's record says it
                          // holds changes  // Discard was answered for the changes as they are
};

// The temporary folder for working copies, as a complete path.
std::string workingCopyFolder();

// The file dialogs' filters for joke databases: dBASE IV files, then all files.
std::vector<platform::FileFilter> databaseFileFilters();
// The dialog that chooses an existing database to read or write into, titled
// title: the file must exist and not be marked read-only.
platform::FileDialogRequest existingDatabaseDialog(std::string title);

// Copies a database's two files, dbf and dbt, into the working copy, both
// at once. On failure the error box says why (text 28 or 19) about the file
// that failed; a copy that progress stopped shows none. True when copied.
[[nodiscard]] bool copyIntoWorkingCopy(const std::string& dbf, const std::string& dbt,
                                       WorkingCopy& into, platform::Prompts& prompts,
                                       const CopyProgress& progress = {});

// Shows the program's text for a failed copy: 28 when the source could not
// be opened, 19 when the new file could not be made, followed by path (the
// file that failed) and the reason, from the file system or from
// systemError (an errno value, 0 for none). Does nothing for Copied and
// Stopped (the user stopped it).
void reportCopyFailure(platform::Prompts& prompts, CopyOutcome outcome,
                       const std::string& path = {}, int systemError = 0);

// "PATH: reason", PATH alone without a reason, the reason alone without a path.
std::string fileErrorText(const FileError& error);

// The reason of a failure told about the file `about`: the system's reason,
// and the file that failed when it is another one ("Permission denied
// (/home/a/.jwl-12ab.commit)").
std::string fileErrorReason(const FileError& error, const std::string& about);

// Why the database at dbfPath cannot be used now, naming the file at fault
// and the reason: in use, its lock refused, or a change stopped half-way
// that cannot be finished (and then what the user can do about it).
std::string accessRefusalText(AccessOutcome outcome, const AccessProblem& problem,
                              const std::string& dbfPath);

// Why a commit of the database at dbfPath failed, and what became of its
// files: unchanged, or put back (or completed) at the next open.
std::string commitFailureText(CommitOutcome outcome, const FileError& error,
                              const std::string& dbfPath);

// Deletes path with its last three characters replaced by extension; path
// itself is unchanged. True when the file was deleted; no message on failure.
bool deleteDatabaseFile(const std::string& path, std::string_view extension);

}  // namespace data
