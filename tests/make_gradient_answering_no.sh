# Sourced by the window tests that draw the colour card.
# make_gradient_answering_no TRACE: in the editor that is up, clicks Make
# Gradient (its place taken from the last trace of control 1038 in TRACE)
# and answers No to saving the profile first.
make_gradient_answering_no() {
    local x0 y0 x1 y1
    sleep 3  # the first preview paint enables the button
    read -r x0 y0 x1 y1 <<<"$(grep "control 1038 " "$1" | tail -1 |
        sed -E 's/.*control 1038 ([0-9]+),([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3 \4/')"
    xdotool mousemove --sync $(((x0 + x1) / 2)) $(((y0 + y1) / 2))
    sleep 0.5
    xdotool click 1
    find_window "Create Gradient" >/dev/null
    sleep 1
    xdotool key alt+n
}
