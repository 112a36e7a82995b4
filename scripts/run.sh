#!/usr/bin/env bash
# Builds JXC and starts it; a new shop database is made beside the program
# the first time (build/bin/JXCData1.db).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh" jxc
exec "$root/build/bin/jxc" "$@"
