# Open the sample printer profile, raise red in the spot colour graph
# editor at the settings' colour, OK, Save, Exit.
source "$(dirname "$0")/drive.sh"
start_host "$WORK/ColorCard.tif"
wait_main
open_profile "$WORK/sample-printer.icm"
click 1000 1037
graph=$(find_window '^Spot Colors \(LUT Table\)')
wait_trace 'velmora: dialog 1025 opened'
sleep 0.8
for _ in 1 2 3 4 5 6 7 8; do click 1025 1115; done
shot "$graph" edit-spot-colour.png
click 1025 1
sleep 0.5
echo "title after edit: $(title_when "\*\]$")"
if [ -n "${SHOTS:-}" ]; then  # the edit through the preview's layers
    click 1000 1083
    shot "$main" main-output.png
    click 1000 1084
    shot "$main" main-difference.png
    click 1000 1082
fi
keys "$main" ctrl+s
echo "title after save: $(title_when "[^*]\]$")"
shot "$main" main-saved.png
keys "$main" alt+f
keys "$main" x
finish_host
events
