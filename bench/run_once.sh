#!/bin/sh
# The test of the benchmarks: for each executable given, every benchmark must
# be timed by the wall clock (its name ends in "/real_time"), and each must
# run once on the small data (JXC_BENCH_SIZE=small, set by the test) and pass
# its own checks. The figures of such a run are not judged.
[ $# -gt 0 ] || { echo "no benchmark executable given"; exit 1; }
[ "$JXC_BENCH_SIZE" = small ] || { echo "JXC_BENCH_SIZE=small is not set: this would be the full run"; exit 1; }
for bench in "$@"; do
    list=$("$bench" --benchmark_list_tests=true) || exit 1
    [ -n "$list" ] || { echo "$bench: no benchmark listed"; exit 1; }
    if printf '%s\n' "$list" | grep -v '/real_time$'; then
        echo "$bench: timed by CPU time, not by the wall clock"
        exit 1
    fi
    "$bench" || { echo "$bench: a benchmark failed"; exit 1; }
done
