// The filter as you type over a generated joke database, as the main window
// runs it on each key: the words typed, the rows of the list's relation
// (every joke, by number) that hold them. The folder comes from
// JESTWELL_BENCH_DATA (scripts/bench generates it).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "data/joke_list.h"
#include "data/joke_record.h"
#include "data/quick_filter.h"
#include "xbase/xbase.h"

namespace {

std::unique_ptr<xbase::Table> openJokes(benchmark::State& state) {
    const char* folder = std::getenv("JESTWELL_BENCH_DATA");
    xbase::Engine engine;
    xbase::Status status;
    // As the program reads its working copy, which is its own alone.
    auto table = engine.openTable(std::string(folder ? folder : "bench-data") + "/jokes.dbf",
                                  &status, xbase::Sharing::Exclusive);
    if (!table) state.SkipWithError(("cannot open jokes.dbf: " + status.message()).c_str());
    return table;
}

std::unique_ptr<xbase::Relation> byNumber(xbase::Table& table) {
    auto relation = xbase::Relation::newRelation(table);
    static_cast<void>(relation->setRelationSort(data::sortKeyFor(data::kSortByNumber)));
    static_cast<void>(relation->relationRowCount());  // sorted before anything is timed
    return relation;
}

// The first key typed before the index was built in idle moments: it learns
// every joke's words.
void BM_QuickFilterFirstKey(benchmark::State& state) {
    auto table = openJokes(state);
    if (!table) return;
    const data::JokeFields fields = data::lookUpFields(*table);
    auto relation = byNumber(*table);
    long rows = 0;
    for (auto _ : state) {
        data::QuickFilter filter;
        static_cast<void>(filter.setText("c"));
        rows = static_cast<long>(filter.rows(*table, fields, *relation).size());
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_QuickFilterFirstKey)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Every key once the index is built, typing and taking back "cat dog": the
// worst key counts.
void BM_QuickFilterKeys(benchmark::State& state) {
    auto table = openJokes(state);
    if (!table) return;
    const data::JokeFields fields = data::lookUpFields(*table);
    auto relation = byNumber(*table);
    data::QuickFilter filter;
    static_cast<void>(filter.setText("x"));
    static_cast<void>(filter.rows(*table, fields, *relation));  // the index learnt
    const std::string typed = "cat dog";
    std::vector<std::string> keys;
    for (std::size_t n = 1; n <= typed.size(); ++n) keys.push_back(typed.substr(0, n));
    for (std::size_t n = typed.size() - 1; n >= 1; --n) keys.push_back(typed.substr(0, n));
    double worst = 0;
    double total = 0;
    long keysTimed = 0;
    long rows = 0;
    for (auto _ : state) {
        for (const std::string& key : keys) {
            const auto start = std::chrono::steady_clock::now();
            static_cast<void>(filter.setText(key));
            rows = static_cast<long>(filter.rows(*table, fields, *relation).size());
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            worst = std::max(worst, took.count());
            total += took.count();
            ++keysTimed;
        }
    }
    state.counters["worst_ms_per_key"] = worst;
    state.counters["ms_per_key"] = keysTimed > 0 ? total / static_cast<double>(keysTimed) : 0;
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_QuickFilterKeys)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The first key after one joke was edited, once the index is built: the
// edited joke is read again alone, the rest of the index kept. On a copy of
// the table, since a joke is written.
void BM_QuickFilterKeyAfterAnEdit(benchmark::State& state) {
    const char* folder = std::getenv("JESTWELL_BENCH_DATA");
    const std::filesystem::path from(folder ? folder : "bench-data");
    const std::filesystem::path copy =
        std::filesystem::temp_directory_path() /
        ("jestwell-filter-bench-" +
         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(copy);
    for (const char* name : {"jokes.dbf", "jokes.dbt"})
        std::filesystem::copy_file(from / name, copy / name);
    {
        xbase::Engine engine;
        xbase::Status status;
        auto table =
            engine.openTable((copy / "jokes.dbf").string(), &status, xbase::Sharing::Exclusive);
        if (!table) {
            state.SkipWithError(("cannot open the copy: " + status.message()).c_str());
        } else {
            const data::JokeFields fields = data::lookUpFields(*table);
            auto relation = byNumber(*table);
            data::QuickFilter filter;
            static_cast<void>(filter.setText("x"));
            static_cast<void>(filter.rows(*table, fields, *relation));  // the index learnt
            long record = 1;
            bool dog = false;
            for (auto _ : state) {
                state.PauseTiming();
                if (table->goRecord(record) == 0) {
                    data::Joke joke = data::readJoke(*table, fields);
                    joke.title += " zebra";
                    static_cast<void>(data::writeJoke(*table, fields, joke));
                }
                record += table->recordCount() / 7;
                dog = !dog;
                state.ResumeTiming();
                static_cast<void>(filter.setText(dog ? "zebra dog" : "zebra cat"));
                benchmark::DoNotOptimize(filter.rows(*table, fields, *relation).size());
            }
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(copy, ignored);
}
BENCHMARK(BM_QuickFilterKeyAfterAnEdit)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
