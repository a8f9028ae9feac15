#!/usr/bin/env bash
# Builds the libFuzzer drivers with clang (the plug-in and JUCE's modules instrumented with ASan, UBSan and
# fuzzer coverage) and runs each target for a given number of seconds, a few at a time.
#
#   tests/fuzz/run-fuzz.sh [seconds per target] [targets...]
#
# Environment: FUZZ_JOBS (targets run at once, default all), FUZZ_BUILD_JOBS (default 3),
# FUZZ_BUILD_DIR (default build-fuzz), FUZZ_WORK_DIR (default <build dir>/runs).
# Each target starts from tests/fuzz/corpus/<target>/ and grows a working corpus in the work folder; inputs
# that crash or break an invariant land there as crash-* (timeout-*, oom-*); copy them into the corpus
# folder, where the normal test suite replays them. A summary of executions and corpus sizes ends the run.
# Every program it runs has a time limit: a fuzzer stuck past its own -max_total_time is ended two minutes
# later and leaves a hung-<round> file, which counts as a failure.
set -euo pipefail

seconds="${1:-60}"
shift || true
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
work="${FUZZ_WORK_DIR:-$build/runs}"
all_targets=(state_blob preset_xml settings_file midi_table_file host_stream)
targets=("${@:-${all_targets[@]}}")
jobs="${FUZZ_JOBS:-${#targets[@]}}"

cc="$(command -v clang-14 || command -v clang)"
cxx="$(command -v clang++-14 || command -v clang++)"
launcher=()
if command -v ccache > /dev/null; then
    export CCACHE_BASEDIR="$root" CCACHE_SLOPPINESS=time_macros
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

timeout -k 30 600 cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" "${launcher[@]}" \
    -DQVT_SANITIZE=fuzzer-no-link,address,undefined -DQVT_BUILD_FUZZERS=ON -DQVT_BUILD_TESTS=OFF > /dev/null
timeout -k 60 7200 cmake --build "$build" -j "${FUZZ_BUILD_JOBS:-3}" --target "${targets[@]/#/qvt_fuzz_}"

# The targets write their HOME's settings files for every input, and JUCE syncs each file it writes to
# disk: their temporary folders go on a RAM disk where there is one.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
    TMPDIR="$(mktemp -d /dev/shm/qvt-fuzz.XXXXXX)"
    export TMPDIR
    trap 'rm -rf "$TMPDIR"' EXIT
fi

# Leak checks are off: libFuzzer would run every input twice to look for them, and the normal suite runs
# under LeakSanitizer anyway.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:allocator_may_return_null=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# Runs one target until its time is up. libFuzzer stops at the first failure; the failing input is kept
# (crash-*, timeout-* or oom-* in the target's folder), taken out of the working corpus, and fuzzing
# goes on for the time left, so a known failure cannot end the run.
run_target() {
    local target="$1" dir="$work/$1" end=$((SECONDS + seconds)) round=0 left status
    mkdir -p "$dir/corpus"
    # Seeds are named by their SHA-1, as libFuzzer names its inputs and artifacts.
    for seed in "$root/tests/fuzz/corpus/$target"/*; do
        [ -f "$seed" ] && cp "$seed" "$dir/corpus/$(sha1sum < "$seed" | cut -c1-40)"
    done
    while [ $((end - SECONDS)) -gt 5 ]; do
        round=$((round + 1))
        left=$((end - SECONDS))
        status=0
        (cd "$dir" && timeout -k 30 $((left + 120)) "$build/qvt_fuzz_$target" -max_total_time=$left -timeout=60 \
            -report_slow_units=60 -detect_leaks=0 -rss_limit_mb=4096 -max_len=65536 -print_final_stats=1 \
            -artifact_prefix="$dir/" "$dir/corpus" > "$dir/log-$round.txt" 2>&1) || status=$?
        if [ $status -eq 124 ] || [ $status -eq 137 ]; then
            echo "qvt_fuzz_$target overran its time by two minutes and was ended" > "$dir/hung-$round"
            break
        fi
        for artifact in "$dir"/crash-* "$dir"/timeout-* "$dir"/oom-*; do
            [ -e "$artifact" ] && rm -f "$dir/corpus/${artifact##*-}"
        done
        grep -qE 'Test unit written to .*/(crash|timeout|oom)-' "$dir/log-$round.txt" || break
    done
}

running=0
for target in "${targets[@]}"; do
    run_target "$target" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n || true
        running=$((running - 1))
    fi
done
wait

status=0
printf '%-16s %12s %8s %8s %s\n' target executions exec/s corpus failures
for target in "${targets[@]}"; do
    dir="$work/$target"
    execs="$(cat "$dir"/log-*.txt | grep -aoE 'stat::number_of_executed_units: *[0-9]+' |
        grep -oE '[0-9]+$' | paste -sd+ | bc)"
    # Over the whole time, restarts after failures included.
    rate="$(( ${execs:-0} / seconds ))"
    corpus="$(find "$dir/corpus" -type f | wc -l)"
    failures="$(find "$dir" -maxdepth 1 \( -name 'crash-*' -o -name 'timeout-*' -o -name 'oom-*' -o -name 'hung-*' \) \
        | wc -l)"
    printf '%-16s %12s %8s %8s %s\n' "$target" "${execs:-?}" "${rate:-?}" "$corpus" "$failures"
    [ "$failures" -eq 0 ] || status=1
done
exit "$status"
