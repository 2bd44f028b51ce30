#!/usr/bin/env bash
# One undo in GIMP's own window takes back the whole run: GIMP with its
# windows, Make Gradient answered No, the result saved, Ctrl+Z in the image
# window, the image saved again and compared with the card.
# Run under scripts/xvfb-test.  usage: in_gimp_undo.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1 build=$2
. "$src/tests/find_window.sh"
. "$src/tests/make_gradient_answering_no.sh"
. "$src/tests/gimp/fresh_gimp.sh"
work=$(mktemp -d)
fresh_gimp_directory "$work/gimpdir" "$build"
card="$work/ColorCard.tif"
cp "$src/samples/ColorCard.tif" "$card"
# The second run only holds the script while the undo is done.
batch="
(let* ((image (car (gimp-file-load RUN-NONINTERACTIVE \"$card\" \"$card\")))
       (drawable (car (gimp-image-get-active-drawable image))))
  (gimp-display-new image)
  (gimp-file-save RUN-NONINTERACTIVE image drawable \"$work/before.png\" \"$work/before.png\")
  (plug-in-velmora RUN-INTERACTIVE image drawable)
  (gimp-file-save RUN-NONINTERACTIVE image drawable \"$work/after.png\" \"$work/after.png\")
  (catch #f (plug-in-velmora RUN-INTERACTIVE image drawable))
  (gimp-file-save RUN-NONINTERACTIVE image drawable \"$work/undone.png\" \"$work/undone.png\"))"
log="$work/gimp.log"
VELMORA_TRACE=1 timeout 240 gimp -n -d -f -s --no-splash -b "$batch" >"$log" 2>&1 &
gimp=$!
trap 'kill "$gimp" 2>/dev/null || true; rm -rf "$work"' EXIT

wait_editor "$log" 1
make_gradient_answering_no "$log"
wait_editor "$log" 2
sleep 2
# GIMP's own window takes keys sent to it.
image_window=$(find_window "ColorCard")
xdotool key --window "$image_window" ctrl+z
sleep 2
xdotool key --window "$(find_window "^Korvid Velmora")" Escape
sleep 0.5
xdotool key Escape
# GIMP with windows stays up after its batch: done once the file is there.
for _ in $(seq 600); do
    [ -s "$work/undone.png" ] && break
    sleep 0.2
done
sleep 1
kill "$gimp" 2>/dev/null || true
wait "$gimp" 2>/dev/null || true
changed=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 || true)
restored=$(compare -metric AE "$work/before.png" "$work/undone.png" null: 2>&1 || true)
echo "run changed $changed pixels; after one undo $restored differ"
[ "$changed" != "0" ] && [ "$restored" = "0" ]
