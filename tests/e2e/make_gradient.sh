# Make Gradient on the colour card, answer No to saving.
source "$(dirname "$0")/drive.sh"
start_host "$WORK/ColorCard.tif" -o "$WORK/out.tif"
wait_main
# The button is enabled once the preview has been painted.
box=""
for _ in 1 2 3; do
    click 1000 1038
    box=$(timeout 5 xdotool search --sync --onlyvisible --name '^Create Gradient$' | head -1) || true
    [ -n "$box" ] && break
done
[ -n "$box" ] || { echo "no Create Gradient question" >&2; exit 1; }
sleep 0.4
shot "$box" create-gradient.png
keys "$box" alt+n
finish_host
events
