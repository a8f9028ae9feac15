# Runs a host program under gdb (gdb -batch -x backtrace.gdb --args PROGRAM ...) and, where it dies of a
# signal, prints when (the epoch, for setting against the JACK server's log), the crashing thread's stack,
# every thread's and the libraries loaded, between markers host_crash.sh reads; then exits 128 plus the
# signal. A program that exits exits with its own status.
set pagination off
set confirm off
set debuginfod enabled off
set print thread-events off
set print inferior-events off
# Signals the hosts use among their own threads, and the stop a check asks for: no crash.
handle SIGPIPE nostop noprint pass
handle SIGUSR1 nostop noprint pass
handle SIGUSR2 nostop noprint pass
handle SIGTERM nostop noprint pass
handle SIGINT nostop noprint pass
run
if !$_isvoid($_exitcode)
  quit $_exitcode
end
if !$_isvoid($_exitsignal)
  quit 128 + $_exitsignal
end
# Stopped by a signal that would end it: a crash.
if 1
  shell printf 'QVT-CRASH-AT %s\n' "$(date +%s.%N)"
  printf "QVT-CRASH-SIGNAL %d\n", $_siginfo.si_signo
  echo QVT-CRASH-THREAD\n
  bt 40
  echo QVT-ALL-THREADS\n
  thread apply all bt 25
  echo QVT-LIBRARIES\n
  info sharedlibrary
  echo QVT-END\n
  set $qvt_status = 128 + $_siginfo.si_signo
  kill
  quit $qvt_status
end
