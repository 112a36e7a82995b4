#include "bench_size.h"

#include <QByteArray>
#include <QtGlobal>

namespace BenchSize {

namespace {
constexpr int SmallDivisor = 100;
}

bool small()
{
    // Read when the benchmarks register, before main. A size misspelt would
    // start the full run of several minutes instead of the test.
    static const bool chosen = [] {
        const QByteArray size = qgetenv("JXC_BENCH_SIZE");
        if (!size.isEmpty() && size != "small")
            qFatal("JXC_BENCH_SIZE is \"%s\": leave it unset, or set it to small", size.constData());
        return size == "small";
    }();
    return chosen;
}

int of(int full)
{
    return small() ? full / SmallDivisor : full;
}

int iterations(int full)
{
    return small() ? 1 : full;
}

} // namespace BenchSize
