#!/usr/bin/env bash
# Builds the game with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test, then the
# browser build's: its unit tests under Node and the phone test in headless Chromium (scripts/web.sh).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
configure_and_build debug
ctest --preset debug -j "$(nproc)"
bash "$ROOT/scripts/web.sh" test
