#!/usr/bin/env bash
# Starts the Standalone build on a private Xvfb display, checks that it stays up and shows its window,
# and saves a screenshot of that window (xwin.py: through libX11, no ImageMagick, whose import has been seen
# never to return from a window grab). Every program it runs has a time limit of its own.
# Usage: standalone_screenshot.sh <Standalone executable> <screenshot.png>
# Exit 0 pass, 1 fail, 77 skipped (Xvfb or python3 missing).
set -uo pipefail

app=${1:?Standalone executable}
shot=${2:?screenshot file}
settle_seconds=${QVT_SETTLE_SECONDS:-3}

for tool in Xvfb python3; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (Debian packages xvfb, python3)"
        exit 77
    fi
done
[ -x "$app" ] || { echo "FAIL: $app is not an executable"; exit 1; }
xwin="$(cd "$(dirname "$0")" && pwd)/xwin.py"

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
    # Ours only if its lock names our server: one started on the same number a moment before by another
    # check owns the socket while ours is still on its way out.
    if kill -0 "$xvfb_pid" 2>/dev/null && [ -S "/tmp/.X11-unix/X$n" ] \
        && [ "$(tr -d ' \n' <"/tmp/.X$n-lock" 2>/dev/null)" = "$xvfb_pid" ]; then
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
deadline=$((SECONDS + 30))
while [ $SECONDS -lt $deadline ]; do
    kill -0 "$app_pid" 2>/dev/null || fail "the Standalone exited"
    window=$(timeout -k 5 20 python3 "$xwin" find QV-Tarvex 2>/dev/null)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || fail "no window named QV-Tarvex appeared within 30 s"

sleep "$settle_seconds" # let it paint
kill -0 "$app_pid" 2>/dev/null || fail "the Standalone exited after showing its window"
mkdir -p "$(dirname "$shot")"
# A grab that does not answer in time is tried again.
grabbed=""
for attempt in 1 2 3; do
    grabbed=$(timeout -k 5 30 python3 "$xwin" shot "$window" "$shot" 2>>"$work/shot.log") && break
    echo "note: screenshot attempt $attempt failed (status $?)"
    grabbed=""
done
[ -n "$grabbed" ] || fail "no screenshot of the window in three attempts: $(tail -n 3 "$work/shot.log")"
read -r size colours <<<"$grabbed"
[ "${colours:-0}" -gt 1 ] || fail "the window is blank ($size, one colour)"
echo "PASS: the Standalone shows its window ($size, $colours colours); screenshot in $shot"
