#!/usr/bin/env bash
# Synthesises the demo scene's three short tracks with sox and encodes them with lame.
# Usage: scripts/make_demo_music.sh [output-folder]   (default: demo/music)
set -euo pipefail

OUT="${1:-$(cd "$(dirname "$0")/.." && pwd)/demo/music}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
RATE=44100
mkdir -p "$OUT"

# voice FILE WAVE BEAT NOTE[:BEATS] ... : one line of notes, "-" is a rest; each note is
# shaped so that repeated notes are heard apart.
voice() {
    local file="$1" wave="$2" beat="$3"
    shift 3
    local parts=() k=0
    for n in "$@"; do
        local name="${n%%:*}" beats=1
        [[ "$n" == *:* ]] && beats="${n##*:}"
        local len
        len="$(awk -v b="$beat" -v n="$beats" 'BEGIN { printf "%.4f", b * n }')"
        local part="$WORK/$(basename "$file").$k.wav"
        if [ "$name" = "-" ]; then
            sox -n -r $RATE -c 1 "$part" trim 0 "$len"
        else
            sox -n -r $RATE -c 1 "$part" synth "$len" "$wave" "$name" \
                fade q 0.01 "$len" "$(awk -v l="$len" 'BEGIN { printf "%.4f", l * 0.4 }')"
        fi
        parts+=("$part")
        k=$((k + 1))
    done
    sox "${parts[@]}" "$file"
}

# encode NAME WAV...: mixes the voices into NAME.mp3 (mono, 48 kb/s: small enough to commit).
encode() {
    local name="$1"
    shift
    sox -m "$@" -r $RATE -c 1 "$WORK/$name.wav" norm -3 fade 0 -0 0.5
    lame --quiet -m m -b 48 --noreplaygain "$WORK/$name.wav" "$OUT/$name.mp3"
}

# Waltz: three beats to the bar, bass on one, chord on two and three; about 14 s.
W=0.45
voice "$WORK/w_mel.wav" pluck $W \
    E5:2 G5 C6:2 B5 A5:2 G5 E5:3 F5:2 A5 D6:2 C6 B5:2 G5 F5:3 \
    E5:2 G5 C6:2 E6 D6:2 B5 G5:3 A5 B5 C6 D6 B5 G5 C6:3 -:3
voice "$WORK/w_bass.wav" sine $W \
    C3 E4 E4 C3 E4 E4 F3 A4 A4 C3 E4 E4 G2 F4 F4 G2 F4 F4 G2 D4 D4 G2 D4 D4 \
    C3 E4 E4 C3 E4 E4 G2 F4 F4 G2 B3 B3 F3 A3 C4 G2 B3 D4 C3 E4 G4 -:3
encode waltz "$WORK/w_mel.wav" "$WORK/w_bass.wav"

# Polka: quick two-beat, oom-pah bass; about 12 s.
P=0.25
voice "$WORK/p_mel.wav" square $P \
    G4 A4 B4 G4 D5:2 D5:2 E5 D5 C5 B5 A4:2 -:2 F#4 G4 A4 F#4 C5:2 C5:2 D5 C5 B4 A4 G4:2 -:2 \
    G4 A4 B4 G4 D5:2 D5:2 E5 F#5 G5 E5 D5:2 B4:2 C5 A4 F#4 A4 G4:2 G5:2 G4:4
voice "$WORK/p_bass.wav" sine $P \
    G2 - D3 - G2 - D3 - G2 - D3 - G2 - D3 - D3 - A3 - D3 - A3 - D3 - A3 - G2 - D3 - \
    G2 - D3 - G2 - D3 - C3 - G3 - C3 - G3 - D3 - A3 - D3 - A3 - G2 - D3 - G2:4
encode polka "$WORK/p_mel.wav" "$WORK/p_bass.wav"

# Lullaby: slow and soft, a sine tune over held fifths; about 18 s.
L=0.6
voice "$WORK/l_mel.wav" sine $L \
    E5:2 G5 E5:2 D5 C5:2 D5 E5:3 G5:2 A5 G5:2 E5 D5:3 -:3 \
    E5:2 G5 E5:2 D5 C5:2 D5 E5:2 D5 C5:6
voice "$WORK/l_bass.wav" triangle $L \
    C3:6 A2:6 F2:6 G2:6 C3:6 A2:6 G2:6 C3:6
encode lullaby "$WORK/l_mel.wav" "$WORK/l_bass.wav"

for f in waltz polka lullaby; do
    echo "$OUT/$f.mp3: $(soxi -D "$OUT/$f.mp3") s, $(stat -c %s "$OUT/$f.mp3") bytes"
done
