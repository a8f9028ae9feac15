# Sourced by the host checks. stop_pid PID ends a process this script started: politely, then after
# ten seconds for good, and reaps it. A JACK server ended for good stays in JACK's list of servers (see
# jack_pick_server), so it gets time to close, even on a loaded machine.
stop_pid()
{
    kill "$1" 2>/dev/null || return 0
    for _ in $(seq 100); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$1" 2>/dev/null
    wait "$1" 2>/dev/null
}

# JACK 1.9 lists at most eight servers (in /dev/shm/jack-shm-registry) and takes back the entry of one
# that ended without closing (killed, or crashed) only when a server of the same name starts; once eight
# such names are listed no server starts until the machine restarts. So the checks never name a server
# of their own: they take a name from a small pool, each held by one check at a time (a lock beside it),
# and an entry a lost server left is taken back by the next check that uses its name.
# jack_pick_server: sets JACK_DEFAULT_SERVER to a free name of the pool other than the one it holds,
# lets that one go and holds the new one until the script ends; 1 where every name is taken.
jack_pool_size=6
jack_lock_fd=""
jack_pick_server()
{
    local n name fd
    for n in $(seq "$jack_pool_size"); do
        name="qvt-jack-$(id -u)-$n"
        [ "$name" = "${JACK_DEFAULT_SERVER:-}" ] && continue
        exec {fd}>"${TMPDIR:-/tmp}/$name.lock" || continue
        if flock -n "$fd"; then
            [ -n "$jack_lock_fd" ] && exec {jack_lock_fd}>&-
            jack_lock_fd=$fd
            export JACK_DEFAULT_SERVER=$name
            return 0
        fi
        exec {fd}>&-
    done
    return 1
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

# jack_client_name BASE: BASE with the number of the pool's server the check holds. JACK 1.9 names a
# client's notification socket after the client alone, not its server, so two clients of one name on
# two servers of the same user take the same socket and the later one fails to start (Ardour: "Cannot
# bind server to socket"); checks that run at once hold different servers, so their clients differ.
jack_client_name()
{
    echo "$1-${JACK_DEFAULT_SERVER##*-}"
}

# jack_port_exists PORT: whether the JACK server of JACK_DEFAULT_SERVER lists PORT (within 10 s).
jack_port_exists()
{
    timeout -k 2 10 jack_lsp 2>/dev/null | grep -qx "$1"
}
