#!/bin/sh
# Lists the benchmarks of $1 and fails unless every one is timed by the wall clock.
list=$("$1" --benchmark_list_tests=true) || exit 1
[ -n "$list" ] || { echo "no benchmark listed"; exit 1; }
printf '%s\n' "$list"
if printf '%s\n' "$list" | grep -v '/real_time$'; then
    echo "timed by CPU time, not by the wall clock"
    exit 1
fi
