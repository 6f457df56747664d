#!/usr/bin/env bash
# Start-ups that cannot go on, with the real civctl in tmux against civsim:
# a FIFO in place of R7000.PIF or of a screen image, and a terminal that
# cannot move the cursor. Each is told at once, never a hang, and SIGTERM
# ends civctl at once with the terminal as it was.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/tmux_lib.sh"
e2e_begin tmux -- "$@"
e2e_copy_samples "$data" "$work"
e2e_civsim --quiet

e2e_start "$work" bash --norc --noprofile
run_line() {  # run_line MARKER [VAR=VALUE]: civctl with its report, status and modes kept
  e2e_keys "clear; stty -g > before.stty; ${2:-} $civctl 2> report; echo \"exit=\$?\" > status; stty -g > after.stty; printf 'MARKER-%s\\n' $1" Enter
}
expect_report() {  # expect_report MARKER TEXT
  e2e_wait_for "MARKER-$1" 5
  grep -qx "exit=1" "$work/status" || e2e_fail "$1: $(cat "$work/status")"
  grep -qxF "$2" "$work/report" || e2e_fail "$1: the report was: $(cat "$work/report")"
  cmp -s "$work/before.stty" "$work/after.stty" || e2e_fail "$1: the terminal modes changed"
}

mv "$work/R7000.PIF" "$work/settings.saved"
mkfifo "$work/R7000.PIF"
run_line FIFO-SETTINGS
expect_report FIFO-SETTINGS "civctl: Bad file mode (R7000.PIF: not a regular file)"
rm "$work/R7000.PIF"
mv "$work/settings.saved" "$work/R7000.PIF"

run_line DUMB TERM=dumb
expect_report DUMB "civctl: Device unavailable (terminal: the terminal type in TERM cannot move the cursor)"

# The title image a FIFO: told in the window, and SIGTERM ends it there.
mv "$work/SC1C7000.SCR" "$work/title.saved"
mkfifo "$work/SC1C7000.SCR"
run_line FIFO-IMAGE
e2e_wait_for "ERROR #  54" 5
shell_pid=$(tmx display-message -p -t "$E2E_SESSION" '#{pane_pid}')
pid=$(pgrep -P "$shell_pid" -x civctl) || e2e_fail "no civctl under the shell"
kill -s TERM "$pid"
e2e_wait_for "MARKER-FIFO-IMAGE" 2
grep -qx "exit=143" "$work/status" || e2e_fail "SIGTERM at the prompt: $(cat "$work/status")"
cmp -s "$work/before.stty" "$work/after.stty" || e2e_fail "SIGTERM at the prompt: the terminal modes changed"
echo "PASS civctl bad start"
