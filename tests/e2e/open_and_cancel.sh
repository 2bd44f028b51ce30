# Start on the card, open the sample printer profile through the open
# dialog, read the header fields, Cancel.
source "$(dirname "$0")/drive.sh"
start_host "$WORK/ColorCard.tif"
wait_main
open_dialog
grab 1011 1029 "$WORK/list.png"
shot "$chooser" open-dialog.png
choose_file "$WORK/sample-printer.icm"
echo "title: $(title_when "\]$")"
shot "$main" main-header.png
for field in 1026 1044 1045 1046 1047 1057; do
    echo "field $field: $(read_field 1000 "$field")"
done
click 1000 2
finish_host
events
