#!/usr/bin/env bash
# Measures vantreldiff-cli against GNU diff on generated file pairs and prints a Markdown table of
# median wall times, peak memory and their ratios.
#
# Usage: bench/run_bench.sh [path/to/vantreldiff-cli]
#   Without a path the tool is built in Release mode into build-bench/.
#   RUNS=n      timed runs per command (default 5; one untimed warm-up run comes first)
#   SEED=n      seed of the generated pairs (default 20261213)
#   KEEP=folder keep the generated pairs in this folder instead of a temporary one
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/.." && pwd)
runs=${RUNS:-5}
seed=${SEED:-20261213}

cli=${1:-}
if [ -z "$cli" ]; then
    cmake -S "$repo" -B "$repo/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DVANTREL_TESTS=OFF -DVANTREL_GUI=OFF >/dev/null
    cmake --build "$repo/build-bench" -j 2 --target vantreldiff-cli >/dev/null
    cli=$repo/build-bench/cli/vantreldiff-cli
fi
[ -x "$cli" ] || { echo "run_bench.sh: no executable at $cli" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "run_bench.sh: GNU time (/usr/bin/time) is missing" >&2; exit 2; }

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

# One run: prints "<wall microseconds> <peak RSS KiB>". Exit status 1 (files differ) is expected.
run_once() {
    local t0 t1
    t0=$(date +%s%N)
    /usr/bin/time -f '%M' -o "$work/time.out" "$@" >/dev/null 2>"$work/stderr.out" || true
    t1=$(date +%s%N)
    echo "$(((t1 - t0) / 1000)) $(tail -n 1 "$work/time.out")"
}

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

# Runs a command RUNS times after one warm-up; prints "<median µs> <median peak KiB>".
measure() {
    local i samples=""
    run_once "$@" >/dev/null
    for ((i = 0; i < runs; i++)); do
        samples+="$(run_once "$@")"$'\n'
    done
    local t m
    t=$(printf '%s' "$samples" | awk 'NF { print $1 }' | median)
    m=$(printf '%s' "$samples" | awk 'NF { print $2 }' | median)
    echo "$t $m"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }
verdict() { awk -v r="$1" -v t="$2" 'BEGIN { if (t == "") print ""; else if (r + 0 <= t + 0) print "yes"; else print "**no**" }'; }
ms() { awk -v us="$1" 'BEGIN { printf "%.1f", us / 1000 }'; }
mib() { awk -v kib="$1" 'BEGIN { printf "%.1f", kib / 1024 }'; }

echo "| Pair | vantreldiff-cli | peer | time (ms): tool / peer | time ratio (target) | peak memory (MiB): tool / peer | memory ratio (target) |"
echo "|---|---|---|---|---|---|---|"

# label | tool arguments | peer command | time target | memory target
row() {
    local label=$1 args=$2 peer=$3 ttarget=$4 mtarget=$5
    local tool_res peer_res
    # shellcheck disable=SC2086
    tool_res=$(measure "$cli" $args)
    # shellcheck disable=SC2086
    peer_res=$(measure $peer)
    read -r tt tm <<<"$tool_res"
    read -r pt pm <<<"$peer_res"
    local tr mr
    tr=$(ratio "$tt" "$pt")
    mr=$(ratio "$tm" "$pm")
    local tcell="$tr" mcell="$mr"
    [ -n "$ttarget" ] && tcell="$tr (≤ $ttarget, $(verdict "$tr" "$ttarget"))"
    [ -n "$mtarget" ] && mcell="$mr (≤ $mtarget, $(verdict "$mr" "$mtarget"))"
    local shown_args=${args//$work\//}
    local shown_peer=${peer//$work\//}
    echo "| $label | \`vantreldiff-cli $shown_args\` | \`$shown_peer\` | $(ms "$tt") / $(ms "$pt") | $tcell | $(mib "$tm") / $(mib "$pm") | $mcell |"
}

w=$work
row "100,000 lines, 1 % changed" "--only $w/text100k-1.txt $w/text100k-2.txt" \
    "diff $w/text100k-1.txt $w/text100k-2.txt" 0.4 1
row "1,000,000 lines, 1 % changed" "--only $w/text1m-1.txt $w/text1m-2.txt" \
    "diff $w/text1m-1.txt $w/text1m-2.txt" 0.4 1
row "20,000 lines, 30 % changed" "--only $w/text20k-1.txt $w/text20k-30pct.txt" \
    "diff --minimal $w/text20k-1.txt $w/text20k-30pct.txt" 0.75 ""
row "20,000 lines against 20,000 other lines" "--only $w/text20k-1.txt $w/text20k-other.txt" \
    "diff $w/text20k-1.txt $w/text20k-other.txt" 1 ""
row "20,000 lines against the same shuffled" "--only $w/text20k-1.txt $w/text20k-shuffled.txt" \
    "diff --minimal $w/text20k-1.txt $w/text20k-shuffled.txt" 0.75 ""
row "Two identical 60 MB files" "--only $w/ident-1.txt $w/ident-2.txt" \
    "diff $w/ident-1.txt $w/ident-2.txt" 0.5 ""
row "Two identical 60 MB files, every line printed" "--full $w/ident-1.txt $w/ident-2.txt" \
    "diff $w/ident-1.txt $w/ident-2.txt" "" ""
row "10 MiB binary, 50 bytes changed, 100 inserted" "-b --only $w/bin-1.bin $w/bin-2.bin" \
    "diff $w/bin-1.hex $w/bin-2.hex" 0.25 0.25

echo
echo "Median of $runs runs after one warm-up; wall time from the shell, peak memory (maximum resident set) from GNU time; output to /dev/null; $(nproc) CPUs, $(uname -r)."
