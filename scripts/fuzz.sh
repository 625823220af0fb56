#!/bin/sh
# Builds the fuzz targets of the readers with clang and runs each for a bounded time.
# Usage: scripts/fuzz.sh [seconds per target, default 60] [build folder, default build-fuzz]
#        [seconds per small target, default a third of the first]
# The small targets (the line reader and the picture loaders) cover less code than the Word
# readers and get less time. Needs clang and libclang-rt-dev (the fuzzer runtime) besides the
# usual build packages. fuzz/run_campaign.sh runs the same targets for a million executions each.
set -eu

SECONDS_PER_TARGET=${1:-60}
BUILD=${2:-build-fuzz}
SMALL_SECONDS=${3:-$((SECONDS_PER_TARGET / 3))}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$ROOT/fuzz/targets.sh"

fuzz_build "$BUILD"
for target in $FUZZ_TARGETS; do
    seconds=$SECONDS_PER_TARGET
    case " $FUZZ_SMALL_TARGETS " in *" $target "*) seconds=$SMALL_SECONDS ;; esac
    echo "== $target for $seconds s"
    fuzz_run "$target" "$BUILD" -max_total_time="$seconds"
done
echo "Fuzzing finished without findings."
