#!/usr/bin/env bash
# The browser build: installs emscripten (and Chromium and Node for the tests), builds the page in
# build/web with the `web` preset, then
#   bash scripts/web.sh [serve] [PORT]   serves it on http://localhost:PORT/ (default 8080)
#   bash scripts/web.sh test             runs the unit tests under Node and the phone test in Chromium
#   bash scripts/web.sh bench            measures the page beside a bare WebGL 2 page (build/web-bench/)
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

# emcc runs parts of itself on Node and needs Debian's Node modules from -O1 on.
export NODE_PATH=/usr/share/nodejs
configure_and_build web

case "$MODE" in
    serve)
        exec node "$ROOT/web/serve.mjs" "$ROOT/build/web" "$PORT"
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
