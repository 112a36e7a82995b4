#pragma once

#include <QString>
#include <functional>

// What a piece of work took when runBounded ran it.
struct BoundedRun {
    bool finished = false;  // returned by itself, not ended by a signal or a limit
    int result = -1;        // what the work returned
    QString ending;         // how it ended when it did not finish
    double seconds = 0;     // wall time of the work
    qint64 addedKb = 0;     // the most address space it held beyond what the child started with
};

// Runs `work` in a forked child under hard limits of address space (beyond
// what the child starts with) and processor time, so that code fed a hostile
// file can neither take the machine's memory nor hang the test; reports what
// it took. The child touches no database and no window: it runs `work` and
// leaves without running destructors.
BoundedRun runBounded(const std::function<int()> &work, qint64 addressLimitMb, int cpuSeconds);
