#!/usr/bin/env bash
# Screenshots of the terms, a day, its result and the lobby in windows of today's phone shapes (9:16,
# 19.5:9 and 21:9), in Russian and in English, played through an input script in an offscreen window:
# build/shape-screenshots/<lang>-<width>x<height>-<moment>.png. Look at them for anything cut off or
# overlapping.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
configure_and_build debug
OUT="$ROOT/build/shape-screenshots"
mkdir -p "$OUT"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

shoot() {  # LANG WIDTH HEIGHT
    local name="$1-$2x$3" run="$WORK/$1-$2x$3"
    mkdir -p "$run"
    {
        printf 'resize %s %s\nframes 10\nscreenshot %s\n' "$2" "$3" "$OUT/$name-1-terms.png"
        printf 'click WindowsManager/License/LicenseToggle\nframes 5\nclick WindowsManager/License/PlayButton\n'
        printf 'frames 200\nkey enter\nframes 200\nscreenshot %s\n' "$OUT/$name-2-day.png"
        # Every passenger let through, right or wrong, until the day ends.
        for _ in $(seq 1 25); do printf 'swipe right\nframes 150\n'; done
        printf 'wait-window Result\nframes 120\nscreenshot %s\n' "$OUT/$name-3-result.png"
        printf 'key enter\nwait-window Lobby\nframes 60\nscreenshot %s\n' "$OUT/$name-4-lobby.png"
    } > "$run/script.txt"
    HOME="$run" XDG_DATA_HOME="$run/data" SDL_VIDEODRIVER=offscreen \
        "$ROOT/build/debug/checkpoint" --prefs "$run/progress.db" --analytics off --lang "$1" \
        --script "$run/script.txt"
}

pids=()
for lang in ru en; do
    for size in "540 960" "540 1170" "540 1260"; do
        # shellcheck disable=SC2086
        shoot "$lang" $size &
        pids+=("$!")
    done
done
for pid in "${pids[@]}"; do wait "$pid"; done
ls "$OUT"/*.png
