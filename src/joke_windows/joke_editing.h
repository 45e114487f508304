// What the editor does to the jokes, without widgets: the next free
// number, loading a joke, Save, Delete and Export to Database. Messages go
// through the prompts; every change to the open database marks it modified
// and refreshes the list.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <utility>

#include "data/joke_record.h"
#include "data/joke_state.h"
#include "joke_windows/joke_window_context.h"

namespace joke_windows {

// The editor's fields. Text and memo have CR LF line breaks; type is the
// combo box's text, matched against the type names exactly.
struct JokeDraft {
    long number = 0;
    QString type;
    QString title;
    QString text;
    QString memo;
    bool favourite = false;  // the star: one of the user's favourites once saved
};

enum class EditOutcome {
    Done,         // written (or deleted, or exported)
    NoType,       // the type is not one of the names: text 26 was shown
    Declined,     // the user kept the editor open rather than lose characters
    JokeGone,     // no joke has the number any more: the user was told
    WriteFailed,  // the engine refused the write: the user was told
    Cancelled,    // the user cancelled the file dialog
    CannotOpen,   // the export target could not be opened: text 4 was shown
};

class JokeEditing {
  public:
    explicit JokeEditing(JokeWindowContext context) : m_context(std::move(context)) {}

    // New joke: the first number above the record count that no joke has.
    long nextFreeNumber() const;
    // Edit: the joke's fields (title without its trailing blanks, the shown
    // name of its type); none when no joke has the number.
    std::optional<JokeDraft> load(long number);

    // Stores the joke, and the star with the words saved (the joke's old
    // words lose theirs when they changed).
    EditOutcome save(const JokeDraft& draft, bool newJoke);
    EditOutcome remove(long number);
    // Appends the draft to another joke database under that database's next
    // free number; the open database is not touched.
    EditOutcome exportToDatabase(const JokeDraft& draft);

  private:
    // Type lookup and the characters the table cannot hold, asking the user as needed.
    std::optional<data::Joke> prepare(const JokeDraft& draft, EditOutcome& why);
    void jokesChanged();
    void keepFavourite(long number, bool favourite);

    JokeWindowContext m_context;               // references to what the application owns
    std::optional<data::JokeKey> m_loadedKey;  // the words of the joke loaded
};

}  // namespace joke_windows
