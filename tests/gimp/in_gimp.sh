#!/usr/bin/env bash
# The plug-in in a real GIMP: gimp-console in batch mode with a fresh GIMP
# folder, the module's window answered with keys and clicks as a user does.
# Run under scripts/xvfb-test.
# usage: in_gimp.sh SOURCE_DIR BUILD_DIR WORK
#   WORK receives: filterhost-card.tif (the same steps in filterhost),
#   gimp-card.png (Make Gradient, No), gimp-ellipse.png (the same within an
#   elliptical selection), indexed-before.png and indexed-after.png (a
#   refused run between them), gimp.log (GIMP's and the plug-in's output).
#   A file WORK/wide.tif, when there, is opened too and its window closed.
set -euo pipefail
src=$1 build=$2 work=$3
. "$src/tests/find_window.sh"
. "$src/tests/make_gradient_answering_no.sh"
. "$src/tests/gimp/fresh_gimp.sh"

fresh_gimp_directory "$work/gimpdir" "$build"
card="$work/ColorCard.tif"
cp "$src/samples/ColorCard.tif" "$card"

# The same steps in filterhost, with a module of its own (fresh settings).
mkdir -p "$work/filterhost"
cp "$build/module/tintwell.8bf" "$work/filterhost/"
"$src/tests/host/make_gradient_on_screen.sh" "$build/host/app/filterhost" "$work/filterhost" "$card" \
    "$work/filterhost-card.tif" >/dev/null 2>&1

wide=""
[ -f "$work/wide.tif" ] && wide="
(let* ((image (car (gimp-file-load RUN-NONINTERACTIVE \"$work/wide.tif\" \"$work/wide.tif\")))
       (drawable (car (gimp-image-get-active-drawable image))))
  (catch #f (plug-in-velmora RUN-INTERACTIVE image drawable)))"
batch="
(define (velmora-card out ellipse)
  (let* ((image (car (gimp-file-load RUN-NONINTERACTIVE \"$card\" \"$card\")))
         (drawable (car (gimp-image-get-active-drawable image))))
    (if ellipse (gimp-image-select-ellipse image CHANNEL-OP-REPLACE 60 100 180 500))
    (plug-in-velmora RUN-INTERACTIVE image drawable)
    (gimp-file-save RUN-NONINTERACTIVE image drawable out out)
    (gimp-image-delete image)))
(velmora-card \"$work/gimp-card.png\" #f)
(velmora-card \"$work/gimp-ellipse.png\" #t)
$wide
(let* ((image (car (gimp-file-load RUN-NONINTERACTIVE \"$card\" \"$card\")))
       (drawable (car (gimp-image-get-active-drawable image))))
  (gimp-image-convert-indexed image 0 0 16 FALSE FALSE \"\")
  (gimp-file-save RUN-NONINTERACTIVE image drawable \"$work/indexed-before.png\" \"$work/indexed-before.png\")
  (catch #f (plug-in-velmora RUN-NONINTERACTIVE image drawable))
  (gimp-file-save RUN-NONINTERACTIVE image drawable \"$work/indexed-after.png\" \"$work/indexed-after.png\"))
"
log="$work/gimp.log"
VELMORA_TRACE=1 VELMORA_TIMING=1 VELMORA_PROFILE_FOLDER="$work" \
    timeout 240 gimp-console -i -d -f -b "$batch" -b '(gimp-quit 0)' >"$log" 2>&1 &
gimp=$!
trap 'kill "$gimp" 2>/dev/null || true' EXIT

wait_editor "$log" 1
make_gradient_answering_no "$log"
wait_editor "$log" 2
make_gradient_answering_no "$log"
if [ -f "$work/wide.tif" ]; then
    wait_editor "$log" 3
    sleep 2
    xdotool key Escape  # the editor has the focus: closing it cancels the run
fi
wait "$gimp" || true
trap - EXIT
