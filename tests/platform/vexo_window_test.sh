#!/usr/bin/env bash
# Starts the real game in a window under a virtual X server, in a fresh working folder, as a player's first
# start: after the splash the consent shows its band red; a click on the box turns the band teal; a click on
# the band stores the consent in the working folder; closing the window ends the game with exit code 0.
#
#   vexo_window_test.sh VEXO CLOSE_WINDOW
#
# CLOSE_WINDOW sends a window the close request.
set -euo pipefail

for tool in xvfb-run xdotool import convert; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAIL: the game's window test needs $tool (packages xvfb, xauth, xdotool, imagemagick)"
        exit 1
    fi
done
if [[ ${1:-} != --inside ]]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside "$@"
fi
vexo=$(realpath "$2")
close_window=$3
# SDL unloads the GL driver as the window closes, and the leak checker at exit then takes the driver's own
# allocations for lost ones. The unit tests check the desktop for leaks with the driver kept loaded.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

work=$(mktemp -d)
pid=
finish() {
    [[ -n $pid ]] && kill "$pid" 2>/dev/null
    if ((failures)); then
        echo "the game's stderr, its saves and the last screenshot are kept in $work"
    else
        rm -rf "$work"
    fi
}
failures=0
trap finish EXIT
# shellcheck source=tests/platform/window.sh
source "$(dirname "$(realpath "$0")")/window.sh"
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The consent needs the network; the test says it is up rather than rely on the machine's interfaces.
printf '[system]\nnetwork = online\n' >"$work/settings.ini"
(cd "$work" && exec "$vexo" >"$work/out" 2>"$work/err") &
pid=$!

await_window

# The splash runs three seconds; then the unticked box and the red band.
expect_band 255,0,0 red 40
click 80 1368
expect_band 0,128,128 teal 10
click 450 1500
for _ in $(seq 40); do
    grep -qs 'Tutorial' "$work/tutoriales.ini" && break
    sleep 0.25
done
grep -qs 'Tutorial' "$work/tutoriales.ini" || fail "the confirmed consent was not stored in the working folder"

close_game

if ((failures)); then
    echo "$failures failed"
    exit 1
fi
echo "game window test: 1 passed, 0 failed"
