/*
 * Moves jokes between the editor's drafts and joke tables: loading, saving, deleting, and
 * exporting to another database. Saving and exporting first turn the draft into table bytes and a
 * type index, so a refused draft changes nothing. Table calls act on the current record, so a
 * lookup by number is also the step that positions the table for the reads, writes or deletion
 * after it. Changes to the open database end by marking it unsaved and refreshing the list; an
 * export leaves both alone.
 */
#include "windows/joke_editing.h"

#include <QFileInfo>

#include "data/database_append.h"
#include "data/joke_list.h"
#include "data/open_database.h"
#include "data/type_names.h"
#include "platform/code_page.h"
#include "platform/prompts.h"
#include "platform/strings.h"
#include "windows/table_text.h"
#include "xbase/xbase.h"

namespace windows {

namespace {

// Character fields in a dBASE table are padded with blanks to their full width; without this the
// padding would appear in the editor's title. A title of blanks alone becomes empty.
std::string trimTrailingBlanks(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::string jokeGoneText(long number) {
    return "Joke #" + std::to_string(number) +
           " is not in the database any more, so nothing was changed. Perhaps it was deleted "
           "or another database was opened.";
}

// Compares canonical paths, so a symbolic link or a relative path to the same file still matches.
// Both files must exist: the canonical path of a missing file is empty, and two missing files
// would otherwise look the same.
bool isSameFile(const QFileInfo& chosen, const std::string& path) {
    if (path.empty() || !chosen.exists()) return false;
    const QFileInfo other(QString::fromStdString(path));
    return other.exists() && chosen.canonicalFilePath() == other.canonicalFilePath();
}

}  // namespace

// With no table open the first number is 1.
long JokeEditing::nextFreeNumber() const {
    const xbase::Table* table = m_context.database.jokeTable();
    if (table == nullptr) return 1;
    return data::nextFreeNumber(*table, table->recordCount());
}

std::optional<JokeDraft> JokeEditing::load(long number) const {
    xbase::Table* table = m_context.database.jokeTable();
    // A result of 0 means not found. Otherwise the lookup has moved the table to the joke, and the
    // reads below take their values from that record.
    if (table == nullptr || data::findJokeByNumber(*table, number) == 0) return std::nullopt;
    const data::JokeFields& f = m_context.database.fields();
    JokeDraft draft;
    draft.number = table->readLong(f.numb);
    draft.type = QString::fromStdString(m_context.typeNames.typeNameOf(table->readInt(f.type)));
    draft.title = fromTable(trimTrailingBlanks(table->readString(f.titl)));
    draft.text = fromTable(table->memoString(f.text));
    draft.memo = fromTable(table->memoString(f.memo));
    return draft;
}

// Checks and converts a draft before any table is written. When it gives nothing it has set why to
// the reason, NoType or Declined, which the callers return as it is.
std::optional<JokeEditing::Stored> JokeEditing::prepare(const JokeDraft& draft, EditOutcome& why) {
    // An empty type list counts as an unknown type without a lookup, so a joke cannot be stored
    // until there are type names to choose from.
    const int type = m_context.typeNames.count() == 0
                         ? -1
                         : m_context.typeNames.indexOfName(draft.type.toStdString());
    if (type < 0) {
        m_context.prompts.errorBox(platform::loadString(platform::text::kEnterJokeType));
        why = EditOutcome::NoType;
        return std::nullopt;
    }
    TableText title = toTable(draft.title);
    TableText text = toTable(draft.text);
    TableText memo = toTable(draft.memo);
    // The characters lost from title, text and memo are gathered into one string, so the user
    // answers one question for the whole joke and not one for each field.
    const std::u32string lost = title.unmapped + text.unmapped + memo.unmapped;
    if (!lost.empty()) {
        // The table's code page cannot hold them: say so before anything is written.
        const platform::Answer answer = m_context.prompts.warningBox(
            "The joke database cannot hold these characters: " +
            platform::describeCharacters(lost) +
            ".\n\nOK saves the joke with a question mark in their place; Cancel goes back to "
            "the editor.");
        if (answer != platform::Answer::Ok) {
            why = EditOutcome::Declined;
            return std::nullopt;
        }
    }
    return Stored{type, std::move(title.bytes), std::move(text.bytes), std::move(memo.bytes)};
}

// Shared ending of save and remove, called after the table has been changed. The list is marked
// stale before it is asked to refresh.
void JokeEditing::jokesChanged() {
    m_context.database.setSaved(0);
    m_context.list.markStale();
    m_context.list.refreshJokeList();
}

EditOutcome JokeEditing::save(const JokeDraft& draft, bool newJoke) {
    EditOutcome why = EditOutcome::Done;
    const std::optional<Stored> stored = prepare(draft, why);
    if (!stored) return why;
    xbase::Table* table = m_context.database.jokeTable();
    if (table == nullptr) {
        m_context.prompts.errorBox(
            "No database is open, so the joke cannot be saved. It is "
            "still in the editor.");
        return EditOutcome::JokeGone;
    }
    // For an existing joke this is both the check and the positioning: the assignments below write
    // into the record found here. A new joke needs no such record, so it skips the lookup.
    if (!newJoke && data::findJokeByNumber(*table, draft.number) == 0) {
        m_context.prompts.errorBox(jokeGoneText(draft.number));
        return EditOutcome::JokeGone;
    }
    long number = draft.number;
    // An append made while the joke was typed may have taken the number shown.
    if (newJoke && data::jokeNumberExists(*table, number))
        number = data::nextFreeNumber(*table, table->recordCount());
    const data::JokeFields& f = m_context.database.fields();
    if (newJoke) {
        table->beginAppend();
        table->recallRecord();
        // The new record is blanked so that fields not assigned below start empty.
        table->blankRecord();
    }
    table->assignLong(f.numb, number);
    table->assignInt(f.type, stored->type);
    table->assignString(f.titl, stored->title);
    table->assignMemo(f.text, stored->text);
    table->assignMemo(f.memo, stored->memo);
    // A new record is committed as an append, while an existing one is flushed in place. On
    // failure the function returns before jokesChanged, so neither the unsaved mark nor the list
    // is touched.
    const int result = newJoke ? table->commitAppend() : table->flushRecord();
    if (result != 0) {
        m_context.prompts.errorBox(
            "The joke could not be written to the database. It is still "
            "in the editor.");
        return EditOutcome::WriteFailed;
    }
    jokesChanged();
    return EditOutcome::Done;
}

EditOutcome JokeEditing::remove(long number) {
    xbase::Table* table = m_context.database.jokeTable();
    if (table == nullptr || data::findJokeByNumber(*table, number) == 0) {
        m_context.prompts.errorBox(jokeGoneText(number));
        return EditOutcome::JokeGone;
    }
    // Deleting in a dBASE table only marks the record; packing then takes marked records out, so
    // the mark must come first. Packing also renumbers: once record 5 is gone, the old record 6 is
    // record 5, and record numbers kept from before no longer fit. The memo file is compressed
    // last, when the deleted joke no longer refers to it.
    table->deleteRecord();
    table->packTable();
    table->compressMemo();
    jokesChanged();
    return EditOutcome::Done;
}

EditOutcome JokeEditing::exportToDatabase(const JokeDraft& draft) {
    EditOutcome why = EditOutcome::Done;
    // The draft is checked before the file dialog opens, so the user is not asked for a target
    // when the joke cannot be stored anyway.
    const std::optional<Stored> stored = prepare(draft, why);
    if (!stored) return why;

    platform::FileDialogRequest request;
    request.title = platform::loadString(platform::text::kExportToDatabase);
    request.filters = {{"dBASE IV (*.dbf)", "*.dbf"}, {"All Files (*.*)", "*.*"}};
    request.pathMustExist = true;
    request.fileMustExist = true;
    request.noReadOnlyReturn = true;
    const platform::FileDialogResult chosen = m_context.prompts.fileDialog(request);
    // Cancelling and an accepted dialog with an empty path end the same way, before any file is
    // opened.
    if (!chosen.accepted || chosen.path.empty()) return EditOutcome::Cancelled;

    const QFileInfo chosenFile(QString::fromStdString(chosen.path));
    if (isSameFile(chosenFile, m_context.database.workingCopyPath())) {
        // Opening the table a second time under itself would tear it.
        m_context.prompts.errorBox(
            "This is the working copy of the open database. Save the "
            "joke instead.");
        return EditOutcome::CannotOpen;
    }
    if (isSameFile(chosenFile, m_context.database.userDatabasePath())) {
        // The next Save writes the working copy over this file, so a joke
        // exported into it would be lost without a word.
        m_context.prompts.errorBox(
            "This is the open database: the next Save would replace the exported joke. "
            "Save the joke instead.");
        return EditOutcome::CannotOpen;
    }
    xbase::Status status;
    std::unique_ptr<xbase::Table> target = m_context.engine.openTable(chosen.path, &status);
    if (!target) {
        platform::MessageRequest box;
        box.caption = chosenFile.fileName().toStdString();
        box.text = platform::loadString(platform::text::kFileDoesNotExist);
        box.buttons = platform::Buttons::Ok;
        box.icon = platform::Icon::Warning;
        box.ownedByMainWindow = false;
        m_context.prompts.message(box);
        return EditOutcome::CannotOpen;
    }
    // The fields are looked up in the target itself; those of the open database belong to a
    // different table.
    const data::JokeFields f = data::lookUpFields(*target);
    // Refused only when all three fields are missing; a table with just one of them goes on to the
    // append.
    if (f.titl == nullptr && f.text == nullptr && f.memo == nullptr) {
        // Another kind of table: the joke would become a blank record in it.
        target->closeTable();
        m_context.prompts.errorBox(chosen.path +
                                   " holds no jokes: it has none of the fields TITL, TEXT and "
                                   "MEMO of a joke database. Nothing was exported.");
        return EditOutcome::CannotOpen;
    }
    // The number comes from the target and the draft's own is ignored: joke 12 here may get quite
    // another number there, so it does not collide with a joke already in that table.
    const long number = data::nextFreeNumber(*target, target->recordCount());
    target->beginAppend();
    target->blankRecord();
    target->assignLong(f.numb, number);
    target->assignInt(f.type, stored->type);
    target->assignString(f.titl, stored->title);
    target->assignMemo(f.text, stored->text);
    target->assignMemo(f.memo, stored->memo);
    const int appended = target->commitAppend();
    // The table is closed even when the append failed, and before any message appears. Closing can
    // fail on its own, so the export counts as done only when both results are good.
    const xbase::Status closed = target->closeTable();
    if (appended != 0 || !closed.ok()) {
        m_context.prompts.errorBox("The joke could not be written to " + chosen.path + "." +
                                   (closed.ok() ? std::string() : " " + closed.message()));
        return EditOutcome::WriteFailed;
    }
    // No jokesChanged here: the open database was not altered, so it gains no unsaved changes.
    return EditOutcome::Done;
}

}  // namespace windows
