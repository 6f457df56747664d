#!/usr/bin/env bash
# Every signal whose default action ends a program, sent to the real civctl
# in tmux: it ends by that signal with the terminal's modes as they were and
# the main screen back (alternate screen off). SIGPIPE is ignored.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/tmux_lib.sh"
e2e_begin tmux -- "$@"
e2e_copy_samples "$data" "$work"
e2e_civsim --quiet

e2e_start "$work" bash --norc --noprofile
e2e_keys "ulimit -c 0" Enter
shell_pid=$(tmx display-message -p -t "$E2E_SESSION" '#{pane_pid}')
alternate_screen() { tmx display-message -p -t "$E2E_SESSION" '#{alternate_on}'; }

# Starts civctl from the shell and waits for its title screen; prints its
# pid. A non-interactive shell around it records its status: the interactive
# one would give up the rest of the line after an end by SIGINT, as after ^C.
start_civctl() {
  e2e_keys "clear; bash -c 'stty -g > before.stty; $civctl; echo exit=\$? > status; stty -g > after.stty'; printf 'MARKER-%s\\n' $1" Enter
  e2e_wait_for "Press any key" 10 >&2
  local pid= wrapper
  for _ in $(seq 100); do
    wrapper=$(pgrep -P "$shell_pid" -x bash || true)
    [ -n "$wrapper" ] && pid=$(pgrep -P "$wrapper" -x civctl || true)
    [ -n "$pid" ] && break
    sleep 0.05
  done
  [ -n "$pid" ] || e2e_fail "no civctl under the shell"
  echo "$pid"
}

for name in TERM HUP INT QUIT USR1 USR2 ALRM VTALRM PROF XCPU XFSZ IO PWR STKFLT RTMIN SYS TRAP; do
  pid=$(start_civctl "$name")
  [ "$(alternate_screen)" = 1 ] || e2e_fail "SIG$name: civctl is not on the alternate screen"
  kill -s "$name" "$pid"
  e2e_wait_for "MARKER-$name" 10
  number=$(kill -l "$name")
  grep -qx "exit=$((128 + number))" "$work/status" || e2e_fail "SIG$name: $(cat "$work/status")"
  cmp -s "$work/before.stty" "$work/after.stty" || e2e_fail "SIG$name: the terminal modes changed"
  [ "$(alternate_screen)" = 0 ] || e2e_fail "SIG$name: the alternate screen stayed on"
done

pid=$(start_civctl PIPE)
kill -s PIPE "$pid"
sleep 0.5
kill -0 "$pid" 2>/dev/null || e2e_fail "SIGPIPE ended civctl"
e2e_screen | grep -qF "Press any key" || e2e_fail "SIGPIPE changed the screen"
kill -s TERM "$pid"
e2e_wait_for "MARKER-PIPE" 10
cmp -s "$work/before.stty" "$work/after.stty" || e2e_fail "after SIGPIPE: the terminal modes changed"
echo "PASS civctl signals"
