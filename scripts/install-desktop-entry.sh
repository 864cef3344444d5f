#!/usr/bin/env bash
# Adds Checkpoint to the desktop's application menu for this user: the desktop entry from desktop/,
# pointed at the built binary (build/release by default, or the one given) and at the shield icon.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
binary="$(realpath "${1:-$root/build/release/checkpoint}")"
[ -x "$binary" ] || { echo "no game binary at $binary: build it first (bash scripts/play.sh)" >&2; exit 1; }
data="${XDG_DATA_HOME:-$HOME/.local/share}"
mkdir -p "$data/applications" "$data/icons/hicolor/scalable/apps"
cp "$root/resources/sprites/Badge.svg" "$data/icons/hicolor/scalable/apps/checkpoint.svg"
sed -e "s|^Exec=checkpoint$|Exec=\"$binary\"|" "$root/desktop/checkpoint.desktop" \
    > "$data/applications/checkpoint.desktop"
echo "Installed $data/applications/checkpoint.desktop"
