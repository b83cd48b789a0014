#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tests/fuzz/run.sh BUILD_DIR [SECONDS] [TARGET...]: runs each fuzz target of
# a KSTRIDER_FUZZ build for SECONDS (default 60) on its corpus, which grows
# from run to run in BUILD_DIR/fuzz/corpus/NAME and starts from the seeds.
# A crash, a leak, an overrun or a hang (an input running over 10 s) leaves
# the input in BUILD_DIR/fuzz/artifacts/ and fails the run. Prints one line
# of figures per target; the whole output of each is in BUILD_DIR/fuzz/logs/.
set -uo pipefail
build=${1:?usage: run.sh BUILD_DIR [SECONDS] [TARGET...]}
seconds=${2:-60}
shift $(( $# >= 2 ? 2 : 1 ))
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for binary in "$build"/tests/fuzz/fuzz_*; do targets+=("$(basename "$binary" | sed 's/^fuzz_//')"); done
fi
mkdir -p "$build/fuzz/corpus" "$build/fuzz/artifacts" "$build/fuzz/logs"
failed=0
for name in "${targets[@]}"; do
    corpus="$build/fuzz/corpus/$name"
    log="$build/fuzz/logs/$name.log"
    mkdir -p "$corpus"
    # The program's messages for a window that cannot open go to standard
    # error as well; the log keeps everything.
    "$build/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$build/fuzz/artifacts/$name-" \
        "$corpus" "$build/fuzz/seeds/$name" > "$log" 2>&1
    status=$?
    runs=$(grep -a 'stat::number_of_executed_units' "$log" | awk '{print $2}')
    time=$(grep -a 'stat::average_exec_per_sec' "$log" | awk '{print $2}')
    files=$(find "$corpus" -type f | wc -l)
    if [ $status -eq 0 ]; then
        echo "fuzz $name: ${runs:-?} runs in ${seconds} s (${time:-?}/s), corpus $files files, no finding"
    else
        failed=1
        echo "fuzz $name: FINDING (status $status) after ${runs:-?} runs; the input is in $build/fuzz/artifacts/"
        grep -a -A25 -E '^==[0-9]+==ERROR|runtime error|^fuzz: |deadly signal|ALARM|Timeout' "$log" | head -60
    fi
done
exit $failed
