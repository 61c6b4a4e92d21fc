#!/usr/bin/env bash
# Builds static SDL2 and SDL2_mixer from Debian's source packages for cross-building dolvan.
#
# Usage: scripts/sdl_cross.sh mingw|emscripten [--env]
#
# Called by scripts/windows.sh (mingw) and scripts/web.sh (emscripten), or by hand:
#   prefix=$(bash scripts/sdl_cross.sh mingw | tail -n1)
#   cmake -DCMAKE_TOOLCHAIN_FILE=scripts/toolchain-mingw64.cmake -DCMAKE_PREFIX_PATH="$prefix" ...
#   eval "$(bash scripts/sdl_cross.sh emscripten --env)"
#   prefix=$(bash scripts/sdl_cross.sh emscripten | tail -n1)
#   emcmake cmake -DCMAKE_TOOLCHAIN_FILE=scripts/toolchain-emscripten.cmake \
#     -DCMAKE_PREFIX_PATH="$prefix" ...
# The toolchain files make the prefix a find root, which find_package needs when cross-building.
# Without --env: installs the cross toolchain with apt-get when missing, fetches the sources
# with `apt-get source` (adding deb-src entries for the machine's Debian archives when there are
# none), builds and installs both libraries, and prints the install prefix as the last line of
# standard output. The prefix holds lib/cmake/SDL2 and lib/cmake/SDL2_mixer (find_package(SDL2
# CONFIG), find_package(SDL2_mixer CONFIG); targets SDL2::SDL2main, SDL2::SDL2-static,
# SDL2_mixer::SDL2_mixer-static) and sdl2.pc (SDL2_mixer installs no .pc when static). A run
# whose prefix was already built from the same source versions, toolchain and options only
# prints it. The summary goes to standard error.
# With --env: prints `export` lines that the build of dolvan needs for that target (emscripten:
# its writable cache EM_CACHE, and NODE_PATH for the optimizer's acorn); nothing for mingw.
# Web links also need -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE with $autoResumeAudioContext and
# $dynCall (SDL's audio calls them; only the -sUSE_SDL=2 port adds them by itself).
#
# Everything lives under ${DOLVAN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/dolvan}, outside the
# clone: src/ the unpacked sources, TARGET/build the build trees and logs,
# TARGET/sdl2-V_mixer-V the prefix, emcache-V emscripten's cache.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
source "$here/jobs.sh"
target="${1:-}"
mode="${2:-build}"
case "$target" in
  mingw | emscripten) ;;
  *)
    echo "usage: $0 mingw|emscripten [--env]" >&2
    exit 2
    ;;
esac
case "$mode" in
  build | --env) ;;
  *)
    echo "usage: $0 mingw|emscripten [--env]" >&2
    exit 2
    ;;
esac

root="${DOLVAN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/dolvan}"
started=$(date +%s)
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo

# emscripten's environment, for this script's builds and (through --env) for dolvan's.
emscripten_env() {
  local version
  version="$(cat /usr/share/emscripten/emscripten-version.txt 2>/dev/null | tr -d '"' || echo unknown)"
  # Debian's cache in /usr/share is complete but frozen: a library variant it lacks would fail
  # the build. A copy of it in our cache may grow (an empty EM_FROZEN_CACHE unfreezes it).
  printf 'export EM_CACHE=%q\n' "$root/emcache-$version"
  echo "export EM_FROZEN_CACHE="
  # node does not look in Debian's module folder; the JS optimizer (-O1 and up) needs acorn.
  printf 'export NODE_PATH=%q\n' "/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
}

if [ "$mode" = --env ]; then
  [ "$target" = emscripten ] && emscripten_env
  exit 0
fi

done_steps=()
note() { done_steps+=("$*"); }

install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing: ${missing[*]}" >&2
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -o DPkg::Lock::Timeout=600 -y -qq --no-install-recommends "${missing[@]}" >&2
  note "installed ${missing[*]}"
}

# Adds deb-src stanzas mirroring the machine's deb ones (same URIs, suites, components,
# Signed-By), unless some deb-src entry exists already.
add_deb_src() {
  local dir=/etc/apt/sources.list.d
  if grep -qsE '^[[:space:]]*Types:.*deb-src' "$dir"/*.sources ||
    grep -qsE '^[[:space:]]*deb-src[[:space:]]' /etc/apt/sources.list "$dir"/*.list; then
    return 0
  fi
  local stanzas lines files=("$dir"/*.sources)
  [ -e "${files[0]}" ] || files=()
  # Blank-line separated stanzas; comment lines are dropped, continuation lines kept.
  stanzas="$(awk 'BEGIN { RS = ""; FS = "\n" }
    { out = ""; deb = 0
      for (i = 1; i <= NF; i++) {
        l = $i
        if (l ~ /^#/) continue
        if (l ~ /^Types:/) { if (l ~ /[ \t]deb([ \t]|$)/) deb = 1; l = "Types: deb-src" }
        out = out l "\n"
      }
      if (deb) printf "%s%s", (n++ ? "\n" : ""), out }' /dev/null "${files[@]}")"
  lines="$(sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list "$dir"/*.list 2>/dev/null || true)"
  [ -n "$stanzas" ] && printf '%s\n' "$stanzas" | $SUDO tee "$dir/dolvan-src.sources" >/dev/null
  [ -n "$lines" ] && printf '%s\n' "$lines" | $SUDO tee "$dir/dolvan-src.list" >/dev/null
  if [ -z "$stanzas$lines" ]; then
    echo "error: no deb entry in the apt sources to derive a deb-src entry from" >&2
    exit 1
  fi
  note "added deb-src entries"
}

# The version `apt-get source` would fetch (the highest listed), from the local package lists.
source_version() {
  local best="" v
  for v in $(apt-cache showsrc --only-source "$1" 2>/dev/null | sed -n 's/^Version: //p'); do
    if [ -z "$best" ] || dpkg --compare-versions "$v" gt "$best"; then best="$v"; fi
  done
  echo "$best"
}

mkdir -p "$root/src"
# The two targets may be prepared at once: one of them at a time changes the apt set-up.
exec 7>"$root/.lock-apt"
flock 7

common=(dpkg-dev cmake make pkg-config)
case "$target" in
  mingw) install_missing "${common[@]}" gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix mingw-w64-tools ;;
  emscripten) install_missing "${common[@]}" emscripten node-acorn ;;
esac

sdl_version="$(source_version libsdl2)"
mixer_version="$(source_version libsdl2-mixer)"
if [ -z "$sdl_version" ] || [ -z "$mixer_version" ]; then
  add_deb_src
  $SUDO apt-get update -qq
  note "updated the package lists"
  sdl_version="$(source_version libsdl2)"
  mixer_version="$(source_version libsdl2-mixer)"
  if [ -z "$sdl_version" ] || [ -z "$mixer_version" ]; then
    echo "error: apt-get source cannot find libsdl2 or libsdl2-mixer" >&2
    exit 1
  fi
fi
flock -u 7
# Concurrent runs for one target wait for each other; the shared sources have their own lock.
exec 9>"$root/.lock-$target"
flock 9

sdl_options=(-DCMAKE_BUILD_TYPE=Release -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF)
# Only the built-in MP3 decoder: dolvan's music is MP3, and dr_mp3 needs no other library.
mixer_options=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_VENDORED=OFF
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF
  -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=OFF
  -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF
)
case "$target" in
  mingw)
    configure=(cmake -DCMAKE_TOOLCHAIN_FILE="$here/toolchain-mingw64.cmake")
    toolchain=g++-mingw-w64-x86-64-posix
    ;;
  emscripten)
    eval "$(emscripten_env)"
    configure=(emcmake cmake -DCMAKE_TOOLCHAIN_FILE="$here/toolchain-emscripten.cmake")
    toolchain=emscripten
    # No pthreads: a threaded build needs SharedArrayBuffer, so cross-origin isolation headers.
    sdl_options+=(-DSDL_THREADS=OFF -DSDL_PTHREADS=OFF)
    ;;
esac

prefix="$root/$target/sdl2-${sdl_version#*:}_mixer-${mixer_version#*:}"
# Each library's stamp names what it was built from, so changed options or a new toolchain
# rebuild it; SDL2_mixer is built against SDL2, so its stamp names SDL2's too.
sdl_stamp="$prefix/.dolvan-sdl2"
mixer_stamp="$prefix/.dolvan-sdl2_mixer"
sdl_signature="$toolchain $(dpkg-query -W -f='${Version}' "$toolchain") | sdl2 $sdl_version | ${sdl_options[*]}"
mixer_signature="$sdl_signature | mixer $mixer_version | ${mixer_options[*]}"
built() { [ -f "$1" ] && [ "$(cat "$1")" = "$2" ]; }

if built "$sdl_stamp" "$sdl_signature" && built "$mixer_stamp" "$mixer_signature"; then
  echo "sdl_cross: $target prefix up to date ($(($(date +%s) - started)) s)" >&2
  echo "$prefix"
  exit 0
fi

# Unpacked sources, one folder per version; unpacked aside and moved in whole, so that an
# interrupted fetch is redone.
fetch_source() {
  local package="$1" version="$2" dest="$root/src/$1_${2#*:}" tmp
  [ -d "$dest" ] && return 0
  tmp="$(mktemp -d "$root/src/.fetch-XXXXXX")"
  (cd "$tmp" && apt-get source -qq "$package=$version" >&2)
  # dpkg-source names the folder after the upstream version: no epoch, no Debian revision.
  version="${version#*:}"
  mv "$tmp/$package-${version%-*}" "$dest"
  rm -rf "$tmp"
  note "fetched $package $version"
}
exec 8>"$root/src/.lock"
flock 8
fetch_source libsdl2 "$sdl_version"
fetch_source libsdl2-mixer "$mixer_version"
flock -u 8
sdl_src="$root/src/libsdl2_${sdl_version#*:}"
mixer_src="$root/src/libsdl2-mixer_${mixer_version#*:}"

if [ "$target" = emscripten ] && [ ! -d "$EM_CACHE" ]; then
  # Seeded with Debian's prebuilt system libraries: building them on first use takes minutes.
  rm -rf "$EM_CACHE.tmp"
  cp -a /usr/share/emscripten/cache "$EM_CACHE.tmp"
  mv "$EM_CACHE.tmp" "$EM_CACHE"
  note "seeded $EM_CACHE"
fi

build="$root/$target/build"
build_one() {
  local name="$1" src="$2" t0
  shift 2
  t0=$(date +%s)
  rm -rf "${build:?}/$name"
  mkdir -p "$build"
  "${configure[@]}" -S "$src" -B "$build/$name" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" "$@" >"$build/$name.log" 2>&1 ||
    { tail -n 40 "$build/$name.log" >&2; exit 1; }
  cmake --build "$build/$name" -j "$DOLVAN_JOBS" >>"$build/$name.log" 2>&1 &&
    cmake --install "$build/$name" >>"$build/$name.log" 2>&1 ||
    { tail -n 40 "$build/$name.log" >&2; exit 1; }
  note "built $name in $(($(date +%s) - t0)) s (log: $build/$name.log)"
}
if ! built "$sdl_stamp" "$sdl_signature"; then
  # A new SDL2 starts from an empty prefix, so nothing of an older build is left in it.
  rm -rf "$prefix"
  build_one sdl2 "$sdl_src" "${sdl_options[@]}"
  echo "$sdl_signature" >"$sdl_stamp"
fi
if ! built "$mixer_stamp" "$mixer_signature"; then
  build_one sdl2_mixer "$mixer_src" "${mixer_options[@]}"
  echo "$mixer_signature" >"$mixer_stamp"
fi

{
  echo "sdl_cross: $target, $(($(date +%s) - started)) s:"
  printf '  %s\n' "${done_steps[@]}"
} >&2
echo "$prefix"
