#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# bench/quit-check.sh: ending the program must be clean every time. Starts the
# bench program on the SDL host again and again and ends it each way a user
# can: the window's close button, SIGTERM, SIGINT, SIGTERM while it starts
# up, and Esc; first on a quiet machine, then with every core kept busy. Each run
# must end with status 0 and print nothing.
#   bash bench/quit-check.sh BUILD_DIR [RUNS_PER_WAY]
# Needs DISPLAY (run.sh starts Xvfb when there is none).
set -u
build=${1:?usage: quit-check.sh BUILD_DIR [RUNS_PER_WAY]}
runs=${2:-25}
app="$build/bench/kstrider_bench_app"
probe="$build/bench/xprobe"
log=$(mktemp)
trap 'rm -f "$log"' EXIT

total=0
failed=0

# One run: start, end it by `way`, check the status and the error output.
one_run() { # way mode
    local way=$1 mode=$2 pid status
    "$app" "$mode" >"$log" 2>&1 &
    pid=$!
    if [ "$way" = start-term ]; then
        # Once the host has taken over SIGTERM (it blocks it for its signal
        # thread before main), while the window is still being opened; a
        # signal before that finds no program yet to end cleanly.
        for _ in $(seq 500); do
            blocked=$(awk '/^SigBlk:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
            [ -n "$blocked" ] && (( (16#$blocked >> 14) & 1 )) && break
            sleep 0.001
        done
        sleep 0.0$((RANDOM % 4))
        kill -TERM "$pid"
    else
        if ! "$probe" find KEYSTRIDER 5000 >/dev/null; then
            echo "quit-check: no window ($way, $mode)"
            kill -KILL "$pid" 2>/dev/null
        fi
        sleep 0.0$((RANDOM % 5))
        case $way in
            close) "$probe" close KEYSTRIDER ;;
            term) kill -TERM "$pid" ;;
            int) kill -INT "$pid" ;;
            esc) "$probe" key KEYSTRIDER Escape ;;
        esac
    fi
    wait "$pid"
    status=$?
    total=$((total + 1))
    if [ "$status" -ne 0 ] || [ -s "$log" ]; then
        failed=$((failed + 1))
        echo "quit-check: $way in $mode mode ended with status $status:"
        sed 's/^/    /' "$log"
    fi
}

all_ways() { # label
    local before_total=$total before_failed=$failed
    for way in close term int esc start-term; do
        for ((i = 0; i < runs; i++)); do
            if ((i % 2)); then one_run "$way" spin; else one_run "$way" block; fi
        done
    done
    echo "quit ($1): $((total - before_total - failed + before_failed)) of $((total - before_total)) runs ended cleanly with status 0"
}

all_ways "quiet machine"

burners=()
for ((i = 0; i < $(nproc); i++)); do
    (while :; do :; done) &
    burners+=($!)
done
all_ways "every core busy"
kill "${burners[@]}" 2>/dev/null
wait "${burners[@]}" 2>/dev/null

[ "$failed" -eq 0 ]
