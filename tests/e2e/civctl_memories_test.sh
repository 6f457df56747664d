#!/usr/bin/env bash
# civctl --read-memories against civsim: the file holds what civsim's dump
# says its channels hold, and civsim is left as it was found. Then the
# directory out as CSV and back in.
set -euo pipefail
civctl=$1 civsim=$2 data=$3

work=$(mktemp -d)
sim_pid=
trap '[ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cp "$data/R7000.PIF" "$data/R7000.DIR" "$work/"
cd "$work"

{
  echo "current 430.012500 FMn channel 05"
  for n in $(seq 1 99); do
    case $n in
      3) echo "03 145.500000 FM" ;;
      5) echo "05 1240.012500 SSB" ;;
      7) echo "07 162.550000 FMn" ;;
      42) echo "42 118.100000 AM" ;;
      *) printf "%02d empty\n" "$n" ;;
    esac
  done
} >state.txt
"$civsim" --link ./COM1 --state state.txt --dump dump.txt --quiet &
sim_pid=$!
for _ in $(seq 100); do [ -e ./COM1 ] && [ -e dump.txt ] && break; sleep 0.05; done
cp dump.txt before.txt

status=0
"$civctl" --read-memories backup.dir --reselect 5 </dev/null >out 2>err || status=$?
[ "$status" = 0 ] || fail "status $status: $(cat out err)"
grep -qx "99 channels read (4 with a station, 95 empty), 0 not answered, in backup.dir" out ||
  fail "summary: $(cat out)"
sleep 0.3
cmp -s before.txt dump.txt || fail "civsim not left as found: $(diff before.txt dump.txt)"

# Each slot of the file against the dump's channel line.
expected=$(tail -n +2 dump.txt | while read -r number frequency mode; do
  n=$((10#$number))
  if [ "$frequency" = empty ]; then printf ',,\r\n'; continue; fi
  mhz=$(echo "$frequency" | sed -e 's/0*$//' -e 's/\.$//')
  [ "$mode" = FMn ] && mode=FMN
  printf 'MEMORY %s,%s,%s\r\n' "$n" "$mhz" "$mode"
done)
[ "$(printf ' 99 \r\n%s' "$expected")" = "$(cat backup.dir)" ] || fail "backup.dir: $(cat -A backup.dir | head)"

# An existing file is kept.
status=0
"$civctl" --read-memories backup.dir </dev/null >out 2>&1 || status=$?
[ "$status" = 1 ] && grep -q "File already exists (backup.dir" out || fail "existing file: $(cat out)"

# Targets that cannot be written are refused at once, not after a minute of
# reading, and leave no temporary file behind.
mkdir a-folder
echo kept >read-only.dir
chmod 444 read-only.dir
for target in "missing/backup.dir" "a-folder --force" "read-only.dir --force"; do
  status=0
  # shellcheck disable=SC2086
  timeout 5 "$civctl" --read-memories $target </dev/null >out 2>&1 || status=$?
  [ "$status" = 1 ] || fail "$target: status $status: $(cat out)"
done
[ "$(cat read-only.dir)" = kept ] || fail "the read-only file was replaced"
! ls | grep -q tmp || fail "a temporary file was left: $(ls)"
kill "$sim_pid"; wait "$sim_pid" 2>/dev/null || true; sim_pid=

# The backup as a directory, out as CSV and into an empty one.
cp backup.dir R7000.DIR
"$civctl" --export-csv list.csv >out || fail "export: $(cat out)"
grep -q '^5,MEMORY 5,1240.012500,' list.csv || fail "export: $(cat list.csv)"
printf ' 0 \r\n' >R7000.DIR
"$civctl" --import-csv list.csv >out 2>err || fail "import: $(cat out err)"
grep -qx "3 rows imported, 1 skipped, 0 replaced, into R7000.DIR" out || fail "import: $(cat out)"
grep -qx "civctl: row 3: frequency 1240.0125 MHz is outside 25 to 999.999 MHz" err ||
  fail "import: $(cat err)"
grep -q '^MEMORY 42,118.1,AM' R7000.DIR || fail "imported: $(cat R7000.DIR)"
echo "PASS civctl memories"
