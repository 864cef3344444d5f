#!/usr/bin/env bash
# Builds the game alone (release; not the tests or benchmarks) and starts it. Extra arguments go to
# the game.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
configure_and_build release checkpoint
exec "$ROOT/build/release/checkpoint" "$@"
