#!/usr/bin/env bash
# Runs a program's window under a virtual X server and drives it as a person would: the window opens
# portrait and fits the screen, a click reaches the game as a touch in canvas px through the letterbox and
# shows on screen, keys arrive, and closing the window ends the program with exit code 0. Without a
# display the program says so in one line and fails.
#
#   window_test.sh PROGRAM CLOSE_WINDOW
#
# PROGRAM prints "press T X Y", "release T X Y" and "key NAME" for what it sees, and turns its canvas
# coral (255, 90, 110) while touched. CLOSE_WINDOW sends a window the close request.
set -euo pipefail

program=$1
close_window=$2
for tool in xvfb-run xdotool import convert; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAIL: the window test needs $tool (packages xvfb, xauth, xdotool, imagemagick)"
        exit 1
    fi
done

if [[ ${1:-} != --inside ]]; then
    # Without a display: one line on stderr, a non-zero exit.
    set +e
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$program" >/dev/null 2>/tmp/vexo_nodisplay.$$
    code=$?
    set -e
    lines=$(wc -l </tmp/vexo_nodisplay.$$)
    rm -f /tmp/vexo_nodisplay.$$
    if [[ $code == 0 || $lines != 1 ]]; then
        echo "FAIL: without a display: exit $code, $lines lines on stderr"
        exit 1
    fi
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside "$program" "$close_window"
fi
program=$2
close_window=$3
# SDL unloads the GL driver as the window closes, and the leak checker at exit then takes the driver's own
# allocations for lost ones. The unit tests check the desktop for leaks with the driver kept loaded.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

work=$(mktemp -d)
trap 'kill $pid 2>/dev/null || true; rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

"$program" >"$work/out" 2>"$work/err" &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
sleep 0.5

geometry() { eval "$(xdotool getwindowgeometry --shell "$window")"; }
pixel() {  # pixel X Y: the window's colour there, as "r,g,b"
    import -window "$window" "$work/shot.png"
    convert "$work/shot.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:
}
# Waits up to 2 s for a line on the program's stdout.
expect_line() {
    for _ in $(seq 20); do
        grep -qx "$1" "$work/out" && return 0
        sleep 0.1
    done
    fail "no line '$1' (got: $(tr '\n' '|' <"$work/out"))"
}

geometry
if ((HEIGHT > 1024 || WIDTH * 16 < HEIGHT * 9 - 16 || WIDTH * 16 > HEIGHT * 9 + 16)); then
    fail "window ${WIDTH}x${HEIGHT} is not a 9:16 portrait that fits a 1280x1024 screen"
fi

# Far from the centre's yellow disc the canvas shows the room's colour.
[[ $(pixel 5 5) == 34,31,69 ]] || fail "untouched colour $(pixel 5 5)"
xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT / 4)) mousedown 1
expect_line "press 0 450 400"
sleep 0.2
[[ $(pixel 5 5) == 255,90,110 ]] || fail "touched colour $(pixel 5 5)"
xdotool mouseup 1
expect_line "release 0 450 400"

# A wide window letterboxes the canvas: black bars at the sides, the canvas centred between them.
xdotool windowsize --sync "$window" 1000 400
sleep 0.5
geometry
[[ $(pixel 5 200) == 0,0,0 ]] || fail "bar colour $(pixel 5 200)"
[[ $(pixel 500 5) == 34,31,69 ]] || fail "letterboxed canvas colour $(pixel 500 5)"
xdotool mousemove --window "$window" 500 100 click 1
expect_line "press 0 450 400"
# 400 px of height show 1600 canvas px, so the canvas starts at 387.5 px: 50.5 px left of it is -202.
xdotool mousemove --window "$window" 337 200 click 1
expect_line "press 0 -202 800"

xdotool windowfocus --sync "$window"
xdotool key BackSpace space p 7
expect_line "key Backspace"
expect_line "key Space"
expect_line "key P"
expect_line "key 7"

"$close_window" "$window"
set +e
timeout 10 tail --pid="$pid" -f /dev/null
wait "$pid"
code=$?
set -e
[[ $code == 0 ]] || fail "exit code $code after closing the window; stderr: $(cat "$work/err")"

if ((failures)); then
    echo "$failures failed"
    exit 1
fi
echo "window test: 1 passed, 0 failed"
