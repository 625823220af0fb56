#!/usr/bin/env bash
# Times the window on a pair, from start to the pair shown and idle, beside vantreldiff-cli on the
# same pair. Needs a build with the tests (the window reports through the test observer plugin).
# Usage: bench/window_bench.sh BUILD_DIR FILE1 FILE2 [RUNS]
set -euo pipefail
build=${1:?build folder}
file1=${2:?first file}
file2=${3:?second file}
runs=${4:-5}
report=$(mktemp)
config=$(mktemp -d)
trap 'rm -rf "$report" "$config"' EXIT

for _ in $(seq "$runs"); do
    QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH="$build/tests/shell/plugins" \
        QT_QPA_GENERIC_PLUGINS="vantrelobserver:$report" XDG_CONFIG_HOME="$config" \
        "$build/app/vantreldiff" "$file1" "$file2" >/dev/null 2>&1 || true
    window=$(grep -o 'elapsed_ms[^0-9]*[0-9.]*' "$report" | grep -o '[0-9.]*$' || echo "?")
    start=$(date +%s%N)
    "$build/cli/vantreldiff-cli" --only "$file1" "$file2" >/dev/null || true
    cli=$((($(date +%s%N) - start) / 1000000))
    echo "window ${window} ms, vantreldiff-cli ${cli} ms"
done
