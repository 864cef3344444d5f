#!/usr/bin/env bash
# Installs what the build needs on Debian 12 (only the packages that are missing) and unpacks
# Box2D's source package for the build to compile; configure_and_build then builds a CMake preset.
# Sourced by play.sh, test.sh and web.sh.
set -euo pipefail

PACKAGES=(
    g++ cmake ninja-build pkg-config git
    libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libfreetype-dev libpng-dev fonts-dejavu-core
    nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev libssl-dev libutf8proc-dev dpkg-dev
    libgtest-dev libgmock-dev libbenchmark-dev openssl lld
    clang-14 libclang-rt-14-dev
)
# The browser build and its tests (scripts/web.sh; rsvg-convert draws the home-screen icons); Node and
# npm are added there when missing.
WEB_PACKAGES=(emscripten chromium python3 librsvg2-bin)
# Making the sound files (scripts/make-sounds.sh; the results are in the tree, the build needs none).
SOUND_TOOL_PACKAGES=(sox)
# The balance report (scripts/balance.sh) draws with matplotlib; the test suite reads its table with
# python3 alone.
BALANCE_PACKAGES=(python3 python3-matplotlib)
PACKAGES+=(python3)

install_missing_packages() {
    local missing=()
    for package in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

# configure_and_build PRESET [TARGET...]: configures the preset and builds the targets (all by default).
configure_and_build() {
    local preset="$1"
    shift
    cmake --preset "$preset"
    if [ $# -gt 0 ]; then
        cmake --build --preset "$preset" --target "$@"
    else
        cmake --build --preset "$preset"
    fi
}

# Box2D is compiled with the game (cmake/Box2dSource.cmake) from Debian's own source package. apt
# reads a source list of its own here, made from the machine's own archive entries, so the machine's
# sources stay as they are; apt checks the files against the archive's signed index.
unpack_box2d_source() {
    local deps="$ROOT/build/deps"
    [ -f "$deps/box2d/include/box2d/box2d.h" ] && return 0
    local apt="$deps/apt"
    rm -rf "$apt" "$deps/box2d"
    mkdir -p "$apt/lists/partial" "$apt/source"
    bash "$ROOT/scripts/apt-source-lines.sh" >"$apt/sources.list"
    [ -s "$apt/sources.list" ] || { echo "No Debian archive for this release in the machine's apt sources" >&2; exit 1; }
    local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/none"
                   -o "Dir::State::Lists=$apt/lists" -o "APT::Sandbox::User=root")
    apt-get "${options[@]}" update -qq
    (cd "$apt/source" && apt-get "${options[@]}" source --download-only -qq box2d=2.4.1-3)
    dpkg-source --no-check -x "$apt/source/box2d_2.4.1-3.dsc" "$deps/box2d" >/dev/null
}

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"
install_missing_packages
unpack_box2d_source
