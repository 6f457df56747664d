#!/usr/bin/env bash
# The receiver's own dial, turned on civsim's front panel, shows on civctl's
# status line without civctl asking (no 03 frame on the line), between
# commands and after a prompt; with status checking disabled it does not.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/tmux_lib.sh"
e2e_begin tmux -- "$@"
e2e_copy_samples "$data" "$work"

e2e_civsim --log "$work/frames.log" --panel "$work/panel" --frequency 145.525 --mode FM --quiet
# Held open for the whole test: each echo then needs no new writer.
exec 3<>"$work/panel"

reads() { grep -cF "FE FE 08 02 03 FD" "$work/frames.log" || true; }

e2e_start "$work" "$civctl"
e2e_wait_for "Press any key" 10
e2e_keys " "
e2e_wait_for "VFO FREQ -> 145.525 MHz" 10
e2e_wait_for "MODE -> FM" 5
before=$(reads)

echo "dial 145.5" >&3
e2e_wait_for "VFO FREQ -> 145.5 MHz " 2
echo "mode FMN" >&3
e2e_wait_for "MODE -> FMn" 2
e2e_wait_for_file_text "$work/frames.log" "FE FE 00 08 01 05 02 FD" 5
[ "$(reads)" = "$before" ] || e2e_fail "civctl asked for the frequency: $(cat "$work/frames.log")"

# At the F prompt: shown once the prompt is left.
e2e_keys "f"
e2e_wait_for "FREQUENCY (MHz)?" 5
echo "dial 146.0" >&3
e2e_wait_for_file_text "$work/frames.log" "FE FE 00 08 00 00 00 00 46 01 FD" 5
e2e_keys Enter
e2e_wait_for "VFO FREQ -> 146 MHz " 2
[ "$(reads)" = "$before" ] || e2e_fail "civctl asked for the frequency after the prompt"

# Status checking disabled: the panel keeps what the operator gave.
e2e_keys "#"
e2e_wait_for "STATUS CHECKING DISABLED" 5
echo "dial 430.0125" >&3
e2e_wait_for_file_text "$work/frames.log" "FE FE 00 08 00 00 25 01 30 04 FD" 5
sleep 0.5
e2e_screen | grep -qF "430.0125" && e2e_fail "a frame reached the panel while status checking was off"

echo "PASS civctl transceive"
