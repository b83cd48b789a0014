#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# bench/run.sh: every figure of the SDL host in one run, in a real window
# (under a private Xvfb when no display is set):
#   the program itself walked through every state a user waits in by XTEST
#   keys (CPU of one core and wake-ups a second of all its threads over 10 s
#   each), key-to-pixels latency in a menu and in a drill before and during a
#   blink, resident memory at scales 1, 2 and 4; the stand-ins (a lesson's
#   spinning loop, a blocking read); the ways of playing the speaker; start-up
#   to the first frame, the cost of one present, and the quit check.
#   bash bench/run.sh [BUILD_DIR]      (default: build, configured and built here)
#   BENCH_SHOTS=DIR bash bench/run.sh  also saves the window as each state is measured
# Sound: the program plays on SDL's dummy device, which paces its thread as a
# sound card does, so that the audio thread is counted; the drills at every
# skill level run on it and on the machine's own sound (none on a machine
# without a card), clicking and in Quiet Mode. Wake-ups count every thread,
# those that live only while a tone plays too (xprobe cpu).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$here/build}

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKSTRIDER_BENCH=ON >/dev/null
build=$(cd "$build" && pwd) # the program starts from a directory of its own
cmake --build "$build" -j "$(( $(nproc) < 8 ? $(nproc) : 8 ))" >/dev/null
program="$build/bin/kstrider"
app="$build/bench/kstrider_bench_app"
probe="$build/bench/xprobe"
scratch=$(mktemp -d)

xvfb_pid=
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$scratch"
    true
}
trap cleanup EXIT
# The sound library keeps per-user runtime files; outside a desktop session
# (no XDG_RUNTIME_DIR) it would leave them in the temporary directory and a
# link in the home directory, so the run brings a runtime directory of its own.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR="$scratch/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
fi
if [ -z "${DISPLAY:-}" ]; then
    # Large enough for the window at scale 4.
    Xvfb -displayfd 3 -screen 0 2600x1700x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.05; done
    export DISPLAY=":$(head -1 "$scratch/display")"
    echo "display: Xvfb $DISPLAY, 2600x1700x24"
else
    echo "display: $DISPLAY"
fi
echo "machine: $(nproc) cores, $(uname -r), SDL $(sdl2-config --version 2>/dev/null || echo '?'); load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
echo

# --- the program's states ------------------------------------------------------------

rows=()     # state|CPU %|wake-ups/s|goal|met
verdicts=0  # goals missed
key() { "$probe" key KEYSTRIDER "$1" >/dev/null; sleep "${2:-0.5}"; }
keys() { for k in "$@"; do key "$k" 0.3; done; }
# From any menu to the main menu: each submenu's previous one is a Left
# away, and Left in the main menu does nothing.
to_main() { keys Left Left Left Left; }
# The program's own memory (anonymous pages: heap, stacks, static data, the
# libraries' data it wrote), the most seen after any state of the walk.
anon_kb() { awk '/^RssAnon/ {print $2}' "/proc/$pid/status"; }
anon_most=0
# goal: "CPU_MOST WAKES_MOST" (either may be "-"); SPANS of 10 s, the median
# of each figure (a drill's CPU varies with the shared machine's load)
shots=0
measure_state() { # label goal-text cpu-most wakes-most [spans]
    local out cpu wakes anon met=yes
    if [ -n "${BENCH_SHOTS:-}" ]; then
        shots=$((shots + 1))
        "$probe" grab KEYSTRIDER "$BENCH_SHOTS/$shots.png" >/dev/null
    fi
    out=$("$probe" cpu "$pid" 10 "${5:-1}")
    anon=$(anon_kb)
    [ "$anon" -gt "$anon_most" ] && anon_most=$anon
    cpu=$(awk '{print $2}' <<<"$out")
    wakes=$(awk '{print $7}' <<<"$out")
    if [ "$3" != - ] && ! awk -v v="$cpu" -v m="$3" 'BEGIN { exit !(v < m) }'; then met=NO; fi
    if [ "$4" != - ] && ! awk -v v="$wakes" -v m="$4" 'BEGIN { exit !(v <= m) }'; then met=NO; fi
    [ $met = yes ] || verdicts=$((verdicts + 1))
    rows+=("$1|$cpu %|$wakes|$2|$met")
    echo "  $1: $out"
}
latency_row() { # label line-of-xprobe
    local median worst met=yes
    median=$(sed -E 's/.*median ([0-9.]+) ms.*/\1/' <<<"$2")
    worst=$(sed -E 's/.*worst ([0-9.]+) ms.*/\1/' <<<"$2")
    awk -v m="$median" -v w="$worst" 'BEGIN { exit !(m < 5 && w < 16.7) }' || met=NO
    [ $met = yes ] || verdicts=$((verdicts + 1))
    rows+=("$1|${2#key to screen over }|-|median under 5 ms, worst under 16.7 ms|$met")
    echo "  $1: $2"
}
start_program() { # scale [env...]
    local scale=$1
    shift
    (cd "$scratch" && exec env KSTRIDER_SCALE="$scale" "$@" "$program" 2>>"$scratch/err") &
    pid=$!
    "$probe" find KEYSTRIDER 5000 >/dev/null
    sleep 1
}
end_program() { # the quit question, Y, a key on the closing screen: status 0
    key Escape 1
    key y 1
    key space 0.5
    local status=0
    wait "$pid" || status=$?
    pid=
    [ $status -eq 0 ] || echo "  the program ended with status $status"
}
hwm_kb() { awk '/^VmHWM/ {print $2}' "/proc/$pid/status"; }
# The keys of the home-key drill and a key outside it, in picture pixels.
home_keys=$("$app" keys enkbscrn "asdfjkl; ")
outside=$("$app" keys enkbscrn q)
outside_area=$(cut -d: -f2- <<<"$outside" | tr : ' ')

echo "== the program, scale 2, on SDL's dummy sound device"
start_program 2 SDL_AUDIODRIVER=dummy
hwm_start=$(hwm_kb)
anon_start=$(anon_kb)
measure_state "title screen (its 30 s wait)" "under 0.05 %, at most 2 wake-ups/s" 0.05 2
key space 1
measure_state "opening text (its 20 s wait)" "under 0.05 %, at most 2 wake-ups/s" 0.05 2
key space 1
measure_state "main menu" "0 (under 0.01 %, under 0.2/s)" 0.01 0.2
latency_row "key to pixels in the main menu (Down, Up)" \
    "$("$probe" latency-area KEYSTRIDER 40 40 90 184 32 264 32 Down Up)"
keys F2 F3
sleep 0.7
measure_state "check-list (ADD MORE LETTERS)" "0 (under 0.01 %, under 0.2/s)" 0.01 0.2
key Escape
to_main
keys F4 F5
sleep 0.7
measure_state "file name dialog (a blinking cursor)" "the cursor's blink, under 10/s" - 10
key Escape
to_main
# A long drill, so that 40 keys can be typed in it.
keys F5 F9 9 9 9 Return
key F10 0.1
latency_row "a key typed before the blink starts (the prompted key)" \
    "$("$probe" latency-lit KEYSTRIDER 40 $home_keys)"
sleep 1.5
measure_state "a character drill, its key blinking and clicking, sound on" \
    "the clicks' cost: the device's thread while each plays; under 1 %" 1 - 3
latency_row "a wrong key typed while the key blinks" \
    "$("$probe" latency-area KEYSTRIDER 40 500 800 $outside_area q)"
key Escape 1.5
measure_state "results page" "under 0.05 %, at most 2 wake-ups/s" 0.05 2
key F1 0.6 # the results page's F1: the main menu
key F1 0.8
measure_state "help topic list just after a lesson" "0 (under 0.01 %, under 0.2/s)" 0.01 0.2
key Return 1
measure_state "help pager" "0 (under 0.01 %, under 0.2/s)" 0.01 0.2
keys Escape Escape
keys F3 F2 # WORDS - 3 Letter Groups
key F10 4.5
measure_state "a text exercise waiting (its key blinking and clicking), sound on" \
    "the clicks' cost: the device's thread while each plays; under 1 %" 1 - 3
key Escape 1.5
key F1 0.6
to_main
key Escape 1
measure_state "quit question (a blinking cursor)" "the cursor's blink, under 10/s" - 10
key n 1
hwm_tour=$(hwm_kb)
anon_tour=$anon_most
end_program
echo

# A drill waiting on its blinking key at every skill level, its clicks heard
# and in Quiet Mode, on SDL's dummy sound device and on the machine's own
# sound (with no card, the library goes as soon as no device opens). The
# device is open only while clicks sound and for half a second after, its
# thread asleep between them: a drill that plays no tone needs
# at most one wake-up per tick of 18.2 Hz, all threads together.
levels=(Beginner Intermediate Advanced)
drills_at_every_level() { # sound-label
    key space 2
    key space 1.5
    # The main menu's highlight starts on Begin Typing, and stands on
    # KEYBOARD Helpers after the Quiet Mode toggles below; the skill items
    # follow it.
    for level in 0 1 2; do
        if [ "$level" -eq 0 ]; then
            keys Down Down Down Down Down Down
        else
            for _ in $(seq $((level + 1))); do key Down 0.3; done
        fi
        key Return 0.6
        key F10 4
        measure_state "a drill at ${levels[$level]}, its key blinking and clicking, $1" \
            "the clicks' cost: the device's thread while each plays; under 1 %" 1 - 3
        key Escape 1.5
        key F1 0.6
        keys F5 F2 # Quiet Mode on
        to_main
        key F10 4
        measure_state "a drill at ${levels[$level]}, its key blinking, Quiet Mode, $1" \
            "at most 20 wake-ups/s, under 0.3 %" 0.3 20 3
        key Escape 1.5
        key F1 0.6
        keys F5 F2 # Quiet Mode off
        to_main
    done
}
echo "== a drill at every skill level, scale 2, on SDL's dummy sound device"
start_program 2 SDL_AUDIODRIVER=dummy
drills_at_every_level "dummy sound"
end_program
echo
echo "== the same on the machine's own sound"
start_program 2
drills_at_every_level "the machine's own sound"
echo "  threads at the end: $(cat /proc/$pid/task/*/comm | paste -sd' ')"
end_program
echo

echo "== resident memory (VmHWM), in a drill"
for scale in 1 2 4; do
    start_program "$scale" SDL_AUDIODRIVER=dummy
    key space 2
    key space 1.5
    key F10 4
    kb=$(hwm_kb)
    surface=$((640 * scale * 400 * scale * 4))
    met=yes
    awk -v kb="$kb" -v s="$surface" 'BEGIN { exit !(kb * 1024 <= 13e6 + s) }' || met=NO
    [ $met = yes ] || verdicts=$((verdicts + 1))
    rows+=("resident memory at scale $scale|$(awk -v kb="$kb" 'BEGIN { printf "%.1f MB", kb * 1024 / 1e6 }')|-|13 MB plus the surface ($(awk -v s="$surface" 'BEGIN { printf "%.1f", s / 1e6 }') MB)|$met")
    echo "  scale $scale: VmHWM $kb kB"
    key Escape 1.5
    key Escape 0.6
    end_program
done
# The walk's growth is judged on the program's own memory: VmHWM also counts
# the libraries' code as it is first run, clean pages shared with every
# process that maps them, which the kernel maps in runs of 64 kB as far as
# the page cache holds them (so that it varies by a few hundred kB from run
# to run at the same screen); it is shown beside.
grow=$(awk -v a="$anon_start" -v b="$anon_tour" 'BEGIN { printf "%.2f", (b - a) * 1024 / 1e6 }')
met=yes
awk -v g="$grow" 'BEGIN { exit !(g < 0.5) }' || { met=NO; verdicts=$((verdicts + 1)); }
mb() { awk -v kb="$1" 'BEGIN { printf "%.1f", kb * 1024 / 1e6 }'; }
rows+=("resident memory over the whole walk at scale 2|its own (anonymous) $(mb "$anon_start") MB at the title, at most $(mb "$anon_tour") MB after it ($grow MB more); with the libraries' code (VmHWM) $(mb "$hwm_start") MB and $(mb "$hwm_tour") MB|-|flat (under 0.5 MB more)|$met")
if [ -s "$scratch/err" ]; then
    echo "the program's error output:"
    cat "$scratch/err"
fi
echo

# --- the stand-ins --------------------------------------------------------------------

echo "== the stand-ins (scale 2): a lesson's loop spinning in keyboard_poll and the time of day, and a blocking key read"
for mode in spin block; do
    KSTRIDER_SCALE=2 "$app" "$mode" &
    pid=$!
    "$probe" find KEYSTRIDER 5000 >/dev/null
    sleep 1
    out=$("$probe" cpu "$pid" 10)
    lat=$("$probe" latency KEYSTRIDER 40 12 40)
    rows+=("stand-in: $mode|$(awk '{print $2}' <<<"$out") %|$(awk '{print $7}' <<<"$out")|latency ${lat#key to screen over 40 keys: }|")
    echo "  $mode: $out; $lat"
    "$probe" close KEYSTRIDER
    wait "$pid" || echo "  ended with status $?"
    pid=
done
echo

echo "== the table"
echo "| state | CPU of one core | wake-ups/s, all threads | goal | met |"
echo "|---|---|---|---|---|"
for row in "${rows[@]}"; do echo "| ${row//|/ | } |"; done
echo
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg); goals missed: $verdicts"
echo

# --- the ways of playing the speaker, start-up, presents, ending ------------------------

echo "== playing the speaker: the designs measured (bench/audio_bench)"
TMPDIR="$scratch" "$build/bench/audio_bench" 10 2>/dev/null
echo

echo "== start-up (20 starts of the bench program at scale 2, to its first frame on the X server)"
KSTRIDER_SCALE=2 "$probe" startup 20 0000AA "$app" block
echo

for scale in 1 2; do
    echo "== one present at scale $scale (and the rows named Scale4 at scale 4)"
    KSTRIDER_SCALE=$scale "$build/bench/present_bench" --benchmark_min_time=1 2>&1 |
        grep -E '^(BM_|Benchmark|-)'
    echo
done

echo "== loading the keyboard at start-up: the image alone (US) and with its block"
"$build/bench/keyboard_bench" --benchmark_min_time=1 2>&1 | grep -E '^(BM_|Benchmark|-)'
echo

echo "== ending the program"
bash "$here/bench/quit-check.sh" "$build" 10
[ "$verdicts" -eq 0 ]
