#!/usr/bin/env bash
# Makes the screenshots of the moments the game explains itself (the prohibited kinds by name, a
# wrong decision's reason, the result's counts, the store with an item too dear), in Russian and in
# English, in an offscreen window: build/screenshots/<lang>-<moment>.png.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
configure_and_build debug
OUT="$ROOT/build/screenshots"
mkdir -p "$OUT"
HOME_DIR="$(mktemp -d)"
trap 'rm -rf "$HOME_DIR"' EXIT
HOME="$HOME_DIR" XDG_DATA_HOME="$HOME_DIR/data" SDL_VIDEODRIVER=offscreen CHECKPOINT_SCREENSHOTS="$OUT" \
    "$ROOT/build/debug/tests/e2e_tests" --gtest_filter='BothLanguages/RulesInWordsScreenshotsTest.*'
ls "$OUT"/*.png
