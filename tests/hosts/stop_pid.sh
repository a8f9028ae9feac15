# Sourced by the host checks. stop_pid PID ends a process this script started: politely, then after
# three seconds for good, and reaps it.
stop_pid()
{
    kill "$1" 2>/dev/null || return 0
    for _ in $(seq 30); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$1" 2>/dev/null
    wait "$1" 2>/dev/null
}
