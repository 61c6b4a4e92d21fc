#!/bin/sh
# Prints the functions the web program's ASYNCIFY leaves as they are: functions that never run
# while the program waits (a pause or a fetch), so need no code to stop and resume them.
# Usage: no_pause_list.sh NM LIBARCHIVE.a LIBZ.a LIBSDL2.a
# libarchive and zlib read an archive held in memory and call nothing of the program; of
# SDL, its pixel, surface, audio conversion and string code and its error text; of the C
# library, formatting and reading numbers. None of them calls a function that waits; a
# surface's pixel format is freed under a spin lock that only sleeps while another thread
# holds it, and the page has one thread. tests/web/pause_paths.py checks the built program.
set -eu
nm="$1"
"$nm" --defined-only "$2" "$3" 2>/dev/null | awk '$2 ~ /^[Tt]$/ {print $3}'
"$nm" --defined-only "$4" 2>/dev/null | awk '
  /:$/ { member = $1; next }
  $2 ~ /^[Tt]$/ && member ~ /^SDL_(RLEaccel|blit.*|fillrect|pixels|rect|stretch|yuv|surface|bmp|audiocvt|audiotypecvt|mixer|string|stdlib|crc32|iconv|error)\.c\.o:$/ { print $3 }'
printf '%s\n' printf_core fmt_fp pop_arg out pad fmt_x fmt_o fmt_u getint __floatscan scanexp \
  decfloat hexfloat __shgetc __shlim strtod strtof strtold
