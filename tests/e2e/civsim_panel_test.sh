#!/usr/bin/env bash
# civsim's front panel through its FIFO: a turn of the dial and a mode key
# go out on the line as transceive frames and into the frame log, a bad line
# is reported and changes nothing, and the receiver's VFO follows.
set -euo pipefail
civctl=$1 civsim=$2 data=$3
command -v python3 >/dev/null || { echo "python3 missing"; exit 77; }
here=$(cd "$(dirname "$0")" && pwd)
. "$here/tmux_lib.sh"

e2e_work_dir
cp "$data/R7000.PIF" "$work/"
cd "$work"
e2e_civsim --log frames.log --panel panel --quiet 2>civsim.err

# What a controller on the line receives, while the dial is turned.
python3 - COM1 >line.hex <<'PY' &
import os, select, sys, tty
fd = os.open(sys.argv[1], os.O_RDWR | os.O_NOCTTY)
tty.setraw(fd)
open("listening", "w").close()
got = b""
while len(got) < 19 and select.select([fd], [], [], 10)[0]:
    got += os.read(fd, 64)
print(got.hex(" ").upper())
PY
reader=$!
for _ in $(seq 100); do [ -e listening ] && break; sleep 0.05; done
echo "dial 145.5" >panel
printf 'bogus\nmode fmn\n' >panel
wait "$reader"

e2e_wait_for_file_text frames.log " FE FE 00 08 00 00 00 50 45 01 FD"
e2e_wait_for_file_text frames.log " FE FE 00 08 01 05 02 FD"
grep -qxF "FE FE 00 08 00 00 00 50 45 01 FD FE FE 00 08 01 05 02 FD" line.hex ||
  e2e_fail "on the line: $(cat line.hex)"
grep -qF "'bogus' ignored" civsim.err || e2e_fail "no report of the bad line: $(cat civsim.err)"
"$civctl" --probe </dev/null >probe.out || e2e_fail "probe: $(cat probe.out)"
grep -qxF "receiver: answered, frequency 145.5 MHz, mode FMn" probe.out || e2e_fail "$(cat probe.out)"
echo "PASS civsim panel"
