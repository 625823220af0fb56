#!/usr/bin/env bash
# Folder comparison against GNU diff: two equal trees of small files (100 folders of 50 files by
# default), vantreldiff-cli -r -q and diff -rq taking turns run by run, best and median times.
# Usage: bench/folder_bench.sh CLI [FILES] [RUNS]
set -euo pipefail
cli=$(realpath "${1:?path of vantreldiff-cli}")
files=${2:-5000}
runs=${3:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work" "$files" <<'PY'
import os, sys
root, count = sys.argv[1], int(sys.argv[2])
per_folder = 50
for side in ("a", "b"):
    for i in range(count):
        folder = os.path.join(root, side, "d%03d" % (i // per_folder))
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "f%04d.txt" % i), "w") as f:
            f.write(("line %d of a small file\n" % i) * (1 + i % 20))
PY
sync

time_ms() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null || true
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}

ours=()
theirs=()
cd "$work"
# One untimed run each fills the page cache for both.
"$cli" -r -q a b >/dev/null || true
diff -rq a b >/dev/null || true
for _ in $(seq "$runs"); do
    ours+=("$(time_ms "$cli" -r -q a b)")
    theirs+=("$(time_ms diff -rq a b)")
done
summary() { printf '%s\n' "$@" | sort -n | awk '{v[NR]=$1} END {printf "best %d ms, median %d ms", v[1], v[int((NR+1)/2)]}'; }
echo "$files files: vantreldiff-cli -r -q $(summary "${ours[@]}"); diff -rq $(summary "${theirs[@]}")"
