#!/usr/bin/env bash
# Real-time figures for civctl against civsim: prints one table.
# Usage: bench/run.sh [BUILD_DIR]   (default: build, relative to the top)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
case $build in /*) ;; *) build="$top/$build" ;; esac
for program in civctl civsim; do
  [ -x "$build/$program" ] || { echo "bench: $build/$program is missing; run make build" >&2; exit 2; }
done
command -v python3 >/dev/null || { echo "bench: python3 is needed" >&2; exit 2; }
# The helper bounds every step itself; this outer bound only guards against a
# hang in the helper.
exec timeout --kill-after=5 170 python3 -B "$top/bench/civbench.py" \
  "$build/civctl" "$build/civsim" "$top/data"
