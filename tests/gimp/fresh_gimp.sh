# Sourced by the scripts that run GIMP with the plug-in.
# fresh_gimp_directory FOLDER BUILD_DIR: a new GIMP folder in FOLDER, named
# by GIMP2_DIRECTORY from then on, with the plug-in of BUILD_DIR installed.
fresh_gimp_directory() {
    export GIMP2_DIRECTORY="$1"
    local d
    # GIMP complains about data folders it is told of but cannot find.
    for d in brushes dynamics fonts gradients palettes patterns tool-presets mypaint-brushes; do
        mkdir -p "$GIMP2_DIRECTORY/$d"
    done
    "$(dirname "${BASH_SOURCE[0]}")/../../scripts/install-gimp-plugin" "$2" >/dev/null
}

# wait_editor LOG N: the Nth editor window of the GIMP session writing LOG
# is up (at most 90 s).
wait_editor() {
    for _ in $(seq 900); do
        [ "$(grep -c 'velmora: dialog 1000 opened' "$1" || true)" -ge "$2" ] && break
        sleep 0.1
    done
    find_window "^Korvid Velmora" >/dev/null
}
