#!/usr/bin/env bash
# Keys the terminal's description does not know, with the real civctl in
# tmux against civsim, under the two TERMs tmux sets: an unknown escape
# sequence (Ctrl-Left, a Linux console form) and Alt+letter run no command,
# send no frame and type nothing into an answer.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/tmux_lib.sh"
e2e_begin tmux -- "$@"
e2e_copy_samples "$data" "$work"
e2e_civsim --log "$work/frames.log" --frequency 145.525 --mode FM --quiet

frames() { wc -l <"$work/frames.log"; }

# Ctrl-Left as xterm sends it, the Linux console's form with a long
# parameter, and Alt with the letters of the F, E and C commands.
send_stray_keys() {
  e2e_keys C-Left
  e2e_keys -H 1b 5b 31 3b 35 44
  e2e_keys -H 1b 5b 5b 39 39 39 39 39 39 39 39 7e
  e2e_keys M-f
  e2e_keys M-e
  e2e_keys M-c
  e2e_keys M-a
}

e2e_start "$work" bash --norc --noprofile
# Each TERM tunes to a frequency of its own: screen to 146.52, tmux to 147.3.
for round in "screen 146 .52 00 00 52 46 01" "tmux-256color 147 .3 00 00 30 47 01"; do
  read -r term whole fraction bcd <<<"$round"
  e2e_keys "clear; TERM=$term $civctl; printf 'MARKER-%s\\n' $term" Enter
  e2e_wait_for "Press any key" 10
  e2e_keys " "
  e2e_wait_for "VFO FREQ -> 14" 10
  sleep 0.5
  before=$(frames)
  send_stray_keys
  sleep 1
  for prompt in "FREQUENCY (MHz)" "ARE YOU SURE" "CLEAR (A)LL" "MEMORY CHANNEL?"; do
    e2e_screen | grep -qF "$prompt" && e2e_fail "TERM=$term: a stray key ran a command ($prompt)"
  done
  [ "$(frames)" = "$before" ] || e2e_fail "TERM=$term: stray keys sent frames: $(tail -n +$((before + 1)) "$work/frames.log")"

  # At a prompt they type nothing: the answer is what was typed around them.
  e2e_keys f
  e2e_wait_for "FREQUENCY (MHz)?" 5
  e2e_keys "$whole"
  send_stray_keys
  e2e_keys "$fraction" Enter
  e2e_wait_for "VFO FREQ -> $whole$fraction MHz" 5
  grep -qF "FE FE 08 02 05 $bcd FD" "$work/frames.log" || e2e_fail "TERM=$term: no tune to $whole$fraction MHz"
  e2e_screen | grep -qF "Redo from start" && e2e_fail "TERM=$term: stray keys were typed into the answer"

  e2e_keys e
  e2e_wait_for "ARE YOU SURE (Y/N) ?" 5
  e2e_keys y
  e2e_wait_for "MARKER-$term" 10
done
echo "PASS civctl stray keys"
