#!/usr/bin/env bash
# civctl --probe against civsim in each of its conditions and on a port in
# use: the lines it prints and its exit status, with no terminal at all.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/tmux_lib.sh"
e2e_begin -- "$@"
fail() { echo "FAIL: $*" >&2; exit 1; }
cp "$data/R7000.PIF" "$work/"
cd "$work"

start_civsim() { e2e_civsim --frequency 430.0125 --mode FMn --quiet "$@"; }
stop_civsim() { e2e_stop_civsim; }

# probe CONDITION STATUS LINE...: the probe's output holds each line.
probe() {
  local condition=$1 expected=$2 status=0
  shift 2
  start_civsim --condition "$condition"
  "$civctl" --probe </dev/null >out 2>err || status=$?
  stop_civsim
  [ "$status" = "$expected" ] || fail "$condition: status $status, not $expected: $(cat out err)"
  grep -qx "device: COM1 (./COM1 -> /dev/pts/[0-9]*), 1200 baud 8N1, receiver at CI-V address 08" out ||
    fail "$condition: no device line: $(cat out)"
  for line in "$@"; do
    grep -qxF -- "$line" out || fail "$condition: no line '$line' in: $(cat out)"
  done
  [ ! -s err ] || fail "$condition: wrote to stderr: $(cat err)"
}

probe normal 0 "echo: yes, the CI-V interface is there" \
  "receiver: answered, frequency 430.0125 MHz, mode FMn"
probe off 1 "echo: yes, the CI-V interface is there" "receiver: no answer" \
  "likely cause: the receiver is off, not set to 1200 baud, or not at CI-V address 08"
probe none 1 "echo: none (an interface without a bus echo gives none)" "receiver: no answer" \
  "likely cause: nothing comes back on the line: the cable, or the CI-V interface (plugged in, powered, on this port?)"
probe garbage 1 "receiver: no answer, only bytes that are no CI-V frames" \
  "likely cause: a baud rate mismatch: the receiver's CI-V line must run at 1200 baud"

# A port in use: another program holds its lock.
start_civsim
status=0
flock --nonblock ./COM1 "$civctl" --probe </dev/null >out 2>&1 || status=$?
stop_civsim
[ "$status" = 1 ] || fail "port in use: status $status: $(cat out)"
grep -qx "port: Device unavailable: in use by another program" out || fail "port in use: $(cat out)"
grep -q "^likely cause: another program has the port open" out || fail "port in use: $(cat out)"

# No receiver link at all: the fallback device is named as such.
status=0
"$civctl" --probe </dev/null >out 2>&1 || status=$?
[ "$status" = 1 ] || fail "no link: status $status"
grep -q "^device: COM1 (/dev/ttyS0, since ./COM1 does not exist)" out || fail "no link: $(cat out)"

# No settings, or settings naming a port that cannot exist: refused in one
# line before the receiver is touched.
refused() {  # refused CASE LINE
  local status=0
  start_civsim --log frames.log
  "$civctl" --probe </dev/null >out 2>err || status=$?
  "$civctl" --read-memories backup.dir </dev/null >>out 2>>err || status=$((status + $?))
  stop_civsim
  [ "$status" = 2 ] || fail "$1: status $status, not 1 twice: $(cat out err)"
  [ ! -s out ] || fail "$1: wrote to stdout: $(cat out)"
  [ "$(cat err)" = "$(printf '%s\n%s' "$2" "$2")" ] || fail "$1: $(cat err)"
  [ ! -e backup.dir ] || fail "$1: a backup was written"
  if grep -v '^#' frames.log | grep -q .; then fail "$1: civsim was sent $(cat frames.log)"; fi
  rm -f frames.log
}
printf ' 3 , 2 , 1 , 1 , 3 \r\n' >R7000.PIF
refused "COM3" "civctl: COM3 in R7000.PIF, item 1: only 1 and 2; edit R7000.PIF"
rm R7000.PIF
refused "no R7000.PIF" \
  "civctl: no R7000.PIF here to name the receiver's port (civctl --init copies the sample files here)"
echo "PASS civctl probe"
