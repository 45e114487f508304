// Engine benchmarks over a generated joke database. The folder comes from
// JESTWELL_BENCH_DATA (scripts/bench generates it); JESTWELL_BENCH_COUNT says
// how many jokes it holds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <random>
#include <string>

#include "joke_generator.h"
#include "xbase/xbase.h"

// Live heap bytes, to measure what a relation costs per row.
namespace {
std::atomic<long long> g_liveBytes{0};
std::atomic<long long> g_peakBytes{0};
}  // namespace

// These replace the global allocation functions, so free() of what malloc()
// gave is right; GCC cannot see that the two belong together.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    void* p = std::malloc(size + 16);
    if (!p) throw std::bad_alloc();
    *static_cast<std::size_t*>(p) = size;
    const long long live = g_liveBytes += static_cast<long long>(size);
    long long peak = g_peakBytes.load();
    while (live > peak && !g_peakBytes.compare_exchange_weak(peak, live)) {
    }
    return static_cast<char*>(p) + 16;
}
void operator delete(void* p) noexcept {
    if (!p) return;
    char* base = static_cast<char*>(p) - 16;
    g_liveBytes -= static_cast<long long>(*reinterpret_cast<std::size_t*>(base));
    std::free(base);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}
#pragma GCC diagnostic pop

namespace {

std::string dataFolder() {
    const char* folder = std::getenv("JESTWELL_BENCH_DATA");
    return folder ? folder : "bench-data";
}

long jokeCount() {
    const char* count = std::getenv("JESTWELL_BENCH_COUNT");
    return count ? std::strtol(count, nullptr, 10) : 1000;
}

// jokes.dbf (Windows-1252), or another table of the folder.
std::unique_ptr<xbase::Table> openJokes(benchmark::State& state,
                                        const std::string& name = "jokes.dbf") {
    xbase::Engine engine;
    xbase::Status status;
    // As the program reads its working copy, which is its own alone.
    auto table = engine.openTable(dataFolder() + "/" + name, &status, xbase::Sharing::Exclusive);
    if (!table) state.SkipWithError(("cannot open " + name + ": " + status.message()).c_str());
    return table;
}

// The filter and sort key of a run (none when key is empty); false, with
// the run stopped and the reason shown, when the engine refuses either.
bool query(benchmark::State& state, xbase::Relation& relation, const std::string& filter,
           const std::string& key = {}) {
    xbase::Status status = relation.setRelationQuery(filter);
    if (status.ok() && !key.empty()) status = relation.setRelationSort(key);
    if (!status.ok()) state.SkipWithError(status.message().c_str());
    return status.ok();
}

// Three runs, reporting the best: the first pays for faulting the files'
// pages into the mapping, as the peers' first runs pay for their caches.
void bestOfThree(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Repetitions(3)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("min", [](const std::vector<double>& v) {
            return *std::min_element(v.begin(), v.end());
        });
}

// The search filter over a table: its top and its count.
void filterCount(benchmark::State& state, const std::string& table, const std::string& filter) {
    auto jokes = openJokes(state, table);
    if (!jokes) return;
    long rows = 0;
    for (auto _ : state) {
        auto relation = xbase::Relation::newRelation(*jokes);
        if (!query(state, *relation, filter, "NUMB")) break;
        benchmark::DoNotOptimize(relation->relationTop());  // evaluates the filter
        rows = relation->relationRowCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_FilterCatCount(benchmark::State& state) {
    filterCount(state, "jokes.dbf", "('CAT' $ UPPER(TEXT))");
}
BENCHMARK(BM_FilterCatCount)->Apply(bestOfThree);

// The same jokes in a UTF-8 table.
void BM_FilterCatCountUtf8(benchmark::State& state) {
    filterCount(state, "unicode-ascii.dbf", "('CAT' $ UPPER(TEXT))");
}
BENCHMARK(BM_FilterCatCountUtf8)->Apply(bestOfThree);

// A UTF-8 table whose texts are a third Russian and German, searched for a
// Russian word.
void BM_FilterCatCountUtf8BeyondAscii(benchmark::State& state) {
    filterCount(state, "unicode.dbf", "('\u041A\u041E\u0422' $ UPPER(TEXT))");
}
BENCHMARK(BM_FilterCatCountUtf8BeyondAscii)->Apply(bestOfThree);

void BM_SortByTitleWalk(benchmark::State& state) {
    auto table = openJokes(state);
    if (!table) return;
    const xbase::Field* numb = table->fieldByName("NUMB");
    long rows = 0;
    for (auto _ : state) {
        auto relation = xbase::Relation::newRelation(*table);
        if (!query(state, *relation, "", "TITL + STR(NUMB, 10, 0)")) break;
        rows = 0;
        long sum = 0;
        for (int at = relation->relationTop(); at == 0; at = relation->relationSkip(1)) {
            sum += table->readLong(numb);
            ++rows;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_SortByTitleWalk)->Apply(bestOfThree);

void BM_NumberLookups(benchmark::State& state) {
    auto table = openJokes(state);
    if (!table) return;
    std::mt19937 rng(7);
    std::uniform_int_distribution<long> pick(1, jokeCount());
    constexpr int kLookups = 10000;
    for (auto _ : state) {
        int found = 0;
        for (int i = 0; i < kLookups; ++i) {
            auto relation = xbase::Relation::newRelation(*table);
            if (!query(state, *relation, "NUMB = " + std::to_string(pick(rng)))) break;
            found += relation->relationTop() == 0;
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["us_per_lookup"] = benchmark::Counter(
        static_cast<double>(kLookups) * 1e-6,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NumberLookups)->Apply(bestOfThree);

// The main window's list asks for rows as they scroll into view, in any order.
void BM_ListRowsOutOfTurn(benchmark::State& state) {
    auto table = openJokes(state);
    if (!table) return;
    const xbase::Field* numb = table->fieldByName("NUMB");
    const xbase::Field* titl = table->fieldByName("TITL");
    auto relation = xbase::Relation::newRelation(*table);
    if (!query(state, *relation, "", "TITL + STR(NUMB, 10, 0)")) return;
    benchmark::DoNotOptimize(relation->relationTop());  // evaluates the filter
    const long rows = relation->relationRowCount();
    std::mt19937 rng(11);
    std::uniform_int_distribution<long> pick(0, rows - 1);
    constexpr int kRows = 10000;
    for (auto _ : state) {
        long sum = 0;
        for (int i = 0; i < kRows; ++i) {
            if (relation->relationGoRow(pick(rng)) == 0) {
                sum += table->readLong(numb) + static_cast<long>(table->readString(titl).size());
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["us_per_row"] = benchmark::Counter(
        static_cast<double>(kRows) * 1e-6,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ListRowsOutOfTurn)->Apply(bestOfThree);

void BM_Append100kWithMemos(benchmark::State& state) {
    const auto jokes = bench::generateJokes(100000, 99);
    const std::string path = dataFolder() + "/append-bench.dbf";
    for (auto _ : state) {
        const std::string error = bench::writeJokeDatabase(path, jokes);
        if (!error.empty()) state.SkipWithError(error.c_str());
    }
    std::filesystem::remove(path);
    std::filesystem::remove(dataFolder() + "/append-bench.dbt");
}
BENCHMARK(BM_Append100kWithMemos)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_RelationMemoryPerRow(benchmark::State& state) {
    auto table = openJokes(state);
    if (!table) return;
    double perRow = 0;
    for (auto _ : state) {
        const long long before = g_liveBytes.load();
        g_peakBytes = before;
        auto relation = xbase::Relation::newRelation(*table);
        if (!query(state, *relation, "('E' $ UPPER(TITL))", "TITL + STR(NUMB, 10, 0)")) break;
        benchmark::DoNotOptimize(relation->relationTop());  // evaluates the filter
        const long rows = relation->relationRowCount();
        perRow = rows ? static_cast<double>(g_peakBytes.load() - before) / rows : 0;
    }
    state.counters["peak_bytes_per_row"] = perRow;
}
BENCHMARK(BM_RelationMemoryPerRow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
