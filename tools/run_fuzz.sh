#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a number of seconds on its
# corpus, a few at a time, and prints each one's executions and edges. Exits
# 1 when any target crashed, leaked, timed out or failed to start: its log
# and the input that did it are named.
#   tools/run_fuzz.sh BUILD_DIR SECONDS [JOBS]
set -uo pipefail
build=${1:?build directory}
seconds=${2:?seconds per target}
jobs=${3:-4}
root="$(cd "$(dirname "$0")/.." && pwd)"
logs="$build/fuzz-logs"
mkdir -p "$logs" "$build/artifacts"

run_one() {
  local target=$1 name corpus seeds status
  name=$(basename "$target")
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  [ -d "$root/tests/fuzz/corpus/$name" ] && seeds=("$root/tests/fuzz/corpus/$name")
  "$target" -max_total_time="$seconds" -max_len=8192 -timeout=10 \
    -artifact_prefix="$build/artifacts/$name-" "$corpus" "${seeds[@]}" >"$logs/$name.log" 2>&1
  status=$?
  echo "$status" >"$logs/$name.status"
}

targets=("$build"/fuzz_*)
[ -x "${targets[0]}" ] || { echo "no fuzz targets in $build" >&2; exit 1; }
running=0
for target in "${targets[@]}"; do
  [ -x "$target" ] || continue
  run_one "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

failed=0
for target in "${targets[@]}"; do
  name=$(basename "$target")
  status=$(cat "$logs/$name.status" 2>/dev/null || echo missing)
  done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$logs/$name.log" | tail -1)
  if [ "$status" = 0 ] && [ -n "$done_line" ]; then
    runs=${done_line%%[[:space:]]*}
    edges=$(sed -E 's/.*cov: ([0-9]+).*/\1/' <<<"$done_line")
    printf '%-28s %10s executions %6s edges\n' "$name" "${runs#\#}" "$edges"
  else
    failed=1
    echo "$name FAILED (exit $status); log $logs/$name.log" >&2
    grep -E 'ERROR|SUMMARY|deadly|Test unit written' "$logs/$name.log" | head -5 >&2
  fi
done
exit "$failed"
