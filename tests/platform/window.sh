# What the tests that play the real game in a window under a virtual X server share; sourced, not run.
# The sourcing script sets `work` (its scratch folder), `close_window` (a program that sends a window the
# close request) and `failures`, and defines `fail MESSAGE`. The game's process is `pid`, its window `window`.

# Waits for the window of the game started as `pid`, then reads its size into WIDTH and HEIGHT.
# A slow (sanitized) build may take a while to open it.
await_window() {
    window=
    for _ in $(seq 150); do
        window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1) || true
        [[ -n $window ]] && break
        if ! kill -0 "$pid" 2>/dev/null; then
            fail "the game ended before its window showed; stderr: $(cat "$work/err")"
            pid=
            exit 1
        fi
        sleep 0.2
    done
    [[ -n $window ]] || { fail "no window within 30 s"; exit 1; }
    eval "$(xdotool getwindowgeometry --shell "$window")"
}
# Closes the window; the game must then end within 20 s with exit code 0.
close_game() {
    "$close_window" "$window"
    if timeout 20 tail --pid="$pid" -f /dev/null; then
        local code=0
        wait "$pid" || code=$?
        [[ $code == 0 ]] || fail "exit code $code after closing the window; stderr: $(cat "$work/err")"
    else
        fail "the game did not end within 20 s of closing its window"
    fi
    pid=
}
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
# Waits up to $3 seconds for the consent's band to show the colour $1 ("r,g,b"), named $2.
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
