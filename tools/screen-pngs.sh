#!/usr/bin/env bash
# Saves a PNG of every screen of the layout check into one folder, to look at them as a clerk would:
#   tools/screen-pngs.sh [FOLDER]        (default: build/default/screens)
# Runs the layout check of every test executable that has one, on the offscreen platform, in the
# build of the default preset (build it first).
set -euo pipefail
cd "$(dirname "$0")/.."
folder="$(realpath -m "${1:-build/default/screens}")"
mkdir -p "$folder"
status=0
for test in build/default/bin/test_*; do
  [ -x "$test" ] || continue
  "$test" --gtest_list_tests | grep -q '^Layout' || continue
  OSTRIVO_SCREEN_PNG_DIR="$folder" QT_QPA_PLATFORM=offscreen "$test" --gtest_filter='Layout/*:LayoutPrintSetup.*' --gtest_brief=1 || status=1
done
echo "Screens saved in $folder"
exit $status
