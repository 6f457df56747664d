#!/usr/bin/env bash
# Shared pieces of the end-to-end tests: an 80 x 25 tmux session of its own,
# keys sent to it, and waits for text on its screen, all bounded in time.

E2E_SESSION="cive2e$$"
E2E_SOCKET="cive2e$$"

tmx() { tmux -L "$E2E_SOCKET" "$@"; }

e2e_start() {  # e2e_start DIR COMMAND...: runs the command in a new 80x25 session
  local dir=$1
  shift
  tmx new-session -d -s "$E2E_SESSION" -x 80 -y 25 -c "$dir" "$@"
  tmx set-option -t "$E2E_SESSION" remain-on-exit on >/dev/null
}

e2e_stop() { tmx kill-server 2>/dev/null || true; }

e2e_screen() { tmx capture-pane -p -t "$E2E_SESSION"; }

e2e_keys() { tmx send-keys -t "$E2E_SESSION" "$@"; }

e2e_wait_for() {  # e2e_wait_for TEXT [SECONDS]
  local text=$1 limit=${2:-10} i
  for ((i = 0; i < limit * 20; i++)); do
    e2e_screen | grep -qF -- "$text" && return 0
    sleep 0.05
  done
  echo "FAIL: waited ${limit}s for '$text'; the screen was:" >&2
  e2e_screen >&2
  return 1
}

e2e_wait_gone() {  # e2e_wait_gone TEXT [SECONDS]: until TEXT leaves the screen
  local text=$1 limit=${2:-10} i
  for ((i = 0; i < limit * 20; i++)); do
    e2e_screen | grep -qF -- "$text" || return 0
    sleep 0.05
  done
  echo "FAIL: '$text' stayed on the screen for ${limit}s:" >&2
  e2e_screen >&2
  return 1
}

e2e_wait_for_file_text() {  # e2e_wait_for_file_text FILE TEXT [SECONDS]
  local file=$1 text=$2 limit=${3:-10} i
  for ((i = 0; i < limit * 20; i++)); do
    grep -qF -- "$text" "$file" 2>/dev/null && return 0
    sleep 0.05
  done
  echo "FAIL: waited ${limit}s for '$text' in $file:" >&2
  cat "$file" >&2 2>/dev/null || true
  return 1
}

e2e_fail() {
  echo "FAIL: $*" >&2
  e2e_screen >&2 || true
  exit 1
}

# e2e_free_port: a TCP port on 127.0.0.1 free at this moment, for a test to
# serve on; never a fixed one, since the tests run side by side. Linux draws
# the ports of a bind to port 0 and those of a client's connect from separate
# halves of its range, so no test's client takes it before the server binds.
e2e_free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

e2e_copy_samples() {  # e2e_copy_samples DATA WORK: the files civctl needs to start
  cp "$1"/R7000.PIF "$1"/R7000.DIR "$1"/SC*.SCR "$2"/
}

# e2e_begin [TOOL...] -- CIVCTL CIVSIM DATA: the opening of every test. The
# script's arguments become $civctl, $civsim and $data; a TOOL missing from
# the machine skips the test (status 77); then a fresh working directory in
# $work, which goes at exit with the tmux server, civsim and every process
# named in $e2e_pids.
e2e_begin() {
  while [ "$1" != -- ]; do
    command -v "$1" >/dev/null || { echo "$1 missing"; exit 77; }
    shift
  done
  shift
  civctl=$1 civsim=$2 data=$3
  e2e_work_dir
}

# e2e_work_dir: a fresh working directory in $work; at exit the tmux server,
# the civsim started by e2e_civsim, the processes in $e2e_pids and the
# directory go.
e2e_work_dir() {
  work=$(mktemp -d)
  sim_pid=
  e2e_pids=()
  trap e2e_clean_up EXIT
}
e2e_clean_up() {
  e2e_stop
  e2e_stop_civsim
  local pid
  for pid in "${e2e_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}

# e2e_civsim [OPTIONS...]: civsim ($civsim) on $work/COM1, once its link is
# there (and the dump it was asked for, when it was).
e2e_civsim() {
  local dump= previous=
  for option in "$@"; do
    [ "$previous" = --dump ] && dump=$option
    previous=$option
  done
  "$civsim" --link "$work/COM1" "$@" &
  sim_pid=$!
  for _ in $(seq 100); do
    [ -e "$work/COM1" ] && { [ -z "$dump" ] || [ -e "$dump" ]; } && return 0
    sleep 0.05
  done
  e2e_fail "civsim made no link"
}

# e2e_stop_civsim: ends the civsim of e2e_civsim, once it has gone.
e2e_stop_civsim() {
  [ -n "${sim_pid:-}" ] || return 0
  kill "$sim_pid" 2>/dev/null || true
  wait "$sim_pid" 2>/dev/null || true
  sim_pid=
}
