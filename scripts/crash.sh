#!/usr/bin/env bash
# Kills a process that writes preferences at random moments, ROUNDS times (default 1000), and prints
# what the reopened stores held: unreadable stores, lost acknowledged writes and mixed states; then
# as many rounds of a process buying the store's items, and whether coins and items still add up.
# Usage: scripts/crash.sh [ROUNDS]   (CHECKPOINT_CRASH_SEED picks another spread of kill moments)
set -euo pipefail
rounds="${1:-1000}"
if ! [[ "$rounds" =~ ^[1-9][0-9]{0,6}$ ]]; then
    echo "usage: $0 [ROUNDS]   (ROUNDS: a whole number from 1 to 9999999)" >&2
    exit 2
fi
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
cmake --preset debug >/dev/null
cmake --build --preset debug --target engine_tests game_tests -- -j6 >/dev/null
CHECKPOINT_CRASH_ROUNDS="$rounds" build/debug/tests/engine_tests \
    --gtest_filter='PreferenceCrashCampaign.*' --gtest_brief=1 | grep -v '^Running main()'
CHECKPOINT_CRASH_ROUNDS="$rounds" build/debug/tests/game_tests \
    --gtest_filter='PurchaseCrashCampaign.*' --gtest_brief=1 | grep -v '^Running main()'
