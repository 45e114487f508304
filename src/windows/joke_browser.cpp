#include "windows/joke_browser.h"

#include "data/joke_list.h"
#include "data/joke_store.h"
#include "data/open_database.h"

namespace windows {

JokeBrowser::JokeBrowser(data::OpenDatabase& database, data::RandomDraw draw)
    : m_database(database), m_draw(std::move(draw)) {}

bool JokeBrowser::exists(long number) const {
    const xbase::Table* table = m_database.jokeTable();
    return table != nullptr && data::jokeNumberExists(*table, number);
}

// Joke numbers start at 1: a shown number of 1 or less (even a negative one
// that a foreign table may hold) has nothing below it. Numbers are mostly
// dense, so the index answers within a few probes; past a wide gap one walk
// over the records finds the nearest number instead of a probe for every
// missing one (a gap of a million numbers would take most of a second).
std::optional<long> JokeBrowser::nearestBelow(long number) const {
    constexpr long kProbes = 2000;
    long n = number - 1;
    for (long probes = 0; n >= 1 && probes < kProbes; --n, ++probes)
        if (exists(n)) return n;
    xbase::Table* table = m_database.jokeTable();
    if (n < 1 || table == nullptr) return std::nullopt;
    const xbase::Field* numb = m_database.fields().numb;
    std::optional<long> best;
    const data::KeepRecord keep(*table);
    for (int at = table->goTop(); at == 0; at = table->skipRecords(1)) {
        const long value = table->readLong(numb);
        if (value >= 1 && value <= n && (!best || value > *best)) best = value;
    }
    return best;
}

bool JokeBrowser::anyBelow(long number) const {
    return nearestBelow(number).has_value();
}

bool JokeBrowser::anyAbove(long number) const {
    for (long n = number + 1; n <= number + kNextReach; ++n)
        if (exists(n)) return true;
    return false;
}

JokeBrowser::Outcome JokeBrowser::openOn(long number) {
    m_previousEnabled = true;
    m_nextEnabled = true;
    if (!exists(number)) return Outcome::NoSuchJoke;
    m_shown = number;
    m_onShow = true;
    return Outcome::Shown;
}

JokeBrowser::Outcome JokeBrowser::pickRandom() {
    m_shown = -1;
    m_onShow = false;
    m_previousEnabled = true;
    m_nextEnabled = true;
    xbase::Table* table = m_database.jokeTable();
    if (table == nullptr || table->recordCount() == 0) return Outcome::NoRecords;
    const std::optional<long> picked = data::pickRandomJoke(*table, m_draw);
    if (!picked) return Outcome::NoRecords;
    m_shown = *picked;
    m_onShow = true;
    m_previousEnabled = anyBelow(m_shown);
    m_nextEnabled = anyAbove(m_shown);
    return Outcome::Shown;
}

JokeBrowser::Outcome JokeBrowser::previous() {
    if (!m_onShow) return Outcome::Unchanged;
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
    // The display window changes nothing itself: a record that cannot be
    // written keeps its changes, and its reason, for the next write.
    if (xbase::Table* table = m_database.jokeTable()) static_cast<void>(table->flushRecord());
    m_shown = -1;
    m_onShow = false;
}

std::optional<JokeBrowser::Joke> JokeBrowser::shownJoke() {
    if (!m_onShow) return std::nullopt;
    std::optional<data::Joke> joke = data::findJoke(m_database, m_shown);
    if (!joke) return std::nullopt;
    return Joke{m_shown, data::paddedTitle(*joke, m_database.fields()), std::move(joke->text)};
}

}  // namespace windows
