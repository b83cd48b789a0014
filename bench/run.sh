#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# bench/run.sh: every figure of the SDL host in one run, in a real window
# (under a private Xvfb when no display is set):
#   start-up to the first frame, CPU while a lesson spins in its keyboard and
#   clock loop and while it blocks in a key read, key-to-screen latency in
#   both, memory (also of the program itself), the cost of one present at
#   scales 1 and 2, and the quit check.
#   bash bench/run.sh [BUILD_DIR]      (default: build, configured and built here)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$here/build}

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKSTRIDER_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
app="$build/bench/kstrider_bench_app"
probe="$build/bench/xprobe"

xvfb_pid=
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    true
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
    for n in $(seq 90 120); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
        xvfb_pid=$!
        export DISPLAY=":$n"
        break
    done
    for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${DISPLAY#:}" ] && break; sleep 0.05; done
    echo "display: Xvfb $DISPLAY, 1280x1024x24"
else
    echo "display: $DISPLAY"
fi
echo "machine: $(nproc) cores, $(uname -r), SDL $(sdl2-config --version 2>/dev/null || echo '?')"
echo

echo "== start-up (20 starts of the bench program, to its first frame on the X server)"
"$probe" startup 20 0000AA "$app" block
echo

# One waiting mode: 10 s of CPU with nothing typed, then the latency of
# 40 keys, then memory, then the close button.
measure() { # mode
    "$app" "$1" &
    app_pid=$!
    "$probe" find KEYSTRIDER 5000 >/dev/null
    sleep 1
    "$probe" cpu "$app_pid" 10
    "$probe" latency KEYSTRIDER 40 12 40
    grep -E '^(VmRSS|VmHWM)' "/proc/$app_pid/status" | tr -s ' \t' ' ' | paste -sd, | sed 's/^/memory: /'
    "$probe" close KEYSTRIDER
    wait "$app_pid"
    echo "ended with status $? after the close button"
    app_pid=
}

echo "== a lesson spinning in keyboard_poll and the time of day (scale 2)"
KSTRIDER_SCALE=2 measure spin
echo
echo "== waiting in keyboard_read, as the menus do (scale 2)"
KSTRIDER_SCALE=2 measure block
echo

echo "== the program itself on its title screen (scale 2)"
KSTRIDER_SCALE=2 "$build/bin/kstrider" &
app_pid=$!
"$probe" find KEYSTRIDER 5000 >/dev/null
sleep 2
grep -E '^(VmRSS|VmHWM)' "/proc/$app_pid/status" | tr -s ' \t' ' ' | paste -sd, | sed 's/^/memory: /'
"$probe" close KEYSTRIDER
wait "$app_pid"
echo "ended with status $? after the close button"
app_pid=
echo

for scale in 1 2; do
    echo "== one present at scale $scale"
    KSTRIDER_SCALE=$scale "$build/bench/present_bench" --benchmark_min_time=1 2>&1 |
        grep -E '^(BM_|Benchmark|-)'
    echo
done

echo "== ending the program"
bash "$here/bench/quit-check.sh" "$build" 10
