#!/usr/bin/env bash
# Runs the velmora examples of the README (the block after "Examples, on the
# bundled profile:") in a scratch folder holding a copy of samples/, and
# compares what velmora prints with the README's text. Under a "$ velmora"
# line the README shows the output; a line "..." ends what is compared.
# usage: readme_examples.sh VELMORA SOURCE_DIR
set -euo pipefail
velmora=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$source/samples" "$work/samples"

# The example block, without its fences.
awk '/^Examples, on the bundled profile:/ { found = 1; next }
     found && /^```/ { if (inside) exit; inside = 1; next }
     inside' "$source/README.md" >"$work/examples"
[ -s "$work/examples" ] || { echo "README: no velmora examples found" >&2; exit 1; }

failures=0 commands=0
check() {  # compares the output of the command in $line with $expected
    [ -n "${line:-}" ] || return 0
    commands=$((commands + 1))
    local words status=0
    read -ra words <<<"${line#\$ velmora }"
    (cd "$work" && "$velmora" "${words[@]}") >"$work/out" 2>&1 || status=$?
    local got
    if [ "$partial" = 1 ]; then
        got=$(head -n "$(printf '%s' "$expected" | grep -c '^' || true)" "$work/out")
    else
        got=$(cat "$work/out")
    fi
    if [ "$status" != 0 ] || [ "$got" != "$expected" ]; then
        failures=$((failures + 1))
        printf 'README example: %s\nexit status %s; the README shows:\n%s\nvelmora printed:\n%s\n\n' \
            "$line" "$status" "$expected" "$(cat "$work/out")" >&2
    fi
}

line="" expected="" partial=0
while IFS= read -r text || [ -n "$text" ]; do
    if [[ "$text" == '$ velmora '* ]]; then
        check
        line=$text expected="" partial=0
    elif [ "$text" = "..." ]; then
        partial=1
    elif [ -n "$text" ] && [ "$partial" = 0 ]; then
        expected+="${expected:+$'\n'}$text"
    fi
done <"$work/examples"
check
echo "$commands examples run, $failures differ"
[ "$commands" -gt 0 ] && [ "$failures" = 0 ]
