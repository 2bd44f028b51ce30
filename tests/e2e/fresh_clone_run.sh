#!/usr/bin/env bash
# A fresh clone's ./run, cancelled as a user would (Escape on the main
# window), leaves `git status` clean, worked on copies in build/ and built
# only what it runs. Run under scripts/xvfb-test.
# usage: fresh_clone_run.sh SOURCE CLONE
# CLONE is kept between runs so that its build is reused: each run refreshes
# it with SOURCE's tracked files (times kept, so only what changed rebuilds)
# and commits them afresh.
set -euo pipefail
source=$1 clone=$2
. "$source/tests/find_window.sh"

mkdir -p "$clone"
find "$clone" -mindepth 1 -maxdepth 1 ! -name build -exec rm -rf {} +
git -C "$source" ls-files -z | while IFS= read -r -d '' file; do
    if [ -e "$source/$file" ]; then printf '%s\0' "$file"; fi
done | (cd "$source" && xargs -0 cp -p --parents -t "$clone")
cd "$clone"
git init -q
git add -A
git -c user.name=test -c user.email=test@localhost commit -qm "fresh clone"

log=$(mktemp)
trap 'rm -f "$log"' EXIT
env -u BUILD_DIR ./run >"$log" 2>&1 &
pid=$!
# The first run builds the module and the host before the window shows.
window=""
for ((i = 0; i < 1500; ++i)); do
    window=$(xdotool search --onlyvisible --name "Korvid Velmora" 2>/dev/null | head -1) || true
    [ -n "$window" ] || ! kill -0 "$pid" 2>/dev/null && break
    sleep 1
done
if [ -z "$window" ]; then
    echo "no editor window; ./run said:" >&2
    cat "$log" >&2
    exit 1
fi
# Escape closes the main window; on a loaded machine the window may not take
# keys yet when it shows, so the key is repeated until the host ends.
for ((i = 0; i < 10 && $(kill -0 "$pid" 2>/dev/null && echo 1 || echo 0); ++i)); do
    sleep 2
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    xdotool key Escape
done
status=0
wait "$pid" || status=$?

fail() {
    echo "$1" >&2
    exit 1
}
[ "$status" = 3 ] || fail "./run ended with $status, not 3 (cancelled): $(cat "$log")"
dirty=$(git status --porcelain --untracked-files=all)
[ -z "$dirty" ] || fail "git status after ./run: $dirty"
[ -e build/samples/ColorCard.tif ] && [ -e build/samples/profiles/sample-printer.icm ] ||
    fail "./run made no copies in build/samples"
built=$(find build/tests build/bench build/fuzz build/cli -type f -executable 2>/dev/null || true)
[ -z "$built" ] || fail "./run built more than it runs: $built"
echo "clean"
