#!/usr/bin/env bash
# The station directory with the real civctl in tmux against civsim: T shows
# R7000.DIR, a number tunes civsim to an entry, Q without an edit leaves the
# file as it was, an edit is on disk in the file's own format after Q, and a
# missing directory ends the start-up with its report.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/tmux_lib.sh"
e2e_begin tmux -- "$@"
cp "$data"/R7000.PIF "$data"/SC*.SCR "$work"/
printf ' 2 \r\nISS VOICE,145.8,FMN\r\n,,\r\n' > "$work/R7000.DIR"

e2e_civsim --log "$work/frames.log" --frequency 145.525 --mode FM --quiet

e2e_start "$work" bash --norc --noprofile
e2e_keys "$civctl; echo \"exit=\$?\" > status; printf 'MARKER-%s\\n' AFTER" Enter
e2e_wait_for "Press any key" 10
e2e_keys "x"
e2e_wait_for "VFO FREQ -> 145.525 MHz" 10
stamp() { stat -c '%i %y' "$work/R7000.DIR"; }
before=$(stamp)

# T lists the file; 1 tunes to the entry: its frequency, then its mode.
e2e_keys "t"
e2e_wait_for "*** STATION DIRECTORY ***" 5
e2e_wait_for " 1 ISS VOICE" 5
e2e_wait_for "(S)CAN OR (Q)UIT?" 5
e2e_keys "1" Enter
e2e_wait_for_file_text "$work/frames.log" "FE FE 08 02 05 00 00 80 45 01 FD" 5
e2e_wait_for_file_text "$work/frames.log" "FE FE 08 02 06 05 02 FD" 5

# Q without an edit: the receiver read back, the file not touched at all.
e2e_keys "q" Enter
e2e_wait_for "VFO FREQ -> 145.8 MHz" 5
e2e_wait_gone "*** STATION DIRECTORY ***" 5 || e2e_fail "Q did not leave the directory"
[ "$(stamp)" = "$before" ] || e2e_fail "Q without an edit rewrote R7000.DIR: $before vs $(stamp)"

# E fills slot 3, past the count; Q writes the file.
e2e_keys "t"
e2e_wait_for "(S)CAN OR (Q)UIT?" 5
e2e_keys "e" Enter
e2e_wait_for "DIRECTORY #?" 5
e2e_keys "3" Enter
e2e_wait_for "NAME OF ENTRY?" 5
e2e_keys "MARINE CH16" Enter
e2e_wait_for "FREQUENCY (MHz)?" 5
e2e_keys "156.800" Enter
e2e_wait_for "MODE (A)M  (F)M  FM(N)  (S)SB" 5
e2e_keys "n"
e2e_wait_for " 3 MARINE CH16" 5
e2e_keys "q" Enter
e2e_wait_gone "*** STATION DIRECTORY ***" 5 || e2e_fail "Q did not leave the directory"
e2e_wait_for "VFO FREQ -> 145.8 MHz" 5
printf ' 3 \r\nISS VOICE,145.8,FMN\r\n,,\r\nMARINE CH16,156.800,FMN\r\n' > "$work/expected.dir"
cmp "$work/expected.dir" "$work/R7000.DIR" ||
  e2e_fail "R7000.DIR after the edit: $(od -c "$work/R7000.DIR")"
leftovers=$(find "$work" -name 'R7000.DIR.*')
[ -z "$leftovers" ] || e2e_fail "the save left files behind: $leftovers"

e2e_keys "e"
e2e_wait_for "ARE YOU SURE (Y/N) ?" 5
e2e_keys "y"
e2e_wait_for "MARKER-AFTER" 10
grep -qx "exit=0" "$work/status" || e2e_fail "exit status: $(cat "$work/status")"

# Without a directory the start-up ends before anything else with its report.
rm "$work/R7000.DIR"
e2e_keys "clear; $civctl 2> report; echo \"exit=\$?\" > status; printf 'MARKER-%s\\n' FATAL" Enter
e2e_wait_for "MARKER-FATAL" 10
grep -qx "exit=1" "$work/status" || e2e_fail "exit status without R7000.DIR: $(cat "$work/status")"
grep -q "^civctl: File not found (R7000.DIR" "$work/report" ||
  e2e_fail "the report was: $(cat "$work/report")"
echo "PASS civctl directory"
