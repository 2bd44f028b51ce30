#!/usr/bin/env bash
# What the built programs carry: the filter module holds none of the tests'
# scripted user (HeadlessUser, DialogDriver), and velmora loads no window
# library (wxWidgets, GTK, GDK) and links no X11 itself. (Cairo, which draws
# velmora diff's picture, brings libX11 along as a library of its own.)
#   linked_code.sh MODULE VELMORA
set -euo pipefail
module=$1
velmora=$2
status=0

driver=$(nm -C --defined-only "$module" | grep -E 'HeadlessUser|DialogDriver' || true)
if [ -n "$driver" ]; then
    echo "$module holds test-driver symbols:"
    echo "$driver" | head -20
    status=1
fi

windows=$( (ldd "$velmora" | grep -E 'libwx_|libgtk|libgdk'
           readelf -d "$velmora" | grep NEEDED | grep -E 'libX11|libxcb') || true)
if [ -n "$windows" ]; then
    echo "$velmora loads window libraries:"
    echo "$windows"
    status=1
fi
exit $status
