#!/usr/bin/env bash
# Makes the picture of the main window in the Edit state that the README shows: the window
# runs on a virtual X display (Xvfb) with a drive C: of its own, so the user's settings are
# not touched, opens a path file of a drawn scene and saves what it shows.
#
#   scripts/screenshot.sh [output.png]     (default docs/edit-state.png)
set -euo pipefail
cd "$(dirname "$0")/.."
output=${1:-docs/edit-state.png}

scripts/build.sh parallor_edit_shot

drive=$(mktemp -d)
trap 'rm -rf "$drive"' EXIT
mkdir -p "$(dirname "$output")"
PARALLOR_DRIVE_C="$drive" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1280x1024x24" build/app/parallor_edit_shot "$output"
echo "$output"
