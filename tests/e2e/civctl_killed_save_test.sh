#!/usr/bin/env bash
# A save of R7000.DIR killed at each of its steps (strace injects SIGKILL at
# the fsync, the link and the rename, with and without unnamed temporary
# files): the directory holds its old bytes, and whatever temporary file the
# kill left is gone after the next start. Names of another form stay. (The
# next save's own clearing is tested in process.)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/tmux_lib.sh"
e2e_begin strace -- "$@"
fail() { echo "FAIL: $*" >&2; exit 1; }
export ASAN_OPTIONS=detect_leaks=0
cp "$data/R7000.PIF" "$data/R7000.DIR" "$work/"
cd "$work"
"$civctl" --export-csv list.csv >/dev/null || fail "export"
sed -i 's/,NFM,/,AM,/' list.csv
cp R7000.DIR old.dir
# Not of our form, or made by a process still running: never touched.
touch R7000.DIR.tmpa1b2c3 R7000.DIR.tmp1-1 R7000.DIR.tmp99-1x OTHER.tmp99999-1
kept="OTHER.tmp99999-1 R7000.DIR.tmp1-1 R7000.DIR.tmp99-1x R7000.DIR.tmpa1b2c3"

temporaries() { ls -d R7000.DIR.tmp* 2>/dev/null | grep -vxF -f <(tr ' ' '\n' <<<"$kept") || true; }

# killed_import WHAT STRACE-OPTIONS...: the import killed as the options say.
killed_import() {
  local what=$1
  shift
  cp old.dir R7000.DIR
  set +e
  strace -f -o strace.log "$@" "$civctl" --import-csv list.csv --force >out 2>&1
  local status=$?
  set -e
  [ "$status" -ne 0 ] || fail "$what: not killed: $(cat out)"
  cmp -s R7000.DIR old.dir || fail "$what: R7000.DIR is not its old self"
}

# The open of the unnamed file, counted among the import's opens, so that
# it alone can be failed as a file system without them fails it.
strace -f -o opens.log -e trace=openat "$civctl" --import-csv list.csv --force >/dev/null 2>&1
unnamed_open=$(grep -E '^[0-9]+ +openat' opens.log | grep -n O_TMPFILE | head -1 | cut -d: -f1)
[ -n "$unnamed_open" ] || fail "no unnamed temporary file was made: $(tail opens.log)"
no_unnamed=(-e "inject=openat:error=EOPNOTSUPP:when=$unnamed_open")

steps=(
  "fsync|-e inject=fsync:signal=SIGKILL"
  "link|-e inject=linkat:signal=SIGKILL"
  "rename|-e inject=rename,renameat,renameat2:signal=SIGKILL"
  "fsync, no unnamed files|-e inject=fsync:signal=SIGKILL ${no_unnamed[*]}"
  "rename, no unnamed files|-e inject=rename,renameat,renameat2:signal=SIGKILL ${no_unnamed[*]}"
)
left=0
for step in "${steps[@]}"; do
  what=${step%%|*}
  read -r -a options <<<"${step#*|}"
  killed_import "$what" "${options[@]}"
  [ -n "$(temporaries)" ] && left=$((left + 1))
  # The next start, a job that saves nothing to R7000.DIR.
  "$civctl" --export-csv "again.csv" >/dev/null 2>&1 || fail "$what: the start after the kill"
  rm -f again.csv
  [ -z "$(temporaries)" ] || fail "$what: left after a start: $(temporaries)"
  for name in $kept; do [ -e "$name" ] || fail "$what: removed $name"; done
done
# The kills at the rename and at the named file's fsync leave a name.
[ "$left" -ge 3 ] || fail "only $left kills left a temporary file; the test injects nothing"

echo ok
