// The display window's "1,234 of 6,823 told" over a generated joke database
// opened as the program opens it (a working copy in TMPDIR): the count for
// each joke shown, and the first count after the table changed (a joke
// edited, one added, one deleted), which the window asks before it shows the
// joke; and the list of favourites after an edit, which reads the same keys. The folder comes from
// JESTWELL_BENCH_DATA (scripts/bench generates it); the told marks go to XDG_STATE_HOME, which
// scripts/bench points at a folder of its own.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/joke_list.h"
#include "data/joke_store.h"
#include "data/joke_telling.h"
#include "data/open_database.h"
#include "data/type_names.h"
#include "platform/profile.h"
#include "platform/scripted_prompts.h"
#include "xbase/xbase.h"

namespace {

class NoPanes : public platform::StatusPanes {
  public:
    void setPaneText(int, const std::string&) override {}
};

// One tenth of the jokes are marked told, and one tenth favourites.
constexpr long kToldEvery = 10;

// The program's open database and its told marks, opened once for every case.
class OpenJokes {
  public:
    static OpenJokes& get() {
        static OpenJokes jokes;
        return jokes;
    }
    bool isOpen() const { return m_database.isOpen(); }
    data::OpenDatabase& database() { return m_database; }
    data::OpenJokeState& state() { return m_state; }
    data::JokeList& list() { return m_list; }
    // The count countTold gives by reading every joke, to check the cached one.
    data::ToldCounts countedAfresh() {
        return data::countTold(*m_database.jokeTable(), m_database.fields(), *m_state.current());
    }
    // The favourites among the jokes, each joke read.
    long favouritesAfresh() {
        const data::JokeState& marks = *m_state.current();
        return data::JokePool(*m_database.jokeTable()).forEach([&](const xbase::Table& table) {
            return marks.favourites.contains(data::jokeKeyOf(table, m_database.fields()));
        });
    }
    double firstCountSeconds() const { return m_firstCount; }
    // The working copy goes with the program's end, as Exit deletes it.
    ~OpenJokes() {
        m_database.shutdown();
        m_database.setListHooks(nullptr);
    }

  private:
    OpenJokes() {
        m_typeNames.loadTypeNames();
        m_database.setListHooks(&m_list);
        m_list.setJokeState(&m_state);
        const char* folder = std::getenv("JESTWELL_BENCH_DATA");
        if (!m_database.openDatabase(std::string(folder ? folder : "bench-data") + "/jokes.dbf"))
            return;
        xbase::Table& table = *m_database.jokeTable();
        std::vector<data::JokeKey> told;
        std::vector<data::JokeKey> favourites;
        for (long record = 1; record <= table.recordCount(); record += kToldEvery) {
            if (table.goRecord(record) == 0)
                told.push_back(data::jokeKeyOf(table, m_database.fields()));
            if (table.goRecord(record + 1) == 0)
                favourites.push_back(data::jokeKeyOf(table, m_database.fields()));
        }
        static_cast<void>(m_state.current()->told.clear());
        static_cast<void>(m_state.current()->told.add(told));
        static_cast<void>(m_state.current()->favourites.clear());
        static_cast<void>(m_state.current()->favourites.add(favourites));
        const auto start = std::chrono::steady_clock::now();
        static_cast<void>(m_state.toldCounts());
        m_firstCount =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    xbase::Engine m_engine;
    platform::ScriptedPrompts m_prompts;
    NoPanes m_panes;
    // Settings of its own, never written: the default type names.
    platform::Profile m_profile{
        (std::filesystem::temp_directory_path() / "jestwell-bench-vireve.ini").string()};
    data::TypeNames m_typeNames{m_profile};
    data::OpenDatabase m_database{m_engine, m_prompts, m_panes};
    data::OpenJokeState m_state{m_database};
    data::JokeList m_list{m_database, m_typeNames};
    double m_firstCount = 0;
};

// Times toldCounts() after each change, the change itself untimed; fails
// unless the last count is the one a fresh reading of every joke gives.
template <typename Change>
void timeCountAfter(benchmark::State& state, Change change) {
    OpenJokes& jokes = OpenJokes::get();
    if (!jokes.isOpen()) return state.SkipWithError("the database did not open");
    // A joke in the middle of the table (the generator numbers them in
    // record order), a later one at each round.
    long number = jokes.database().jokeTable()->recordCount() / 2;
    data::ToldCounts counts;
    for (auto _ : state) {
        if (!change(jokes.database(), number++)) return state.SkipWithError("the change failed");
        const auto start = std::chrono::steady_clock::now();
        counts = jokes.state().toldCounts();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    const data::ToldCounts fresh = jokes.countedAfresh();
    if (counts.told != fresh.told || counts.jokes != fresh.jokes)
        return state.SkipWithError("the count differs from a fresh count");
    state.counters["jokes"] = static_cast<double>(counts.jokes);
    state.counters["told"] = static_cast<double>(counts.told);
    state.counters["first_count_s"] = jokes.firstCountSeconds();
}

// The count for the next joke shown, nothing changed since the last one.
void BM_ToldCountUnchanged(benchmark::State& state) {
    timeCountAfter(state, [](data::OpenDatabase&, long) { return true; });
}
BENCHMARK(BM_ToldCountUnchanged)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// One joke's text edited, as the editor writes it.
bool editJoke(data::OpenDatabase& database, long number) {
    std::optional<data::Joke> joke = data::findJoke(database, number);
    if (!joke) return false;
    joke->text += " Edited.";
    return data::replaceJoke(database, *joke).ok();
}

void BM_ToldCountAfterEdit(benchmark::State& state) {
    timeCountAfter(state, editJoke);
}
BENCHMARK(BM_ToldCountAfterEdit)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// One joke added at the end.
void BM_ToldCountAfterAppend(benchmark::State& state) {
    timeCountAfter(state, [](data::OpenDatabase& database, long) {
        const data::Joke joke{data::nextFreeNumber(database), 1, "Added", "An added joke.", ""};
        return data::addJoke(database, joke).ok();
    });
}
BENCHMARK(BM_ToldCountAfterAppend)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// One joke deleted: the table packed, the records after it renumbered.
void BM_ToldCountAfterDelete(benchmark::State& state) {
    timeCountAfter(state, [](data::OpenDatabase& database, long number) {
        return data::deleteJoke(database, number).ok();
    });
}
BENCHMARK(BM_ToldCountAfterDelete)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The list of favourites only (every joke by number) counted afresh after
// one joke was edited, as the main window refills it.
void BM_FavouritesListAfterEdit(benchmark::State& state) {
    OpenJokes& jokes = OpenJokes::get();
    if (!jokes.isOpen()) return state.SkipWithError("the database did not open");
    jokes.list().criteria().favouritesOnly = true;
    if (!jokes.list().buildListQuery().ok()) return state.SkipWithError("no list");
    long listed = jokes.list().countListedJokes();
    long number = jokes.database().jokeTable()->recordCount() / 3;
    for (auto _ : state) {
        if (!editJoke(jokes.database(), number++)) return state.SkipWithError("the edit failed");
        const auto start = std::chrono::steady_clock::now();
        listed = jokes.list().countListedJokes();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    if (listed != jokes.favouritesAfresh())
        return state.SkipWithError("the list differs from a fresh count of favourites");
    state.counters["listed"] = static_cast<double>(listed);
}
BENCHMARK(BM_FavouritesListAfterEdit)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
