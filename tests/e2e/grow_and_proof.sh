# Open the sample printer profile, show the Proof layer beside the Input
# layer, then make the window larger and look at the preview again.
source "$(dirname "$0")/drive.sh"
start_host "$WORK/ColorCard.tif"
wait_main
shot "$main" main-empty.png
open_profile "$WORK/sample-printer.icm"
echo "title: $(title_when "\]$")"
grab 1000 1041 "$WORK/input.png"
click 1000 1085
grab 1000 1041 "$WORK/proof.png"
shot "$main" main-proof.png

# Grown by 300 x 250 pixels: the preview takes the room, the controls
# under it and OK/Cancel move with the bottom and right edges.
read -r width height < <(xwininfo -id "$main" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
echo "size before: ${width}x$height"
xdotool windowsize --sync "$main" $((width + 300)) $((height + 250))
sleep 1
read -r width height < <(xwininfo -id "$main" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
echo "size after: ${width}x$height"
geometry=$(rect 1000 1041)
read -r w h x y < <(echo "$geometry" | tr 'x+' '  ')
import -window root -crop "$((w + 300))x$((h + 250))+$x+$y" +repage "PNG24:$WORK/grown.png"
shot "$main" main-grown.png
keys "$main" Escape
finish_host
events
