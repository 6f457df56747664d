#!/usr/bin/env bash
# The rigctld-protocol server against Hamlib's own network client and a
# scripted one: civctl --listen with its screen in tmux, civctl --serve with
# none, each on civsim; the frames on the line, the answers, the screen.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/tmux_lib.sh"
e2e_begin tmux rigctl python3 timeout -- "$@"
e2e_copy_samples "$data" "$work"
cd "$work"

port=$(e2e_free_port)
client() { timeout 20 rigctl -m 2 -r "127.0.0.1:$port" "$@"; }
# raw TEXT: sends TEXT on one connection; prints what came back within 3 s
# and, on its last line, how long the first answer took.
raw() {
  python3 - "$port" "$1" <<'PY'
import socket, sys, time
s = socket.create_connection(("127.0.0.1", int(sys.argv[1])))
start = time.monotonic()
s.sendall(sys.argv[2].encode().decode("unicode_escape").encode())
s.settimeout(3)
data, first = b"", None
try:
    while True:
        chunk = s.recv(4096)
        if not chunk:
            break
        first = first or time.monotonic() - start
        data += chunk
except socket.timeout:
    pass
sys.stdout.write(data.decode())
print("took %.3f" % (first or 99))
PY
}
wait_listening() {
  for _ in $(seq 100); do
    python3 -c "import socket; socket.create_connection(('127.0.0.1', $port)).close()" 2>/dev/null && return 0
    sleep 0.05
  done
  e2e_fail "nothing listens on $port"
}

# --listen: the screen as ever, and the server beside it.
e2e_civsim --quiet --log frames.log
e2e_start "$work" "$civctl" --listen "$port"
e2e_wait_for "Press any key" 10
e2e_keys x
e2e_wait_for "VFO FREQ -> 145.525 MHz" 10
wait_listening

[ "$(client f)" = 145525000 ] || e2e_fail "f: $(client f)"
client F 146520000 || e2e_fail "F refused"
e2e_wait_for_file_text frames.log "FE FE 08 02 05 00 00 52 46 01 FD" 5
e2e_wait_for "VFO FREQ -> 146.52 MHz" 5
[ "$(client f)" = 146520000 ] || e2e_fail "f after F: $(client f)"
for mode in AM USB FM; do
  client M "$mode" 0 || e2e_fail "M $mode refused"
  [ "$(client m | head -1)" = "$mode" ] || e2e_fail "m after M $mode: $(client m)"
done
[ "$(client v)" = Main ] || e2e_fail "v: $(client v)"
client E 12 || e2e_fail "E 12 refused"
e2e_wait_for_file_text frames.log "FE FE 08 02 08 12 FD" 5
[ "$(client e)" = 12 ] || e2e_fail "e: $(client e)"
[ "$(raw 'M LSB 0\n' | head -1)" = "RPRT -1" ] || e2e_fail "LSB was not refused"

# A logger's and a Doppler tracker's openings, as they send them.
logger=$(raw '\\dump_state\nf\nm\nv\n')
grep -qx "done" <<<"$logger" || e2e_fail "logger: no dump_state: $logger"
tracker=$(raw '\\set_vfo_opt 1\n\\chk_vfo\nF VFOA 145800000\nf VFOA\n')
grep -qx "145800000" <<<"$tracker" || e2e_fail "tracker: $tracker"

# A second civctl on the same port: one line and status 1, before any screen.
status=0
"$civctl" --listen "$port" </dev/null >second.out 2>&1 || status=$?
[ "$status" = 1 ] || e2e_fail "port in use: status $status"
[ "$(wc -l <second.out)" = 1 ] && grep -q "^civctl: cannot listen on 127.0.0.1:$port: " second.out ||
  e2e_fail "port in use: $(cat second.out)"

# A set while a clear run holds the line: RPRT -14 within 1.2 s, and no 05
# frame among the run's.
e2e_keys C
e2e_wait_for "CLEAR (A)LL" 5
e2e_keys a
e2e_wait_for "ARE YOU SURE" 5
e2e_keys y
e2e_wait_for "CLEARING MEMORY" 5
busy=$(raw 'F 145000000\n')
[ "$(head -1 <<<"$busy")" = "RPRT -14" ] || e2e_fail "set during the clear run: $busy"
took=$(tail -1 <<<"$busy" | cut -d' ' -f2)
python3 -c "import sys; sys.exit(0 if 0.9 <= $took <= 1.2 else 1)" || e2e_fail "RPRT -14 after ${took}s"
e2e_keys Escape
sleep 1
grep -q "FE FE 08 02 05 00 00 00 45 01 FD" frames.log && e2e_fail "the busy set reached the line"
e2e_stop
e2e_stop_civsim

# --serve: no screen, one line per client on stderr, SIGTERM ends it with 0.
e2e_civsim --quiet --log serve-frames.log
"$civctl" --serve "$port" </dev/null >serve.out 2>serve.err &
serve_pid=$!
e2e_pids+=("$serve_pid")
wait_listening
[ "$(client f)" = 145525000 ] || e2e_fail "--serve f: $(client f)"
kill -TERM "$serve_pid"
status=0
wait "$serve_pid" || status=$?
[ "$status" = 0 ] || e2e_fail "--serve after SIGTERM: status $status"
grep -q "client 127.0.0.1:[0-9]* connected" serve.err || e2e_fail "--serve log: $(cat serve.err)"
grep -q "ended by SIGTERM" serve.err || e2e_fail "--serve log: $(cat serve.err)"
# Where it listens and which receiver it drives come first.
head -2 serve.err | grep -qx "civctl: listening for rigctld-protocol clients on 127.0.0.1:$port" &&
  head -2 serve.err | grep -qx "civctl: receiver device: COM1 (./COM1 -> /dev/pts/[0-9]*)" ||
  e2e_fail "--serve start: $(cat serve.err)"
echo "PASS"
