/*
 * Steps through the jokes by asking the table afresh at each move, keeping just the shown number,
 * whether it is valid and the two button flags. openOn or pickRandom must put a joke on show
 * first; until then previous and next change nothing. A move settles the number alone, and
 * shownJoke then reads the record behind it.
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
    // From joke 10 this probes 11 to 109 and stops at the first hit.
    for (long n = number + 1; n <= number + kNextReach; ++n)
        if (exists(n)) return true;
    return false;
}

JokeBrowser::Outcome JokeBrowser::openOn(long number) {
    // No neighbours are looked up here; a step that finds nothing turns its own button off.
    m_previousEnabled = true;
    m_nextEnabled = true;
    if (!exists(number)) return Outcome::NoSuchJoke;
    m_shown = number;
    m_onShow = true;
    return Outcome::Shown;
}

JokeBrowser::Outcome JokeBrowser::pickRandom() {
    // Cleared before the pick, so an empty table leaves nothing on show.
    m_shown = -1;
    m_onShow = false;
    m_previousEnabled = true;
    m_nextEnabled = true;
    const std::optional<long> picked = data::pickRandomJoke(m_database, m_draw);
    if (!picked) return Outcome::NoRecords;
    m_shown = *picked;
    m_onShow = true;
    m_previousEnabled = anyBelow(m_shown);
    m_nextEnabled = anyAbove(m_shown);
    return Outcome::Shown;
}

JokeBrowser::Outcome JokeBrowser::previous() {
    if (!m_onShow) return Outcome::Unchanged;
    // Set without a lookup; next clears it if it finds nothing within reach.
    m_nextEnabled = true;
    if (const std::optional<long> lower = nearestBelow(m_shown)) {
        m_shown = *lower;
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
    m_onShow = false;
}

std::optional<JokeBrowser::Joke> JokeBrowser::shownJoke() {
    if (!m_onShow) return std::nullopt;
    // Looked up again because the joke may have been deleted since the move.
    std::optional<data::Joke> joke = data::findJoke(m_database, m_shown);
    if (!joke) return std::nullopt;
    // Braces evaluate left to right, so the title is built before the text is moved out of the
    // record.
    return Joke{m_shown, data::paddedTitle(*joke, m_database.fields()), std::move(joke->text)};
}

}  // namespace windows
