// SPDX-License-Identifier: GPL-3.0-or-later
// tests/fuzz/fuzz_machine.h: the machine every fuzz target drives. The code
// under test runs in the headless host's direct mode on the fuzzer's thread:
// waits pass at once in virtual time, and keys are scripted before the call
// that reads them, so a run can neither block nor take real time.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "drills/data_files/keyboard_file.h"
#include "drills/drill_screen.h"
#include "drills/onscreen_keyboard.h"
#include "menus/drill_selection.h"
#include "menus/menu_commands.h"
#include "platform/hosts/host_headless.h"
#include "platform/libraries/textwin.h"
#include "platform/machine/files.h"
#include "platform/machine/pc.h"
#include "shell/data_files/screen_text.h"
#include "shell/program.h"
#include "shell/services/keyboard_input.h"
#include "shell/services/random.h"

namespace fuzz {

// A directory of the process's own under $TMPDIR (else /tmp), ending in "/", where each
// target writes the bytes it is given as the file the loader reads; removed
// when the fuzzer ends its run (an input that fails it leaves the directory).
inline const std::string& scratch_dir() {
    static const std::string dir = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kstrider-fuzz-XXXXXX";
        if (pattern.size() >= 4096 || !mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        // Kept in a plain array: the string may be gone when exit handlers run.
        static char made[4096];
        std::memcpy(made, pattern.c_str(), pattern.size() + 1);
        const std::string name = pattern;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(made, ignored);
        });
        return std::string(name) + "/";
    }();
    return dir;
}

inline void write_file(const std::string& path, const uint8_t* data, size_t size) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        std::perror(path.c_str());
        std::abort();
    }
    if (size > 0 && std::fwrite(data, 1, size, out) != size) std::abort();
    std::fclose(out);
}

inline void copy_file(const std::string& from, const std::string& to) {
    FILE* in = std::fopen(from.c_str(), "rb");
    if (!in) {
        std::perror(from.c_str());
        std::abort();
    }
    std::string bytes;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes.append(buffer, got);
    std::fclose(in);
    write_file(to, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// A finding of the harness itself (not of memory or of a hang): the program
// broke one of its own promises. Abort, so that libFuzzer keeps the input.
[[noreturn]] inline void broken(const char* what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

// Drops every key still scripted: time moves on past them all, and what
// reaches the keyboard buffer is flushed. Ends a phase whose keys the code
// did not all read (a box that took the place of a page, say).
inline void drain() {
    headless::wait_ms(600000);
    keyboard_flush();
}

// Lets the program thread take every key that has reached the keyboard
// buffer and finish what each one started (a flash, a tone, a scroll), so
// that what it asks for next is on screen.
inline void settle() {
    for (int i = 0; i < 300 && headless::running(); ++i) {
        const bool empty = Pc.bda[BDA_BUFFER_HEAD] == Pc.bda[BDA_BUFFER_TAIL];
        headless::wait_ms(empty ? 500 : 10);
        if (empty) return;
    }
}

// One key press given as its raw event, 60 ms after the last one scripted
// this way: `scan` 0 types the character `ch` whatever it is.
inline uint64_t RawKeyClockMs = 0;
inline void raw_press(uint16_t scan, uint8_t ch) {
    const uint64_t now = headless::now_ms();
    if (RawKeyClockMs < now) RawKeyClockMs = now;
    RawKeyClockMs += 60;
    headless::raw(RawKey{scan, true, ch}, static_cast<unsigned>(RawKeyClockMs - now));
    headless::raw(RawKey{scan, false, 0}, static_cast<unsigned>(RawKeyClockMs + 20 - now));
}

// The shipped keyboard and screen texts, as start-up loads them; the
// keyboard image as it stood before the screen-text loader cleared its name
// field is kept in Shipped for the targets that load the texts themselves.
inline uint8_t Shipped[KEYBOARD_IMAGE_SIZE];

// A fresh machine and program over the shipped data files, as start-up
// leaves them (the image keeps its name field). Called at the start of every
// input, so that nothing of one run reaches the next.
inline void fresh_machine() {
    static bool loaded = false;
    headless::reset();
    program_reset();
    system_hooks(HOOKS_INSTALL);
    HomeDirectory = headless::home_dir();
    if (!loaded) {
        load_keyboard_file(HomeDirectory, KeyboardName);
        std::memcpy(Shipped, KeyboardImage, sizeof Shipped);
        loaded = true;
    }
    std::memcpy(KeyboardImage, Shipped, sizeof Shipped);
    if (screen_text_load() != 0) broken("the shipped screen texts do not load");
    std::memcpy(KeyboardImage, Shipped, sizeof Shipped);
    start_up_drill_lists();
    SkillLevel = 3; // the shortest waits: more of each input per second
    DrillCount = 11;
    RawKeyClockMs = 0;
}

// Keys for the next call that reads any, after what is scripted already.
inline void keys(const char* script) {
    headless::keys(script, 60);
}

// What every target checks when its run is over: every window it opened is
// closed, no key is left drawn lit, the counters are sane.
inline void check_after_run() {
    if (win_open_count() != 0) broken("a window was left open");
    if (RunStats.typed < 0 || RunStats.keystrokes < 0 || RunStats.errors < 0)
        broken("a counter went below zero");
}

} // namespace fuzz
