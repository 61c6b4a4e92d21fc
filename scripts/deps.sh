#!/usr/bin/env bash
# Installs what building, running and testing dolvan needs on Debian 12, when it is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-mixer-dev libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool x11-utils imagemagick python3 python3-pil python3-xlib gdb strace
  sox libsox-fmt-mp3 lame locales-all
  clang libclang-rt-14-dev clang-format
  dpkg-dev lintian desktop-file-utils appstream shared-mime-info xdg-utils libfile-mimeinfo-perl
  man-db groff-base
  chromium python3-websocket
  zip wine wine64 nsis gzip brotli
  libarchive-dev p7zip-full jlha-utils lhasa
  unifont xfonts-base
)
if [ "${DOLVAN_RUN_ONLY:-}" = 1 ]; then
  PACKAGES=(build-essential cmake pkg-config libsdl2-dev libsdl2-mixer-dev libpng-dev libarchive-dev
    python3 unifont)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
