#!/usr/bin/env bash
# civctl --write-memories against civsim: a backup, every channel cleared,
# and the backup written back gives the same channels as civsim's dump
# shows, read back with --verify. Then a run ended by SIGINT stops between
# two channels and says how far it got.
set -euo pipefail
civctl=$1 civsim=$2 data=$3

work=$(mktemp -d)
sim_pid=
trap '[ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cp "$data/R7000.PIF" "$work/"
cd "$work"

# civsim from a state file, its dump in dump.txt once it is up.
start_sim() {
  rm -f dump.txt
  "$civsim" --link ./COM1 --state "$1" --dump dump.txt --quiet &
  sim_pid=$!
  for _ in $(seq 100); do [ -e ./COM1 ] && [ -e dump.txt ] && break; sleep 0.05; done
}
stop_sim() { kill "$sim_pid"; wait "$sim_pid" 2>/dev/null || true; sim_pid=; }
channels() { tail -n +2 "$1"; }

{
  echo "current 430.012500 FMn channel 05"
  for n in $(seq 1 99); do
    case $n in
      3) echo "03 145.500000 FM" ;;
      5) echo "05 1240.012500 SSB" ;;
      9) echo "09 162.550000 FMn" ;;
      *) printf "%02d empty\n" "$n" ;;
    esac
  done
} >state.txt
start_sim state.txt
cp dump.txt before.txt
"$civctl" --read-memories backup.dir --channels 1-12 --reselect 5 </dev/null >out 2>err ||
  fail "backup: $(cat out err)"
stop_sim

# Every channel cleared, the VFO elsewhere.
{
  echo "current 145.000000 AM channel 01"
  for n in $(seq 1 99); do printf "%02d empty\n" "$n"; done
} >cleared.txt
start_sim cleared.txt
status=0
"$civctl" --write-memories backup.dir --channels 1-12 --verify </dev/null >out 2>err || status=$?
[ "$status" = 0 ] || fail "restore status $status: $(cat out err)"
grep -qx "12 channels written (3 with a station, 9 cleared) from backup.dir" out ||
  fail "summary: $(cat out)"
grep -qx "verified: every channel read back as written" out || fail "verify: $(cat out)"
sleep 0.3
[ "$(channels dump.txt)" = "$(channels before.txt)" ] ||
  fail "channels differ: $(diff <(channels before.txt) <(channels dump.txt))"
grep -q "^current 145.000000 AM " dump.txt || fail "VFO not left as found: $(head -1 dump.txt)"

# SIGINT a few channels in: the run ends between two channels, status 1.
"$civctl" --write-memories backup.dir </dev/null >out 2>err &
civctl_pid=$!
sleep 3
kill -INT "$civctl_pid"
status=0
wait "$civctl_pid" || status=$?
[ "$status" = 1 ] || fail "SIGINT status $status: $(cat out err)"
line=$(grep "^stopped by a signal: channels 1 to [0-9]* written, channels [0-9]* to 99 not written$" out) ||
  fail "SIGINT report: $(cat out err)"
last=$(echo "$line" | sed -E 's/.*channels 1 to ([0-9]+) written.*/\1/')
next=$(echo "$line" | sed -E 's/.*, channels ([0-9]+) to 99.*/\1/')
[ "$next" = $((last + 1)) ] || fail "SIGINT report: $line"
stop_sim
echo "PASS civctl restore"
