#!/usr/bin/env bash
# Makes the Debian package and tests it installed: apt-get install, the desktop entry,
# the scene file type, the manual, then apt-get purge. Installing needs root.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/package.sh
/usr/bin/python3 tests/install/package.py dist/dolvan_*.deb
