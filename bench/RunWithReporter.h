#pragma once
#include <benchmark/benchmark.h>

#include "platform/Debug.h"

namespace furrow {

/// The main of a benchmark program that prints its own summary after the console table.
template <class Reporter>
int RunWithReporter(int argc, char** argv) {
    Debug::SetEcho(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace furrow
