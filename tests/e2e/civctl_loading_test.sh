#!/usr/bin/env bash
# Loading directory entries into the receiver's memories with the real civctl
# in tmux against civsim: B copies a block, L one entry, and civsim's memory
# dump then holds exactly those stations; S scans and X leaves the scan with
# no memory touched.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/tmux_lib.sh"
e2e_begin tmux -- "$@"
cp "$data"/SC*.SCR "$work"/
# A scan delay of 0.5 s.
printf ' 1 , 2 , 1 , 1 , .5 \r\n' > "$work/R7000.PIF"
printf ' 3 \r\n2M CALLING,145.5,FM\r\nJFK ATIS,128.725,AM\r\nISS VOICE,145.8,FMN\r\n' \
  > "$work/R7000.DIR"

e2e_civsim --log "$work/frames.log" --dump "$work/memory.txt" \
  --frequency 145.525 --mode FM --quiet

e2e_start "$work" bash --norc --noprofile
e2e_keys "$civctl; echo \"exit=\$?\" > status; printf 'MARKER-%s\\n' AFTER" Enter
e2e_wait_for "Press any key" 10
e2e_keys "x"
e2e_wait_for "VFO FREQ -> 145.525 MHz" 10

# B: entries 1 to 3 into channels 5 to 7, then channel 1 selected.
e2e_keys "t"
e2e_wait_for "(S)CAN OR (Q)UIT?" 5
e2e_keys "b" Enter
e2e_wait_for "BEGINNING SELECTION # TO LOAD?" 5
e2e_keys "1" Enter
e2e_wait_for "ENDING SELECTION # TO LOAD?" 5
e2e_keys "3" Enter
e2e_wait_for "MEMORY # TO BEGIN LOADING?" 5
e2e_keys "5" Enter
e2e_wait_for_file_text "$work/frames.log" "FE FE 08 02 08 01 FD" 10
e2e_wait_for "(S)CAN OR (Q)UIT?" 5

# L: entry 2 into channel 40.
e2e_keys "l" Enter
e2e_wait_for "ENTER DIRECTORY SELECTION #?" 5
e2e_keys "2" Enter
e2e_wait_for "MEMORY TO LOAD?" 5
e2e_keys "40" Enter
e2e_wait_for_file_text "$work/memory.txt" "40 128.725000 AM" 10
e2e_wait_for "(S)CAN OR (Q)UIT?" 5

printf '%s\n' "05 145.500000 FM" "06 128.725000 AM" "07 145.800000 FMn" "40 128.725000 AM" \
  > "$work/expected.txt"
grep -v ' empty$' "$work/memory.txt" | tail -n +2 > "$work/filled.txt"
cmp -s "$work/expected.txt" "$work/filled.txt" ||
  e2e_fail "the memories after B and L: $(cat "$work/memory.txt")"
head -1 "$work/memory.txt" | grep -q " channel 40$" ||
  e2e_fail "L did not leave channel 40 selected: $(head -1 "$work/memory.txt")"

# S: the scan line for each entry in turn; X back to the menu.
loaded=$(wc -l < "$work/frames.log")
e2e_keys "s" Enter
e2e_wait_for "(S-START/STOP;  X-EXIT)" 5
e2e_wait_for " 3 -> ISS VOICE" 5
e2e_keys "x"
e2e_wait_for "(S)CAN OR (Q)UIT?" 5
tail -n +"$((loaded + 1))" "$work/frames.log" | awk '{print $6}' | sort -u > "$work/scan.txt"
printf '05\n06\n' | cmp -s - "$work/scan.txt" ||
  e2e_fail "the scan sent other commands than 05 and 06: $(cat "$work/scan.txt")"

e2e_keys "q" Enter
e2e_wait_gone "*** STATION DIRECTORY ***" 5 || e2e_fail "Q did not leave the directory"
e2e_keys "e"
e2e_wait_for "ARE YOU SURE (Y/N) ?" 5
e2e_keys "y"
e2e_wait_for "MARKER-AFTER" 10
grep -qx "exit=0" "$work/status" || e2e_fail "exit status: $(cat "$work/status")"
echo "PASS civctl loading"
