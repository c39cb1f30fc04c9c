#pragma once

#include <benchmark/benchmark.h>

// Every figure in the README is the median of five runs, in microseconds.
inline void medianOfFive(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();
}

// The designed chart and a full-screen one.
inline void chartAreas(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"w", "h"})->Args({528, 287})->Args({1920, 1080});
    medianOfFive(b);
}
