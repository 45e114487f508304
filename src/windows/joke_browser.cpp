/*
 * Steps through the jokes of the open database by number, starting from a given joke or a random
 * draw. The position is the shown number, plus the record number when the joke was drawn; stepping
 * clears the record, and the joke is then looked up by number. The text is read afresh at each
 * request, so a joke can vanish between a step and its display.
 */
#include "windows/joke_browser.h"

#include "data/joke_store.h"
#include "data/open_database.h"

namespace windows {

JokeBrowser::JokeBrowser(data::OpenDatabase& database, data::RandomDraw draw)
    : m_database(database), m_draw(std::move(draw)) {}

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
    // Looks no further than kNextReach numbers ahead, as next() does, so a longer gap counts as
    // the end. From 10 it tries 11 up to 10 + kNextReach.
    for (long n = number + 1; n <= number + kNextReach; ++n)
        if (exists(n)) return true;
    return false;
}

std::optional<data::Joke> JokeBrowser::drawnJoke() {
    xbase::Table* table = m_database.jokeTable();
    // Goes back to the very record that was drawn; a record of 0 means the joke was not drawn, and
    // shownJoke searches by number instead.
    if (table == nullptr || m_record <= 0 || table->goRecord(m_record) != 0 || table->isDeleted())
        return std::nullopt;
    data::Joke joke = data::readJoke(*table, m_database.fields());
    if (joke.number != m_shown) return std::nullopt;  // the table changed since the draw
    return joke;
}

JokeBrowser::Outcome JokeBrowser::openOn(long number) {
    // Both buttons are enabled even when the joke is missing; in that case the joke shown before
    // stays the current one.
    m_previousEnabled = true;
    m_nextEnabled = true;
    if (!exists(number)) return Outcome::NoSuchJoke;
    m_shown = number;
    m_record = 0;
    m_onShow = true;
    return Outcome::Shown;
}

JokeBrowser::Outcome JokeBrowser::pickRandom() {
    // The old joke is dropped before the draw, so after NoRecords nothing is on show and
    // previous() and next() do nothing.
    m_shown = -1;
    m_onShow = false;
    m_previousEnabled = true;
    m_nextEnabled = true;
    xbase::Table* table = m_database.jokeTable();
    const std::optional<long> picked =
        table != nullptr ? data::JokePool(*table).pick(m_draw) : std::nullopt;
    if (!picked) return Outcome::NoRecords;
    // Relies on pick() leaving the table on the drawn record, so the number is read before the
    // neighbour searches use the database.
    m_shown = table->readLong(m_database.fields().numb);
    m_record = *picked;
    m_onShow = true;
    m_previousEnabled = anyBelow(m_shown);
    m_nextEnabled = anyAbove(m_shown);
    return Outcome::Shown;
}

JokeBrowser::Outcome JokeBrowser::previous() {
    if (!m_onShow) return Outcome::Unchanged;
    m_nextEnabled = true;
    // Unlike next(), this has no reach limit here: it takes whatever lower number nearestBelow
    // finds.
    if (const std::optional<long> lower = nearestBelow(m_shown)) {
        m_shown = *lower;
        m_record = 0;
        m_previousEnabled = anyBelow(*lower);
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
    std::optional<data::Joke> joke = drawnJoke();
    if (!joke) joke = data::findJoke(m_database, m_shown);
    if (!joke) return std::nullopt;
    return Joke{m_shown, data::paddedTitle(*joke, m_database.fields()), std::move(joke->text)};
}

}  // namespace windows
