// The date conversions that every month-grid refresh runs dozens of times.
#include <benchmark/benchmark.h>

#include "host/date.hpp"

namespace {

void BM_DateValShortForm(benchmark::State& state) {
    for (auto _ : state) {
        // DoNotOptimize counts the unused result as used, so the compiler cannot drop it.
        benchmark::DoNotOptimize(host::dateVal("10/08/1994"));
    }
}
BENCHMARK(BM_DateValShortForm);

void BM_DateValLongForm(benchmark::State& state) {
    for (auto _ : state) {
        // The month is spelled out here, so the gap to the short form is the cost of the notation.
        benchmark::DoNotOptimize(host::dateVal("September 30,1997"));
    }
}
BENCHMARK(BM_DateValLongForm);

void BM_FormatD8(benchmark::State& state) {
    // Parsed before the loop, so only formatting is timed.
    const host::Date d = host::dateVal("10/08/1994");
    for (auto _ : state) {
        benchmark::DoNotOptimize(host::format(d, "D8"));
    }
}
BENCHMARK(BM_FormatD8);

void BM_DatePartsAndWeekday(benchmark::State& state) {
    const host::Date d = host::dateVal("10/08/1994");
    for (auto _ : state) {
        // The sum needs all four results; the time is theirs together.
        benchmark::DoNotOptimize(host::year(d) + host::month(d) + host::day(d) + host::doword(d));
    }
}
BENCHMARK(BM_DatePartsAndWeekday);

}  // namespace
