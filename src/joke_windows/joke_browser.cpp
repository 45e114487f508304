/*
 * Keeps track of one joke on show by its number and, after a random pick, by its record too.
 * openOn and pickRandom put a joke on show, previous and next step away from it, and shownJoke
 * reads it back for the favourite and told marks. The three fields m_onShow, m_shown and m_record
 * change together: a step by number clears the record, so that the joke is then looked up by
 * number.
 */
#include "joke_windows/joke_browser.h"

#include "data/joke_store.h"
#include "data/open_database.h"

namespace joke_windows {

JokeBrowser::JokeBrowser(data::OpenDatabase& database, data::OpenJokeState& state,
                         data::RandomDraw draw)
    : m_database(database), m_state(state), m_draw(std::move(draw)) {}

bool JokeBrowser::exists(long number) const {
    return data::hasJoke(m_database, number);
}

std::optional<long> JokeBrowser::nearestBelow(long number) const {
    return data::nearestJokeBelow(m_database, number);
}

bool JokeBrowser::anyBelow(long number) const {
    return nearestBelow(number).has_value();
}

bool JokeBrowser::anyAbove(long number) const {
    // Stops at the first hit; from 10 it tries 11 to 109, so a gap costs up to 99 lookups.
    for (long n = number + 1; n <= number + kNextReach; ++n)
        if (exists(n)) return true;
    return false;
}

std::optional<data::Joke> JokeBrowser::drawnJoke() {
    xbase::Table* table = m_database.jokeTable();
    // A record of 0 means no random pick is in force. goRecord has to succeed before isDeleted and
    // readJoke, which look at the record the table stands on.
    if (table == nullptr || m_record <= 0 || table->goRecord(m_record) != 0 || table->isDeleted())
        return std::nullopt;
    data::Joke joke = data::readJoke(*table, m_database.fields());
    if (joke.number != m_shown) return std::nullopt;  // the table changed since the draw
    return joke;
}

JokeBrowser::Outcome JokeBrowser::openOn(long number) {
    m_previousEnabled = true;
    m_nextEnabled = true;
    m_startedOver = 0;
    if (!exists(number)) return Outcome::NoSuchJoke;
    m_shown = number;
    // A record left from an earlier draw belongs to another joke, so it is dropped before
    // markShownTold reads the new one.
    m_record = 0;
    m_onShow = true;
    markShownTold();
    return Outcome::Shown;
}

JokeBrowser::Outcome JokeBrowser::pickRandom(const data::TellRules& rules) {
    m_startedOver = 0;
    xbase::Table* table = m_database.jokeTable();
    data::JokeState* state = m_state.current();
    const auto nothingToShow = [this] {
        m_onShow = false;
        m_previousEnabled = true;
        m_nextEnabled = true;
        return Outcome::NoRecords;
    };
    if (table == nullptr || state == nullptr) return nothingToShow();
    const data::Telling told =
        data::tellJoke(data::JokePool(*table), m_database.fields(), *state, rules, m_draw, true);
    if (!told.record) {
        // No drawn record means either an empty table or rules that no joke meets. Only the empty
        // table takes the joke off show.
        const bool anyJoke = data::JokePool(*table).forEach({}, {}) > 0;
        return anyJoke ? Outcome::NoneQualifies : nothingToShow();
    }
    m_startedOver = told.startedOver;
    // Reads the table's current record, so it relies on tellJoke leaving the table on the joke
    // drawn, and it comes before the neighbour lookups below.
    m_shown = table->readLong(m_database.fields().numb);
    m_record = *told.record;
    m_onShow = true;
    m_previousEnabled = anyBelow(m_shown);
    m_nextEnabled = anyAbove(m_shown);
    return Outcome::Shown;
}

void JokeBrowser::markShownTold() {
    data::JokeState* state = m_state.current();
    const std::optional<Joke> joke = shownJoke();
    if (state == nullptr || !joke) return;
    const data::JokeKey key = data::jokeKey(joke->title, joke->text);
    state->told.reload();
    // The result of add is dropped on purpose: a told mark that could not be written does not keep
    // the joke from being shown.
    if (!state->told.contains(key)) static_cast<void>(state->told.add(key));
}

bool JokeBrowser::shownIsFavourite() {
    data::JokeState* state = m_state.current();
    const std::optional<Joke> joke = shownJoke();
    return state != nullptr && joke &&
           state->favourites.contains(data::jokeKey(joke->title, joke->text));
}

bool JokeBrowser::setShownFavourite(bool favourite) {
    data::JokeState* state = m_state.current();
    const std::optional<Joke> joke = shownJoke();
    if (state == nullptr || !joke) return false;
    const data::JokeKey key = data::jokeKey(joke->title, joke->text);
    const bool written = favourite ? state->favourites.add(key) : state->favourites.remove(key);
    // Announced even when the write failed, because the mark still holds for now.
    m_state.favouritesChanged();
    return written;
}

JokeBrowser::Outcome JokeBrowser::previous() {
    if (!m_onShow) return Outcome::Unchanged;
    // Enabled without a lookup. After a step from 500 down to 200, next() tries only 201 to 299,
    // finds nothing if that range is empty, and disables the button itself.
    m_nextEnabled = true;
    if (const std::optional<long> lower = nearestBelow(m_shown)) {
        m_shown = *lower;
        m_record = 0;
        m_previousEnabled = anyBelow(*lower);
        markShownTold();
        return Outcome::Shown;
    }
    m_previousEnabled = false;
    return Outcome::Unchanged;
}

JokeBrowser::Outcome JokeBrowser::next() {
    if (!m_onShow) return Outcome::Unchanged;
    m_previousEnabled = true;
    for (long n = m_shown + 1; n <= m_shown + kNextReach; ++n) {
        if (exists(n)) {
            m_shown = n;
            m_record = 0;
            m_nextEnabled = anyAbove(n);
            markShownTold();
            return Outcome::Shown;
        }
    }
    m_nextEnabled = false;
    return Outcome::Unchanged;
}

void JokeBrowser::close() {
    data::writeCurrentRecord(m_database);
    m_shown = -1;
    m_record = 0;
    m_onShow = false;
}

std::optional<JokeBrowser::Joke> JokeBrowser::shownJoke() {
    if (!m_onShow) return std::nullopt;
    // The drawn record goes first, since a lookup by number could find another record with the
    // same number.
    std::optional<data::Joke> joke = drawnJoke();
    if (!joke) joke = data::findJoke(m_database, m_shown);
    if (!joke) return std::nullopt;
    // The title is made before the text is moved out, as braces evaluate their parts from left to
    // right.
    return Joke{m_shown, data::paddedTitle(*joke, m_database.fields()), std::move(joke->text)};
}

}  // namespace joke_windows
