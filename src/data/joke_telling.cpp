/*
 * Picks a random joke that passes the user's rules, marks it told on request, and counts how many
 * jokes of a table are told. The rules become one test of the table's current record, which the
 * pool applies as it picks or walks; the test makes the joke's key and looks it up in the sets of
 * the JokeState. OpenJokeState keeps that state and a cache of keys for whichever database is
 * open, bringing them up to date when asked. The remaining functions turn counts into text and
 * settings into rules.
 */
#include "data/joke_telling.h"

#include <vector>

#include "data/open_database.h"
#include "data/table_text.h"
#include "platform/profile.h"
#include "platform/translation.h"

namespace data {

long jokeLength(std::string_view text) {
    long characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Bytes whose top two bits are 10 continue a UTF-8 character, so only its first byte
        // counts: 0xC3 0xA9 is one character.
        if ((byte & 0xC0) == 0x80) continue;  // inside a character
        // The CR is skipped and the LF counted, so "a", CR, LF, "b" has length 3. A CR on its own
        // counts.
        if (byte == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;  // CR LF is one
        ++characters;
    }
    return characters;
}

namespace {

bool lengthFits(const xbase::Table& table, const JokeFields& fields, const TellRules& rules) {
    // Leaving here spares reading the memo when length does not matter.
    if (rules.length == JokeLength::Any) return true;
    const long length = jokeLength(fromTableText(&table, table.memoString(fields.text)));
    // A text of exactly the limit is short: with 160, a length of 160 is short and 161 long.
    return rules.length == JokeLength::Short ? length <= rules.lengthLimit
                                             : length > rules.lengthLimit;
}

// The rules as a test of the current record; with unseen, also not told.
JokeTest rulesTest(const JokeFields& fields, const JokeState& state, const TellRules& rules,
                   bool untoldOnly) {
    // An empty test stands for "every joke passes". It must not be called, which is why
    // passesRules checks it first.
    if (!untoldOnly && !rules.favouritesOnly && rules.length == JokeLength::Any) return {};
    // The test refers to fields and state, so it must not outlive them; rules is copied. As state
    // is not copied, marks changed later count the next time the test runs.
    return [&fields, &state, rules, untoldOnly](const xbase::Table& table) {
        if (!lengthFits(table, fields, rules)) return false;
        if (!untoldOnly && !rules.favouritesOnly) return true;
        // The key needs both title and text, so it is made only when a set has to be asked.
        const JokeKey key = jokeKeyOf(table, fields);
        if (rules.favouritesOnly && !state.favourites.contains(key)) return false;
        return !untoldOnly || !state.told.contains(key);
    };
}

}  // namespace

bool passesRules(const xbase::Table& table, const JokeFields& fields, const JokeState& state,
                 const TellRules& rules) {
    const JokeTest test = rulesTest(fields, state, rules, false);
    return !test || test(table);
}

Telling tellJoke(const JokePool& pool, const JokeFields& fields, JokeState& state,
                 const TellRules& rules, const RandomDraw& draw, bool remember) {
    state.reload();
    xbase::Table& table = pool.table();
    Telling telling;
    telling.record = pool.pick(draw, rulesTest(fields, state, rules, rules.unseen));
    if (!telling.record && rules.unseen) {
        // Every joke that qualifies was told: forget them and start over.
        std::vector<JokeKey> told;
        const JokeTest qualifies = rulesTest(fields, state, rules, false);
        // The count is 0 when no joke qualifies, told or not: then no mark is removed and the
        // telling stays without a record.
        telling.startedOver =
            pool.forEach(qualifies, [&] { told.push_back(jokeKeyOf(table, fields)); });
        if (telling.startedOver > 0) {
            // Only the qualifying jokes are forgotten: with favourites only, the marks of other
            // told jokes stay. The result may be dropped because the set in memory changes even
            // when the file cannot be written.
            static_cast<void>(state.told.remove(told));
            telling.record = pool.pick(draw, qualifies);
        }
    }
    if (!telling.record) return telling;
    telling.key = jokeKeyOf(table, fields);
    // add rewrites the file, so a joke already marked, as may be picked when repeats are allowed,
    // is not added again.
    if (remember && !state.told.contains(telling.key))
        static_cast<void>(state.told.add(telling.key));
    return telling;
}

std::string groupedNumber(long value) {
    // Where long has 32 bits, the negative of its lowest value fits only the wider type.
    const std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    std::string grouped = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where the digits left are a multiple of three: 1234567 gets one with six
        // left and one with three left, giving 1,234,567. The test for i > 0 keeps 123 from
        // starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

std::string startingOverText(long jokes) {
    return platform::fillIn(
        jokes == 1 ? platform::translate("data::texts", "The one joke told; starting over")
                   : platform::translate("data::texts", "All %1 jokes told; starting over"),
        {groupedNumber(jokes)});
}

ToldCounts countTold(xbase::Table& table, const JokeFields& fields, const JokeState& state) {
    ToldCounts counts;
    counts.jokes = JokePool(table).forEach({}, [&] {
        // Jokes with the same title and text share a key, so marking one told counts both.
        if (state.told.contains(jokeKeyOf(table, fields))) ++counts.told;
    });
    return counts;
}

std::string toldText(const ToldCounts& counts) {
    return platform::fillIn(platform::translate("data::texts", "%1 of %2 told"),
                            {groupedNumber(counts.told), groupedNumber(counts.jokes)});
}

OpenJokeState::OpenJokeState(const OpenDatabase& database) : m_database(database) {}

OpenJokeState::~OpenJokeState() = default;

JokeState* OpenJokeState::current() {
    if (!m_database.isOpen()) return nullptr;
    // The state is made on the first call and replaced when the path changes, so a pointer from an
    // earlier call must not be kept across a change of database.
    if (!m_state || m_path != m_database.userDatabasePath()) {
        m_path = m_database.userDatabasePath();
        m_state = std::make_unique<JokeState>(m_path);
    }
    return m_state.get();
}

const JokeKeyCache* OpenJokeState::jokeKeys() {
    xbase::Table* table = m_database.jokeTable();
    if (table == nullptr) return nullptr;
    m_keys.update(*table, m_database.fields());
    return &m_keys;
}

ToldCounts OpenJokeState::toldCounts() {
    JokeState* state = current();
    const JokeKeyCache* keys = jokeKeys();
    if (state == nullptr || keys == nullptr) return {};
    ToldCounts counts;
    counts.jokes = keys->forEachLiveKey([&](JokeKey key) {
        if (state->told.contains(key)) ++counts.told;
    });
    return counts;
}

TellRules programTellRules(const platform::Profile& profile, bool timed) {
    TellRules rules;
    // The defaults differ: any value but "0" leaves this rule on, while the two below need exactly
    // "1".
    rules.unseen = profile.getString(kUnseenKey, "1", 10) != "0";
    rules.favouritesOnly = profile.getString(kFavouritesOnlyKey, "0", 10) == "1";
    if (timed && profile.getString(kShortTimedKey, "0", 10) == "1")
        rules.length = JokeLength::Short;
    return rules;
}

}  // namespace data
