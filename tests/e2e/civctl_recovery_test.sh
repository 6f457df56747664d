#!/usr/bin/env bash
# Failures after start-up with the real civctl in tmux against civsim: a
# screen image missing at start is asked for and found again, and a receiver
# link that goes away (civsim ended, as a pulled USB cable) costs no CPU,
# is told when next used, and works again once it is back, without a restart.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/tmux_lib.sh"
e2e_begin tmux -- "$@"
start_civsim() { e2e_civsim --frequency 145.525 --mode FM --quiet; }
stop_civsim() { e2e_stop_civsim; }
e2e_copy_samples "$data" "$work"

# CPU seconds civctl has used so far (user and system), from /proc.
cpu_seconds() {
  awk -v hz="$(getconf CLK_TCK)" '{ printf "%.2f\n", ($14 + $15) / hz }' "/proc/$1/stat"
}
# Fails when civctl used more than a spin-free share of the CPU over 3 s: a
# wait that spins on the lost device would use all of it.
expect_idle_for_3s() {
  local before after
  before=$(cpu_seconds "$1")
  sleep 3
  after=$(cpu_seconds "$1")
  awk -v a="$before" -v b="$after" 'BEGIN { exit !(b - a < 0.3) }' ||
    e2e_fail "civctl used $before -> $after s of CPU in 3 s $2"
}

start_civsim
mv "$work/SC1C7000.SCR" "$work/title.saved"
e2e_start "$work" "$civctl"
pid=$(tmx display-message -p -t "$E2E_SESSION" '#{pane_pid}')

# The title image is missing: asked for, found once it is back.
e2e_wait_for "File not found. New file name:?" 10
mv "$work/title.saved" "$work/SC1C7000.SCR"
e2e_keys Enter
e2e_wait_for "Press any key" 10
e2e_keys " "
e2e_wait_for "VFO FREQ -> 145.525 MHz" 10

# The device goes away while civctl is idle: nothing spins, and the next
# command says what is wrong and waits.
stop_civsim
expect_idle_for_3s "$pid" "idle with the device gone"
e2e_keys "v"
e2e_wait_for "Device not ready. Fix and press ENTER" 10
expect_idle_for_3s "$pid" "at the recovery prompt"
start_civsim
e2e_keys Enter
e2e_wait_for "VFO FREQ -> 145.525 MHz" 10
e2e_wait_gone "Device not ready" 5

# The device goes away during a status request: the request is given up and
# the reopen waits for the device; ENTER and V read the status again.
e2e_keys "v"
stop_civsim
e2e_wait_for "Device not ready. Fix and press ENTER" 10
expect_idle_for_3s "$pid" "after losing the device during a status request"
start_civsim
e2e_keys Enter
e2e_wait_gone "Device not ready" 10
e2e_keys "v"
e2e_wait_for "VFO FREQ -> 145.525 MHz" 10

e2e_keys "e"
e2e_wait_for "ARE YOU SURE (Y/N) ?" 5
e2e_keys "y"
# The pane stays (remain-on-exit) and tmux marks it dead once civctl ended.
dead=0
for _ in $(seq 300); do
  dead=$(tmx display-message -p -t "$E2E_SESSION" '#{pane_dead}')
  [ "$dead" = 1 ] && break
  sleep 0.05
done
[ "$dead" = 1 ] || e2e_fail "civctl did not end after E Y"
echo "PASS civctl recovery"
