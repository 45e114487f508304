/*
 * Finds, adds, replaces and deletes jokes by number and reports each write as a StoreResult. The
 * functions that change the open database find the joke's record, copy the old joke where there is
 * one, write, and then record a step with the old and new jokes in the database's history. Those
 * that take a bare table or a path record no step. A search that succeeds leaves the table on the
 * joke's record, and the reading, writing or deleting after it works on that record, so nothing
 * may move the table in between.
 */
#include "data/joke_store.h"

#include "data/database_append.h"
#include "data/joke_list.h"
#include "data/open_database.h"

namespace data {

namespace {

StoreResult refused(std::string reason) {
    return {StoreOutcome::Refused, 0, std::move(reason)};
}

StoreResult stored(long number) {
    return {StoreOutcome::Stored, number, {}};
}

}  // namespace

std::optional<Joke> findJoke(OpenDatabase& database, long number) {
    xbase::Table* table = database.jokeTable();
    // The null test must come first, as the search needs a table. readJoke then reads the record
    // the search stopped on.
    if (table == nullptr || !findJokeByNumber(*table, number)) return std::nullopt;
    return readJoke(*table, database.fields());
}

bool hasJoke(const OpenDatabase& database, long number) {
    const xbase::Table* table = database.jokeTable();
    return table != nullptr && jokeNumberExists(*table, number);
}

// Numbers are mostly dense, so the index answers within a few probes; past
// a wide gap one walk over the records finds the nearest number instead of
// a probe for every missing one (a gap of a million numbers would take most
// of a second).
std::optional<long> nearestJokeBelow(OpenDatabase& database, long number) {
    constexpr long kProbes = 2000;
    xbase::Table* table = database.jokeTable();
    if (table == nullptr) return std::nullopt;
    long n = number - 1;
    // With number 10 and 7 the nearest joke below it, this probes 9, 8 and 7 and returns 7.
    for (long probes = 0; n >= 1 && probes < kProbes; --n, ++probes)
        if (jokeNumberExists(*table, n)) return n;
    // Below 1 every candidate has been probed, and no walk is needed.
    if (n < 1) return std::nullopt;
    const xbase::Field* numb = database.fields().numb;
    std::optional<long> best;
    // The walk moves the table, so keep has to be made before goTop for the caller to find the
    // table on its old record.
    const KeepRecord keep(*table);
    for (int at = table->goTop(); at == 0; at = table->skipRecords(1)) {
        if (table->isDeleted()) continue;  // a deleted joke is gone
        const long value = table->readLong(numb);
        // Numbers above n were ruled out by the probes: for number 5000 they covered 4999 down to
        // 3000, and the walk looks for the highest from 1 to 2999. The records need not be in
        // order of number, so it goes through to the end.
        if (value >= 1 && value <= n && (!best || value > *best)) best = value;
    }
    return best;
}

void writeCurrentRecord(OpenDatabase& database) {
    if (xbase::Table* table = database.jokeTable()) static_cast<void>(table->flushRecord());
}

long nextFreeNumber(const OpenDatabase& database) {
    const xbase::Table* table = database.jokeTable();
    if (table == nullptr) return 1;
    return nextFreeNumber(*table, table->recordCount());
}

std::u32string unstorableCharacters(const OpenDatabase& database, const Joke& joke) {
    return unstorableCharacters(database.jokeTable(), joke);
}

StoreResult addJoke(OpenDatabase& database, const Joke& joke) {
    xbase::Table* table = database.jokeTable();
    if (table == nullptr) return {StoreOutcome::NoDatabase, 0, {}};
    // A copy, since its number may change; the step and the result must both carry the number
    // actually written.
    Joke adding = joke;
    // An append made while the joke was typed may have taken its number.
    if (jokeNumberExists(*table, adding.number)) adding.number = nextFreeNumber(database);
    const JokeWrite written = appendJoke(*table, database.fields(), adding);
    if (!written.ok()) return refused(written.status.message());
    database.history().record({addJokeStepName(adding.number), {}, {adding}});
    return stored(adding.number);
}

StoreResult replaceJoke(OpenDatabase& database, const Joke& joke) {
    xbase::Table* table = database.jokeTable();
    if (table == nullptr) return {StoreOutcome::NoDatabase, 0, {}};
    if (!findJokeByNumber(*table, joke.number)) return {StoreOutcome::JokeGone, joke.number, {}};
    // Read before the write, which replaces what the undo step needs.
    Joke old = readJoke(*table, database.fields());
    const JokeWrite written = writeJoke(*table, database.fields(), joke);
    if (!written.ok()) return refused(written.status.message());
    // A joke saved unchanged is still written, but gets no step, as undoing it would change
    // nothing.
    if (!(old == joke)) {
        database.history().record({editJokeStepName(joke.number), {std::move(old)}, {joke}});
    }
    return stored(joke.number);
}

StoreResult deleteJoke(OpenDatabase& database, long number) {
    xbase::Table* table = database.jokeTable();
    if (table == nullptr) return {StoreOutcome::JokeGone, number, {}};
    if (!findJokeByNumber(*table, number)) return {StoreOutcome::JokeGone, number, {}};
    Joke old = readJoke(*table, database.fields());
    // This calls the overload for a bare table, which searches again, deletes and packs, but knows
    // nothing of the history.
    const StoreResult result = deleteJoke(*table, number);
    // A pack that failed after the deletion still took the joke away.
    if (result.outcome != StoreOutcome::JokeGone) {
        database.history().record({deleteJokeStepName(number), {std::move(old)}, {}});
    }
    return result;
}

StoreResult deleteJokes(OpenDatabase& database, const std::vector<long>& numbers) {
    // A single joke takes the other path, so that its step bears the name for one deletion.
    if (numbers.size() == 1) return deleteJoke(database, numbers.front());
    xbase::Table* table = database.jokeTable();
    if (table == nullptr) return {StoreOutcome::JokeGone, 0, {}};
    std::vector<Joke> old;
    std::vector<long> gone;
    for (long number : numbers) {
        if (!findJokeByNumber(*table, number)) continue;
        old.push_back(readJoke(*table, database.fields()));
        if (table->deleteRecord() != 0) return refused(table->lastStatus().message());
        gone.push_back(number);
    }
    // Nothing was deleted, so there is nothing to pack and no step to record.
    if (gone.empty()) return {StoreOutcome::JokeGone, 0, {}};
    // Packing waits until the loop is done, and the memo is compressed only if the table could be
    // packed.
    const bool packed = table->packTable() == 0 && table->compressMemo() == 0;
    // A pack that failed after the deletions still took the jokes away.
    database.history().record({deleteJokesStepName(gone), std::move(old), {}});
    if (!packed) return refused(table->lastStatus().message());
    // The number returned is the first one really deleted: for 5 and 8 with no joke 5, it is 8.
    return stored(gone.front());
}

StoreResult deleteJoke(xbase::Table& table, long number) {
    if (!findJokeByNumber(table, number)) return {StoreOutcome::JokeGone, number, {}};
    // The chain stops at the first call that fails, so lastStatus gives the reason of that call.
    if (table.deleteRecord() != 0 || table.packTable() != 0 || table.compressMemo() != 0)
        return refused(table.lastStatus().message());
    return stored(number);
}

StoreResult addJokeToDatabase(xbase::Engine& engine, const std::string& path, Joke joke) {
    xbase::Status status;
    std::unique_ptr<xbase::Table> target = engine.openTable(path, &status);
    if (!target) return {StoreOutcome::CannotOpen, 0, status.message()};
    const JokeFields fields = lookUpFields(*target);
    if (!holdsJokes(fields)) {
        return {StoreOutcome::NotAJokeDatabase, 0, {}};  // nothing written: closed unread
    }
    joke.number = nextFreeNumber(*target, target->recordCount());
    const JokeWrite written = appendJoke(*target, fields, joke);
    // The table is closed whether or not the append succeeded. Closing can fail as well, so the
    // joke counts as stored only when both went well; if both failed, the append's reason is the
    // one reported.
    const xbase::Status closed = target->closeTable();
    if (!written.ok()) return refused(written.status.message());
    if (!closed.ok()) return refused(closed.message());
    return stored(joke.number);
}

}  // namespace data
