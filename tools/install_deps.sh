#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is
# missing. As root it runs apt-get; otherwise it prints the line to run.
# Sourced, it only defines its functions (tests/tools/install_deps_test.sh).
set -euo pipefail

# How long apt-get waits for another apt run to let go of the dpkg lock
# before it gives up, in seconds.
APT_LOCK_WAIT=${APT_LOCK_WAIT:-600}

# True when dpkg's status line (want, error flag, state) is a package that
# is unpacked and configured. Triggers still to run (another apt run's, on a
# busy machine) do not make it any less there; a half-installed one or one
# that needs reinstalling is missing.
package_is_there() {
  local want flag state
  read -r want flag state <<<"$1"
  [ "$flag" = ok ] || return 1
  case "$state" in
    installed | triggers-pending | triggers-awaited) return 0 ;;
    *) return 1 ;;
  esac
}

main() {
  local missing=() package
  for package in "$@"; do
    package_is_there "$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)" ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "civctl needs these Debian packages; install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    return 1
  fi
  echo "Installing ${missing[*]} ..." >&2
  export DEBIAN_FRONTEND=noninteractive
  local wait=(-o "DPkg::Lock::Timeout=$APT_LOCK_WAIT")
  apt-get "${wait[@]}" update -qq
  apt-get "${wait[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  main "$@"
fi
