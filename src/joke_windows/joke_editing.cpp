/*
 * Carries a draft from the editor into the joke table or into another database, and reports to the
 * user what went wrong. Save and export both pass through prepare, which turns the type name into
 * its index and asks about characters the table cannot hold before anything is written. After a
 * save the joke is read back so that the favourite star is filed under the words actually stored.
 * m_loadedKey links load to later saves: it remembers which words the star belonged to before the
 * edit.
 */
#include "joke_windows/joke_editing.h"

#include <QFileInfo>

#include "data/data_texts.h"
#include "data/joke_list.h"
#include "data/joke_store.h"
#include "data/joke_telling.h"
#include "data/open_database.h"
#include "data/type_names.h"
#include "joke_windows/window_texts.h"
#include "platform/prompts.h"
#include "platform/strings.h"
#include "platform/translation.h"

namespace joke_windows {

namespace {

bool isSameFile(const QFileInfo& chosen, const std::string& path) {
    // canonicalFilePath is empty for a missing file, so without the exists checks two missing
    // files would count as the same one. For existing files it resolves symbolic links and
    // relative parts, so two spellings of one path still match.
    if (path.empty() || !chosen.exists()) return false;
    const QFileInfo other(QString::fromStdString(path));
    return other.exists() && chosen.canonicalFilePath() == other.canonicalFilePath();
}

// The type the user means: the name as written, else the first one that
// differs only in case ("story" for "Story"; the box's completer shows the
// name so, and Save must not deny what the box shows). -1 for none.
int typeIndexOf(const data::TypeNames& names, const QString& typed) {
    return names.indexOfName(typed.toStdString());
}

}  // namespace

long JokeEditing::nextFreeNumber() const {
    return data::nextFreeNumber(m_context.database);
}

std::optional<JokeDraft> JokeEditing::load(long number) {
    const std::optional<data::Joke> joke = data::findJoke(m_context.database, number);
    if (!joke) return std::nullopt;
    // Kept so that keepFavourite can take the star from the old words if the edit changes them.
    m_loadedKey = data::jokeKey(joke->title, joke->text);
    const data::JokeState* state = m_context.jokeState.current();
    JokeDraft draft;
    draft.number = joke->number;
    draft.type = QString::fromStdString(m_context.typeNames.typeNameOf(joke->type));
    draft.title = QString::fromStdString(joke->title);
    draft.text = QString::fromStdString(joke->text);
    draft.memo = QString::fromStdString(joke->memo);
    // Without an open joke state the star is shown as off.
    draft.favourite = state != nullptr && state->favourites.contains(*m_loadedKey);
    return draft;
}

// Returns the joke ready to store, or none with the reason in `why`. On success `why` is left
// alone, so callers set it beforehand.
std::optional<data::Joke> JokeEditing::prepare(const JokeDraft& draft, EditOutcome& why) {
    const int type = typeIndexOf(m_context.typeNames, draft.type);
    if (type < 0) {
        // An empty type asks for one; a name that is none of them says so.
        const std::string typed = draft.type.trimmed().toStdString();
        m_context.prompts.errorBox(typed.empty()
                                       ? platform::loadString(platform::text::kEnterJokeType)
                                       : texts::noSuchType(typed));
        why = EditOutcome::NoType;
        return std::nullopt;
    }
    data::Joke joke{draft.number, type, draft.title.toStdString(), draft.text.toStdString(),
                    draft.memo.toStdString()};
    const std::u32string lost = data::unstorableCharacters(m_context.database, joke);
    if (!lost.empty()) {
        // The table's code page cannot hold them: asked before anything is
        // written, converting the database to Unicode first.
        const platform::Answer answer = data::texts::askAboutCharactersItCannotHold(
            m_context.prompts, texts::cannotHoldCharacters(lost));
        // Cancel stops here, and so does Yes when the conversion fails. The remaining answer goes
        // on with the joke unchanged, and the table then holds what it can of it.
        if (answer == platform::Answer::Cancel ||
            (answer == platform::Answer::Yes && !m_context.database.convertToUnicode())) {
            why = EditOutcome::Declined;
            return std::nullopt;
        }
    }
    return joke;
}

void JokeEditing::jokesChanged() {
    m_context.database.setSaved(false);
    m_context.list.markStale();
    m_context.list.refreshJokeList();
}

EditOutcome JokeEditing::save(const JokeDraft& draft, bool newJoke) {
    EditOutcome why = EditOutcome::Done;
    const std::optional<data::Joke> joke = prepare(draft, why);
    if (!joke) return why;
    const data::StoreResult result = newJoke ? data::addJoke(m_context.database, *joke)
                                             : data::replaceJoke(m_context.database, *joke);
    switch (result.outcome) {
        case data::StoreOutcome::Stored:
            // Uses the number the store reports and not the draft's. The star is settled before
            // jokesChanged, so the list is refreshed with it already in place.
            keepFavourite(result.number, draft.favourite);
            jokesChanged();
            return EditOutcome::Done;
        // Shares its outcome with a joke that is gone; what matters to the editor is that it is
        // not Done, which keeps the window open.
        case data::StoreOutcome::NoDatabase:
            m_context.prompts.errorBox(texts::translated(texts::kNoDatabaseToSaveIn));
            return EditOutcome::JokeGone;
        case data::StoreOutcome::JokeGone:
            m_context.prompts.errorBox(texts::jokeGone(draft.number));
            return EditOutcome::JokeGone;
        default:
            m_context.prompts.errorBox(texts::jokeNotWritten(result.reason));
            return EditOutcome::WriteFailed;
    }
}

// The key of the words as stored, which may differ from the draft's (a
// character the table cannot hold).
void JokeEditing::keepFavourite(long number, bool favourite) {
    data::JokeState* state = m_context.jokeState.current();
    // Read back from the table because the key has to match what later lookups will compute from
    // the stored words.
    const std::optional<data::Joke> stored = data::findJoke(m_context.database, number);
    if (state == nullptr || !stored) return;
    const data::JokeKey key = data::jokeKey(stored->title, stored->text);
    state->favourites.reload();
    bool written = true;
    // For a favourite loaded as "A" and saved as "B" with the star on, this removes the key of A
    // and the next step adds the key of B. With unchanged words the two keys are equal and nothing
    // is removed here.
    if (m_loadedKey && *m_loadedKey != key && state->favourites.contains(*m_loadedKey))
        written = state->favourites.remove(*m_loadedKey);
    // Writes only when the list disagrees with the star. `written` stands last in the condition so
    // that the add or remove still runs after a failed removal of the old key.
    if (favourite != state->favourites.contains(key))
        written =
            (favourite ? state->favourites.add(key) : state->favourites.remove(key)) && written;
    // A second save of the same draft then compares with the words just stored, not with those
    // first loaded.
    m_loadedKey = key;
    m_context.jokeState.favouritesChanged();
    if (!written) m_context.prompts.errorBox(texts::translated(texts::kStateNotWritten));
}

EditOutcome JokeEditing::remove(long number) {
    const data::StoreResult result = data::deleteJoke(m_context.database, number);
    // Nothing was deleted in this case, so the database is not marked as modified and the list is
    // not refreshed.
    if (result.outcome == data::StoreOutcome::JokeGone) {
        m_context.prompts.errorBox(texts::jokeGone(number));
        return EditOutcome::JokeGone;
    }
    // A pack that failed after the deletion still changed the table.
    jokesChanged();
    if (!result.ok()) {
        m_context.prompts.errorBox(texts::jokeNotDeleted(result.reason));
        return EditOutcome::WriteFailed;
    }
    return EditOutcome::Done;
}

EditOutcome JokeEditing::exportToDatabase(const JokeDraft& draft) {
    EditOutcome why = EditOutcome::Done;
    // The checks run before the file dialog, so a draft without a valid type is turned down before
    // the user has to choose a file.
    const std::optional<data::Joke> joke = prepare(draft, why);
    if (!joke) return why;

    const platform::FileDialogResult chosen = m_context.prompts.fileDialog(
        data::existingDatabaseDialog(platform::loadString(platform::text::kExportToDatabase)));
    if (!chosen.accepted || chosen.path.empty()) return EditOutcome::Cancelled;

    const QFileInfo chosenFile(QString::fromStdString(chosen.path));
    // Both comparisons come before addJokeToDatabase, which is given the chosen path to write to.
    if (isSameFile(chosenFile, m_context.database.workingCopyPath())) {
        // Opening the table a second time under itself would tear it.
        m_context.prompts.errorBox(texts::translated(texts::kExportIntoWorkingCopy));
        return EditOutcome::CannotOpen;
    }
    if (isSameFile(chosenFile, m_context.database.userDatabasePath())) {
        // The next Save writes the working copy over this file, so a joke
        // exported into it would be lost without a word.
        m_context.prompts.errorBox(texts::translated(texts::kExportIntoOpenDatabase));
        return EditOutcome::CannotOpen;
    }
    const data::StoreResult result = data::addJokeToDatabase(m_context.engine, chosen.path, *joke);
    switch (result.outcome) {
        case data::StoreOutcome::Stored:
            return EditOutcome::Done;
        case data::StoreOutcome::CannotOpen:
            data::texts::showFileDoesNotExist(m_context.prompts,
                                              chosenFile.fileName().toStdString());
            return EditOutcome::CannotOpen;
        case data::StoreOutcome::NotAJokeDatabase:
            m_context.prompts.errorBox(data::texts::holdsNoJokes(chosen.path));
            return EditOutcome::CannotOpen;
        // The outcomes left over carry a reason from the store, which goes into the message
        // together with the path.
        default:
            m_context.prompts.errorBox(texts::jokeNotExported(chosen.path, result.reason));
            return EditOutcome::WriteFailed;
    }
}

}  // namespace joke_windows
