#include "data/working_copy_recovery.h"

#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "data/backups.h"
#include "data/data_texts.h"
#include "data/database_merge.h"
#include "data/open_database.h"
#include "files/database_files.h"
#include "platform/paths.h"
#include "platform/translation.h"

namespace data {
namespace {

using Clock = std::chrono::system_clock;

std::tm localTime(Clock::time_point when) {
    const std::time_t seconds = Clock::to_time_t(when);
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    return local;
}

// When the copy was last written: the later of its two files.
Clock::time_point lastWritten(const std::string& workingDbf) {
    Clock::time_point latest{};
    for (const char* extension : {"dbf", "dbt"}) {
        std::error_code error;
        const auto written = std::filesystem::last_write_time(
            platform::fileSystemPath(withExtension(workingDbf, extension)), error);
        if (error) continue;
        const Clock::time_point when =
            std::chrono::time_point_cast<Clock::duration>(std::chrono::file_clock::to_sys(written));
        if (when > latest) latest = when;
    }
    return latest;
}

std::string fileName(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool databaseIsThere(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(platform::fileSystemPath(path), error);
}

// The record of a copy that is gone with it (a program killed between the two).
void removeOrphanRecords(const std::string& folder) {
    std::error_code error;
    for (std::filesystem::directory_iterator it(platform::fileSystemPath(folder), error), end;
         !error && it != end; it.increment(error)) {
        const std::string name = platform::utf8Path(it->path().filename());
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".rec") != 0) continue;
        const std::string dbf = pathInFolder(folder, name.substr(0, name.size() - 4) + ".dbf");
        if (!isWorkingCopyName(fileName(dbf))) continue;
        std::error_code missing;
        if (!std::filesystem::exists(platform::fileSystemPath(dbf), missing) && !missing) {
            removeWorkingCopyRecord(dbf);
        }
    }
}

// The jokes of the version of the user's files that the lost session worked
// from, for a Save to merge against: the files themselves while nobody has
// changed them, else the backup that the change kept of them (a backup by
// hard link is that very file). None when neither is there: a Save then
// keeps both sides of every joke that differs.
JokeDigests baseOfLeftWork(const xbase::Engine& engine, const std::string& user,
                           const PairIdentity& opened) {
    const std::string dbf = withExtension(user, "dbf");
    const std::string dbt = withExtension(user, "dbt");
    if (identifyPair(dbf, dbt) == opened) {
        std::optional<JokeDigests> read = jokeDigestsOfFile(engine, dbf, xbase::Sharing::Shared);
        // Read whole only if nobody replaced the files while it read them.
        if (read && identifyPair(dbf, dbt) == opened) return std::move(*read);
    }
    for (const Backup& backup : listBackups(dbf)) {
        if (identifyPair(backup.dbf, backup.dbt) != opened) continue;
        if (std::optional<JokeDigests> read =
                jokeDigestsOfFile(engine, backup.dbf, xbase::Sharing::Shared))
            return std::move(*read);
    }
    return {};
}

platform::Answer askAbout(platform::Prompts& prompts, const LeftWork& work) {
    platform::MessageRequest request;
    request.caption = "Jestwell";
    request.text = platform::fillIn(
        platform::translate(
            "data::texts",
            "Jestwell was closed without saving the changes to %1 (last change %2). Recover them?"),
        {fileName(work.record.database),
         lastChangeText(lastWritten(work.workingDbf), Clock::now())});
    request.buttons = platform::Buttons::YesNoCancel;
    request.buttonTexts = {platform::translate("data::texts", "&Recover"),
                           platform::translate("data::texts", "&Discard"),
                           platform::translate("data::texts", "&Later")};
    request.icon = platform::Icon::Question;
    request.defaultAnswer = platform::Answer::Yes;
    request.ownedByMainWindow = false;  // asked before the main window is there
    return prompts.message(request);
}

}  // namespace

std::string lastChangeText(Clock::time_point change, Clock::time_point now) {
    const std::tm when = localTime(change);
    const std::tm today = localTime(now);
    char text[32];
    const bool sameDay = when.tm_year == today.tm_year && when.tm_yday == today.tm_yday;
    std::strftime(text, sizeof text, sameDay ? "%H:%M" : "%Y-%m-%d %H:%M", &when);
    return text;
}

void discardLeftWork(const std::string& workingDbf) {
    // The record goes first: a copy without one is removed at the next start.
    removeWorkingCopyRecord(workingDbf);
    removeWorkingCopyDatabaseName(workingDbf);
    deleteStaleWorkingCopy(workingDbf);
}

std::optional<LeftWork> offerLeftWork(platform::Prompts& prompts, const std::string& folder) {
    removeOrphanRecords(folder);
    for (const std::string& stale : findStaleWorkingCopies(folder)) {
        const std::optional<WorkingCopyRecord> record = readWorkingCopyRecord(stale);
        if (!record || !databaseIsThere(record->database)) {
            discardLeftWork(stale);
            continue;
        }
        LeftWork work{stale, *record};
        switch (askAbout(prompts, work)) {
            case platform::Answer::Yes:
                return work;
            case platform::Answer::No:
                discardLeftWork(stale);
                break;
            default:
                break;  // Later: asked again at the next start
        }
    }
    return std::nullopt;
}

bool OpenDatabase::openElsewhere() const {
    return m_table && m_workingCopy && otherProgramHasOpen(m_userPath, m_workingCopy->path("dbf"));
}

// Opened through a new working copy of this program's own: the old one stays
// until the new one holds the work and its record, so that nothing is lost if
// this program, too, ends half-way.
bool OpenDatabase::recoverLeftWork(const LeftWork& work) {
    if (m_table) return false;
    if (!makeWorkingCopyName()) return failedToOpen(), false;
    m_workingPath = m_workingCopy->path("dbf");
    if (!copyIntoWorkingCopy(work.workingDbf, withExtension(work.workingDbf, "dbt"), *m_workingCopy,
                             m_prompts)) {
        return failedToOpen(), false;
    }
    m_userPath = work.record.database;
    m_userFiles = work.record.opened;
    xbase::Status status;
    m_table = m_engine.openTable(m_workingPath, &status, xbase::Sharing::Exclusive);
    if (!m_table) {
        m_prompts.errorBox(texts::unableToOpenFile() + "\n\n" + status.message());
        return failedToOpen(), false;
    }
    m_fields = lookUpFields(*m_table);
    if (!holdsJokes(m_fields)) {
        static_cast<void>(closeJokeTable());
        return failedToOpen(), false;
    }
    m_base = baseOfLeftWork(m_engine, m_userPath, m_userFiles);
    setSaved(false);
    // Unless the new copy's record could not be written: the old copy then
    // keeps the work for the next start.
    if (m_recordWritten) discardLeftWork(work.workingDbf);
    m_panes.setPaneText(kPanePath, m_userPath);
    writeCountsPane();
    return true;
}

void OpenDatabase::keepWorkingCopyRecord() {
    if (!m_workingCopy) return;
    const std::string dbf = m_workingCopy->path("dbf");
    if (!m_nameWritten && !m_userPath.empty()) {
        writeWorkingCopyDatabaseName(dbf, m_userPath);
        m_nameWritten = true;
    }
    if (m_saved) {
        if (m_recordWritten) removeWorkingCopyRecord(dbf);
        m_recordWritten = false;
    } else if (!m_recordWritten) {
        // Not written (a full disk): tried again at the next change.
        m_recordWritten = writeWorkingCopyRecord(dbf, {m_userPath, m_userFiles});
    }
}

}  // namespace data
