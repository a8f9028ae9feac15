#!/usr/bin/env bash
# Checks what the host checks make of a crash (host_crash.sh, with_backtrace.sh): a program that dies of
# a signal under with_backtrace.sh leaves its backtrace and the signal's exit status, one that exits
# leaves neither; a crash is the JACK server's doing only where the server's stamped log shows a failure
# before it; a frame of the plug-in's library counts only on the crashing thread; a crash before the
# plug-in's library was loaded, or in a run whose Ardour failed before it loaded the plug-in, is none of
# its doing.
# Exit 0 pass, 1 fail, 77 skipped where gdb is missing.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=host_crash.sh
source "$here/host_crash.sh"
command -v gdb >/dev/null || { echo "SKIP: gdb is not installed (Debian package gdb)"; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/qvt-crash.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
expect()
{
    if [ "$2" = "$3" ]; then echo "ok: $1"; else echo "FAIL: $1: $3, not $2"; failures=$((failures + 1)); fi
}
yes_no() { "$@" && echo yes || echo no; }

timeout -k 5 120 "$here/with_backtrace.sh" sh -c 'kill -SEGV $$' >"$work/crash.log" 2>&1
expect "a crash exits with 128 plus the signal" 139 $?
expect "a crash is seen" yes "$(yes_no crashed "$work/crash.log")"
expect "the crashing thread's stack is shown" yes "$(yes_no eval 'crash_backtrace "$work/crash.log" | grep -q "^#0 "')"
timeout -k 5 120 "$here/with_backtrace.sh" sh -c 'exit 3' >"$work/exit.log" 2>&1
expect "an exit keeps its status" 3 $?
expect "an exit is no crash" no "$(yes_no crashed "$work/exit.log")"

# A crash at epoch 1000.5, with a frame of ours on another thread only, then on the crashing thread.
{
    echo "QVT-CRASH-AT 1000.5"
    echo "QVT-CRASH-SIGNAL 11"
    echo "QVT-CRASH-THREAD"
    echo "#0  0x1 in ARDOUR::Route::add_processors () at /usr/lib/ardour7/libardour.so.3"
    echo "QVT-ALL-THREADS"
    echo "#0  0x2 in QvTransportFollower::checked () at /x/QV-Tarvex.lv2/libQV-Tarvex.so"
    echo "QVT-LIBRARIES"
    echo "0x1000  0x2000  Yes (*)  /usr/lib/ardour7/libardour.so.3"
    echo "0x3000  0x4000  Yes (*)  /x/QV-Tarvex.lv2/libQV-Tarvex.so"
    echo "QVT-END"
} >"$work/host.log"
expect "a frame of ours on another thread is not ours" no "$(yes_no crash_in_our_code "$work/host.log")"
sed 's|^#0  0x1 in .*|#0  0x1 in QvTarvex::processBlock () at /x/QV-Tarvex.vst3/Contents/x86_64-linux/QV-Tarvex.so|' \
    "$work/host.log" >"$work/ours.log"
expect "a frame of ours on the crashing thread is ours" yes "$(yes_no crash_in_our_code "$work/ours.log")"

expect "a crash with the plug-in loaded comes after its code" no "$(yes_no crash_before_our_code "$work/host.log")"
grep -v 'libQV-Tarvex' "$work/host.log" >"$work/unloaded.log"
expect "a crash without the plug-in loaded comes before its code" yes "$(yes_no crash_before_our_code "$work/unloaded.log")"
expect "a real crash lists the libraries" yes "$(yes_no crash_before_our_code "$work/crash.log")"

printf 'MTC in new MIDI buffer\n[ERROR]: Cannot initialize transport master manager\nQVT-OK plug-in inserted\n' >"$work/masters.log"
printf 'QVT-OK plug-in inserted\n[ERROR]: Cannot initialize transport master manager\n' >"$work/late.log"
expect "Ardour failing its transport masters before the plug-in is Ardour's" yes "$(yes_no ardour_failed_before_plugin "$work/masters.log")"
expect "the same failure after the plug-in came is not" no "$(yes_no ardour_failed_before_plugin "$work/late.log")"
expect "a run without it did not fail" no "$(yes_no ardour_failed_before_plugin "$work/host.log")"

printf '999.0 JACK server starting in non-realtime mode\n999.9 ClientCloseAux wait error\n' >"$work/before.log"
printf '999.0 JACK server starting in non-realtime mode\n1000.6 Cannot write socket fd = 19 err = Broken pipe\n' >"$work/after.log"
printf '999.0 JACK server starting in non-realtime mode\n999.2 JackTimedDriver::Process XRun = 1411 usec\n' >"$work/none.log"
expect "a server failure before the crash is the server's" yes "$(yes_no jack_failed_before "$work/before.log" "$work/host.log")"
expect "a server failure after the crash is not" no "$(yes_no jack_failed_before "$work/after.log" "$work/host.log")"
expect "the dummy driver's late cycles are no failure" no "$(yes_no jack_failed_before "$work/none.log" "$work/host.log")"
expect "no crash, no server's crash" no "$(yes_no jack_failed_before "$work/before.log" "$work/exit.log")"

printf 'a line\n' | stamp_lines >"$work/stamped.log"
expect "stamped lines carry the epoch" yes "$(yes_no grep -qE '^[0-9]+\.[0-9]+ a line$' "$work/stamped.log")"

[ $failures -eq 0 ] && echo "PASS: crashes are told apart" && exit 0
exit 1
