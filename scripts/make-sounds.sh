#!/usr/bin/env bash
# Makes the game's sound effects and the lobby's loop with sox's synthesiser and writes them as Ogg
# Vorbis files to resources/sounds/ (the results are kept in the repository; the build does not run
# this). Needs the Debian package sox. Each effect is under half a second, peaks at -6 dBFS or lower
# and is about as loud as the others (an RMS level near -17 dBFS); the loop peaks at -20 dBFS.
# `bash scripts/make-sounds.sh check` prints the length and levels of every file.
# sox runs with -R (its random numbers the same each run), so the same script makes the same files.
#
# Ogg Vorbis: SDL2_mixer and the browsers' Web Audio (decodeAudioData) both decode it, and, unlike
# MP3, it has no encoder padding, so the loop comes round without a gap.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="$ROOT/resources/sounds"
RATE=44100
QUALITY=3
# The loop plays for minutes: a finer quality keeps the codec's noise at its seam below a step of the wave.
declare -A QUALITY_OF=([lobby]=6)

if ! command -v sox >/dev/null; then
    source "$ROOT/scripts/setup.sh"
    PACKAGES=("${SOUND_TOOL_PACKAGES[@]}")
    install_missing_packages
fi

# effect NAME PEAK_DB CHANNELS SYNTH... -- EFFECTS... : CHANNELS voices synthesised from silence (one
# synth tone each), 12 dB of headroom so filters cannot clip, then EFFECTS, mixed down to mono and
# normalised to PEAK_DB.
effect() {
    local name="$1" peak="$2" channels="$3"
    shift 3
    local synth=()
    while [ "$1" != "--" ]; do synth+=("$1"); shift; done
    shift
    sox -R -D -r "$RATE" -c "$channels" -n -c 1 -C "${QUALITY_OF[$name]:-$QUALITY}" "$OUT/$name.ogg" \
        "${synth[@]}" gain -12 "$@" remix - gain -n "$peak"
}

make_all() {
    mkdir -p "$OUT"
    local parts
    parts="$(mktemp -d)"
    trap 'rm -rf "$parts"' RETURN
    # A passenger let through: a soft rising glide.
    effect let-through -12 1 synth 0.22 sine 440:880 -- fade q 0.01 0.22 0.12
    # Turned back: the same kind of glide, falling.
    effect turned-back -12 1 synth 0.24 sine 620:300 -- fade q 0.01 0.24 0.14
    # The stamp: a short low thump with a papery edge.
    effect stamp -8 2 synth 0.14 sine 150:70 brownnoise -- lowpass 1800 fade p 0.002 0.14 0.12
    # A right decision: two clear notes (C6, then E6), their highest overtones filtered off.
    effect right -6 2 synth 0.3 pluck C6 pluck E6 -- delay 0 0.08 lowpass 5000 fade p 0 0.3 0.2
    # A wrong decision: a low, rough buzz.
    effect wrong -8 2 synth 0.32 square 155 square 165 -- lowpass 900 tremolo 7 90 fade q 0.01 0.32 0.08
    # A star lit: a quick high sparkle up (G6, then C7).
    effect star -8 2 synth 0.26 sine G6 sine C7 -- delay 0 0.07 fade p 0.005 0.26 0.18
    # Coins paid: two metallic pings.
    effect coins -6 2 synth 0.3 pluck B6 pluck E7 -- delay 0 0.09 highpass 600 lowpass 7000 fade p 0 0.3 0.2
    # The wanted person caught: a short two-tone alarm, high-low-high-low.
    sox -R -D -r "$RATE" -c 1 -n "$parts/high.wav" synth 0.11 triangle 990 fade q 0.005 0.11 0.01
    sox -R -D -r "$RATE" -c 1 -n "$parts/low.wav" synth 0.11 triangle 740 fade q 0.005 0.11 0.01
    sox -R -D "$parts/high.wav" "$parts/low.wav" "$parts/high.wav" "$parts/low.wav" -C "$QUALITY" \
        "$OUT/caught.ogg" lowpass 3000 fade q 0 0.44 0.08 gain -n -12
    # The day's end: three notes up (C5, E5, G5), the last one held.
    effect day-end -6 3 synth 0.46 pluck C5 pluck E5 pluck G5 -- delay 0 0.1 0.2 lowpass 4000 fade p 0 0.46 0.2
    # A button: a soft tick.
    effect button -11 1 synth 0.05 sine 1200:700 -- fade p 0.001 0.05 0.04
    # A purchase: a ping over a chord (E6 over C5 and G5).
    effect purchase -6 3 synth 0.4 pluck C5 pluck G5 pluck E6 -- delay 0 0 0.06 lowpass 5000 fade p 0 0.4 0.25
    # Not enough coins: two low notes down, muted.
    effect not-enough -8 2 synth 0.3 triangle 330 triangle 247 -- delay 0 0.13 lowpass 1500 \
        fade q 0.005 0.3 0.1
    # The lobby: a quiet 8-second pad (about C3, G3, E4) with a slow swell. Every tone fits a whole
    # number of cycles into the 8 seconds and the swell two, so the end meets the start without a click.
    effect lobby -20 3 synth 8 sine 130.75 sine 196.0 sine 329.625 -- tremolo 0.25 40
}

# The length and levels of each file, and whether the loop comes round without a click: across the
# point where its end meets its start, no step between two samples is much larger than inside the loop.
check() {
    for file in "$OUT"/*.ogg; do
        printf '%-16s %6.3f s  %s\n' "$(basename "$file")" "$(soxi -D "$file")" \
            "$(sox "$file" -n stats 2>&1 | awk '/^Pk lev dB/ {p=$4} /^RMS lev dB/ {r=$4}
                                               END {printf "peak %6.1f dBFS  RMS %6.1f dBFS", p, r}')"
    done
    local seam inside
    seam=$(sox "$OUT/lobby.ogg" "$OUT/lobby.ogg" -n trim 7.99 0.02 stat 2>&1 | awk '/Maximum delta/ {print $3}')
    inside=$(sox "$OUT/lobby.ogg" -n stat 2>&1 | awk '/Maximum delta/ {print $3}')
    echo "lobby loop: largest step across the seam $seam, inside the loop $inside"
    # The codec's own noise moves a sample by a few thousandths; a click would be a step near the
    # wave's whole height (about 0.1).
    awk -v s="$seam" -v i="$inside" 'BEGIN { exit !(s <= 2 * i) }' || { echo "the loop clicks" >&2; return 1; }
}

case "${1:-make}" in
    make) make_all && check ;;
    check) check ;;
    *) echo "usage: make-sounds.sh [make|check]" >&2; exit 2 ;;
esac
