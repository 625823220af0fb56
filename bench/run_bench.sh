#!/usr/bin/env bash
# Measures vantreldiff-cli against GNU diff on generated file pairs and prints a Markdown table of
# median wall times, CPU times, peak memory and their ratios.
#
# Usage: bench/run_bench.sh [path/to/vantreldiff-cli]
#   Without a path the program is built as scripts/setup.sh builds it for users (Release, window
#   included, no tests) into build-bench/, installed with cmake --install into build-bench/install,
#   and the installed vantreldiff-cli is measured.
#   RUNS=n      timed runs per command (default 5; one untimed warm-up run comes first)
#   SEED=n      seed of the generated pairs (default 20261213)
#   KEEP=folder keep the generated pairs in this folder instead of a temporary one
# Needs python3 (gen_pairs.py makes the pairs, measure.py times the runs), GNU time, xxd and diff.
# The micro-benchmarks of the engine's stages are bench/EngineBench.cpp (-DVANTREL_BENCH=ON).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/.." && pwd)
runs=${RUNS:-5}
seed=${SEED:-20261213}

cli=${1:-}
if [ -z "$cli" ]; then
    cmake -S "$repo" -B "$repo/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DVANTREL_TESTS=OFF >/dev/null
    cmake --build "$repo/build-bench" -j 2 >/dev/null
    cmake --install "$repo/build-bench" --prefix "$repo/build-bench/install" >/dev/null
    cli=$repo/build-bench/install/bin/vantreldiff-cli
fi
[ -x "$cli" ] || { echo "run_bench.sh: no executable at $cli" >&2; exit 2; }

if [ -n "${KEEP:-}" ]; then
    work=$KEEP
    mkdir -p "$work"
else
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
fi

if [ ! -f "$work/.seed-$seed" ]; then
    echo "Generating the pairs (seed $seed) in $work" >&2
    python3 "$here/gen_pairs.py" "$work" "$seed"
    # The peer of the binary case: one byte per line in hexadecimal.
    xxd -p -c1 "$work/bin-1.bin" >"$work/bin-1.hex"
    xxd -p -c1 "$work/bin-2.bin" >"$work/bin-2.hex"
    touch "$work/.seed-$seed"
fi
# What scripts and git difftool pay on every file: starting the tool on a pair of three lines.
printf 'one\ntwo\nthree\n' >"$work/small-1.txt"
printf 'one\nTWO\nthree\n' >"$work/small-2.txt"

# Runs commands (separated by --) RUNS times each, taking turns, after one warm-up; prints for each
# "<wall µs> <CPU µs> <peak KiB>" (medians), less the cost of starting a process through the
# measuring chain (measured on /bin/true), so that the ratios compare the two programs and not the
# harness.
# With subtract=0 the start-up stays in (the small pair, where starting is what is measured).
subtract=1
measure() {
    python3 "$here/measure.py" "$runs" "$@" |
        awk -v w="$base_wall" -v c="$base_cpu" -v s="$subtract" \
            '{ printf "%d %d %d\n", $1 - s * w, $2 - s * c, $3 }'
}
read -r base_wall base_cpu _ <<<"$(python3 "$here/measure.py" $((runs * 4)) /bin/true)"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }
verdict() { awk -v r="$1" -v t="$2" 'BEGIN { if (t == "") print ""; else if (r + 0 <= t + 0) print "yes"; else print "**no**" }'; }
ms() { awk -v us="$1" 'BEGIN { printf "%.1f", us / 1000 }'; }
mib() { awk -v kib="$1" 'BEGIN { printf "%.1f", kib / 1024 }'; }

echo "| Pair | vantreldiff-cli | peer | wall time (ms): tool / peer | time ratio (target) | CPU time ratio | peak memory (MiB): tool / peer | memory ratio (target) |"
echo "|---|---|---|---|---|---|---|---|"

# label | tool arguments | peer command | time target | memory target
row() {
    local label=$1 args=$2 peer=$3 ttarget=$4 mtarget=$5
    local results
    # The two take turns, run by run.
    # shellcheck disable=SC2086
    results=$(measure "$cli" $args -- $peer)
    read -r tt tc tm <<<"$(sed -n 1p <<<"$results")"
    read -r pt pc pm <<<"$(sed -n 2p <<<"$results")"
    local tr cr mr
    tr=$(ratio "$tt" "$pt")
    cr=$(ratio "$tc" "$pc")
    mr=$(ratio "$tm" "$pm")
    local tcell="$tr" mcell="$mr"
    [ -n "$ttarget" ] && tcell="$tr (≤ $ttarget, $(verdict "$tr" "$ttarget"))"
    [ -n "$mtarget" ] && mcell="$mr (≤ $mtarget, $(verdict "$mr" "$mtarget"))"
    local shown_args=${args//$work\//}
    local shown_peer=${peer//$work\//}
    echo "| $label | \`vantreldiff-cli $shown_args\` | \`$shown_peer\` | $(ms "$tt") / $(ms "$pt") | $tcell | $cr | $(mib "$tm") / $(mib "$pm") | $mcell |"
}

w=$work
subtract=0
row "3 lines, 1 changed (start-up included)" "--only $w/small-1.txt $w/small-2.txt" \
    "diff $w/small-1.txt $w/small-2.txt" 2 ""
subtract=1
row "100,000 lines, 1 % changed" "--only $w/text100k-1.txt $w/text100k-2.txt" \
    "diff $w/text100k-1.txt $w/text100k-2.txt" 0.4 1
row "1,000,000 lines, 1 % changed" "--only $w/text1m-1.txt $w/text1m-2.txt" \
    "diff $w/text1m-1.txt $w/text1m-2.txt" 0.4 1
# What a comparison may ignore costs at most half again the time of the plain row above.
for opt in -w --ignore-space-change -Z -i -B; do
    row "1,000,000 lines, 1 % changed, $opt" "--only $opt $w/text1m-1.txt $w/text1m-2.txt" \
        "diff $opt $w/text1m-1.txt $w/text1m-2.txt" "" 1
done
row "20,000 lines, 30 % changed" "--only $w/text20k-1.txt $w/text20k-30pct.txt" \
    "diff --minimal $w/text20k-1.txt $w/text20k-30pct.txt" 0.75 ""
row "20,000 lines against 20,000 other lines" "--only $w/text20k-1.txt $w/text20k-other.txt" \
    "diff $w/text20k-1.txt $w/text20k-other.txt" 1 ""
row "20,000 lines against the same shuffled" "--only $w/text20k-1.txt $w/text20k-shuffled.txt" \
    "diff --minimal $w/text20k-1.txt $w/text20k-shuffled.txt" 0.75 ""
row "20,000 lines against the same shuffled, plain diff" \
    "--only $w/text20k-1.txt $w/text20k-shuffled.txt" \
    "diff $w/text20k-1.txt $w/text20k-shuffled.txt" 1 ""
row "2,000,000 against 2,000,000 distinct random lines" "--only $w/text2m-1.txt $w/text2m-2.txt" \
    "diff $w/text2m-1.txt $w/text2m-2.txt" 1 1
row "Two identical 60 MB files" "--only $w/ident-1.txt $w/ident-2.txt" \
    "diff $w/ident-1.txt $w/ident-2.txt" 0.5 ""
row "Two identical 60 MB files, every line printed" "--full $w/ident-1.txt $w/ident-2.txt" \
    "diff $w/ident-1.txt $w/ident-2.txt" "" ""
row "10 MiB binary, 50 bytes changed, 100 inserted" "-b --only $w/bin-1.bin $w/bin-2.bin" \
    "diff $w/bin-1.hex $w/bin-2.hex" 0.25 0.25

echo
echo "Median of $runs runs each, the two programs taking turns, after one warm-up; output to /dev/null; CPU time is user + system;"
echo "the cost of starting a process through the harness ($(ms "$base_wall") ms wall, $(ms "$base_cpu") ms CPU, measured on /bin/true) is subtracted;"
echo "peak memory is the maximum resident set (as GNU time reports it); $(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg)."
