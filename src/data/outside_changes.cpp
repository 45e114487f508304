// The open database's Save over files another program changed meanwhile:
// their version read under a shared lock, merged into the working copy with
// no lock held while the user answers (database_merge.h).
#include <filesystem>

#include "data/data_texts.h"
#include "data/database_merge.h"
#include "data/open_database.h"
#include "platform/paths.h"
#include "platform/translation.h"

namespace data {
namespace {

// Gives a joke as the questions name it, number first and title in quotes: 12 "The parrot".
std::string jokeName(const Joke& joke) {
    return std::to_string(joke.number) + " \"" + joke.title + "\"";
}

// Asks which version of one joke survives the merge. An empty side of the conflict means that side
// deleted the joke, so at least one side must be set: without mine, theirs is read for the name.
ConflictChoice askAboutConflict(platform::Prompts& prompts, const MergeConflict& conflict) {
    const Joke& shown = conflict.mine ? *conflict.mine : *conflict.theirs;
    std::string text;
    if (!conflict.theirs) {
        text = platform::fillIn(
            platform::translate("data::texts",
                                "Joke %1 was changed here and deleted by another program."),
            {jokeName(shown)});
    } else if (!conflict.mine) {
        text = platform::fillIn(
            platform::translate("data::texts",
                                "Joke %1 was deleted here and changed by another program."),
            {jokeName(shown)});
    } else {
        text = platform::fillIn(
            platform::translate("data::texts", "Joke %1 was changed here and by another program."),
            {jokeName(shown)});
    }
    platform::MessageRequest request;
    request.caption = "Jestwell";
    request.text = text + "\n\n" +
                   platform::translate("data::texts",
                                       "Keep both keeps the other program's joke under its number "
                                       "and yours under the next free number.");
    request.buttons = platform::Buttons::YesNoCancel;
    request.buttonTexts = {platform::translate("data::texts", "Keep &Mine"),
                           platform::translate("data::texts", "Keep &Theirs"),
                           platform::translate("data::texts", "Keep &Both")};
    request.icon = platform::Icon::Question;
    request.defaultAnswer = platform::Answer::Cancel;  // keep both: nothing is lost
    switch (prompts.message(request)) {
        case platform::Answer::Yes:
            return ConflictChoice::KeepMine;
        case platform::Answer::No:
            return ConflictChoice::KeepTheirs;
        // Cancel carries the Keep Both label, so it and every answer other than Yes and No end
        // here.
        default:
            return ConflictChoice::KeepBoth;
    }
}

// Tells the user about renumbered jokes in a single box, one line for each pair of old and new
// number. Without moves no box appears.
void tellMoved(platform::Prompts& prompts, const std::vector<std::pair<long, long>>& moved) {
    if (moved.empty()) return;
    std::string list;
    for (const auto& [from, to] : moved) {
        list +=
            "\n" + platform::fillIn(platform::translate("data::texts", "Joke %1 is now joke %2."),
                                    {std::to_string(from), std::to_string(to)});
    }
    texts::showWarning(prompts, platform::translate("data::texts",
                                                    "Another program saved jokes under numbers "
                                                    "that jokes of yours had. Yours moved:") +
                                    list);
}

// Asks whether the working copy may go over a file that could not be read as jokes. Only Yes gives
// true; a known reason is put in brackets after the file name.
bool replaceUnreadable(platform::Prompts& prompts, const std::string& dbf,
                       const std::string& reason) {
    platform::MessageRequest request;
    request.caption = platform::translate("data::texts", "Warning");
    request.text = platform::fillIn(
        platform::translate(
            "data::texts",
            "%1 was changed by another program since it was opened, and it cannot be read as a "
            "joke database now%2. Replace it with this copy?"),
        {dbf, reason.empty() ? std::string() : " (" + reason + ")"});
    request.buttons = platform::Buttons::YesNo;
    request.icon = platform::Icon::Warning;
    request.defaultAnswer = platform::Answer::No;  // Enter keeps the other program's file
    return prompts.message(request) == platform::Answer::Yes;
}

}  // namespace

// Compares the files' identity now with the one remembered, taking no lock. A .dbf that is gone
// does not count as changed, nor does anything while no database is open.
bool OpenDatabase::changedOutside() const {
    if (!m_table || m_userPath.empty()) return false;
    const PairIdentity now =
        identifyPair(withExtension(m_userPath, "dbf"), withExtension(m_userPath, "dbt"));
    return now.dbf.exists && now != m_userFiles;
}

// True means that Save may go on: nothing had changed, the changes were merged, or the user chose
// to replace an unreadable file. False stops it, with the remembered identity and digests left as
// they were, so that the next Save meets the same difference again.
bool OpenDatabase::bringInOutsideChanges() {
    const std::string dbf = withExtension(m_userPath, "dbf");
    const std::string dbt = withExtension(m_userPath, "dbt");
    if (!m_table || identifyPair(dbf, dbt) == m_userFiles) return true;
    std::error_code missing;
    // With the user's .dbf gone there is nothing to merge. The error code keeps a failed check
    // from throwing; such a failure also ends here.
    if (!std::filesystem::exists(platform::fileSystemPath(dbf), missing)) return true;

    OutsideVersion theirs;
    PairIdentity read;
    {
        // Declared before the table, so at the end of the block the table closes first and the
        // lock goes after it.
        std::unique_ptr<DatabaseLock> lock;
        AccessProblem problem;
        const AccessOutcome access =
            accessDatabase(dbf, dbt, LockMode::Shared, m_databaseWait, nullptr, lock, &problem);
        if (!reportAccess(access, problem, dbf)) return false;
        // Taken under the lock, so that it describes the very version read below. If yet another
        // program saves while the user answers questions, the files differ from this identity and
        // the change can be noticed.
        read = identifyPair(dbf, dbt);
        xbase::Status status;
        const std::unique_ptr<xbase::Table> table = m_engine.openTable(dbf, &status);
        const JokeFields fields = table ? lookUpFields(*table) : JokeFields{};
        if (table && holdsJokes(fields)) {
            theirs = readOutsideVersion(*table, fields, m_base);
        } else {
            lock.reset();
            // Nothing of it can be merged: the user decides whether this copy goes over it.
            if (!replaceUnreadable(m_prompts, dbf, status.message())) return false;
            // Accepts the unreadable version as known, or the next comparison would report it as a
            // change again. The digests stay, since no jokes were read from it.
            m_userFiles = read;
            return true;
        }
    }
    const MergeResult merged = mergeOutsideChanges(
        *m_table, m_fields, theirs, m_base,
        [this](const MergeConflict& c) { return askAboutConflict(m_prompts, c); });
    // What was merged so far is in the working copy, a refused write included.
    setSaved(false);
    // Comes before the check for failure because a merge that stopped part-way has changed the
    // table too.
    if (m_hooks != nullptr) m_hooks->markStaleAndRefresh();
    if (!merged.ok) {
        m_prompts.errorBox(texts::unableToCreateTemporaryFile() + "\n\n" + merged.reason);
        return false;
    }
    // Identity and digests move on together: the next merge compares against the digests of just
    // the version that the identity names.
    m_userFiles = read;
    m_base = std::move(theirs.digests);
    tellMoved(m_prompts, merged.moved);
    return true;
}

}  // namespace data
