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
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The consent needs the network; the test says it is up rather than rely on the machine's interfaces.
printf '[system]\nnetwork = online\n' >"$work/settings.ini"
(cd "$work" && exec "$vexo" >"$work/out" 2>"$work/err") &
pid=$!

# The window, once it is mapped. A slow (sanitized) build may take a while to open it.
window=
for _ in $(seq 150); do
    window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1) || true
    [[ -n $window ]] && break
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "FAIL: the game ended before its window showed; stderr: $(cat "$work/err")"
        exit 1
    fi
    sleep 0.2
done
if [[ -z $window ]]; then
    echo "FAIL: no window within 30 s"
    exit 1
fi
eval "$(xdotool getwindowgeometry --shell "$window")"

# Canvas px (900 x 1600, letterboxed in the window) to window px.
at() {
    awk -v w="$WIDTH" -v h="$HEIGHT" -v x="$1" -v y="$2" 'BEGIN {
        s = w / 900 < h / 1600 ? w / 900 : h / 1600
        printf "%d %d\n", (w - 900 * s) / 2 + x * s, (h - 1600 * s) / 2 + y * s }'
}
# The window's colour at a canvas point, as "r,g,b", from a screenshot.
colour() {
    local x y
    read -r x y < <(at "$1" "$2")
    import -window "$window" "$work/shot.png"
    convert "$work/shot.png" -format "%[fx:int(255*p{$x,$y}.r)],%[fx:int(255*p{$x,$y}.g)],%[fx:int(255*p{$x,$y}.b)]" info:
}
# Waits up to $3 seconds for the band to show the colour $1 ("r,g,b"), named $2.
expect_band() {
    local seen=
    for _ in $(seq $(($3 * 4))); do
        seen=$(colour 100 1530) || seen="no screenshot"
        [[ $seen == "$1" ]] && return 0
        sleep 0.25
    done
    fail "the band is not $2 ($1) but $seen"
}
click() {
    local x y
    read -r x y < <(at "$1" "$2")
    xdotool mousemove --window "$window" "$x" "$y" click 1
}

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

"$close_window" "$window"
if timeout 20 tail --pid="$pid" -f /dev/null; then
    code=0
    wait "$pid" || code=$?
    [[ $code == 0 ]] || fail "exit code $code after closing the window; stderr: $(cat "$work/err")"
else
    fail "the game did not end within 20 s of closing its window"
fi
pid=

if ((failures)); then
    echo "$failures failed"
    exit 1
fi
echo "game window test: 1 passed, 0 failed"
