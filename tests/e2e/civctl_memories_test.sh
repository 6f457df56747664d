#!/usr/bin/env bash
# civctl --read-memories of a few channels against civsim (the in-process
# test reads all 99): the file holds what civsim's dump says those channels
# hold, and civsim is left as it was found. Then the directory out as CSV
# and back in.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/tmux_lib.sh"
e2e_begin -- "$@"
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
e2e_civsim --state state.txt --dump dump.txt --quiet
cp dump.txt before.txt

status=0
"$civctl" --read-memories backup.dir --channels 3-7 --reselect 5 </dev/null >out 2>err ||
  status=$?
[ "$status" = 0 ] || fail "status $status: $(cat out err)"
grep -qx "5 channels read (3 with a station, 2 empty), 0 not answered, in backup.dir" out ||
  fail "summary: $(cat out)"
sleep 0.3
cmp -s before.txt dump.txt || fail "civsim not left as found: $(diff before.txt dump.txt)"

# Each slot of the file against the dump's channel line; the slots before
# channel 3 empty.
expected=$(tail -n +2 dump.txt | head -n 7 | while read -r number frequency mode; do
  n=$((10#$number))
  if [ "$frequency" = empty ] || [ "$n" -lt 3 ]; then printf ',,\r\n'; continue; fi
  mhz=$(echo "$frequency" | sed -e 's/0*$//' -e 's/\.$//')
  [ "$mode" = FMn ] && mode=FMN
  printf 'MEMORY %s,%s,%s\r\n' "$n" "$mhz" "$mode"
done)
[ "$(printf ' 7 \r\n%s' "$expected")" = "$(cat backup.dir)" ] || fail "backup.dir: $(cat -A backup.dir | head)"

# An existing file is kept.
status=0
"$civctl" --read-memories backup.dir --channels 1-2 </dev/null >out 2>&1 || status=$?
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

# An output that is a symbolic link is refused, --force or not, and what it
# names is kept; R7000.DIR itself still follows its link.
echo precious >system.conf
ln -s system.conf linked.out
link_refusal="Bad file mode (linked.out: a symbolic link; an output is never written through one"
for options in "--read-memories linked.out" "--read-memories linked.out --force" \
  "--export-csv linked.out" "--export-csv linked.out --force"; do
  status=0
  # shellcheck disable=SC2086
  timeout 5 "$civctl" $options </dev/null >out 2>&1 || status=$?
  [ "$status" = 1 ] && grep -qF "$link_refusal" out || fail "$options: status $status: $(cat out)"
done
[ "$(cat system.conf)" = precious ] && [ -L linked.out ] || fail "written through the link"
e2e_stop_civsim

# The backup as a directory, out as CSV and into an empty one.
mkdir store
cp backup.dir store/R7000.DIR
rm R7000.DIR
ln -s store/R7000.DIR R7000.DIR
"$civctl" --export-csv list.csv >out || fail "export: $(cat out)"
grep -q '^5,MEMORY 5,1240.012500,' list.csv || fail "export: $(cat list.csv)"
printf ' 0 \r\n' >R7000.DIR
"$civctl" --import-csv list.csv >out 2>err || fail "import: $(cat out err)"
grep -qx "2 rows imported, 1 skipped, 0 replaced, into R7000.DIR" out || fail "import: $(cat out)"
grep -qx "civctl: row 3: frequency 1240.0125 MHz is outside 25 to 999.999 MHz" err ||
  fail "import: $(cat err)"
grep -q '^MEMORY 7,162.55,FMN' R7000.DIR || fail "imported: $(cat R7000.DIR)"
[ -L R7000.DIR ] && grep -q '^MEMORY 7,162.55,FMN' store/R7000.DIR || fail "not through R7000.DIR's link"
echo "PASS civctl memories"
