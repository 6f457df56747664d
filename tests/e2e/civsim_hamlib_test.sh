#!/usr/bin/env bash
# Hamlib's rigctl, an independent CI-V implementation, talks to civsim: it
# must read back the frequency and mode civsim was started with, and the
# frequency bytes it sends must be the packed BCD our controller sends too.
#
# What Hamlib (4.5, model 3040) does on this line:
#  - it is controller E0 and addresses the receiver as 08 (its default civaddr
#    for this model), so civsim answers to E0;
#  - it expects the bus echo of each request, then the answer;
#  - on open it probes with 03, 25 00, 07 00, 07 01, 04 and 1A 03, and it waits
#    for an acknowledgement (FB) after every set; this receiver sends none, so
#    each of those costs one timeout. timeout=200 and retry=0 keep that to a
#    few seconds a run;
#  - set_freq sends five BCD bytes, least significant pair first;
#  - its mode table for this receiver reads 02 as AM, 05 as FM (with or
#    without a second byte 02) and 05 00 as USB: our AM, FM, FMn and SSB come
#    out as AM, FM, FM and USB. (Its set_mode sends 06 02 01 for AM, 06 05
#    for FM and 06 05 00 for USB and LSB alike.)
#
# Usage: civsim_hamlib_test.sh PATH_TO_CIVSIM. Exit 0 passed, 1 failed,
# 77 skipped (no rigctl, or a Hamlib without model 3040).

set -u

civsim=${1:?usage: civsim_hamlib_test.sh PATH_TO_CIVSIM}
if ! command -v rigctl >/dev/null 2>&1 || ! command -v timeout >/dev/null 2>&1; then
  echo "SKIP: rigctl (libhamlib-utils) or timeout is not installed"
  exit 77
fi
if ! timeout 10 rigctl -l 2>/dev/null | grep -Eq '^ *3040 '; then
  echo "SKIP: this Hamlib has no model 3040"
  exit 77
fi

dir=$(mktemp -d)
pid=
failures=0

stop_civsim() {
  [ -n "$pid" ] || return 0
  kill -TERM "$pid" 2>/dev/null
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=
}
cleanup() {
  stop_civsim
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

start_civsim() {
  stop_civsim
  rm -f "$dir/log" "$dir/dump"
  "$civsim" --quiet --link "$dir/COM1" --log "$dir/log" --dump "$dir/dump" "$@" &
  pid=$!
  for _ in $(seq 100); do
    [ -L "$dir/COM1" ] && [ -f "$dir/dump" ] && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  echo "FAIL: civsim $* did not come up"
  exit 1
}

rig() {
  timeout 60 rigctl -m 3040 -r "$dir/COM1" -s 1200 -C timeout=200 -C retry=0 "$@" \
    2>>"$dir/rigctl.err"
}

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# "146.52" as 146520000: whole MHz and up to six decimals, no floating point.
hertz_of() {
  local mhz=$1 whole frac=
  whole=${mhz%%.*}
  [[ $mhz == *.* ]] && frac=${mhz#*.}
  frac=$(printf '%-6s' "$frac")
  frac=${frac// /0}
  echo $((10#${whole:-0} * 1000000 + 10#$frac))
}

# Ten digits of hertz as five packed BCD bytes, least significant pair first.
bcd_of() {
  local digits
  digits=$(printf '%010d' "$1")
  echo "${digits:8:2} ${digits:6:2} ${digits:4:2} ${digits:2:2} ${digits:0:2}"
}

# Reading: civsim's frequency and mode as rigctl reports them.
while read -r mhz mode hamlib_mode; do
  start_civsim --frequency "$mhz" --mode "$mode"
  answer=$(rig f m)
  hertz=$(hertz_of "$mhz")
  read_hertz=$(sed -n 1p <<<"$answer")
  read_mode=$(sed -n 2p <<<"$answer")
  [ "$read_hertz" = "$hertz" ] ||
    fail "civsim on $mhz MHz $mode: rigctl read frequency '$read_hertz', expected $hertz"
  [ "$read_mode" = "$hamlib_mode" ] ||
    fail "civsim on $mhz MHz $mode: rigctl read mode '$read_mode', expected $hamlib_mode"
  grep -q ' FE FE 08 E0 03 FD$' "$dir/log" ||
    fail "rigctl's frequency read (FE FE 08 E0 03 FD) is not in civsim's log"
done <<'EOF'
146.52 FM FM
25 AM AM
999.999 FMn FM
430.0125 SSB USB
EOF

# Tuning: the bytes of rigctl's set_freq, read from civsim's log. One rigctl
# run for the whole table (each unacknowledged set makes Hamlib probe the
# receiver again, so separate runs would take twice as long), and the same
# civsim afterwards for the read-back, so the pty also outlives rigctl
# closing and reopening it.
start_civsim
megahertz=(25 146.52 999.999 30.12345 145.525 430.0125)
commands=()
for mhz in "${megahertz[@]}"; do commands+=(F "$(hertz_of "$mhz")"); done
rig "${commands[@]}" >/dev/null
mapfile -t frames < <(grep -E ' FE FE 08 E0 05( [0-9A-F]{2})* FD$' "$dir/log")
[ "${#frames[@]}" -eq "${#megahertz[@]}" ] ||
  fail "rigctl sent ${#frames[@]} set-frequency frames for ${#megahertz[@]} F commands"
for k in "${!megahertz[@]}"; do
  [ "$k" -lt "${#frames[@]}" ] || break
  hertz=$(hertz_of "${megahertz[k]}")
  data=$(awk '{ for (i = 7; i < NF; i++) printf "%s%s", (i > 7 ? " " : ""), $i }' <<<"${frames[k]}")
  count=$(wc -w <<<"$data")
  [ "$count" -eq 5 ] || fail "F $hertz: rigctl sent $count frequency bytes ($data), not 5"
  [ "$data" = "$(bcd_of "$hertz")" ] ||
    fail "F $hertz (${megahertz[k]} MHz): rigctl sent '$data', packed BCD is '$(bcd_of "$hertz")'"
done
last=$(hertz_of "${megahertz[-1]}")
current=$(printf 'current %d.%06d ' $((last / 1000000)) $((last % 1000000)))
[[ $(head -n 1 "$dir/dump") == "$current"* ]] ||
  fail "civsim's state is '$(head -n 1 "$dir/dump")', expected '$current...'"
read_back=$(rig f | sed -n 1p)
[ "$read_back" = "$last" ] || fail "after the last F, rigctl read back '$read_back', expected $last"

if [ "$failures" -ne 0 ]; then
  echo "--- civsim log:"
  cat "$dir/log"
  echo "--- rigctl errors (last lines):"
  tail -n 20 "$dir/rigctl.err"
  exit 1
fi
echo "PASS: rigctl and civsim agree"
