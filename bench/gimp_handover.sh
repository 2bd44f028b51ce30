#!/usr/bin/env bash
# Measures the GIMP plug-in on a 4000 x 3000 RGB image inside GIMP: the
# drawable's read and write-back (gimp-velmora-handover, three times) and
# the time from the procedure call to the editor's window.
#   scripts/xvfb-test bench/gimp_handover.sh [BUILD_DIR]
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$src/build}" && pwd)"
. "$src/tests/gimp/fresh_gimp.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fresh_gimp_directory "$work/gimpdir" "$build"
# GIMP runs a plug-in in a folder of its own name only.
mkdir -p "$GIMP2_DIRECTORY/plug-ins/gimp-velmora-handover"
install -m 755 "$build/bench/gimp-velmora-handover" "$GIMP2_DIRECTORY/plug-ins/gimp-velmora-handover/"
convert -size 4000x3000 gradient:tomato-steelblue -depth 8 -type TrueColor "$work/big.tif"

big="$work/big.tif"
batch="
(let* ((image (car (gimp-file-load RUN-NONINTERACTIVE \"$big\" \"$big\")))
       (drawable (car (gimp-image-get-active-drawable image))))
  (plug-in-velmora-handover RUN-NONINTERACTIVE image drawable)
  (plug-in-velmora-handover RUN-NONINTERACTIVE image drawable)
  (plug-in-velmora-handover RUN-NONINTERACTIVE image drawable)
  (catch #f (plug-in-velmora RUN-INTERACTIVE image drawable)))"
log="$work/gimp.log"
VELMORA_TIMING=1 timeout 300 gimp-console -i -d -f -b "$batch" -b '(gimp-quit 0)' >"$log" 2>&1 &
gimp=$!
timeout 240 xdotool search --sync --onlyvisible --name '^Korvid Velmora' >/dev/null || { cat "$log" >&2; exit 1; }
shown=$(date +%s%3N)
called=$(sed -nE 's/^gimp-velmora: called at ([0-9]+) ms$/\1/p' "$log" | tail -1)
sleep 1
xdotool key Escape
wait "$gimp" || true
grep '^handover\|^first read\|^gegl_buffer_get' "$log"
grep '^gimp-velmora: \(read\|ready\)' "$log"
echo "procedure call to the editor's window: $((shown - called)) ms"
