# Driving filterhost and the real module on an X display as a user does:
# keys, clicks at control centres taken from the module's trace, text read
# back through the clipboard. Sourced by the scenario scripts, which run
# with these variables set:
#   WORK        the scenario's folder: tintwell.8bf (its settings file
#               tintwell.dat lands beside it), the images and profiles
#   FILTERHOST  the host program
#   CLIPBOARD   the program that prints the clipboard's text
# The host's standard output goes to $WORK/out, its standard error (with
# the trace) to $WORK/log; each step the script takes is echoed to stdout.
set -euo pipefail

log="$WORK/log"
: >"$log"

# start_host IMAGE [HOST OPTIONS...]: runs the editor on IMAGE in the
# background; host_pid names it.
start_host() {
    local image=$1
    shift
    VELMORA_TRACE=1 VELMORA_BACKEND=wx VELMORA_PROFILE_FOLDER="$WORK" \
        timeout 100 "$FILTERHOST" run --filter Korvid/Velmora --plugins "$WORK" "$image" "$@" \
        >"$WORK/out" 2>>"$log" &
    host_pid=$!
    # A scenario that fails half-way leaves no host behind.
    trap 'kill "$host_pid" 2>/dev/null || true' EXIT
}

# finish_host: waits for the host and prints its exit status and output.
finish_host() {
    local status=0
    wait "$host_pid" || status=$?
    echo "host exit: $status"
    cat "$WORK/out"
}

. "$(dirname "${BASH_SOURCE[0]}")/../find_window.sh"

# wait_trace PATTERN [NTH]: waits until the trace holds NTH (default 1)
# lines matching PATTERN.
wait_trace() {
    local n=${2:-1}
    for _ in $(seq 200); do
        [ "$(grep -cE -- "$1" "$log" || true)" -ge "$n" ] && return 0
        sleep 0.1
    done
    echo "trace never showed: $1" >&2
    return 1
}

# The next main window is up and has drawn itself. The trace of every
# host started gathers in one log.
main_openings=0
wait_main() {
    main_openings=$((main_openings + 1))
    wait_trace 'velmora: dialog 1000 opened' "$main_openings"
    main=$(find_window '^Korvid Velmora')
    sleep 0.7
}

# title_when REGEX: the main window's title once it matches REGEX (at most
# 10 s; then whatever it is, for the test to report).
title_when() {
    local title=""
    for _ in $(seq 50); do
        title=$(xdotool getwindowname "$main" 2>/dev/null || true)
        [[ $title =~ $1 ]] && break
        sleep 0.2
    done
    echo "$title"
}

# centre DIALOG CONTROL: screen centre of a control, from the trace of the
# last time its dialog opened.
centre() {
    awk -v d="$1" -v c="$2" '
        $0 ~ "velmora: dialog " d " opened" { inside = 1; x = ""; next }
        /velmora: dialog / { inside = 0 }
        inside && $2 == "control" && $3 == c {
            split($4, r, ","); x = int((r[1] + r[3]) / 2); y = int((r[2] + r[4]) / 2)
        }
        END { if (x == "") exit 1; print x, y }' "$log"
}

# click DIALOG CONTROL
click() {
    local xy
    xy=$(centre "$1" "$2") || { echo "no control $2 in dialog $1" >&2; return 1; }
    # (No --sync: it waits for a motion that never comes when the pointer
    # is there already, as for repeated clicks on one button.)
    # shellcheck disable=SC2086
    xdotool mousemove $xy sleep 0.15 click 1
    sleep 0.4
}

# keys WINDOW KEY...: keys pressed with the window focused.
keys() {
    local window=$1
    shift
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    xdotool key --delay 80 "$@"
    sleep 0.4
}

# read_field DIALOG CONTROL: the text of an edit control, as a user copies
# it: click into it, select all, copy.
read_field() {
    click "$1" "$2"
    xdotool key --delay 60 ctrl+a ctrl+c
    sleep 0.2
    "$CLIPBOARD"
}

# answer CAPTION-REGEX KEY: waits for the message box and presses KEY
# (alt+y, alt+n, Return, Escape).
answer() {
    local box
    box=$(find_window "$1")
    sleep 0.4
    keys "$box" "$2"
}

# open_dialog: Ctrl+O in the main window; chooser names the open dialog
# once its profile list is filled.
open_dialog() {
    local before
    before=$(grep -c 'velmora: dialog 1011 opened' "$log" || true)
    keys "$main" ctrl+o
    chooser=$(find_window '^Open ICC File$')
    wait_trace 'velmora: dialog 1011 opened' $((before + 1))
    sleep 1
}

# choose_file FILE: the file's path typed into the open dialog's location
# field, Return.
choose_file() {
    keys "$chooser" ctrl+l
    xdotool type --delay 20 "$1"
    sleep 0.3
    xdotool key Return
    sleep 0.8
}

# open_profile FILE: both of the above.
open_profile() {
    open_dialog
    choose_file "$1"
}

# rect DIALOG CONTROL: the control's screen rectangle as WxH+X+Y.
rect() {
    awk -v d="$1" -v c="$2" '
        $0 ~ "velmora: dialog " d " opened" { inside = 1; g = ""; next }
        /velmora: dialog / { inside = 0 }
        inside && $2 == "control" && $3 == c { split($4, r, ","); g = r[3] - r[1] "x" r[4] - r[2] "+" r[1] "+" r[2] }
        END { if (g == "") exit 1; print g }' "$log"
}

# grab DIALOG CONTROL FILE: the control as on screen, into an RGB PNG.
grab() {
    import -window root -crop "$(rect "$1" "$2")" +repage "PNG24:$3"
}

# shot WINDOW FILE: a screenshot of the window into $SHOTS, when set.
shot() {
    [ -n "${SHOTS:-}" ] || return 0
    sleep 0.5
    import -window "$1" "$SHOTS/$2"
}

# The trace's events without the rectangles: dialogs, message boxes, beeps.
events() {
    grep -E 'velmora: (dialog [0-9]+ (opened|closed)|message box|beep)' "$log" |
        sed -E 's/ -?[0-9]+,-?[0-9]+,-?[0-9]+,-?[0-9]+$//'
}
