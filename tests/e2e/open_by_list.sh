# Open a profile from the open dialog's list: a click on a row picks that
# file in the chooser, a double click on another opens it. A file too short
# for a profile is listed with the reason.
source "$(dirname "$0")/drive.sh"
head -c 100 /dev/zero >"$WORK/broken.icm"
start_host "$WORK/ColorCard.tif"
wait_main
open_dialog
grab 1011 1029 "$WORK/list.png"
# Rows of the list (broken, matte, sample) below its header.
read -r _ _ x y < <(rect 1011 1029 | tr 'x+' '  ')
row_y() { echo $((y + 26 + 19 * $1)); }
xdotool mousemove $((x + 60)) "$(row_y 1)" sleep 0.2 click 1
sleep 1
grab 1011 1029 "$WORK/picked.png"
xdotool mousemove $((x + 60)) "$(row_y 2)" sleep 0.2 click --repeat 2 --delay 80 1
echo "title: $(title_when "\]$")"
click 1000 2
finish_host
events
