#!/usr/bin/env bash
# End-to-end check in a real LV2 host: a private JACK server on the dummy driver, jalv running the
# plug-in, jack_transport as timebase master at 120 bpm, and a recorder (jack_midi_record.py) taking
# the plug-in's MIDI output, cycle by cycle with the transport state, while it plays and after it stops.
#
# Always checked: the plug-in loads and runs in jalv through play and stop, and its output holds MIDI
# messages only (no meta event, whose 0xFF would be a System Reset on a MIDI wire).
# With --expect-notes: the default pattern's notes on channel 1 while the transport plays, no note-on
# while it is stopped, and after the stop the 128 note-offs of the all-notes-off, then silence.
#
# Usage: lv2_jalv_transport.sh <bundle.lv2> <plugin-uri> [--expect-notes]
# QVT_HOST_LOG_DIR=<dir> keeps the logs of the JACK server, jalv, the transport and the recorder.
# Every program it runs has a time limit; the server and the clients it starts are ended on exit.
# Exit 0 pass, 1 fail, 77 skipped (tools missing or JACK cannot start here).
set -uo pipefail

bundle=${1:?bundle folder}
uri=${2:?plug-in URI}
expect_notes=0
[ "${3:-}" = "--expect-notes" ] && expect_notes=1
play_seconds=${QVT_PLAY_SECONDS:-3}

for tool in jackd jack_wait jack_lsp jack_connect jack_transport jalv; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (Debian packages jackd2, jalv)"
        exit 77
    fi
done
if ! timeout -k 5 30 /usr/bin/python3 -c "import jack" 2>/dev/null; then
    echo "SKIP: the JACK client for Python is not installed (Debian package python3-jack-client)"
    exit 77
fi
here=$(cd "$(dirname "$0")" && pwd)

bundle=$(cd "$bundle" && pwd)
runtimes=$(timeout -k 5 30 ldd "$bundle"/*.so 2>/dev/null)
if grep -q libubsan <<<"$runtimes"; then
    echo "SKIP: the plug-in is built with UndefinedBehaviorSanitizer, which stops in JUCE's LV2 wrapper at"
    echo "      jalv's 4-byte-aligned atom buffers (LV2 asks for 8; jalv's fault, harmless on x86)."
    echo "      Run this on a build without sanitizers (.ci/run does)."
    exit 77
fi
asan_runtime=$(awk '/libasan/ { print $3; exit }' <<<"$runtimes")
work=$(mktemp -d "${TMPDIR:-/tmp}/qvt-jalv.XXXXXX")
pids=()

# shellcheck source=stop_pid.sh
source "$(dirname "$0")/stop_pid.sh"
# shellcheck source=host_crash.sh
source "$(dirname "$0")/host_crash.sh"

cleanup()
{
    printf 'quit\n' >&4 2>/dev/null
    # Clients first, the server last; each by the process id this script started.
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        stop_pid "${pids[i]}"
    done
    exec 3>&- 4>&-
    [ -n "${QVT_HOST_LOG_DIR:-}" ] && mkdir -p "$QVT_HOST_LOG_DIR" && cp "$work"/*.log "$work"/*.txt "$QVT_HOST_LOG_DIR"/ 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A failed run keeps its logs under host-logs/ in the folder the check runs in (the build folder under
# ctest), or under QVT_HOST_LOG_DIR; a crash of jalv shows the crashing thread's stack.
fail()
{
    echo "FAIL: $*"
    if crashed "$work/jalv.log"; then
        echo "--- jalv crashed; the crashing thread (every thread's stack: jalv.log in the kept logs):"
        crash_backtrace "$work/jalv.log" | head -n 45
        crash_in_our_code "$work/jalv.log" && echo "--- the crashing thread runs the plug-in's code"
    fi
    for log in jackd jalv transport recorder; do
        [ -s "$work/$log.log" ] && { echo "--- $log.log"; grep -v '^#' "$work/$log.log" | tail -n 20; }
    done
    local kept="${QVT_HOST_LOG_DIR:-$PWD/host-logs}/jalv-$(date +%Y%m%d-%H%M%S)-$$"
    keep_logs "$kept" "$work"/*.log "$work"/*.txt
    echo "--- the logs are kept in $kept"
    exit 1
}

# A server of our own, so parallel runs and a user's JACK are never touched, named from the checks' pool
# (stop_pid.sh).
export JACK_NO_AUDIO_RESERVATION=1
export JACK_NO_START_SERVER=1
if ! jack_pick_server; then
    echo "SKIP: every JACK server name of the checks is taken by other runs"
    exit 77
fi
jalv_name=$(jack_client_name qvt)
recorder_name=$(jack_client_name qvtrec)

# A long client timeout: a slow cycle on a loaded machine must not throw a client out of the graph.
jackd -n "$JACK_DEFAULT_SERVER" --no-realtime -t 10000 -d dummy -r 44100 -p 512 >"$work/jackd.log" 2>&1 &
pids+=($!)
if ! timeout -k 5 20 jack_wait -w -t 10 >/dev/null 2>&1; then
    echo "SKIP: the JACK server (dummy driver) cannot start here:"
    tail -n 5 "$work/jackd.log"
    exit 77
fi

# jalv quits when its standard input closes: hold a FIFO open for it. The plug-in writes its settings
# under HOME, so it gets a HOME of its own.
mkfifo "$work/jalv.in" "$work/transport.in"
exec 3<>"$work/jalv.in" 4<>"$work/transport.in"
mkdir "$work/home"
# A plug-in built with AddressSanitizer needs its runtime loaded first into the host, which is not.
# Under gdb, so that a crash leaves a backtrace; not with a preloaded runtime, which would load into gdb.
backtrace=("$(dirname "$0")/with_backtrace.sh")
[ -n "$asan_runtime" ] && backtrace=()
HOME="$work/home" LV2_PATH="$(dirname "$bundle")" LD_PRELOAD="$asan_runtime" \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "${backtrace[@]}" jalv -n "$jalv_name" -x "$uri" <&3 >"$work/jalv.log" 2>&1 &
jalv_pid=$!
pids+=($jalv_pid)

jalv_loaded()
{
    kill -0 "$jalv_pid" 2>/dev/null || fail "jalv exited while loading $uri"
    jack_port_exists "$jalv_name:out"
}
poll_until 30 jalv_loaded || fail "jalv shows no port $jalv_name:out after 30 s"

/usr/bin/python3 "$here/jack_midi_record.py" "$recorder_name" "$work/events.txt" "$work/rolling.txt" >"$work/recorder.log" 2>&1 &
recorder_pid=$!
pids+=($recorder_pid)
poll_until 30 jack_port_exists "$recorder_name:input" || fail "the MIDI recorder shows no port $recorder_name:input after 30 s"
timeout -k 2 10 jack_connect "$jalv_name:out" "$recorder_name:input" || fail "cannot connect $jalv_name:out to the MIDI recorder"

jack_transport <&4 >"$work/transport.log" 2>&1 &
pids+=($!)
printf 'master\ntempo 120\nplay\n' >&4
sleep "$play_seconds"
printf 'stop\n' >&4
sleep 1.5
kill -0 "$jalv_pid" 2>/dev/null || fail "jalv exited during the run"
stop_pid "$recorder_pid"
[ -f "$work/events.txt" ] || fail "the MIDI recorder wrote nothing"

# The recorder notes the first frame of every cycle in which the transport started or stopped rolling.
stop_frame=$(awk '$2 == 0 { f = $1 } END { print f + 0 }' "$work/rolling.txt")
[ "$(tail -n 1 "$work/rolling.txt" | cut -d' ' -f2)" = 0 ] && [ "$(grep -c ' 1$' "$work/rolling.txt")" -ge 1 ] \
    || fail "the JACK transport did not roll and stop: $(tr '\n' ';' <"$work/rolling.txt")"

# One line per event: "frame rolling b1 b2 ...".
bytes=$(cut -d' ' -f3- "$work/events.txt")
count=$(wc -l <"$work/events.txt")
meta=$(grep -c '^ff' <<<"$bytes")
[ "$meta" -eq 0 ] || fail "$meta output events start with 0xFF (meta event or System Reset)"
channel_message='^([89abe][0-9a-f] [0-7][0-9a-f] [0-7][0-9a-f]|[cd][0-9a-f] [0-7][0-9a-f])$'
bad=$(grep -vcE "$channel_message" <<<"$bytes")
[ "$count" -eq 0 ] || [ "$bad" -eq 0 ] \
    || fail "$bad output events are not channel messages, e.g. $(grep -vE "$channel_message" <<<"$bytes" | head -3 | tr '\n' ';')"

if [ $expect_notes -eq 0 ]; then
    echo "PASS: $uri ran in jalv while the transport rolled and stopped; $count output events, no meta event"
    exit 0
fi

note_on='9[0-9a-f] [0-7][0-9a-f] ([1-7][0-9a-f]|0[1-9a-f])$'
note_ons=$(grep -cE " 1 $note_on" "$work/events.txt")
[ "$note_ons" -ge 4 ] || fail "only $note_ons note-ons in $play_seconds s of transport at 120 bpm"
stopped_note_ons=$(grep -cE " 0 $note_on" "$work/events.txt")
[ "$stopped_note_ons" -eq 0 ] || fail "$stopped_note_ons note-ons while the transport was stopped"
other_channel=$(grep -cE '^[89][1-9a-f] ' <<<"$bytes")
[ "$other_channel" -eq 0 ] || fail "$other_channel note events on channels other than 1"

# After the stop: no note-on (checked above); the mod wheel and pitch bend resets may come; the output
# ends with the all-notes-off (80 00 00 to 80 7f 00 in order, in one cycle within the first two stopped
# cycles), and nothing comes after it.
after_stop=$(awk -v s="$stop_frame" '$1 >= s' "$work/events.txt")
[ -n "$after_stop" ] || fail "no output after the stop"
expected_tail=$(for n in $(seq 0 127); do printf '80 %02x 00\n' "$n"; done)
[ "$(tail -n 128 <<<"$after_stop" | cut -d' ' -f3-)" = "$expected_tail" ] \
    || fail "the output does not end with the 128 note-offs on channel 1"
all_off_frames=$(tail -n 128 <<<"$after_stop" | cut -d' ' -f1 | sort -u)
[ "$(wc -l <<<"$all_off_frames")" -eq 1 ] || fail "the all-notes-off is spread over several cycles"
[ $((all_off_frames - stop_frame)) -lt 1024 ] || fail "the all-notes-off came $((all_off_frames - stop_frame)) frames after the stop"

echo "PASS: $note_ons note-ons on channel 1 while playing, then the all-notes-off and silence after stop"
