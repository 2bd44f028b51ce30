# Sourced by the window tests.
# find_window PATTERN: prints the id of a visible window whose title matches
# PATTERN once it is there, waiting up to 20 seconds.
find_window() {
    local id="" i
    for ((i = 0; i < 100; ++i)); do
        # A search can fail while windows come and go; it is simply repeated.
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) || true
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.2
    done
    echo "no window $1" >&2
    return 1
}
