#!/usr/bin/env bash
# Runs filterhost on the colour card with real windows and chooses Make
# Gradient as a user would: click button 1038, answer No to saving, let
# the host write the result. Run under scripts/xvfb-test.
# usage: make_gradient_on_screen.sh FILTERHOST PLUGINS IN.tif OUT.tif
set -u
. "$(dirname "$0")/../find_window.sh"
filterhost=$1 plugins=$2 in=$3 out=$4
trace=$(mktemp)
trap 'rm -f "$trace"' EXIT

VELMORA_TRACE=1 timeout 60 "$filterhost" run --filter Korvid/Velmora "$in" -o "$out" --plugins "$plugins" \
    2>"$trace" &
pid=$!
find_window "Korvid Velmora" >/dev/null
sleep 3  # the first preview paint enables the button
read -r x0 y0 x1 y1 <<<"$(grep "control 1038 " "$trace" | tail -1 |
    sed -E 's/.*control 1038 ([0-9]+),([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3 \4/')"
xdotool mousemove --sync $(((x0 + x1) / 2)) $(((y0 + y1) / 2))
sleep 0.5
xdotool click 1
find_window "Create Gradient" >/dev/null
sleep 1
xdotool key alt+n
wait "$pid"
echo "status $?"
