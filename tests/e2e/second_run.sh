# Two runs in one host process: open a profile and Cancel, then look at
# the second run's main window.
source "$(dirname "$0")/drive.sh"
start_host "$WORK/ColorCard.tif" --repeat 2
wait_main
open_profile "$WORK/sample-printer.icm"
click 1000 2
wait_main
echo "title: $(title_when "\]$")"
echo "field 1044: $(read_field 1000 1044)"
shot "$main" main-second-run.png
# The graph editor's button: the device table is not loaded again.
click 1000 1037
sleep 1
click 1000 2
finish_host
events
