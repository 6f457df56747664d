#!/usr/bin/env bash
# make deb: builds civctl_VERSION_ARCH.deb with Debian's own tools from a
# copy of the tree in build-deb/, so that the tree keeps no trace of the
# build, then puts the package at the top of the tree and runs lintian.
set -euo pipefail
cd "$(dirname "$0")/.."
version=$(sed -n 's/^project(civctl VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
packaged=$(dpkg-parsechangelog -l debian/changelog -S Version)
if [ "$version" != "$packaged" ]; then
  echo "make deb: CMakeLists.txt says $version, debian/changelog $packaged; add a changelog entry (dch -v $version)" >&2
  exit 1
fi
rm -rf build-deb
mkdir -p build-deb/source
# The files git would commit, as they are in the tree now, edits included;
# from a tree without git, all but the build directories.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files --cached --others --exclude-standard -z |
    while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
    tar --null -T - -cf - | tar -xf - -C build-deb/source
else
  tar --exclude='./build' --exclude='./build-*' --exclude='./demo' --exclude='./*.deb' -cf - . |
    tar -xf - -C build-deb/source
fi
(cd build-deb/source && dpkg-buildpackage -b -us -uc -J"${DEB_JOBS:-$(nproc)}")
deb=civctl_${version}_$(dpkg --print-architecture).deb
cp "build-deb/$deb" .
echo "lintian $deb:"
# Ends the build with lintian's status when it finds an error.
lintian --fail-on error --info "$deb"
echo "lintian: no errors"
echo "built $deb"
