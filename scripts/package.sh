#!/usr/bin/env bash
# Builds the Release program in build-package/ and writes the Debian package
# dist/dolvan_<version>_<arch>.deb with CPack, then has lintian check it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
bash scripts/deps.sh

# Debian's own build flags (hardening, fortified functions, read-only relocations), as a
# package built by the archive would have them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CFLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CFLAGS CXXFLAGS LDFLAGS

rm -rf build-package
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DDOLVAN_TESTS=OFF -DDOLVAN_BENCH=OFF
cmake --build build-package -j "$DOLVAN_JOBS"
(cd build-package && cpack -G DEB)

mkdir -p dist
rm -f dist/dolvan_*.deb
mv build-package/dolvan_*.deb dist/
ls dist/dolvan_*.deb
# Errors and warnings fail the build; notes and information are shown for whoever reads the log.
lintian --fail-on error,warning --display-info dist/dolvan_*.deb
echo "package: lintian found no errors or warnings"
