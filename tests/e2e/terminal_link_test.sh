#!/usr/bin/env bash
# The terminal link of the real civctl in tmux against a hostile device on
# COM2: every byte value and a set of escape sequences come down the line and
# must reach the host terminal only as glyphs in the text window, so its
# screen above the window, its title, its clipboard and its modes stay as
# they were, and nothing is answered back into the keyboard. Then a flood far
# above the line rate, which ESC must still end.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/tmux_lib.sh"
e2e_begin tmux python3 -- "$@"
e2e_copy_samples "$data" "$work"
printf ' 1 , 2 , 1 , 1 , 3 \r\n' > "$work/R7000.PIF"

e2e_civsim --quiet
python3 "$here/hostile_line.py" "$work/COM2" "$work/line.log" &
e2e_pids+=($!)
for _ in $(seq 100); do [ -e "$work/COM2" ] && break; sleep 0.05; done
[ -e "$work/COM2" ] || e2e_fail "the hostile line was not made"

e2e_start "$work" bash --norc --noprofile
# Settings under which the sequences would show if they got through: an
# OSC 52 would make a paste buffer, an escape-k name would rename the window.
tmx set-option -t "$E2E_SESSION" set-clipboard on >/dev/null
tmx set-option -w -t "$E2E_SESSION" allow-rename on >/dev/null
tmx set-option -w -t "$E2E_SESSION" automatic-rename off >/dev/null
tmx rename-window -t "$E2E_SESSION" before
# Without the sanitizer's quarantine of freed blocks (a sanitized build), the
# resident size shows what civctl holds, not what it has let go.
e2e_keys "bash -c 'echo \$\$ > civctl.pid; ASAN_OPTIONS=detect_leaks=0:quarantine_size_mb=0 exec $civctl'; echo \"exit=\$?\" > status" Enter

e2e_wait_for "Press any key" 10
e2e_keys " "
e2e_wait_for "VFO FREQ -> 145.525 MHz" 10

terminal_state() {
  tmx display-message -p -t "$E2E_SESSION" \
    'title=#{pane_title} window=#{window_name} alternate=#{alternate_on} mouse=#{mouse_any_flag} cursor=#{cursor_flag} size=#{pane_width}x#{pane_height}'
  echo "buffers=$(tmx list-buffers | wc -l)"
}
above_window() { e2e_screen | head -18; }

state_before=$(terminal_state)
image_before=$(above_window)

e2e_keys "b"
e2e_wait_for "<ESC> TO RETURN" 5
e2e_keys "all" Enter
e2e_wait_for "END-OF-PAYLOAD" 10
[ "$(above_window)" = "$image_before" ] || e2e_fail "rows 1 to 18 changed"
[ "$(terminal_state)" = "$state_before" ] ||
  e2e_fail "the terminal changed: $(terminal_state) (was: $state_before)"
# The sequences stand in the window as text, their ESC as its glyph.
e2e_screen | grep -qx "←]0;PWNED-TITLE *" || e2e_fail "the title sequence is not shown as glyphs"
e2e_screen | grep -qx "←\[1;1HPWNED-AT-HOME *" || e2e_fail "the cursor move is not shown as glyphs"
# Only what was typed went back down the line: the terminal answered nothing.
sleep 0.5
[ "$(cat "$work/line.log")" = "$(printf 'all\r')" ] ||
  e2e_fail "the line received: $(od -An -c "$work/line.log" | head -5)"

# A flood: the pty delivers far more than 1200 baud. ESC ends the link while
# it lasts, and civctl's memory does not grow with it.
rss() { awk '/^VmRSS/ { print $2 }' "/proc/$(cat "$work/civctl.pid")/status"; }
rss_before=$(rss)
e2e_keys "flood" Enter
sleep 1.5
e2e_screen | grep -q "zzzzzzzzzz" || e2e_fail "the flood is not shown"
e2e_keys Escape
e2e_wait_for "VFO FREQ -> 145.525 MHz" 5 || e2e_fail "ESC did not end the link during the flood"
grep -q "^# flood:" "$work/line.log" && e2e_fail "the link ended only after the flood"
rss_after=$(rss)
[ "$rss_after" -lt $((rss_before + 16384)) ] ||
  e2e_fail "memory grew from ${rss_before} kB to ${rss_after} kB during the flood"
grep -q $'\x1b' "$work/line.log" && e2e_fail "ESC was sent down the line"
[ "$(above_window)" = "$image_before" ] || e2e_fail "rows 1 to 18 changed during the flood"

e2e_keys "e"
e2e_wait_for "ARE YOU SURE (Y/N) ?" 5
e2e_keys "y"
for _ in $(seq 100); do [ -e "$work/status" ] && break; sleep 0.05; done
grep -qx "exit=0" "$work/status" || e2e_fail "exit status: $(cat "$work/status" 2>/dev/null)"
[ "$(terminal_state | sed 's/alternate=[01] //')" = "$(echo "$state_before" | sed 's/alternate=[01] //')" ] ||
  e2e_fail "the terminal was not given back as it was: $(terminal_state)"
echo "PASS terminal link"
