#!/usr/bin/env bash
# Runs civctl against civsim in this terminal. The working directory demo/
# holds the data files and is kept between runs, so edits survive. The
# receiver's front panel is the FIFO demo/panel: from a second terminal,
#   echo "dial 145.5" > demo/panel     turns its dial
#   echo "mode FMn" > demo/panel       presses a mode key
set -euo pipefail
build=${1:-build}
top=$(cd "$(dirname "$0")/.." && pwd)
civctl="$top/$build/civctl"
civsim="$top/$build/civsim"
work="$top/demo"
mkdir -p "$work"
for file in R7000.PIF R7000.DIR SC1C7000.SCR SC2C7000.SCR SC1M7000.SCR SC2M7000.SCR; do
  [ -e "$work/$file" ] || [ ! -e "$top/data/$file" ] || cp "$top/data/$file" "$work/$file"
done
cd "$work"
# What civsim has to say (a bad panel line) goes to civsim.err, not across
# civctl's screen.
"$civsim" --link ./COM1 --log civsim.log --dump memory.txt --panel ./panel --quiet 2>>civsim.err &
sim=$!
# Something on COM2 for the terminal command B to talk to.
"$civsim" --link ./COM2 --line-device --quiet &
line=$!
trap 'kill $sim $line 2>/dev/null; wait $sim $line 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e ./COM1 ] && [ -e ./COM2 ] && break; sleep 0.1; done
# A civsim refused because another one holds its link ends at once (the
# link it found is the other one's); civctl would otherwise talk to that one.
sleep 0.3
for pid in $sim $line; do
  kill -0 "$pid" 2>/dev/null || {
    echo "demo: civsim did not start; is another civsim running in $work?" >&2
    tail -n 3 civsim.err >&2 2>/dev/null || true
    exit 1
  }
done
echo "demo: to turn the receiver's dial, from a second terminal:"
echo "  echo \"dial 145.5\" > $work/panel"
echo "  echo \"mode FMn\" > $work/panel      (AM, FM, FMn or SSB)"
echo "civctl's status line shows the change at once."
sleep 2
status=0
"$civctl" || status=$?
echo "civctl ended with status $status. civsim's frame log: $work/civsim.log, memories: $work/memory.txt"
exit $status
