#!/usr/bin/env bash
# Real-time figures for civctl against civsim: prints one table.
# Usage: bench/run.sh [BUILD_DIR [WORD...]]   (default: build, relative to the
# top); WORDs run only the steps whose progress label holds one of them.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
shift || true
case $build in /*) ;; *) build="$top/$build" ;; esac
for program in civctl civsim; do
  [ -x "$build/$program" ] || { echo "bench: $build/$program is missing; run make build" >&2; exit 2; }
done
/usr/bin/python3 -c "import pyte" 2>/dev/null ||
  { echo "bench: Debian's python3 with python3-pyte is needed (make bench installs it)" >&2; exit 2; }
# The helper bounds every step itself; this outer bound only guards against a
# hang in the helper.
exec timeout --kill-after=5 600 /usr/bin/python3 -B "$top/bench/civbench.py" \
  "$build/civctl" "$build/civsim" "$top/data" "$@"
