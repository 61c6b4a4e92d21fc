#!/usr/bin/env bash
# Builds static SDL2, SDL2_mixer, zlib, libarchive (and liblzma and libpng for Windows) from
# Debian's source packages for cross-building dolvan.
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
# none; a version the archive lists but cannot serve gives way to the next lower one), builds
# and installs the libraries, and prints the install prefix as the last line of standard
# output. The prefix holds lib/cmake/SDL2 and lib/cmake/SDL2_mixer (find_package(SDL2
# CONFIG), find_package(SDL2_mixer CONFIG); targets SDL2::SDL2main, SDL2::SDL2-static,
# SDL2_mixer::SDL2_mixer-static) and sdl2.pc (SDL2_mixer installs no .pc when static), and
# static zlib (libz.a, found by find_package(ZLIB): ZLIB::ZLIB) and libarchive (libarchive.a,
# found by find_package(LibArchive): LibArchive::LibArchive, which names no dependency, so
# link ZLIB::ZLIB after it, and on Windows LibLZMA::LibLZMA; on Windows compile its users with
# LIBARCHIVE_STATIC, or archive.h declares its functions as DLL imports). libarchive has its
# readers for zip (stored and deflate), lha, tar, gzip, 7z (stored, deflate, PPMd, and on
# Windows LZMA and LZMA2 through static liblzma, found by find_package(LibLZMA); no bzip2 or
# encryption), and no XML, crypto or ACL support, nor iconv but on the web page (whose
# program gives it). For mingw also static libpng
# (find_package(PNG): PNG::PNG), for the scene checker. A run whose prefix was already built
# from the same source
# versions, toolchain and options only prints it. The summary goes to standard error.
# With --env: prints `export` lines that the build of dolvan needs for that target (emscripten:
# its writable cache EM_CACHE, NODE_PATH for the optimizer's acorn and EMSDK_PYTHON, Debian's
# python for its compiler); nothing for mingw.
# Web links also need -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE with $autoResumeAudioContext and
# $dynCall (SDL's audio calls them; only the -sUSE_SDL=2 port adds them by itself).
#
# Everything lives under ${DOLVAN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/dolvan}, outside the
# clone: src/ the unpacked sources (src/.unfetchable the versions apt-get source could not
# fetch), TARGET/build the build trees and logs, TARGET/sdl2-V_mixer-V the prefix, emcache-V
# emscripten's cache.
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
  # The compiler's wrapper runs the first python3 on PATH: Debian's emscripten is made for
  # Debian's python, and a version manager's shim there would cost every configure check (a
  # compiler run or two each) a start-up of its own.
  echo "export EMSDK_PYTHON=/usr/bin/python3"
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

# The source versions the local package lists know, highest first (dpkg's order).
source_versions() {
  local all best v
  all="$(apt-cache showsrc --only-source "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -u)"
  while [ -n "$all" ]; do
    best=""
    for v in $all; do
      if [ -z "$best" ] || dpkg --compare-versions "$v" gt "$best"; then best="$v"; fi
    done
    echo "$best"
    all="$(printf '%s\n' $all | grep -vxF "$best" || true)"
  done
}
# The version `apt-get source` would fetch: the highest listed, leaving out those it could not
# fetch before (a security update listed but not on the mirror).
unfetchable="$root/src/.unfetchable"
source_version() {
  local v
  for v in $(source_versions "$1"); do
    grep -qsxF "$1=$v" "$unfetchable" || { echo "$v"; return 0; }
  done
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

packages=(libsdl2 libsdl2-mixer zlib libarchive)
# For Windows: 7-Zip's LZMA, and PNG pictures for the scene checker, which is built for
# Windows, not for the web page.
[ "$target" = mingw ] && packages+=(xz-utils libpng1.6)
declare -A version
pick_versions() {
  local p
  for p in "${packages[@]}"; do
    version[$p]="$(source_version "$p")"
    [ -n "${version[$p]}" ] || return 1
  done
}
if ! pick_versions; then
  add_deb_src
  $SUDO apt-get update -qq
  note "updated the package lists"
  if ! pick_versions; then
    echo "error: apt-get source cannot find one of: ${packages[*]}" >&2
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
zlib_options=(-DCMAKE_BUILD_TYPE=Release)
# 7-Zip writes LZMA2 by default: liblzma decodes it (the library alone, no programs). Only
# for Windows: the web page takes zip and lzh archives, and every byte of its program is
# fetched before the first frame.
lzma_options=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF)
png_options=(-DCMAKE_BUILD_TYPE=Release -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF
  -DPNG_EXECUTABLES=OFF)
# Scenes come as zip (deflate), lha, tar, gzip or 7z: zlib and liblzma are the codecs they need. No
# programs, tests, crypto (CNG would import bcrypt.dll), iconv (but on the web page, below),
# XML formats, file system metadata or regular expressions (only its writers use them).
archive_options=(
  -DCMAKE_BUILD_TYPE=Release -DENABLE_TEST=OFF -DENABLE_COVERAGE=OFF
  -DENABLE_TAR=OFF -DENABLE_CPIO=OFF -DENABLE_CAT=OFF
  -DENABLE_ZLIB=ON -DENABLE_LZMA=OFF -DENABLE_BZip2=OFF -DENABLE_LZ4=OFF -DENABLE_ZSTD=OFF
  -DENABLE_LZO=OFF -DENABLE_LIBB2=OFF
  -DENABLE_OPENSSL=OFF -DENABLE_MBEDTLS=OFF -DENABLE_NETTLE=OFF -DENABLE_CNG=OFF
  -DENABLE_LIBXML2=OFF -DENABLE_EXPAT=OFF -DENABLE_PCREPOSIX=OFF -DENABLE_LIBGCC=OFF
  -DENABLE_ICONV=OFF -DENABLE_ACL=OFF -DENABLE_XATTR=OFF -DPOSIX_REGEX_LIB=NONE
)
case "$target" in
  mingw)
    configure=(cmake -DCMAKE_TOOLCHAIN_FILE="$here/toolchain-mingw64.cmake")
    toolchain=g++-mingw-w64-x86-64-posix
    lzma=1
    archive_options+=(-DENABLE_LZMA=ON) # the last of two settings counts
    ;;
  emscripten)
    eval "$(emscripten_env)"
    configure=(emcmake cmake -DCMAKE_TOOLCHAIN_FILE="$here/toolchain-emscripten.cmake")
    toolchain=emscripten
    # No pthreads: a threaded build needs SharedArrayBuffer, so cross-origin isolation headers.
    sdl_options+=(-DSDL_THREADS=OFF -DSDL_PTHREADS=OFF)
    # Nor what the page never starts, which would only make it larger to fetch: the window's
    # pixels go to the canvas from a surface (no GL, no SDL renderer), and no gamepads.
    sdl_options+=(-DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF -DSDL_RENDER=OFF
      -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF)
    # An lzh's names in code page 932 or 1252 reach the library's iconv, which the page's
    # program gives from its own code page tables (platform/web/web_iconv.cpp), not the C
    # library's; Windows converts through its code pages instead.
    archive_options+=(-DENABLE_ICONV=ON) # the last of two settings counts
    lzma=""
    ;;
esac

# The prefix and each library's stamp, from the versions picked. Each stamp names what its
# library was built from, so changed options or a new toolchain rebuild it; SDL2_mixer is
# built against SDL2 and libarchive against zlib and liblzma, so their stamps name those too.
signatures() {
  local tc
  tc="$toolchain $(dpkg-query -W -f='${Version}' "$toolchain")"
  prefix="$root/$target/sdl2-${version[libsdl2]#*:}_mixer-${version[libsdl2-mixer]#*:}"
  sdl_signature="$tc | sdl2 ${version[libsdl2]} | ${sdl_options[*]}"
  mixer_signature="$sdl_signature | mixer ${version[libsdl2-mixer]} | ${mixer_options[*]}"
  zlib_signature="$tc | zlib ${version[zlib]} | ${zlib_options[*]}"
  lzma_signature="${lzma:+$tc | xz-utils ${version[xz-utils]} | ${lzma_options[*]}}"
  archive_signature="$zlib_signature${lzma:+ | $lzma_signature} | libarchive ${version[libarchive]} | ${archive_options[*]}"
  png_signature="$zlib_signature | libpng ${version[libpng1.6]:-} | ${png_options[*]}"
}
signatures
built() { [ -f "$prefix/.dolvan-$1" ] && [ "$(cat "$prefix/.dolvan-$1")" = "$2" ]; }
all_built() {
  built sdl2 "$sdl_signature" && built sdl2_mixer "$mixer_signature" &&
    built zlib "$zlib_signature" && { [ -z "$lzma" ] || built lzma "$lzma_signature"; } &&
    built libarchive "$archive_signature" &&
    { [ "$target" != mingw ] || built libpng "$png_signature"; }
}

if all_built; then
  echo "sdl_cross: $target prefix up to date ($(($(date +%s) - started)) s)" >&2
  echo "$prefix"
  exit 0
fi

# Unpacked sources, one folder per version; unpacked aside and moved in whole, so that an
# interrupted fetch is redone. A version that cannot be fetched is noted, and the next lower
# one is tried.
fetch_one() {
  local package="$1" v="$2" dest="$root/src/$1_${2#*:}" tmp
  [ -d "$dest" ] && return 0
  tmp="$(mktemp -d "$root/src/.fetch-XXXXXX")"
  if ! (cd "$tmp" && apt-get source -qq "$package=$v" >&2); then
    rm -rf "$tmp"
    return 1
  fi
  # dpkg-source names the folder after the upstream version: no epoch, no Debian revision.
  v="${v#*:}"
  mv "$tmp/$package-${v%-*}" "$dest"
  rm -rf "$tmp"
  note "fetched $package $v"
}
fetch_source() {
  local package="$1"
  until fetch_one "$package" "${version[$package]}"; do
    echo "sdl_cross: $package ${version[$package]} cannot be fetched; trying an older one" >&2
    echo "$package=${version[$package]}" >>"$unfetchable"
    version[$package]="$(source_version "$package")"
    if [ -z "${version[$package]}" ]; then
      echo "error: no version of $package can be fetched" >&2
      exit 1
    fi
  done
}
exec 8>"$root/src/.lock"
flock 8
for p in "${packages[@]}"; do fetch_source "$p"; done
flock -u 8
signatures
src() { echo "$root/src/$1_${version[$1]#*:}"; }

if [ "$target" = emscripten ] && [ ! -d "$EM_CACHE" ]; then
  # Seeded with Debian's prebuilt system libraries: building them on first use takes minutes.
  rm -rf "$EM_CACHE.tmp"
  cp -a /usr/share/emscripten/cache "$EM_CACHE.tmp"
  mv "$EM_CACHE.tmp" "$EM_CACHE"
  note "seeded $EM_CACHE"
fi

build="$root/$target/build"
# Configures and builds one library (all of it, or the target after --target), logging to
# TARGET/build/NAME.log; with --install, installs it too.
build_one() {
  local name="$1" src="$2" targets=() install=""
  shift 2
  t0=$(date +%s)
  if [ "${1:-}" = --install ]; then
    install=1
    shift
  fi
  if [ "${1:-}" = --target ]; then
    targets=(--target "$2")
    shift 2
  fi
  rm -rf "${build:?}/$name"
  mkdir -p "$build"
  "${configure[@]}" -S "$src" -B "$build/$name" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" "$@" >"$build/$name.log" 2>&1 ||
    { tail -n 40 "$build/$name.log" >&2; exit 1; }
  cmake --build "$build/$name" -j "$DOLVAN_JOBS" "${targets[@]}" >>"$build/$name.log" 2>&1 ||
    { tail -n 40 "$build/$name.log" >&2; exit 1; }
  [ -z "$install" ] || cmake --install "$build/$name" >>"$build/$name.log" 2>&1 ||
    { tail -n 40 "$build/$name.log" >&2; exit 1; }
}
# Marks a library built (its stamp) once it is in the prefix.
finish() {
  echo "$2" >"$prefix/.dolvan-$1"
  note "built $1 in $(($(date +%s) - t0)) s (log: $build/$1.log)"
}
# A new SDL2 starts from an empty prefix, so nothing of an older build is left in it.
built sdl2 "$sdl_signature" || rm -rf "$prefix"
mkdir -p "$prefix"
# SDL2 and SDL2_mixer build beside the codecs and libarchive, which need nothing of them:
# most of each build is its configure step, one check at a time (for the web page every check
# runs the emscripten compiler).
(
  done_steps=()
  if ! built sdl2 "$sdl_signature"; then
    build_one sdl2 "$(src libsdl2)" --install "${sdl_options[@]}"
    finish sdl2 "$sdl_signature"
  fi
  if ! built sdl2_mixer "$mixer_signature"; then
    build_one sdl2_mixer "$(src libsdl2-mixer)" --install "${mixer_options[@]}"
    finish sdl2_mixer "$mixer_signature"
  fi
  [ ${#done_steps[@]} -eq 0 ] || printf 'sdl_cross: %s\n' "${done_steps[@]}" >&2
) &
sdl_chain=$!
trap 'kill "$sdl_chain" 2>/dev/null || true' EXIT
# zlib and libarchive always build a shared library beside the static one: only the static
# library, its headers and .pc are installed, so nothing links the program to a DLL. zlib
# builds from a copy of its source, which its configuration changes (it moves zconf.h away).
if ! built zlib "$zlib_signature"; then
  mkdir -p "$build"
  rm -rf "$build/zlib-src"
  cp -a "$(src zlib)" "$build/zlib-src"
  # Debian's source leaves out win32/, whose resource file zlib's CMake names for the shared
  # library wherever the compiler is not MinGW; the static library does not use it.
  mkdir -p "$build/zlib-src/win32"
  touch "$build/zlib-src/win32/zlib1.rc"
  build_one zlib "$build/zlib-src" --target zlibstatic "${zlib_options[@]}"
  mkdir -p "$prefix/include" "$prefix/lib/pkgconfig"
  cp "$build/zlib-src/zlib.h" "$build/zlib/zconf.h" "$prefix/include/"
  cp "$build/zlib/"lib*.a "$prefix/lib/libz.a"
  cp "$build/zlib/zlib.pc" "$prefix/lib/pkgconfig/"
  finish zlib "$zlib_signature"
fi
if [ -n "$lzma" ] && ! built lzma "$lzma_signature"; then
  build_one lzma "$(src xz-utils)" --target liblzma "${lzma_options[@]}"
  cp -r "$(src xz-utils)/src/liblzma/api/lzma.h" "$(src xz-utils)/src/liblzma/api/lzma" \
    "$prefix/include/"
  cp "$build/lzma/liblzma.a" "$prefix/lib/liblzma.a"
  finish lzma "$lzma_signature"
fi
if ! built libarchive "$archive_signature"; then
  # For Windows libarchive would run a program to learn whether zlib was built with
  # ZLIB_WINAPI (ours is not); a cross build cannot run it (CMake 3.25 crashes trying), so
  # the answer is given, for the library it would be asked of.
  build_one libarchive "$(src libarchive)" --target archive_static "${archive_options[@]}" \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" \
    -DZLIB_WINAPI=0 -DZLIB_WINAPI_WITH_LIB="$prefix/lib/libz.a" \
    ${lzma:+-DLIBLZMA_INCLUDE_DIR="$prefix/include" -DLIBLZMA_LIBRARY="$prefix/lib/liblzma.a"}
  cp "$(src libarchive)/libarchive/archive.h" "$(src libarchive)/libarchive/archive_entry.h" \
    "$prefix/include/"
  cp "$build/libarchive/libarchive/"lib*.a "$prefix/lib/libarchive.a"
  cp "$build/libarchive/build/pkgconfig/libarchive.pc" "$prefix/lib/pkgconfig/"
  finish libarchive "$archive_signature"
fi
if [ "$target" = mingw ] && ! built libpng "$png_signature"; then
  build_one libpng "$(src libpng1.6)" --install "${png_options[@]}" \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a"
  finish libpng "$png_signature"
fi

wait "$sdl_chain" || exit 1
trap - EXIT
{
  echo "sdl_cross: $target, $(($(date +%s) - started)) s:"
  printf '  %s\n' "${done_steps[@]}"
} >&2
echo "$prefix"
