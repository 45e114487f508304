// What the display window shows and which of its buttons it offers: the
// joke on show, a random pick, and the steps to the next lower and the next
// higher joke number. Plain logic over the open database, without widgets.
//
// Previous crosses a gap of any size in the numbering; Next looks at the
// next 99 numbers only, so it stops at a gap of 99 or more missing numbers.
#pragma once

#include <optional>
#include <string>

#include "data/joke_record.h"
#include "data/joke_telling.h"
#include "data/random_joke.h"

namespace data {
class OpenDatabase;
}

namespace joke_windows {

class JokeBrowser {
  public:
    static constexpr long kNextReach = 99;  // numbers Next looks at beyond the shown one

    enum class Outcome {
        Shown,       // another joke is on show
        Unchanged,   // no joke that way: its button is now disabled
        NoRecords,   // the table has no jokes (or no database is open)
        NoSuchJoke,  // the joke asked for is gone
        // No joke is as the rules ask (no favourite, none short enough): the
        // joke on show stays.
        NoneQualifies,
    };

    // REQUIRES: database and state outlive the browser.
    JokeBrowser(data::OpenDatabase& database, data::OpenJokeState& state, data::RandomDraw draw);

    // Opening on a joke from the list: both steps stay enabled.
    Outcome openOn(long number);
    // A joke at random by the rules, every one that qualifies equally
    // likely, with the neighbours looked up for the buttons. Every joke shown
    // counts as told to the user.
    Outcome pickRandom(const data::TellRules& rules = {});
    // How many jokes had all been told before the last random pick, which
    // then started over; 0 when it did not.
    long startedOver() const { return m_startedOver; }
    Outcome previous();
    Outcome next();
    // Closing: the table's current record written, nothing on show.
    void close();

    // -1 when nothing is on show.
    long shownNumber() const { return m_onShow ? m_shown : -1; }
    bool previousEnabled() const { return m_previousEnabled; }
    bool nextEnabled() const { return m_nextEnabled; }

    struct Joke {
        long number = 0;
        std::string title;  // UTF-8, blank-padded as the table holds it
        std::string text;
    };
    // The joke on show, read from the table (which is positioned on it);
    // none when it is gone.
    std::optional<Joke> shownJoke();

    // Whether the joke on show is one of the user's favourites, and marking
    // it one or not; false when it could not be written (it holds for now).
    bool shownIsFavourite();
    bool setShownFavourite(bool favourite);

  private:
    // The record the last random pick drew, when it still holds that joke.
    std::optional<data::Joke> drawnJoke();
    void markShownTold();
    bool exists(long number) const;
    std::optional<long> nearestBelow(long number) const;
    bool anyBelow(long number) const;
    bool anyAbove(long number) const;

    data::OpenDatabase& m_database;
    data::OpenJokeState& m_state;
    data::RandomDraw m_draw;
    long m_startedOver = 0;
    long m_shown = -1;
    // The record a random pick drew: another record may carry the same number.
    long m_record = 0;
    bool m_onShow = false;  // joke numbers are any integers, so -1 cannot mark "none"
    bool m_previousEnabled = true;
    bool m_nextEnabled = true;
};

}  // namespace joke_windows
