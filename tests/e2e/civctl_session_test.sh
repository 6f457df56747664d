#!/usr/bin/env bash
# An operator's session with the real civctl in tmux against civsim: the title
# screen, the main screen with the receiver's status read at start, a tuning,
# memory programming and clearing, and the exit with the terminal as it was.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/tmux_lib.sh"
e2e_begin tmux -- "$@"
e2e_copy_samples "$data" "$work"

e2e_civsim --log "$work/frames.log" --dump "$work/memory.txt" \
  --frequency 145.525 --mode FM --quiet

# The shell records the terminal's modes before and after civctl. Its markers
# are printed by printf so that the typed command line never matches them.
e2e_start "$work" bash --norc --noprofile
e2e_keys "stty -g > before.stty; printf 'MARKER-%s\\n' BEFORE; $civctl; echo \"exit=\$?\" > status; stty -g > after.stty; printf 'MARKER-%s\\n' AFTER" Enter

e2e_wait_for "Press any key" 10
e2e_keys "f"   # the title key is not executed as a command
e2e_wait_for "VFO FREQ -> 145.525 MHz" 10
e2e_wait_for "MODE -> FM" 5
e2e_screen | grep -q "FREQUENCY (MHz)" && e2e_fail "the title key ran as a command"

# F tunes; the frequency shown is the one the receiver reports.
e2e_keys "f"
e2e_wait_for "FREQUENCY (MHz)?" 5
e2e_keys "146.52" Enter
e2e_wait_for "VFO FREQ -> 146.52 MHz" 5
e2e_wait_for_file_text "$work/frames.log" "FE FE 08 02 05 00 00 52 46 01 FD" 5

# L programs two channels; civsim's memories show them. C clears one.
e2e_keys "l"
e2e_wait_for "NEXT MEMORY 1" 5
e2e_keys "5" Enter
e2e_wait_for "FREQUENCY (MHz)?" 5
e2e_keys "145.5" Enter
e2e_wait_for "SELECTION-?" 5
e2e_keys "n"
e2e_wait_for "NEXT MEMORY 6" 5
e2e_keys "6" Enter
e2e_wait_for "FREQUENCY (MHz)?" 5
e2e_keys "430.0125" Enter
e2e_wait_for "SELECTION-?" 5
e2e_keys "f"
e2e_wait_for "NEXT MEMORY 7" 5
e2e_keys "0" Enter
e2e_wait_for "SELECTED MEMORY -> 6" 5
e2e_wait_for_file_text "$work/memory.txt" "05 145.500000 FMn" 5
e2e_wait_for_file_text "$work/memory.txt" "06 430.012500 FM" 5

e2e_keys "c"
e2e_wait_for "CLEAR (A)LL OR (S)ELECTED MEMORIES" 5
e2e_keys "s"
e2e_wait_for "MEMORY # TO CLEAR?" 5
e2e_keys "5" Enter
e2e_wait_for "CLEAR (A)LL OR (S)ELECTED MEMORIES" 5
e2e_keys Enter
e2e_wait_for "SELECTED MEMORY -> 5" 5
e2e_wait_for_file_text "$work/memory.txt" "05 empty" 5
grep -qF "06 430.012500 FM" "$work/memory.txt" || e2e_fail "clearing channel 5 touched channel 6"

# E asks; N goes back, Y ends with status 0 and the terminal as it was.
e2e_keys "e"
e2e_wait_for "ARE YOU SURE (Y/N) ?" 5
e2e_keys "n"
e2e_wait_gone "ARE YOU SURE" 5 || e2e_fail "N did not cancel the exit"
e2e_keys "e"
e2e_wait_for "ARE YOU SURE (Y/N) ?" 5
e2e_keys "y"
e2e_wait_for "MARKER-AFTER" 10
grep -qx "exit=0" "$work/status" || e2e_fail "exit status: $(cat "$work/status")"
cmp -s "$work/before.stty" "$work/after.stty" || e2e_fail "terminal modes changed: $(cat "$work/before.stty") vs $(cat "$work/after.stty")"
e2e_screen | grep -q "MARKER-BEFORE" || e2e_fail "the shell's screen was not given back"

# A start-up failure is one line on stderr, status 1, the terminal as it was.
rm "$work/R7000.PIF"
e2e_keys "clear; stty -g > before.stty; $civctl 2> report; echo \"exit=\$?\" > status; stty -g > after.stty; printf 'MARKER-%s\\n' FATAL" Enter
e2e_wait_for "MARKER-FATAL" 10
grep -qx "exit=1" "$work/status" || e2e_fail "exit status without R7000.PIF: $(cat "$work/status")"
grep -q "^civctl: File not found (R7000.PIF" "$work/report" ||
  e2e_fail "the report was: $(cat "$work/report")"
cmp -s "$work/before.stty" "$work/after.stty" || e2e_fail "terminal modes changed after the report"
echo "PASS civctl session"
