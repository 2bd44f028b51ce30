# Make Gradient on the colour card, answer No to saving.
source "$(dirname "$0")/drive.sh"
start_host "$WORK/ColorCard.tif" -o "$WORK/out.tif"
wait_main
click 1000 1038
box=$(wait_window '^Create Gradient$')
shot "$box" create-gradient.png
keys "$box" alt+n
finish_host
events
