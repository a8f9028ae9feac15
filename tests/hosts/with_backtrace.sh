#!/usr/bin/env bash
# with_backtrace.sh PROGRAM ARGS...: runs PROGRAM under gdb (backtrace.gdb), so that a crash leaves the
# backtraces of its threads in its output (host_crash.sh reads them). Exits with PROGRAM's status, or 128
# plus the signal it died of. A launcher script that only sets variables and execs a program (Debian's
# ardour7-lua) is looked through, since gdb runs executables only. Without gdb PROGRAM runs as it is.
here=$(cd "$(dirname "$0")" && pwd)
program=$(command -v "$1") || { echo "with_backtrace.sh: no program $1" >&2; exit 127; }
shift
command -v gdb >/dev/null || exec "$program" "$@"
if head -c 2 "$program" | grep -q '^#!'; then
    target=$(sed -n 's/^exec \([^ ]*\) "\$@"$/\1/p' "$program")
    if [ -n "$target" ]; then
        eval "$(grep '^export ' "$program")"
        program=$target
    fi
fi
exec gdb -batch -nx -q -x "$here/backtrace.gdb" --args "$program" "$@"
