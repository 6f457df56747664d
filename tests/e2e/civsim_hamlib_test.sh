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
#    each of those costs one timeout (timeout=100 and retry=0 keep that short;
#    civsim's answers start within 20 ms);
#  - a set left unacknowledged is an i/o error to rigctl: it closes the line,
#    sleeps a second and opens it again, probing once more. So every exchange
#    costs seconds of waiting, and the exchanges run side by side, each with a
#    civsim of its own, instead of one after another;
#  - set_freq sends five BCD bytes, least significant pair first;
#  - its mode table for this receiver reads 02 as AM, 05 as FM (with or
#    without a second byte 02) and 05 00 as USB: our AM, FM, FMn and SSB come
#    out as AM, FM, FM and USB. (Its set_mode sends 06 02 01 for AM, 06 05
#    for FM and 06 05 00 for USB and LSB alike.)
#
# Usage: civsim_hamlib_test.sh CIVCTL CIVSIM DATA_DIR (only civsim is used).
# Exit 0 passed, 1 failed,
# 77 skipped (no rigctl, or a Hamlib without model 3040).

set -u

civsim=${2:?usage: civsim_hamlib_test.sh CIVCTL CIVSIM DATA_DIR}
if ! command -v rigctl >/dev/null 2>&1 || ! command -v timeout >/dev/null 2>&1; then
  echo "SKIP: rigctl (libhamlib-utils) or timeout is not installed"
  exit 77
fi
if ! timeout 10 rigctl -l 2>/dev/null | grep -Eq '^ *3040 '; then
  echo "SKIP: this Hamlib has no model 3040"
  exit 77
fi

dir=$(mktemp -d)
failures=0

# The exchanges' civsims, should the test be stopped while they run.
cleanup() {
  local pidfile
  for pidfile in "$dir"/*/pid; do
    [ -f "$pidfile" ] && kill -KILL "$(cat "$pidfile")" 2>/dev/null
  done
  wait
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# exchange NAME CIVSIM_OPTION... -- RIGCTL_COMMAND...: a civsim of its own in
# $dir/NAME, one rigctl run against it; rigctl's answers are left in
# NAME/answer, civsim's frame log in NAME/log and its state in NAME/dump.
exchange() {
  local run_dir=$dir/$1 options=()
  shift
  while [ "$1" != -- ]; do
    options+=("$1")
    shift
  done
  shift
  mkdir "$run_dir"
  "$civsim" --quiet --link "$run_dir/COM1" --log "$run_dir/log" --dump "$run_dir/dump" "${options[@]}" &
  local pid=$!
  echo "$pid" >"$run_dir/pid"
  for _ in $(seq 100); do
    [ -L "$run_dir/COM1" ] && [ -f "$run_dir/dump" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ -L "$run_dir/COM1" ]; then
    # No cache: every f and m is a read on the line.
    timeout 60 rigctl -m 3040 -r "$run_dir/COM1" -s 1200 -C timeout=100 -C retry=0 \
      -C cache_timeout=0 "$@" >"$run_dir/answer" 2>"$run_dir/rigctl.err"
  else
    echo "civsim ${options[*]} did not come up" >"$run_dir/failure"
  fi
  kill -TERM "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  rm -f "$run_dir/pid"
}

failed_cases=()
fail() {  # fail MESSAGE, about the exchange in $run_dir
  echo "FAIL: $*"
  failures=$((failures + 1))
  failed_cases+=("$run_dir")
}

# Whether the exchange NAME ran; reports it when it did not.
ran() {
  run_dir=$dir/$1
  [ -f "$run_dir/failure" ] || return 0
  fail "$(cat "$run_dir/failure")"
  return 1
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
readings=(
  "146.52 FM FM"
  "25 AM AM"
  "999.999 FMn FM"
  "430.0125 SSB USB"
)
# Tuning: the bytes of rigctl's set_freq, read from civsim's log, and the
# frequency read back after rigctl has closed and reopened the line. civsim
# starts away from all of them, so a set that did nothing shows.
megahertz=(25 146.52 999.999 30.12345 145.525 430.0125)
away=1296

for k in "${!readings[@]}"; do
  read -r mhz mode _ <<<"${readings[k]}"
  exchange "read$k" --frequency "$mhz" --mode "$mode" -- f m &
done
for k in "${!megahertz[@]}"; do
  exchange "tune$k" --frequency "$away" -- F "$(hertz_of "${megahertz[k]}")" f &
done
wait

for k in "${!readings[@]}"; do
  read -r mhz mode hamlib_mode <<<"${readings[k]}"
  ran "read$k" || continue
  hertz=$(hertz_of "$mhz")
  read_hertz=$(sed -n 1p "$run_dir/answer")
  read_mode=$(sed -n 2p "$run_dir/answer")
  [ "$read_hertz" = "$hertz" ] ||
    fail "civsim on $mhz MHz $mode: rigctl read frequency '$read_hertz', expected $hertz"
  [ "$read_mode" = "$hamlib_mode" ] ||
    fail "civsim on $mhz MHz $mode: rigctl read mode '$read_mode', expected $hamlib_mode"
  grep -q ' FE FE 08 E0 03 FD$' "$run_dir/log" ||
    fail "rigctl's frequency read (FE FE 08 E0 03 FD) is not in civsim's log"
done

for k in "${!megahertz[@]}"; do
  ran "tune$k" || continue
  hertz=$(hertz_of "${megahertz[k]}")
  mapfile -t frames < <(grep -E ' FE FE 08 E0 05( [0-9A-F]{2})* FD$' "$run_dir/log")
  if [ "${#frames[@]}" -ne 1 ]; then
    fail "rigctl sent ${#frames[@]} set-frequency frames for F $hertz"
    continue
  fi
  data=$(awk '{ for (i = 7; i < NF; i++) printf "%s%s", (i > 7 ? " " : ""), $i }' <<<"${frames[0]}")
  count=$(wc -w <<<"$data")
  [ "$count" -eq 5 ] || fail "F $hertz: rigctl sent $count frequency bytes ($data), not 5"
  [ "$data" = "$(bcd_of "$hertz")" ] ||
    fail "F $hertz (${megahertz[k]} MHz): rigctl sent '$data', packed BCD is '$(bcd_of "$hertz")'"
  current=$(printf 'current %d.%06d ' $((hertz / 1000000)) $((hertz % 1000000)))
  [[ $(head -n 1 "$run_dir/dump") == "$current"* ]] ||
    fail "civsim's state is '$(head -n 1 "$run_dir/dump")', expected '$current...'"
  # rigctl reports the failed set on stdout too; the read comes last.
  read_back=$(tail -n 1 "$run_dir/answer")
  [ "$read_back" = "$hertz" ] || fail "after F $hertz, rigctl read back '$read_back'"
done

if [ "$failures" -ne 0 ]; then
  for run_dir in $(printf '%s\n' "${failed_cases[@]}" | sort -u); do
    echo "--- $(basename "$run_dir"): civsim log"
    cat "$run_dir/log" 2>/dev/null
    echo "--- $(basename "$run_dir"): rigctl errors (last lines)"
    tail -n 20 "$run_dir/rigctl.err" 2>/dev/null
  done
  exit 1
fi
echo "PASS: rigctl and civsim agree"
