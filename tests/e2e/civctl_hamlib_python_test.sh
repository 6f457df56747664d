#!/usr/bin/env bash
# Hamlib's Python binding against civctl --listen, with the 200 ms timeout a
# digital-mode program gives it: its open reads and sets at once, and every
# call answers in time, so that nothing is sent twice.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/tmux_lib.sh"
e2e_begin tmux python3 -- "$@"
# Debian's binding belongs to Debian's own interpreter.
python=
for candidate in python3 /usr/bin/python3; do
  "$candidate" -c "import Hamlib" 2>/dev/null && { python=$candidate; break; }
done
[ -n "$python" ] || { echo "python3-hamlib missing"; exit 77; }
e2e_copy_samples "$data" "$work"
cd "$work"

port=$(e2e_free_port)
e2e_civsim --quiet --log frames.log
e2e_start "$work" "$civctl" --listen "$port"
e2e_wait_for "Press any key" 10
e2e_keys x
e2e_wait_for "VFO FREQ -> 145.525 MHz" 10
sleep 1.2  # the start-up's read is stale now: the open's read must not wait for a new one

"$python" - "$port" >client.out 2>&1 <<'PY' || e2e_fail "python3-hamlib: $(cat client.out)"
import sys, time
import Hamlib

Hamlib.rig_set_debug(Hamlib.RIG_DEBUG_NONE)
rig = Hamlib.Rig(Hamlib.RIG_MODEL_NETRIGCTL)
rig.set_conf("rig_pathname", "127.0.0.1:" + sys.argv[1])
rig.set_conf("timeout", "200")

def check(what):
    if rig.error_status != 0:
        sys.exit("%s: error %d" % (what, rig.error_status))

rig.open()
check("open")
rig.set_freq(Hamlib.RIG_VFO_CURR, 146520000)
check("set_freq")
frequency = rig.get_freq()
check("get_freq")
if int(frequency) != 146520000:
    sys.exit("get_freq after set_freq: %s" % frequency)
time.sleep(1)
rig.set_mode(Hamlib.RIG_MODE_AM)
check("set_mode")
time.sleep(1.5)
frequency = rig.get_freq()
check("get_freq later")
mode, width = rig.get_mode()
check("get_mode later")
if int(frequency) != 146520000 or mode != Hamlib.RIG_MODE_AM:
    sys.exit("read later: %s %s" % (frequency, mode))
rig.close()
print("ok")
PY
grep -qx ok client.out || e2e_fail "python3-hamlib: $(cat client.out)"
sets=$(grep -c "FE FE 08 02 05 " frames.log || true)
[ "$sets" = 1 ] || e2e_fail "$sets frequency frames: $(cat frames.log)"
modes=$(grep -c "FE FE 08 02 06 " frames.log || true)
[ "$modes" = 1 ] || e2e_fail "$modes mode frames: $(cat frames.log)"
e2e_wait_for "VFO FREQ -> 146.52 MHz" 5
e2e_wait_for "MODE -> AM" 5
echo "PASS"
