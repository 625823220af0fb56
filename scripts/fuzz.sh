#!/bin/sh
# Builds the fuzz targets of the Word document readers with clang and runs each for a bounded time.
# Usage: scripts/fuzz.sh [seconds per target, default 60] [build folder, default build-fuzz]
# Needs clang and libclang-rt-dev (the fuzzer runtime) besides the usual build packages.
set -eu

SECONDS_PER_TARGET=${1:-60}
BUILD=${2:-build-fuzz}
ROOT=$(cd "$(dirname "$0")/.." && pwd)

CC=clang CXX=clang++ cmake -S "$ROOT/fuzz" -B "$BUILD" -G Ninja -DVANTREL_FUZZ=ON \
    -DVANTREL_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD" -j2

FUZZ_ENV=""

# Seeds: the committed fixtures of each format. The corpus folders collect what the fuzzer finds.
run() {
    target=$1
    shift
    corpus="$BUILD/corpus-$target"
    mkdir -p "$corpus"
    for seed in "$@"; do
        cp "$seed" "$corpus/" 2>/dev/null || true
    done
    echo "== $target for $SECONDS_PER_TARGET s"
    # -rss_limit_mb stays above the largest part the reader inflates (128 MB) plus its XML tree.
    env $FUZZ_ENV "$BUILD/$target" "$corpus" -max_total_time="$SECONDS_PER_TARGET" -max_len=262144 \
        -rss_limit_mb=4096 -timeout=30 -print_final_stats=1 \
        -artifact_prefix="$BUILD/crash-$target-"
}

DATA="$ROOT/tests/data/word"
# libgsf leaks a little when it refuses a damaged compound file (see fuzz/lsan.supp); slow
# unwinding lets the suppression see through libgsf, which has no frame pointers.
FUZZ_ENV="ASAN_OPTIONS=fast_unwind_on_malloc=0 LSAN_OPTIONS=suppressions=$ROOT/fuzz/lsan.supp"
run fuzz_doc_reader "$DATA"/*.doc "$DATA"/*.dot
FUZZ_ENV=""
run fuzz_docx_reader "$DATA"/*.docx "$DATA"/*.dotx
run fuzz_docx_parts "$ROOT"/fuzz/seeds/docx-parts/*
run fuzz_word_wrap "$DATA"/*.expected.txt
run fuzz_settings_file "$ROOT"/fuzz/seeds/settings/*
echo "Fuzzing finished without findings."
