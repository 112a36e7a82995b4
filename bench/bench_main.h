#pragma once

#include <QCoreApplication>
#include <benchmark/benchmark.h>

// The main of every benchmark: Qt's SQL driver wants an application object.
inline int runBenchmarks(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
