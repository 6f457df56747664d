#!/usr/bin/env bash
# tools/run_fuzz.sh on stand-in targets: a clean run prints its executions
# and edges and passes; a target that crashes fails the whole run, named,
# even when the others pass.
set -euo pipefail
runner="$1/tools/run_fuzz.sh"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

stand_in() {  # NAME EXIT-STATUS LINES...
  local file="$dir/$1" status=$2
  shift 2
  { echo '#!/usr/bin/env bash'; printf 'echo %q >&2\n' "$@"; echo "exit $status"; } >"$file"
  chmod +x "$file"
}

stand_in fuzz_good 0 "#2	INITED cov: 10 ft: 11" "#5000	DONE   cov: 42 ft: 50 corp: 3/9b"
out=$(bash "$runner" "$dir" 1 2)
grep -Eq '^fuzz_good +5000 executions +42 edges$' <<<"$out" || { echo "clean run: $out"; exit 1; }

stand_in fuzz_crash 1 "==1==ERROR: AddressSanitizer: heap-buffer-overflow" \
  "SUMMARY: AddressSanitizer: heap-buffer-overflow" "Test unit written to ./crash-1"
if err=$(bash "$runner" "$dir" 1 2 2>&1); then
  echo "a crash passed: $err"
  exit 1
fi
grep -q 'fuzz_crash FAILED (exit 1)' <<<"$err" || { echo "crash not named: $err"; exit 1; }
grep -q 'heap-buffer-overflow' <<<"$err" || { echo "crash not shown: $err"; exit 1; }
echo ok
