#!/usr/bin/env bash
# `cmake --install` of the build into a scratch prefix: the programs, the
# module, and the colour card and sample profiles in share/velmora; the
# installed host finds the installed module by itself.
# usage: installed_layout.sh BUILD_DIR
set -euo pipefail
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null
for file in bin/filterhost bin/velmora lib/velmora/tintwell.8bf share/velmora/ColorCard.tif \
            share/velmora/profiles/sample-printer.icm share/velmora/profiles/matte-printer.icm; do
    [ -f "$prefix/$file" ] || { echo "not installed: $file" >&2; exit 1; }
done
# The GIMP plug-in, where libgimp was there to build it.
if [ -f "$1/gimp/gimp-velmora" ] && [ ! -x "$prefix/bin/gimp-velmora" ]; then
    echo "not installed: bin/gimp-velmora" >&2
    exit 1
fi
"$prefix/bin/filterhost" list | grep -q "^Korvid	Velmora	" || { echo "the installed host lists no module" >&2; exit 1; }
"$prefix/bin/velmora" list "$prefix/share/velmora/profiles" | grep -q "^sample-printer.icm	prtr" ||
    { echo "velmora lists no installed sample profile" >&2; exit 1; }
echo "installed"
