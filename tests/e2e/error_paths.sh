# What a user meets when things go wrong: a v4 profile, a truncated file,
# a write-protected file; then an image of a mode the preview refuses.
source "$(dirname "$0")/drive.sh"
start_host "$WORK/ColorCard.tif"
wait_main
open_profile "$WORK/version4.icm"
answer '^OpenICCFile$' Return
echo "title after v4: $(xdotool getwindowname "$main")"
open_profile "$WORK/truncated.icm"
answer '^OpenICCFile$' Return
echo "title after truncated: $(xdotool getwindowname "$main")"
open_profile "$WORK/protected.icm"
echo "title after protected: $(title_when "\]$")"
keys "$main" ctrl+s
answer '^Save$' alt+n
cp "$WORK/protected.icm" "$WORK/protected-after-no.icm"
keys "$main" ctrl+s
answer '^Save$' alt+y
sleep 0.5
click 1000 2
finish_host

# A gray image told to the filter as mode 2: the preview refuses it, on
# the start-up paint and when the user asks for the Output layer.
start_host "$WORK/gray.tif" --image-mode 2
wait_main
grab 1000 1041 "$WORK/preview.png"
shot "$main" main-refused-mode.png
open_profile "$WORK/sample-printer.icm"
click 1000 1083
sleep 0.5
grab 1000 1041 "$WORK/preview-output.png"
click 1000 2
finish_host
events
