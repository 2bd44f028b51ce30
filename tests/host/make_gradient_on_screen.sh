#!/usr/bin/env bash
# Runs filterhost on the colour card with real windows and chooses Make
# Gradient as a user would: click button 1038, answer No to saving, let
# the host write the result. Run under scripts/xvfb-test.
# usage: make_gradient_on_screen.sh FILTERHOST PLUGINS IN.tif OUT.tif
set -u
. "$(dirname "$0")/../find_window.sh"
. "$(dirname "$0")/../make_gradient_answering_no.sh"
filterhost=$1 plugins=$2 in=$3 out=$4
trace=$(mktemp)
trap 'rm -f "$trace"' EXIT

VELMORA_TRACE=1 timeout 60 "$filterhost" run --filter Korvid/Velmora "$in" -o "$out" --plugins "$plugins" \
    2>"$trace" &
pid=$!
find_window "Korvid Velmora" >/dev/null
make_gradient_answering_no "$trace"
wait "$pid"
echo "status $?"
