#!/bin/bash
# Shows the real window under a virtual X server and saves a picture of it in each view and display
# mode, for a reviewer to look at.
#
#   tests/shell/take_screenshots.sh [--tutorial] [BUILD_DIR] [OUT_DIR] [FILE1 FILE2]
#
# With --tutorial the program starts without names, as a new user's first start does, and the
# pictures begin with the start-up wizard and the open-files dialog (the help's tutorial uses them).
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
tutorial=0
if [[ ${1:-} == --tutorial ]]; then
    tutorial=1
    shift
fi
build=$(realpath "${1:-$here/build}")
out=$(realpath -m "${2:-$here/screenshots}")
file1=$(realpath "${3:-$here/examples/before.txt}")
file2=$(realpath "${4:-$here/examples/after.txt}")

program="$build/app/vantreldiff"
plugins="$build/tests/shell/plugins"
if [[ ! -x $program || ! -d $plugins ]]; then
    echo "take_screenshots: build the program and the shell tests in $build first" >&2
    exit 2
fi
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config"

# A fresh profile that has already seen its first start (so no help window opens), the observer
# plugin to take the pictures, and the X platform of the virtual server rather than the offscreen
# one, so the window is drawn as a desktop shows it.
args=("$file1" "$file2")
extra=()
if ((tutorial)); then
    args=()
    extra=(VANTREL_OBSERVER_TUTORIAL="$file1;$file2")
fi
env XDG_CONFIG_HOME="$work/config" QT_PLUGIN_PATH="$plugins" QT_QPA_PLATFORM=xcb \
    QT_QPA_GENERIC_PLUGINS="vantrelobserver:$out/window" VANTREL_OBSERVER_VIEWS=1 "${extra[@]}" \
    xvfb-run -a -s "-screen 0 1280x800x24" "$program" "${args[@]}"
ls "$out"/window*.png
