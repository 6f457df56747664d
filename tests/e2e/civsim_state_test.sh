#!/usr/bin/env bash
# civsim keeps its state across runs: channels programmed in one run are
# there in the next, the frame log grows with a line for each start, and a
# civsim refused because another holds the link touches none of its files.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/tmux_lib.sh"
e2e_begin python3 -- "$@"
fail() { echo "FAIL: $*" >&2; exit 1; }
cp "$data/R7000.PIF" "$work/"
cd "$work"

start_civsim() { e2e_civsim --log frames.log --dump memory.txt --quiet; }
stop_civsim() { e2e_stop_civsim; }
wait_for_line() {  # wait_for_line FILE LINE
  for _ in $(seq 100); do grep -qxF -- "$2" "$1" 2>/dev/null && return 0; sleep 0.05; done
  fail "no line '$2' in $1: $(cat "$1" 2>/dev/null)"
}
# Frames to the receiver, as a controller sends them.
send_frames() {
  python3 - ./COM1 "$@" <<'PY'
import os, sys, tty
fd = os.open(sys.argv[1], os.O_RDWR | os.O_NOCTTY)
tty.setraw(fd)
for frame in sys.argv[2:]:
    os.write(fd, bytes.fromhex(frame))
os.close(fd)
PY
}

# First run: channel 7 gets 146.52 MHz FMn.
start_civsim
send_frames "FEFE 0802 08 07 FD" "FEFE 0802 05 0000524601 FD" "FEFE 0802 06 0502 FD" "FEFE 0802 09 FD"
wait_for_line memory.txt "07 146.520000 FMn"
stop_civsim

# Second run: the channel and the current state are back.
start_civsim
wait_for_line memory.txt "current 146.520000 FMn channel 07"
grep -qxF "07 146.520000 FMn" memory.txt || fail "channel 7 lost: $(cat memory.txt)"
"$civctl" --probe </dev/null >probe.out || fail "probe: $(cat probe.out)"
grep -qxF "receiver: answered, frequency 146.52 MHz, mode FMn" probe.out || fail "$(cat probe.out)"
[ "$(grep -c '^# civsim started ' frames.log)" = 2 ] || fail "log not appended: $(cat frames.log)"
grep -q " FE FE 08 02 09 FD$" frames.log || fail "the first run's frames are gone: $(cat frames.log)"

# A second civsim on the same link is refused and leaves every file alone.
cp frames.log frames.before
cp memory.txt memory.before
status=0
"$civsim" --link ./COM1 --log frames.log --dump memory.txt --quiet 2>refused || status=$?
[ "$status" = 1 ] || fail "a second civsim on the link: status $status"
cmp -s frames.log frames.before || fail "the refused civsim changed the log"
cmp -s memory.txt memory.before || fail "the refused civsim changed the dump"
[ -L ./COM1 ] && kill -0 "$sim_pid" || fail "the running civsim lost its link"

# A damaged dump stops civsim before it writes over it.
stop_civsim
echo "garbage" >>memory.txt
cp memory.txt memory.before
status=0
"$civsim" --link ./COM1 --dump memory.txt --quiet 2>damaged || status=$?
[ "$status" = 1 ] || fail "a damaged dump: status $status"
grep -q "memory.txt: line" damaged || fail "damaged dump report: $(cat damaged)"
cmp -s memory.txt memory.before || fail "the damaged dump was written over"
echo "PASS civsim state"
