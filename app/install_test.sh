#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the installed game as its desktop entry does, from
# another folder, under a virtual X server: the entry validates; the game shows its pictures (the consent's red
# band after the splash), and a confirmed consent is stored in $XDG_DATA_HOME/vexo, not in the working folder;
# with XDG_DATA_HOME unset the folder is ~/.local/share/vexo, made if missing; an unknown argument ends it with
# exit code 1 and one line.
#
#   install_test.sh BUILD_DIR CLOSE_WINDOW
#
# CLOSE_WINDOW sends a window the close request.
set -euo pipefail

for tool in xvfb-run xdotool import convert desktop-file-validate; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAIL: the install test needs $tool (packages xvfb, xauth, xdotool, imagemagick, desktop-file-utils)"
        exit 1
    fi
done
if [[ ${1:-} != --inside ]]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside "$@"
fi
build=$(realpath "$2")
close_window=$3
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

work=$(mktemp -d)
pid=
failures=0
finish() {
    [[ -n $pid ]] && kill "$pid" 2>/dev/null
    if ((failures)); then
        echo "the install, the game's stderr and the last screenshot are kept in $work"
    else
        rm -rf "$work"
    fi
}
trap finish EXIT
# shellcheck source=tests/platform/window.sh
source "$(dirname "$(realpath "$0")")/../tests/platform/window.sh"
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || {
    fail "cmake --install failed: $(tail -n 3 "$work/install.log")"
    exit 1
}
for file in bin/vexo share/vexo/assets/shell_common share/icons/hicolor/scalable/apps/vexo.svg \
    share/icons/hicolor/48x48/apps/vexo.png share/icons/hicolor/256x256/apps/vexo.png \
    share/applications/vexo.desktop; do
    [[ -e $prefix/$file ]] || fail "the install has no $file"
done
entry=$prefix/share/applications/vexo.desktop
desktop-file-validate "$entry" || fail "the desktop entry does not validate"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
eval "command=($exec_line)"
[[ ${command[0]} == "$prefix/bin/vexo" ]] || fail "the entry starts ${command[0]}, not the installed game"

# The working folder, which must stay empty, and the player's home.
elsewhere=$work/elsewhere
mkdir -p "$elsewhere" "$work/home" "$work/data"

start() {
    (cd "$elsewhere" && exec env "$@" "${command[@]}" >"$work/out" 2>"$work/err") &
    pid=$!
    await_window
}

# The consent needs the network; the settings in the user folder say it is up.
mkdir -p "$work/data/vexo"
printf '[system]\nnetwork = online\n' >"$work/data/vexo/settings.ini"
start HOME="$work/home" XDG_DATA_HOME="$work/data"
expect_band 255,0,0 red 40
click 80 1368
expect_band 0,128,128 teal 10
click 450 1500
for _ in $(seq 40); do
    grep -qs 'Tutorial' "$work/data/vexo/tutoriales.ini" && break
    sleep 0.25
done
grep -qs 'Tutorial' "$work/data/vexo/tutoriales.ini" || fail "the consent was not stored in \$XDG_DATA_HOME/vexo"
close_game
[[ -z $(ls -A "$elsewhere") ]] || fail "the game wrote into its working folder: $(ls -A "$elsewhere")"

start -u XDG_DATA_HOME HOME="$work/home"
close_game
[[ -d $work/home/.local/share/vexo ]] || fail "with XDG_DATA_HOME unset, ~/.local/share/vexo was not made"

code=0
(cd "$elsewhere" && "$prefix/bin/vexo" --saves-here >"$work/out" 2>"$work/err") || code=$?
[[ $code == 1 && $(wc -l <"$work/err") == 1 ]] ||
    fail "an unknown argument gave exit code $code and stderr: $(cat "$work/err")"

if ((failures)); then
    echo "$failures failed"
    exit 1
fi
echo "install test: 1 passed, 0 failed"
