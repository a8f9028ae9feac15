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

# poll_until SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds (0) or SECONDS have passed (1).
# The deadline is of wall time, so a COMMAND that is slow on a loaded machine cannot stretch it; give
# COMMAND a time limit of its own.
poll_until()
{
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}

# jack_port_exists PORT: whether the JACK server of JACK_DEFAULT_SERVER lists PORT (within 10 s).
jack_port_exists()
{
    timeout -k 2 10 jack_lsp 2>/dev/null | grep -qx "$1"
}
