#!/bin/sh
# Lists the benchmarks of each executable given and fails unless every one is
# timed by the wall clock.
[ $# -gt 0 ] || { echo "no benchmark executable given"; exit 1; }
for bench in "$@"; do
    list=$("$bench" --benchmark_list_tests=true) || exit 1
    [ -n "$list" ] || { echo "$bench: no benchmark listed"; exit 1; }
    printf '%s\n' "$list"
    if printf '%s\n' "$list" | grep -v '/real_time$'; then
        echo "$bench: timed by CPU time, not by the wall clock"
        exit 1
    fi
done
