#!/bin/sh
# The long fuzzing campaign, run by hand rather than in CI: builds the fuzz targets in a folder of
# their own and runs each in turn, at the lowest priority, for a number of executions (by default
# a million), then writes what each reached to <build>/campaign-summary.txt.
# Usage: fuzz/run_campaign.sh [-n executions] [-t seconds] [-b build folder] [target...]
#   -n  executions per target (default 1000000)
#   -t  also stop a target after this many seconds (default: no limit)
#   -b  build folder (default build-fuzz-campaign); the corpora grow there from run to run
#   targets: any of those in fuzz/targets.sh (default all)
# A target stops at its first finding (a crash, a failed check, a leak, a timeout of 30 s or more
# than 4 GB of memory); the input is kept in <build>/findings. The other targets still run.
set -eu

RUNS=1000000
MAX_SECONDS=0
BUILD="build-fuzz-campaign"
while getopts n:t:b: option; do
    case $option in
    n) RUNS=$OPTARG ;;
    t) MAX_SECONDS=$OPTARG ;;
    b) BUILD=$OPTARG ;;
    *) sed -n '5,9p' "$0" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$ROOT/fuzz/targets.sh"
TARGETS=${*:-$FUZZ_TARGETS}

# The build runs at the lowest priority too.
# shellcheck disable=SC2016 # expanded by the inner sh
ROOT=$ROOT nice -n 19 sh -ec '. "$ROOT/fuzz/targets.sh"; fuzz_build "$1"' sh "$BUILD"
mkdir -p "$BUILD/logs"
SUMMARY="$BUILD/campaign-summary.txt"
{
    echo "Fuzzing campaign of $(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git -C "$ROOT" rev-parse --short HEAD)"
    echo "asked: $RUNS executions per target$([ "$MAX_SECONDS" -gt 0 ] && echo ", at most $MAX_SECONDS s each")"
    printf '%-20s %10s %8s %8s %6s %7s %7s  %s\n' target executions seconds exec/s cov ft corpus findings
} >"$SUMMARY"

# The figure after "name:" on libFuzzer's last status line, e.g. "cov: 85".
status_figure() {
    grep -E '^#[0-9]+' "$1" | tail -n 1 | sed -n "s/.* $2: \([0-9]*\).*/\1/p"
}

for target in $TARGETS; do
    log="$BUILD/logs/$target.log"
    marker="$BUILD/logs/$target.started"
    touch "$marker"
    limit=""
    [ "$MAX_SECONDS" -gt 0 ] && limit="-max_total_time=$MAX_SECONDS"
    echo "== $target: $RUNS executions$([ -n "$limit" ] && echo ", at most $MAX_SECONDS s")"
    start=$(date +%s)
    # shellcheck disable=SC2086 # $limit is one option or none
    if fuzz_run "$target" "$BUILD" -runs="$RUNS" $limit >"$log" 2>&1; then
        ended=clean
    else
        ended=stopped
    fi
    seconds=$(($(date +%s) - start))
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    [ -n "$executions" ] || executions=$(grep -E '^#[0-9]+' "$log" | tail -n 1 | sed 's/^#\([0-9]*\).*/\1/')
    rate=$((${executions:-0} / (seconds > 0 ? seconds : 1)))
    findings=$(find "$BUILD/findings" -name "$target-*" -newer "$marker" -printf '%f ')
    [ -n "$findings" ] || findings=$([ "$ended" = clean ] && echo none || echo "stopped: see $log")
    printf '%-20s %10s %8s %8s %6s %7s %7s  %s\n' "$target" "${executions:-?}" "$seconds" "$rate" \
        "$(status_figure "$log" cov)" "$(status_figure "$log" ft)" "$(status_figure "$log" corp)" \
        "$findings" | tee -a "$SUMMARY"
done
echo "Summary: $SUMMARY"
