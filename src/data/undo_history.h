// Undo and redo of the changes made to the open database's jokes: adding,
// editing and deleting a joke, and appending another database. Each step
// keeps the jokes it touched as they were before and after it, by number,
// so that undoing a deletion brings the joke back with its number, text and
// memo, and redoing an append adds the same jokes again.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "data/joke_record.h"

namespace data {

class OpenDatabase;

// Steps kept; older ones are forgotten.
inline constexpr std::size_t kUndoSteps = 100;

struct UndoStep {
    std::string name;          // "Delete Joke 12", as the menu names it after Undo
    std::vector<Joke> before;  // the touched jokes before the step (none for an add)
    std::vector<Joke> after;   // and after it (none for a delete)
};

class UndoHistory {
  public:
    // A step just done; the steps undone before it cannot be redone any more.
    void record(UndoStep step);
    // A new database, or its jokes replaced from elsewhere: nothing to undo.
    void clear();

    bool canUndo() const { return m_done > 0; }
    bool canRedo() const { return m_done < m_steps.size(); }
    // The names of the step Undo and Redo would take; empty for none.
    std::string undoName() const;
    std::string redoName() const;

    // Takes the last step back in the open database's table (or does it again)
    // and marks the database modified. False, with the step kept where it
    // was, when there is none or the table refused a write (reason says why).
    bool undo(OpenDatabase& database, std::string& reason);
    bool redo(OpenDatabase& database, std::string& reason);

  private:
    std::vector<UndoStep> m_steps;
    std::size_t m_done = 0;  // steps done; those after it are undone
};

// Names of the steps, in the user's language.
std::string addJokeStepName(long number);
std::string editJokeStepName(long number);
std::string deleteJokeStepName(long number);
std::string deleteJokesStepName(const std::vector<long>& numbers);
std::string appendStepName();

// Puts the jokes of from in place of those of to: a number in both is
// rewritten, one only in from is deleted, one only in to is added.
// Deletions are packed once. False, with reason, when the table refused.
bool replaceJokes(OpenDatabase& database, const std::vector<Joke>& from,
                  const std::vector<Joke>& to, std::string& reason);

}  // namespace data
