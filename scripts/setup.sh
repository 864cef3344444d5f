#!/usr/bin/env bash
# Installs what the build needs on Debian 12 (only the packages that are missing), then configures
# the given CMake preset. Sourced by play.sh and test.sh.
set -euo pipefail

PACKAGES=(
    g++ cmake ninja-build pkg-config git
    libsdl2-dev libsdl2-image-dev libfreetype-dev libpng-dev fonts-dejavu-core
    nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev libssl-dev libutf8proc-dev libbox2d-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    clang-14 libclang-rt-14-dev
)
# The browser build and its tests (scripts/web.sh); Node and npm are added there when missing.
WEB_PACKAGES=(emscripten chromium python3 dpkg-dev)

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

configure_and_build() {
    local preset="$1"
    cmake --preset "$preset"
    cmake --build --preset "$preset"
}

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"
install_missing_packages
