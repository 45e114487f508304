// Telling a joke by the user's rules: each joke once before any repeats,
// favourites only, short or long ones only. The pick itself is random_joke's
// uniform draw; what was told and which jokes are favourites is the user's
// state of the database (joke_state.h).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/joke_key_cache.h"
#include "data/joke_record.h"
#include "data/joke_state.h"
#include "data/random_joke.h"

namespace platform {
class Profile;
}

namespace data {

// fortune's rule: a joke of at most this many characters of text is short,
// a longer one long.
inline constexpr long kShortJokeLength = 160;

enum class JokeLength { Any, Short, Long };

// The characters of a joke's text (UTF-8), a CR LF line break counted as one
// as fortune counts its LF.
long jokeLength(std::string_view text);

struct TellRules {
    bool unseen = false;          // only jokes not told yet; when all were, start over
    bool favouritesOnly = false;  // only the user's favourites
    JokeLength length = JokeLength::Any;
    long lengthLimit = kShortJokeLength;
};

// Whether the joke on the table's current record passes the rules (told or
// not aside).
bool passesRules(const xbase::Table& table, const JokeFields& fields, const JokeState& state,
                 const TellRules& rules);

struct Telling {
    std::optional<long> record;  // the record told, the table left on it; none: no joke qualifies
    JokeKey key = 0;             // the key of the joke told
    // All this many jokes that qualify had been told: they count as not told
    // again, and the pick was made among all of them. 0 otherwise.
    long startedOver = 0;
};

// Picks a joke of pool by the rules, the state read anew first. Marks it
// told when remember is set (the program marks every joke it shows itself).
Telling tellJoke(const JokePool& pool, const JokeFields& fields, JokeState& state,
                 const TellRules& rules, const RandomDraw& draw, bool remember);

// "All 6,823 jokes told; starting over".
std::string startingOverText(long jokes);

struct ToldCounts {
    long told = 0;   // jokes of the table whose key is marked told
    long jokes = 0;  // live records
};
// Reads the title and text of every joke of table.
ToldCounts countTold(xbase::Table& table, const JokeFields& fields, const JokeState& state);
// "1,234 of 6,823 told".
std::string toldText(const ToldCounts& counts);

class OpenDatabase;

// The state of the database the program has open, for the user: followed
// when another database is opened, or the open one saved under another name.
class OpenJokeState {
  public:
    // REQUIRES: database outlives this object.
    explicit OpenJokeState(const OpenDatabase& database);
    ~OpenJokeState();
    OpenJokeState(const OpenJokeState&) = delete;
    OpenJokeState& operator=(const OpenJokeState&) = delete;

    // Null when no database is open.
    JokeState* current();
    // The told jokes of the open table, as countTold gives them. The jokes'
    // keys are kept: after a change of the table only the records it
    // changed are read again, so that a count for every joke shown costs no
    // pass over the texts of a large table.
    ToldCounts toldCounts();
    // The keys of the open table's jokes, brought up to date; null when no
    // database is open. Valid until the next call or the next change of the table.
    const JokeKeyCache* jokeKeys();

    // Who shows the favourites (the joke list's marks), told of each change
    // the program makes to them; empty for none.
    void setFavouritesListener(std::function<void()> listener) {
        m_favouritesListener = std::move(listener);
    }
    void favouritesChanged() {
        if (m_favouritesListener) m_favouritesListener();
    }

  private:
    const OpenDatabase& m_database;
    std::string m_path;  // the user's path the state belongs to
    std::unique_ptr<JokeState> m_state;
    JokeKeyCache m_keys;  // of the open table
    std::function<void()> m_favouritesListener;
};

// The program's rules from its settings: OptUnseen (on unless "0") and
// OptFavOnly for every random joke, and OptShortTimed for a timed one.
inline constexpr char kUnseenKey[] = "OptUnseen";
inline constexpr char kFavouritesOnlyKey[] = "OptFavOnly";
inline constexpr char kShortTimedKey[] = "OptShortTimed";
TellRules programTellRules(const platform::Profile& profile, bool timed);

// 6823 as "6,823".
std::string groupedNumber(long value);

}  // namespace data
