#!/usr/bin/env bash
# tools/install_deps.sh's judgement of dpkg's status lines: what counts as
# installed, so that another apt run's pending triggers never send the build
# to apt-get while that run holds the lock.
set -uo pipefail
source "$1/tools/install_deps.sh"
failures=0
check() {
  local expected=$1 status=$2 got=missing
  package_is_there "$status" && got=there
  if [ "$got" != "$expected" ]; then
    echo "FAIL: '$status' counted $got, should be $expected" >&2
    failures=$((failures + 1))
  fi
}
#     expected status line from dpkg-query -W -f='${Status}'
check there   "install ok installed"
check there   "install ok triggers-pending"
check there   "install ok triggers-awaited"
check there   "hold ok installed"
check there   "deinstall ok installed"
check missing "install ok unpacked"
check missing "install ok half-configured"
check missing "install ok half-installed"
check missing "install reinstreq half-installed"
check missing "install reinstreq installed"
check missing "deinstall ok config-files"
check missing "purge ok not-installed"
check missing "unknown ok not-installed"
check missing ""
[ "$failures" -eq 0 ] && echo "PASS install_deps states"
exit $((failures > 0))
