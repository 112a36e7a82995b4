#!/usr/bin/env bash
# The long crash test: 200 kills of the driver (CTest runs 40 of them).
# Extra arguments go to crash_test, e.g. --seed 7 or --kills 500 or --keep.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh" crash_test crash_driver
exec "$root/build/tests/crash/crash_test" --kills 200 "$@"
