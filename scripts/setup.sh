#!/usr/bin/env bash
# Sets up a Debian 12 machine for Vantrel Diff and then either runs the program or the whole test
# suite.  Usage: scripts/setup.sh run [FILE1 FILE2] | scripts/setup.sh test
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"
mode=${1:-run}
shift || true
jobs=$(nproc 2>/dev/null || echo 2)

install_packages() {
    local wanted missing=()
    wanted=$(grep -vE '^\s*(#|$)' scripts/debian-packages.txt)
    for p in $wanted; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

configure_and_build() { # dir, extra cmake args...
    local dir=$1
    shift
    # A compiler cache, where the machine has one, makes a rebuild of unchanged sources cheap.
    if command -v ccache >/dev/null 2>&1; then
        set -- -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "$@"
    fi
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
}

check_format() {
    local files
    files=$(git ls-files '*.cpp' '*.h' 2>/dev/null || find src cli tests bench app -name '*.cpp' -o -name '*.h')
    [ -z "$files" ] && return 0
    echo "Checking formatting"
    # shellcheck disable=SC2086
    clang-format --dry-run --Werror $files
}

run_tests() { # dir
    echo "Running tests in $1"
    (cd "$1" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" --timeout 600)
}

install_packages
case "$mode" in
run)
    configure_and_build build -DCMAKE_BUILD_TYPE=Release -DVANTREL_TESTS=OFF
    files=("$@")
    [ ${#files[@]} -ge 2 ] || files=(examples/before.txt examples/after.txt)
    if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
        build/app/vantreldiff "${files[@]}"
    else
        echo "No display here: showing the comparison with vantreldiff-cli instead of the window."
        # Exit status 1 means the files differ, which is no failure of the set-up.
        build/cli/vantreldiff-cli "${files[@]}" || [ $? -eq 1 ]
    fi
    ;;
test)
    check_format
    configure_and_build build-ci -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTREL_WERROR=ON
    run_tests build-ci
    configure_and_build build-asan -DCMAKE_BUILD_TYPE=Debug -DVANTREL_WERROR=ON -DVANTREL_SANITIZE=ON
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_tests build-asan
    echo "Fuzzing the Word document readers"
    sh scripts/fuzz.sh "${FUZZ_SECONDS:-30}" build-fuzz
    ;;
*)
    echo "usage: scripts/setup.sh run [FILE1 FILE2] | scripts/setup.sh test" >&2
    exit 2
    ;;
esac
