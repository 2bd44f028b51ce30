#!/usr/bin/env bash
# The screenshot of the README's "In GIMP": GIMP with the colour card open
# and the editor over its image window. Run under scripts/xvfb-test.
# usage: in_gimp_screenshot.sh SOURCE_DIR BUILD_DIR OUT.png
set -euo pipefail
src=$1 build=$2 out=$3
. "$src/tests/find_window.sh"
. "$src/tests/gimp/fresh_gimp.sh"
work=$(mktemp -d)
fresh_gimp_directory "$work/gimpdir" "$build"
card="$src/samples/ColorCard.tif"
batch="
(let* ((image (car (gimp-file-load RUN-NONINTERACTIVE \"$card\" \"$card\")))
       (drawable (car (gimp-image-get-active-drawable image))))
  (gimp-display-new image)
  (gimp-displays-flush)
  (catch #f (plug-in-velmora RUN-INTERACTIVE image drawable)))"
VELMORA_PROFILE_FOLDER="$src/samples/profiles" timeout 300 gimp -n -d -f -s --no-splash -b "$batch" >"$work/log" 2>&1 &
gimp=$!
trap 'kill "$gimp" 2>/dev/null || true; wait "$gimp" 2>/dev/null || true; rm -rf "$work"' EXIT
find_window "^Korvid Velmora" >/dev/null || { tail "$work/log" >&2; exit 1; }
sleep 5
import -window root "$out"
xdotool key Escape
echo "wrote $out"
