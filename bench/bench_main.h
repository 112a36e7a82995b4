#pragma once

#include "bench_summary.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace BenchMain {

// Runs the benchmarks the command line chooses, printed by `reporter`;
// false when one of them stopped at its own checks.
inline bool run(int &argc, char **argv, BenchSummary::Reporter &reporter)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return !reporter.failed();
}

// Windows are drawn offscreen unless a platform is asked for.
inline void offscreenByDefault()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The main of a benchmark executable without a figure table. `Application`:
// Qt's SQL driver wants an application object, a window a QApplication.
template <typename Application = QCoreApplication>
int runBenchmarks(int argc, char **argv)
{
    offscreenByDefault();
    Application app(argc, argv);
    BenchSummary::Reporter reporter;
    return run(argc, argv, reporter) ? 0 : 1;
}

} // namespace BenchMain
