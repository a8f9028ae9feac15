#!/usr/bin/env bash
# The plug-in in Ardour, headless: a private JACK server on the dummy driver (44100 Hz, 512-frame
# periods), ardour7-lua running ardour_session.lua twice (a new session: MIDI track, plug-in, roll, stop,
# "acid_pitch_step1" raised, save; then the saved session reloaded and rolled again), and
# jack_midi_record.py on the track's MIDI output and on Ardour's MIDI clock; ardour_midi_check.py then
# checks every note-on against Ardour's timeline (the clock's Start at the roll frame plus k
# sixteenths), the notes ended by the stop and the reloaded value.
#
# Usage: ardour_check.sh LV2 <bundle.lv2> <plugin-uri> [sync|async [<latency>]]
#        ardour_check.sh VST3 <bundle.vst3> <plugin-name> [sync|async [<latency>]]
# sync (the default) runs the JACK server in synchronous mode (-S), async in JACK2's default
# asynchronous mode, which users run. A latency (samples) puts ardour_latency_proc.lua after the plug-in:
# a processor that says it delays the track's output by that much, so Ardour's latency compensation runs
# the plug-in that much further ahead of its timeline (see ardour_midi_check.py).
# The session's master bus plays on the server's playback ports, as in a new session Ardour makes for a
# user: Ardour runs every track ahead of its timeline by their latency (the session's worst output
# latency, a period and 16 frames in synchronous mode), so the period before the roll comes as a stopped
# run() call at a negative frame and a rolling one at frame 0. The check fails where that latency is a
# whole number of periods, which would leave that start out.
# Ardour 7.3 gives a VST3 plug-in its musical position rounded to its ticks (1920 a beat, 11.5 samples
# at 120 bpm), so there the note-ons may lie up to 12 samples off the grid; in LV2 they lie within one.
# Ardour runs under gdb (with_backtrace.sh): a crash prints the crashing thread's stack. Every attempt that
# fails keeps its logs (Ardour's, JACK's, the recorder's) under host-logs/ in the folder the check runs in
# (the build folder under ctest), or under QVT_HOST_LOG_DIR, which also keeps the logs and recordings of
# the run that passed.
# Exit 0 pass, 1 fail (a missing tool too: .ci/install-deps installs them), 77 skipped where the JACK
# server cannot start or, in asynchronous mode, where every run had xruns.
set -uo pipefail

format=${1:?LV2 or VST3}
bundle=${2:?bundle folder}
plugin=${3:?plug-in URI or name}
jack_mode=${4:-sync}
latency=${5:-0}
[[ $latency =~ ^[0-9]+$ ]] || { echo "FAIL: latency $latency is not a number of samples"; exit 1; }
case $jack_mode in
    sync) jack_sync=(-S) ;;
    async) jack_sync=() ;;
    *) echo "FAIL: JACK mode $jack_mode is neither sync nor async"; exit 1 ;;
esac
roll_seconds=${QVT_ROLL_SECONDS:-6}
# "acid_pitch_step1" is 0 by default: the value it is set to raises step 1 by as many semitones.
semitones=7

for tool in jackd jack_wait jack_lsp ardour7-lua; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (Debian packages jackd2, ardour)"; exit 1; }
done
timeout -k 5 30 /usr/bin/python3 -c "import jack" 2>/dev/null \
    || { echo "FAIL: the JACK client for Python is not installed (Debian package python3-jack-client)"; exit 1; }
scanner=/usr/lib/ardour7/ardour-vst3-scanner
[ "$format" != VST3 ] || [ -x "$scanner" ] || { echo "FAIL: $scanner is missing (Debian package ardour)"; exit 1; }

here=$(cd "$(dirname "$0")" && pwd)
bundle=$(cd "$bundle" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/qvt-ardour.XXXXXX")
pids=()

# shellcheck source=stop_pid.sh
source "$here/stop_pid.sh"
# shellcheck source=host_crash.sh
source "$here/host_crash.sh"
failed_logs="${QVT_HOST_LOG_DIR:-$PWD/host-logs}/ardour-$format-$jack_mode$([ "$latency" -gt 0 ] && echo "-latency$latency")-$(date +%Y%m%d-%H%M%S)-$$"
failed_attempts=0
# keep_attempt WHAT: the logs of the attempt that failed (WHAT says which), kept under failed_logs.
keep_attempt()
{
    failed_attempts=$((failed_attempts + 1))
    local dir="$failed_logs/$failed_attempts-$1"
    keep_logs "$dir" "$work"/*.log "$work"/*.txt
    echo "note: the logs of that attempt are kept in $dir"
}

cleanup()
{
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        stop_pid "${pids[i]}"
    done
    [ -n "${QVT_HOST_LOG_DIR:-}" ] && mkdir -p "$QVT_HOST_LOG_DIR" && cp "$work"/*.log "$work"/*.txt "$QVT_HOST_LOG_DIR"/ 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail()
{
    echo "FAIL: $*"
    for log in jackd scan ardour-create ardour-reload recorder; do
        [ -s "$work/$log.log" ] && { echo "--- $log.log"; grep -v '^JUCE v' "$work/$log.log" | grep -v '^#' | tail -n 20; }
    done
    keep_attempt failed
    exit 1
}

# A server of our own, so parallel runs and a user's JACK are never touched. Synchronous mode: each
# cycle waits for every client, so a slow cycle on a loaded machine delays the output instead of
# moving it to the next period. Asynchronous mode is what users run; a late cycle there shows as a
# note-on off the grid.
# In asynchronous mode a cycle that comes late on a loaded machine loses its output or moves it a period
# on: where the system allows it, the server and its clients run with real-time priority.
jack_realtime=(--no-realtime)
[ "$jack_mode" = async ] && timeout 5 chrt -f 10 true 2>/dev/null && jack_realtime=(-R -P 10)
export JACK_NO_AUDIO_RESERVATION=1
export JACK_NO_START_SERVER=1
# A server that has dropped a client stays broken for the clients after it: every attempt after a JACK
# failure starts on a new one, under another name of the pool (stop_pid.sh).
jack_server=0
jack_pid=""
start_jack()
{
    [ -n "$jack_pid" ] && stop_pid "$jack_pid"
    jack_server=$((jack_server + 1))
    [ -f "$work/jackd.log" ] && mv "$work/jackd.log" "$work/jackd-before-$jack_server.log"
    jack_pick_server || { echo "every JACK server name of the checks is taken" >"$work/jackd.log"; return 1; }
    # Each line of the server's log carries the time it came, to set against the time of a crash.
    jackd -n "$JACK_DEFAULT_SERVER" "${jack_sync[@]}" "${jack_realtime[@]}" -t 10000 -d dummy -r 44100 -p 512 \
        > >(stamp_lines >"$work/jackd.log") 2>&1 &
    jack_pid=$!
    pids+=($jack_pid)
    timeout -k 5 20 jack_wait -w -t 10 >/dev/null 2>&1
}
if ! start_jack; then
    echo "SKIP: the JACK server (dummy driver) cannot start here:"
    tail -n 5 "$work/jackd.log"
    exit 77
fi

# Ardour keeps its configuration, caches and plug-in list under HOME, and so does the plug-in: both get
# a HOME of their own. Ardour sees only our bundle.
export HOME="$work/home"
mkdir -p "$HOME"
if [ "$latency" -gt 0 ]; then
    mkdir -p "$HOME/.config/ardour7/scripts"
    sed "s/@LATENCY@/$latency/g" "$here/ardour_latency_proc.lua" >"$HOME/.config/ardour7/scripts/qvt_latency_proc.lua"
fi
if [ "$format" = VST3 ]; then
    mkdir -p "$HOME/.vst3"
    ln -s "$bundle" "$HOME/.vst3/$(basename "$bundle")"
    # Ardour takes a VST3 plug-in from its cache only; the scanner fills it (under the path Ardour finds).
    LD_LIBRARY_PATH=/usr/lib/ardour7 timeout -k 10 120 "$scanner" -q -f "$HOME/.vst3/$(basename "$bundle")" >"$work/scan.log" 2>&1 \
        || fail "the VST3 scanner did not take $bundle"
    export LV2_PATH="$work/no-lv2"
else
    export LV2_PATH="$(dirname "$bundle")"
fi

# One Ardour run with a recorder of its own; 0 done, 2 thrown out by the JACK server, 3 Ardour crashed
# of a fault that came before the plug-in was loaded, 1 failed.
run_ardour_once()
{
    local mode=$1 recorder_name
    recorder_name=$(jack_client_name qvtrec)
    /usr/bin/python3 "$here/jack_midi_record.py" "$recorder_name" "$work/$mode.txt" "$work/$mode-transport.txt" \
        "$work/$mode-clock.txt" "$work/$mode-xruns.txt" >"$work/recorder.log" 2>&1 &
    local recorder=$!
    pids+=($recorder)
    poll_until 10 jack_port_exists "$recorder_name:clock"
    QVT_ARDOUR_MODE=$mode QVT_ARDOUR_SESSION="$work/session" QVT_ARDOUR_FORMAT=$format QVT_ARDOUR_PLUGIN=$plugin \
        QVT_ARDOUR_CLIENT="$(jack_client_name qvt-ardour)" \
        QVT_ARDOUR_RECORDER="$recorder_name:input" QVT_ARDOUR_CLOCK_RECORDER="$recorder_name:clock" \
        QVT_ARDOUR_ROLL_SECONDS=$roll_seconds QVT_ARDOUR_PITCH=$semitones QVT_ARDOUR_LATENCY=$latency \
        timeout -k 10 240 "$here/with_backtrace.sh" ardour7-lua -X "$here/ardour_session.lua" >"$work/ardour-$mode.log" 2>&1
    local status=$?
    stop_pid "$recorder"
    [ $status -eq 0 ] && return 0
    local log="$work/ardour-$mode.log"
    if crashed "$log"; then
        echo "note: ardour7-lua crashed ($mode); the crashing thread (every thread's stack: $(basename "$log") in the kept logs):"
        crash_backtrace "$log" | head -n 45
        # A crash is the server's doing only where the server failed first (it dropped a client that a
        # loaded machine stalled); a frame of ours on the crashing thread is never the server's.
        crash_in_our_code "$log" && { echo "note: the crashing thread runs the plug-in's code"; return 1; }
        jack_failed_before "$work/jackd.log" "$log" && return 2
        # A crash before the plug-in was loaded, or of a run whose Ardour failed before it loaded the
        # plug-in (see ardour_failed_before_plugin), is none of the plug-in's doing.
        crash_before_our_code "$log" && { echo "note: Ardour crashed before it loaded the plug-in"; return 3; }
        ardour_failed_before_plugin "$log" \
            && { echo "note: Ardour could not set up its transport masters, before it loaded the plug-in"; return 3; }
        echo "note: the JACK server reported no failure before the crash, and the plug-in was loaded"
        return 1
    fi
    # Ardour ended without a crash, saying the server dropped it or would not take its requests.
    grep -q -e "JACK HALTED" -e "JACK: Cannot callback the server" -e "JACK: Cannot open" "$log" && return 2
    return 1
}

# On a loaded machine JACK 1.9.21 now and then fails Ardour: the server drops the client in the middle of
# a request ("JACK HALTED"), refuses a request from JACK's notification thread ("JACK: Cannot callback the
# server in notification thread!"), or cannot connect back to the client Ardour opens ("JACK: Cannot open
# client"); and Ardour 7.3 now and then crashes of a fault of its own before it loads the plug-in (see
# run_ardour_once). Such a run is tried again from scratch on a new server, up to four times (three JACK
# failures in a row were seen while a second JACK server and Ardour ran beside it).
run_ardour()
{
    local mode=$1 status attempt
    for attempt in 1 2 3 4 5; do
        run_ardour_once "$mode"
        status=$?
        { [ $status -eq 2 ] || [ $status -eq 3 ]; } && [ $attempt -lt 5 ] || break
        if [ $status -eq 2 ]; then
            echo "note: JACK failed Ardour ($mode); trying again on a new JACK server"
        else
            echo "note: trying again on a new JACK server"
        fi
        keep_attempt "$mode"
        [ "$mode" = create ] && rm -rf "$work/session"
        start_jack || fail "a new JACK server did not start"
    done
    [ $status -eq 2 ] && fail "JACK failed Ardour ($mode) in every attempt"
    [ $status -eq 3 ] && fail "Ardour crashed of its own fault ($mode) in every attempt"
    [ $status -eq 0 ] || fail "ardour7-lua ($mode) did not finish"
    [ -f "$work/$mode.txt" ] || fail "the MIDI recorder wrote nothing ($mode)"
}

tolerance=1
[ "$format" = VST3 ] && tolerance=12
# A cycle that comes late (an xrun; in asynchronous mode on a loaded machine) loses the output of a
# period or moves it a period on, which says nothing about the plug-in: where a fault lies next to an
# xrun the check answers 3, and the pair of runs is made again from scratch, up to twice. A machine too
# loaded for any of three pairs skips the check.
for attempt in 1 2 3; do
    rm -rf "$work/session"
    run_ardour create
    grep -q "QVT-OK saved" "$work/ardour-create.log" || fail "the session was not saved"
    run_ardour reload
    # Ardour runs the track ahead of its timeline by the session's worst output latency, which it reports.
    ahead=$(sed -n 's/^QVT-INFO worst output latency: \([0-9]*\)$/\1/p' "$work/ardour-create.log")
    [ -n "$ahead" ] || fail "Ardour did not report its worst output latency"
    # A latency past a period boundary splits the period before the roll into a stopped and a rolling
    # run() call, the first at a negative frame: the start the check must see.
    [ $((ahead % 512)) -ne 0 ] || fail "Ardour's worst output latency ($ahead) is a whole number of periods: \
the master bus is not on the system's playback ports, or Ardour did not take their latency"
    grep -q "^QVT-INFO worst output latency: $ahead\$" "$work/ardour-reload.log" \
        || fail "the reloaded session's worst output latency is not $ahead"
    echo "note: Ardour's worst output latency: $ahead; $(grep -m1 "master bus's playback latency" "$work/ardour-create.log" | sed 's/^QVT-INFO //')"
    timeout -k 5 60 /usr/bin/python3 "$here/ardour_midi_check.py" "$work/create.txt" "$work/create-clock.txt" \
        "$work/create-xruns.txt" "$work/reload.txt" "$work/reload-clock.txt" "$work/reload-xruns.txt" \
        $semitones $tolerance "$latency" "$ahead"
    status=$?
    [ $status -eq 3 ] || break
    echo "note: the timing could not be measured for xruns ($jack_mode, attempt $attempt)"
    keep_attempt xruns
done
if [ $status -eq 3 ]; then
    echo "SKIP: xruns in every attempt: the machine is too loaded to measure the timing in Ardour"
    exit 77
fi
[ $status -eq 0 ] || fail "$format in Ardour ($jack_mode$([ "$latency" -gt 0 ] && echo ", latency $latency"))"
