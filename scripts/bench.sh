#!/usr/bin/env bash
# Builds JXC and runs the benchmarks on a shop of ten years (made through the
# program's own code the first time, a few minutes, then kept in build/):
# each figure is printed beside its limit, measured in the same run, with the
# ratio and the target. Arguments go to the benchmark (--benchmark_filter=list/).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh" bench_shop statement_limit
exec "$root/build/bench/bench_shop" "$@"
