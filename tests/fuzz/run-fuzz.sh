#!/usr/bin/env bash
# Builds the libFuzzer drivers with clang (the plug-in and JUCE's modules instrumented with ASan, UBSan and
# fuzzer coverage) and runs each target for a given number of seconds, a few at a time.
#
#   tests/fuzz/run-fuzz.sh [seconds per target] [targets...]
#
# Environment: FUZZ_JOBS (targets run at once, default 4), FUZZ_BUILD_JOBS (default 3),
# FUZZ_BUILD_DIR (default build-fuzz), FUZZ_WORK_DIR (default <build dir>/runs).
# Each target starts from tests/fuzz/corpus/<target>/ and grows a working corpus in the work folder; inputs
# that crash or break an invariant land there as crash-*; copy them into the corpus folder, where the
# normal test suite replays them. A summary of executions and corpus sizes ends the run.
set -euo pipefail

seconds="${1:-60}"
shift || true
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
work="${FUZZ_WORK_DIR:-$build/runs}"
jobs="${FUZZ_JOBS:-4}"
all_targets=(state_blob preset_xml settings_file midi_table_file host_stream)
targets=("${@:-${all_targets[@]}}")

cc="$(command -v clang-14 || command -v clang)"
cxx="$(command -v clang++-14 || command -v clang++)"
launcher=()
if command -v ccache > /dev/null; then
    export CCACHE_BASEDIR="$root" CCACHE_SLOPPINESS=time_macros
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" "${launcher[@]}" \
    -DQVT_SANITIZE=fuzzer-no-link,address,undefined -DQVT_BUILD_FUZZERS=ON -DQVT_BUILD_TESTS=OFF > /dev/null
cmake --build "$build" -j "${FUZZ_BUILD_JOBS:-3}" --target "${targets[@]/#/qvt_fuzz_}"

# A plug-in per input allocates far more than libFuzzer's default limit allows for one input.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:allocator_may_return_null=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

run_target() {
    local target="$1" dir="$work/$1"
    mkdir -p "$dir/corpus"
    (cd "$dir" && "$build/qvt_fuzz_$target" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=4096 \
        -max_len=65536 -print_final_stats=1 -artifact_prefix="$dir/" \
        "$dir/corpus" "$root/tests/fuzz/corpus/$target" > "$dir/log.txt" 2>&1) || true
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
    execs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$dir/log.txt" | grep -o '[0-9]*$' || echo '?')"
    rate="$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$dir/log.txt" | grep -o '[0-9]*$' || echo '?')"
    corpus="$(find "$dir/corpus" -type f | wc -l)"
    failures="$(find "$dir" -maxdepth 1 -name 'crash-*' -o -maxdepth 1 -name 'timeout-*' -o -maxdepth 1 -name 'oom-*' | wc -l)"
    printf '%-16s %12s %8s %8s %s\n' "$target" "$execs" "$rate" "$corpus" "$failures"
    [ "$failures" -eq 0 ] || status=1
done
exit "$status"
