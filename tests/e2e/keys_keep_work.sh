# Keys a new user presses in the main window: editing the description with
# the arrow keys, Return in it, Escape on an open menu, Escape with unsaved
# changes (answered No), then Cancel without changes in a second window.
source "$(dirname "$0")/drive.sh"
start_host "$WORK/ColorCard.tif"
wait_main
open_profile "$WORK/sample-printer.icm"

# Replace the description, then edit inside it with the caret keys.
click 1000 1026
xdotool key --delay 80 ctrl+a
xdotool type --delay 60 "abc"
xdotool key --delay 80 Left Left
xdotool type --delay 60 "X"
xdotool key --delay 80 Home
xdotool type --delay 60 "Y"
xdotool key --delay 80 End
xdotool type --delay 60 "Z"
sleep 0.3
xdotool key Return
sleep 0.8
echo "title after return: $(xdotool getwindowname "$main")"
xdotool key ctrl+z
sleep 0.8
keys "$main" ctrl+s
echo "title after save: $(title_when "[^*]\]$")"

# Escape closes the open File menu and nothing else.
keys "$main" alt+f
sleep 0.5
xdotool key Escape
sleep 0.8
echo "title after menu escape: $(xdotool getwindowname "$main" 2>/dev/null || echo gone)"

# A change, then Escape: the window asks; No drops the change.
click 1000 1026
xdotool key --delay 80 End
xdotool type --delay 60 "dropped"
echo "title before escape: $(title_when "\*\]$")"
xdotool key Escape
answer '^Exit$' alt+n
wait_trace 'velmora: dialog 1000 closed' 1
finish_host

# A second window on the saved profile: Cancel closes it at once.
start_host "$WORK/ColorCard.tif"
wait_main
open_profile "$WORK/sample-printer.icm"
echo "second title: $(title_when "\]$")"
click 1000 2
wait_trace 'velmora: dialog 1000 closed' 2
finish_host
events
