#!/usr/bin/env bash
# Starts the Standalone build on a private Xvfb display, checks that it stays up and shows its window,
# and saves a screenshot of that window.
# Usage: standalone_screenshot.sh <Standalone executable> <screenshot.png>
# Exit 0 pass, 1 fail, 77 skipped (Xvfb or ImageMagick missing).
set -uo pipefail

app=${1:?Standalone executable}
shot=${2:?screenshot file}
settle_seconds=${QVT_SETTLE_SECONDS:-3}

for tool in Xvfb import identify xwininfo; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (Debian packages xvfb, imagemagick, x11-utils)"
        exit 77
    fi
done
[ -x "$app" ] || { echo "FAIL: $app is not an executable"; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/qvt-standalone.XXXXXX")
pids=()
# shellcheck source=stop_pid.sh
source "$(dirname "$0")/stop_pid.sh"
cleanup()
{
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        stop_pid "${pids[i]}"
    done
    rm -rf "$work"
}
trap cleanup EXIT
fail()
{
    echo "FAIL: $*"
    for log in xvfb app; do
        [ -s "$work/$log.log" ] && { echo "--- $log.log"; tail -n 20 "$work/$log.log"; }
    done
    exit 1
}

# A display well above :0: JUCE programs with no DISPLAY (the other tests, jalv's plug-in) try :0, and
# must not find this server there and lose it when it ends.
display=""
for n in $(seq 90 130); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
        [ -S "/tmp/.X11-unix/X$n" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$xvfb_pid" 2>/dev/null && [ -S "/tmp/.X11-unix/X$n" ]; then
        pids+=($xvfb_pid)
        display=":$n"
        break
    fi
    stop_pid "$xvfb_pid"
done
[ -n "$display" ] || fail "Xvfb did not start on any display from :90 to :130"
export DISPLAY="$display"

# The Standalone writes its settings under HOME; it gets a HOME of its own.
mkdir "$work/home"
HOME="$work/home" "$app" >"$work/app.log" 2>&1 &
app_pid=$!
pids+=($app_pid)

window=""
for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || fail "the Standalone exited"
    window=$(xwininfo -root -tree 2>/dev/null | awk '/"QV-Tarvex"/ { print $1; exit }')
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || fail "no window named QV-Tarvex appeared within 10 s"

sleep "$settle_seconds" # let it paint
kill -0 "$app_pid" 2>/dev/null || fail "the Standalone exited after showing its window"
mkdir -p "$(dirname "$shot")"
import -window "$window" "$shot" 2>"$work/import.log" || fail "import could not take the screenshot"

size=$(identify -format '%wx%h' "$shot")
colours=$(identify -format '%k' "$shot")
[ "${colours:-0}" -gt 1 ] || fail "the window is blank ($size, one colour)"
echo "PASS: the Standalone shows its window ($size, $colours colours); screenshot in $shot"
