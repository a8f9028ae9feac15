# Sourced by the host checks: what the backtrace of a host program run under with_backtrace.sh and the
# JACK server's log tell about whose a crash was, and where the logs of a failed attempt are kept.

# crashed LOG: whether the program whose output LOG holds died of a signal under with_backtrace.
crashed()
{
    grep -q '^QVT-CRASH-THREAD' "$1" 2>/dev/null
}

# crash_backtrace LOG: the crashing thread's stack.
crash_backtrace()
{
    sed -n '/^QVT-CRASH-SIGNAL/,/^QVT-ALL-THREADS/p' "$1" | grep -v '^QVT-ALL-THREADS'
}

# The plug-in's own library, as a backtrace or a library list names it.
our_library_pattern='QV-Tarvex\.so|QV-Tarvex\.lv2/|QV-Tarvex\.vst3/'

# crash_in_our_code LOG: whether a frame of the plug-in's own library is on the crashing thread.
crash_in_our_code()
{
    crash_backtrace "$1" | grep -qE "$our_library_pattern"
}

# crash_before_our_code LOG: whether the plug-in's library was not loaded when the program crashed: then
# the crash cannot be the plug-in's.
crash_before_our_code()
{
    grep -q '^QVT-LIBRARIES' "$1" 2>/dev/null || return 1
    ! sed -n '/^QVT-LIBRARIES/,/^QVT-END/p' "$1" | grep -qE "$our_library_pattern"
}

# ardour_failed_before_plugin LOG: whether Ardour, whose output LOG holds, failed to set up its session's
# transport masters, which it does before it loads a track's plug-in (the script's "QVT-OK plug-in
# inserted"; a reloaded session sets them up before it restores its tracks). Ardour 7.3 now and then
# registers a port of its transport masters twice; JACK refuses the second ("already exists", from its
# notification thread), Ardour says "Cannot initialize transport master manager", and its process thread
# later sets a master that was never made (TransportMasterManager::set_current_locked) and crashes.
ardour_failed_before_plugin()
{
    awk '/^QVT-OK plug-in inserted/ { exit } /Cannot initialize transport master manager/ { found = 1; exit }
         END { exit !found }' "$1" 2>/dev/null
}

# stamp_lines: copies standard input to standard output, each line behind the epoch it came at, so that
# the JACK server's log can be set against the time of a crash.
stamp_lines()
{
    local line
    while IFS= read -r line; do
        printf '%s %s\n' "$EPOCHREALTIME" "$line"
    done
}

# The JACK server's own words for a client it dropped, timed out or lost touch with.
jack_failure_pattern='ClientCloseAux wait error|Could not write notification|ClientNotify fails|Cannot write socket|Cannot read socket|CheckRes error|ClientKill|was not finished|JackEngine::XRun|Unknown request|JackSocketServerChannel'

# jack_failed_before JACK_LOG LOG: whether the JACK server (whose stamped log is JACK_LOG) reported a
# failure before the program whose log is LOG crashed: only then is the crash the server's doing.
jack_failed_before()
{
    local at
    at=$(sed -n 's/^QVT-CRASH-AT //p' "$2" | head -n 1)
    [ -n "$at" ] || return 1
    grep -E "$jack_failure_pattern" "$1" 2>/dev/null |
        awk -v at="$at" '{ if ($1 + 0 < at + 0) found = 1 } END { exit !found }'
}

# keep_logs DIR FILES...: copies the files that exist into DIR (made if need be).
keep_logs()
{
    local dir=$1
    shift
    mkdir -p "$dir" && for f in "$@"; do [ -f "$f" ] && cp "$f" "$dir"/; done
    return 0
}
