#!/usr/bin/env bash
# The browser build: installs emscripten (and Chromium and Node for the tests), builds the page in
# build/web with the `web` preset, then
#   bash scripts/web.sh [serve] [PORT]   serves it on http://localhost:PORT/ (default 8080)
#   bash scripts/web.sh test             runs the unit tests under Node and the phone test in Chromium
#   bash scripts/web.sh bench            writes the page's sizes and first-frame time to bench/web/
set -euo pipefail

MODE="${1:-serve}"
PORT="${2:-8080}"
case "$MODE" in
    serve | test | bench) ;;
    *) echo "usage: $0 [serve [PORT] | test | bench]" >&2; exit 2 ;;
esac
if ! [[ "$PORT" =~ ^[0-9]{2,5}$ ]] || [ "$PORT" -gt 65535 ]; then
    echo "$0: PORT must be a number from 10 to 65535" >&2
    exit 2
fi

source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
PACKAGES=("${WEB_PACKAGES[@]}")
# Any Node will do (the machine may have one that is not Debian's); Debian's brings npm with it.
command -v node >/dev/null || PACKAGES+=(nodejs)
command -v npm >/dev/null || PACKAGES+=(npm)
install_missing_packages

# Box2D has no wasm build on Debian: its source package is unpacked for the build to compile. apt
# reads a source list of its own here, so the machine's sources stay as they are.
unpack_box2d_source() {
    local deps="$ROOT/build/web-deps"
    [ -f "$deps/box2d/include/box2d/box2d.h" ] && return 0
    local apt="$deps/apt"
    rm -rf "$apt" "$deps/box2d"
    mkdir -p "$apt/lists/partial" "$apt/source"
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
        >"$apt/sources.list"
    local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/none"
                   -o "Dir::State::Lists=$apt/lists" -o "APT::Sandbox::User=root")
    apt-get "${options[@]}" update -qq
    (cd "$apt/source" && apt-get "${options[@]}" source --download-only -qq box2d=2.4.1-3)
    dpkg-source --no-check -x "$apt/source/box2d_2.4.1-3.dsc" "$deps/box2d" >/dev/null
}
unpack_box2d_source

# emcc runs parts of itself on Node and needs Debian's Node modules from -O1 on.
export NODE_PATH=/usr/share/nodejs
configure_and_build web

case "$MODE" in
    serve)
        echo "Serving the game on http://localhost:$PORT/ (Ctrl-C stops)"
        exec python3 -m http.server "$PORT" --bind 127.0.0.1 --directory "$ROOT/build/web"
        ;;
    test)
        ctest --preset web -j "$(nproc)"
        (cd "$ROOT/tests/web" && npm ci --no-audit --no-fund --silent)
        node --test "$ROOT/tests/web/"
        ;;
    bench)
        (cd "$ROOT/tests/web" && npm ci --no-audit --no-fund --silent)
        node "$ROOT/bench/web/measure.mjs"
        ;;
esac
