#!/usr/bin/env bash
# The balance report: the bot plays the days headless at several accuracies with several seeds each,
# each run on a new store, and scripts/balance_report.py draws build/balance/report.html from its lines.
#
#   bash scripts/balance.sh [--days N] [--accuracies 0.5,0.75,0.9,1] [--seeds 1,2,3,4,5]
#                           [--resources DIR] [--preset release|debug]
set -euo pipefail

DAYS=30
ACCURACIES=0.5,0.75,0.9,1
SEEDS=1,2,3,4,5
RESOURCES=""
PRESET=release

usage() {
    sed -n '5,6p' "$0" | sed 's/^#  *//' >&2
    exit 2
}
while [ $# -gt 0 ]; do
    [ $# -ge 2 ] || usage
    case "$1" in
        --days) DAYS="$2" ;;
        --accuracies) ACCURACIES="$2" ;;
        --seeds) SEEDS="$2" ;;
        --resources) RESOURCES="$2" ;;
        --preset) PRESET="$2" ;;
        *) usage ;;
    esac
    shift 2
done
# Every value becomes an argument of the game; only numbers of the shapes it takes get that far.
[[ "$DAYS" =~ ^[1-9][0-9]{0,4}$ ]] || { echo "$0: --days expects a number from 1 to 99999" >&2; exit 2; }
[[ "$ACCURACIES" =~ ^(0(\.[0-9]+)?|1(\.0+)?)(,(0(\.[0-9]+)?|1(\.0+)?))*$ ]] ||
    { echo "$0: --accuracies expects numbers from 0 to 1, comma separated" >&2; exit 2; }
[[ "$SEEDS" =~ ^[0-9]{1,9}(,[0-9]{1,9})*$ ]] || { echo "$0: --seeds expects whole numbers, comma separated" >&2; exit 2; }
[[ "$PRESET" =~ ^(release|debug)$ ]] || { echo "$0: --preset is release or debug" >&2; exit 2; }

# The set-up below works from the repository's root: a folder given relative to here must not move.
if [ -n "$RESOURCES" ]; then
    RESOURCES="$(cd "$RESOURCES" && pwd)" || { echo "$0: no folder $RESOURCES" >&2; exit 2; }
fi
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
PACKAGES=("${BALANCE_PACKAGES[@]}")
install_missing_packages
configure_and_build "$PRESET"

RESOURCES="${RESOURCES:-$ROOT/resources}"
[ -f "$RESOURCES/StoreConfig.json" ] || { echo "$0: $RESOURCES has no StoreConfig.json" >&2; exit 1; }
OUT="$ROOT/build/balance"
RUNS="$OUT/runs"
STORES="$(mktemp -d)"
trap 'rm -rf "$STORES"' EXIT
# Only the runs this script writes are replaced.
rm -rf "$RUNS"
mkdir -p "$RUNS"

IFS=, read -r -a accuracies <<<"$ACCURACIES"
IFS=, read -r -a seeds <<<"$SEEDS"
jobs=0
for accuracy in "${accuracies[@]}"; do
    mkdir -p "$RUNS/$accuracy"
    for seed in "${seeds[@]}"; do
        "$ROOT/build/$PRESET/checkpoint" --headless --prefs "$STORES/$accuracy-$seed.sqlite" --analytics off \
            --resources "$RESOURCES" --autoplay "$accuracy" --days "$DAYS" --seed "$seed" \
            >"$RUNS/$accuracy/$seed.jsonl" &
        jobs=$((jobs + 1))
        # The machine is shared: at most four games at once.
        if [ "$jobs" -ge 4 ]; then
            wait -n
            jobs=$((jobs - 1))
        fi
    done
done
while [ "$jobs" -gt 0 ]; do
    wait -n
    jobs=$((jobs - 1))
done

# Debian's python3, which the package above gives matplotlib, even where another one comes first.
PYTHON=/usr/bin/python3
[ -x "$PYTHON" ] || PYTHON=python3
"$PYTHON" "$ROOT/scripts/balance_report.py" --runs "$RUNS" --store "$RESOURCES/StoreConfig.json" --out "$OUT"
