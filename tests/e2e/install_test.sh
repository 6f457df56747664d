#!/usr/bin/env bash
# make install's layout: cmake --install into a DESTDIR puts the programs,
# the samples and the man pages where civctl(1) says; both pages render
# without a warning; the installed civctl --init finds the installed samples
# and never overwrites a file.
set -euo pipefail
# Given civctl, civsim and data/ as every end-to-end test is: civctl stands at
# the top of its build tree, data/ at the top of the source tree.
build=$(dirname "$1") source=$(dirname "$3")
command -v man >/dev/null || { echo "man missing"; exit 77; }
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -f "$build/cmake_install.cmake" ] || fail "$build is no build tree"

DESTDIR="$root" cmake --install "$build" --prefix /usr/local >/dev/null
prefix="$root/usr/local"
for file in bin/civctl bin/civsim share/civctl/R7000.PIF share/civctl/SC1C7000.SCR \
  share/civctl/SC2C7000.SCR share/civctl/SC1M7000.SCR share/civctl/SC2M7000.SCR \
  share/civctl/civctl.service share/man/man1/civctl.1 share/man/man1/civsim.1; do
  [ -f "$prefix/$file" ] || fail "$file not installed"
done
[ -x "$prefix/bin/civctl" ] && [ -x "$prefix/bin/civsim" ] || fail "programs not executable"
# The unit runs the civctl of the prefix given at install time.
grep -qx "ExecStart=/usr/local/bin/civctl --serve 127.0.0.1:4532" "$prefix/share/civctl/civctl.service" ||
  fail "unit: $(grep ExecStart "$prefix/share/civctl/civctl.service")"
DESTDIR="$root/usr-prefix" cmake --install "$build" --prefix /usr >/dev/null
grep -qx "ExecStart=/usr/bin/civctl --serve 127.0.0.1:4532" "$root/usr-prefix/usr/share/civctl/civctl.service" ||
  fail "unit under /usr: $(grep ExecStart "$root/usr-prefix/usr/share/civctl/civctl.service")"
if [ -e "$source/data/R7000.DIR" ]; then
  [ -f "$prefix/share/civctl/R7000.DIR" ] || fail "R7000.DIR not installed"
fi

for page in civctl civsim; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$prefix/share/man/man1/$page.1" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page.1: $warnings"
  grep -q "share/civctl" "$prefix/share/man/man1/$page.1" || [ "$page" = civsim ] ||
    fail "$page.1 does not say where the samples are"
done

"$prefix/bin/civctl" --version | grep -qx "civctl [0-9.]*" || fail "civctl --version"
"$prefix/bin/civsim" --version | grep -qx "civsim [0-9.]*" || fail "civsim --version"
status=0
"$prefix/bin/civctl" --no-such-option 2>err || status=$?
[ "$status" = 2 ] && grep -q "^usage: civctl" err || fail "unknown option: status $status, $(cat err)"

work="$root/work"
mkdir "$work" && cd "$work"
printf 'mine' > R7000.PIF
"$prefix/bin/civctl" --init > said
[ "$(cat R7000.PIF)" = mine ] || fail "--init overwrote R7000.PIF"
grep -qx "kept R7000.PIF: one is here already" said || fail "$(cat said)"
grep -qx "copied SC1C7000.SCR from $prefix/share/civctl" said || fail "$(cat said)"
cmp -s SC2M7000.SCR "$prefix/share/civctl/SC2M7000.SCR" || fail "SC2M7000.SCR not copied"
echo "PASS install"
