# The fuzz targets, their seeds and how they are built and started, shared by scripts/fuzz.sh (the
# short runs of the test command) and fuzz/run_campaign.sh (the long runs). Sourced by a POSIX
# shell with ROOT set to the repository.

# The Word readers first, then the settings file, the line reader and the pictures.
FUZZ_WORD_TARGETS="fuzz_doc_reader fuzz_docx_reader fuzz_docx_parts fuzz_word_wrap fuzz_settings_file"
FUZZ_SMALL_TARGETS="fuzz_line_reader fuzz_picture_jpg fuzz_picture_gif fuzz_picture_bmp"
# shellcheck disable=SC2034 # used by the scripts that source this file
FUZZ_TARGETS="$FUZZ_WORD_TARGETS $FUZZ_SMALL_TARGETS"

# Configures the fuzz project in folder $1 with clang and builds every target.
fuzz_build() {
    CC=clang CXX=clang++ cmake -S "$ROOT/fuzz" -B "$1" -G Ninja -DVANTREL_FUZZ=ON \
        -DVANTREL_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$1" -j2
}

# The seeds of target $1: the committed fixtures of its format and the files under its folder in
# fuzz/seeds, which keeps inputs made for the fuzzer and those that once failed.
fuzz_seeds() {
    words="$ROOT/tests/data/word"
    pictures="$ROOT/tests/viewer/fixtures/pictures"
    seeds="$ROOT/fuzz/seeds"
    case $1 in
    fuzz_doc_reader) echo "$words"/*.doc "$words"/*.dot "$seeds"/doc/* ;;
    fuzz_docx_reader) echo "$words"/*.docx "$words"/*.dotx "$seeds"/docx/* ;;
    fuzz_docx_parts) echo "$seeds"/docx-parts/* ;;
    fuzz_word_wrap) echo "$words"/*.expected.txt ;;
    fuzz_settings_file) echo "$seeds"/settings/* ;;
    fuzz_line_reader) echo "$ROOT"/tests/data/cli/*.txt "$seeds"/lines/* ;;
    fuzz_picture_jpg) echo "$pictures"/*.jpg "$seeds"/jpg/* ;;
    fuzz_picture_gif) echo "$pictures"/*.gif "$seeds"/gif/* ;;
    fuzz_picture_bmp) echo "$pictures"/*.bmp "$seeds"/bmp/* ;;
    *) echo "unknown fuzz target $1" >&2; return 1 ;;
    esac
}

# Runs target $1 of build folder $2 on its corpus there (seeded on first use) with the further
# libFuzzer options given; findings go to $2/findings.
fuzz_run() {
    target=$1
    build=$2
    shift 2
    corpus="$build/corpus-$target"
    mkdir -p "$corpus" "$build/findings"
    # Seeds are copied each time, so a seed added later joins an existing corpus. A folder without
    # seeds leaves its pattern as it stands, which names no file.
    for seed in $(fuzz_seeds "$target"); do
        [ ! -f "$seed" ] || cp "$seed" "$corpus/"
    done
    # libgsf leaks a little when it refuses a damaged compound file (see fuzz/lsan.supp); slow
    # unwinding lets the suppression see through libgsf, which has no frame pointers.
    asan="" lsan=""
    if [ "$target" = fuzz_doc_reader ]; then
        asan=fast_unwind_on_malloc=0
        lsan=suppressions=$ROOT/fuzz/lsan.supp
    fi
    # -rss_limit_mb stays above the largest part the Word reader inflates (128 MB) plus its XML
    # tree, and above the largest picture the loader accepts (1 GiB).
    ASAN_OPTIONS=$asan LSAN_OPTIONS=$lsan TMPDIR=${FUZZ_TMPDIR:-${TMPDIR:-/tmp}} \
        "$build/$target" "$corpus" -max_len=262144 -rss_limit_mb=4096 -timeout=30 \
        -print_final_stats=1 -artifact_prefix="$build/findings/$target-" "$@"
}
