/*
 * Keeps the steps in one list split by m_done: those before it can be undone, those from it on can
 * be redone. record cuts off the redoable part and appends, while undo and redo pass a step's
 * before and after lists to replaceJokes in opposite order and move m_done only on success.
 * replaceJokes changes the joke table by number.
 */
#include "data/undo_history.h"

#include <unordered_map>
#include <unordered_set>

#include "data/joke_list.h"
#include "data/open_database.h"
#include "platform/translation.h"

namespace data {

void UndoHistory::record(UndoStep step) {
    // With five steps and two of them undone, m_done is 3: the resize drops the last two and the
    // new step makes four. A 101st step pushes out the oldest, so m_done is taken from the final
    // size.
    m_steps.resize(m_done);
    m_steps.push_back(std::move(step));
    if (m_steps.size() > kUndoSteps) m_steps.erase(m_steps.begin());
    m_done = m_steps.size();
}

void UndoHistory::clear() {
    m_steps.clear();
    m_done = 0;
}

std::string UndoHistory::undoName() const {
    return canUndo() ? m_steps[m_done - 1].name : std::string();
}

std::string UndoHistory::redoName() const {
    return canRedo() ? m_steps[m_done].name : std::string();
}

bool UndoHistory::undo(OpenDatabase& database, std::string& reason) {
    if (!canUndo()) return false;
    const UndoStep& step = m_steps[m_done - 1];
    const bool done = replaceJokes(database, step.after, step.before, reason);
    database.setSaved(false);  // a refused write may have changed part of it
    if (done) --m_done;
    return done;
}

bool UndoHistory::redo(OpenDatabase& database, std::string& reason) {
    if (!canRedo()) return false;
    const UndoStep& step = m_steps[m_done];
    const bool done = replaceJokes(database, step.before, step.after, reason);
    database.setSaved(false);
    if (done) ++m_done;
    return done;
}

std::string addJokeStepName(long number) {
    return platform::fillIn(platform::translate("data::texts", "Add Joke %1"),
                            {std::to_string(number)});
}
std::string editJokeStepName(long number) {
    return platform::fillIn(platform::translate("data::texts", "Edit Joke %1"),
                            {std::to_string(number)});
}
std::string deleteJokeStepName(long number) {
    return platform::fillIn(platform::translate("data::texts", "Delete Joke %1"),
                            {std::to_string(number)});
}
std::string deleteJokesStepName(const std::vector<long>& numbers) {
    if (numbers.size() == 1) return deleteJokeStepName(numbers.front());
    std::string list;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) list += ", ";  // no "&": the menu would take it for a mnemonic
        list += std::to_string(numbers[i]);
    }
    return platform::fillIn(platform::translate("data::texts", "Delete Jokes %1"), {list});
}
std::string appendStepName() {
    return platform::translate("data::texts", "Append Database");
}

bool replaceJokes(OpenDatabase& database, const std::vector<Joke>& from,
                  const std::vector<Joke>& to, std::string& reason) {
    xbase::Table* table = database.jokeTable();
    // Without a table the result is false and reason keeps whatever the caller had in it.
    if (table == nullptr) return false;
    const JokeFields& fields = database.fields();
    std::unordered_map<long, const Joke*> wanted;
    // The map points into to, which must stay unchanged while it is used. Should a number occur
    // twice there, the later joke is the one written.
    for (const Joke& joke : to) wanted[joke.number] = &joke;
    std::unordered_set<long> present;
    bool deleted = false;
    for (const Joke& joke : from) {
        // The find comes first because deleteRecord and writeJoke are given no number: they work
        // on the record it found. A joke missing here stays out of present, so the last loop can
        // add it again if to holds it.
        if (!findJokeByNumber(*table, joke.number)) continue;  // gone already
        present.insert(joke.number);
        const auto it = wanted.find(joke.number);
        if (it == wanted.end()) {
            // The comma expression stores the message and then returns false. Changes made before
            // a failure are not rolled back, which is why undo and redo mark the database unsaved
            // either way.
            if (table->deleteRecord() != 0) return reason = table->lastStatus().message(), false;
            deleted = true;
        } else if (const JokeWrite written = writeJoke(*table, fields, *it->second);
                   !written.ok()) {
            return reason = written.status.message(), false;
        }
    }
    if (deleted && (table->packTable() != 0 || table->compressMemo() != 0)) {
        return reason = table->lastStatus().message(), false;
    }
    for (const Joke& joke : to) {
        // Numbers rewritten above are skipped, and so is a number the table already holds from
        // elsewhere, so no joke is added twice. Undoing a deletion of joke 12 has an empty from,
        // and this loop does all the work.
        if (present.count(joke.number) != 0 || jokeNumberExists(*table, joke.number)) continue;
        if (const JokeWrite written = appendJoke(*table, fields, joke); !written.ok()) {
            return reason = written.status.message(), false;
        }
    }
    return true;
}

}  // namespace data
