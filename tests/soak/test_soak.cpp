// SPDX-License-Identifier: GPL-3.0-or-later
// tests/soak/test_soak.cpp: the whole program on the headless host, driven by
// a seeded stream of keys (characters, named and function keys, arrows, Esc,
// Enter, Ctrl and Alt chords, held modifiers, Caps Lock, pauses, and in a
// lesson often the key it asks for) through the menus, check-lists, dialogs,
// drills, exercises, results and help. After every key the invariants that
// can be seen from outside are checked; at the end the program must leave
// through the quit question with status 0, its memory and open files where
// they were. KSTRIDER_SOAK_SEED and KSTRIDER_SOAK_KEYS set a longer run.
#include <gtest/gtest.h>

#include <dirent.h>
#include <malloc.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "drills/drill_screen.h"
#include "drills/onscreen_keyboard.h"
#include "platform/hosts/host_headless.h"
#include "platform/libraries/textwin.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/pc.h"
#include "shell/data_files/screen_text.h"
#include "shell/program.h"
#include "soak/exercise_watch.h"

extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace {

char program_name[] = "kstrider";
char dvorak_option[] = "-Kdvorak";
char* plain_argv[] = {program_name, nullptr};
char* dvorak_argv[] = {program_name, dvorak_option, nullptr};

// A run: the seed of its key stream and how many keys it sends.
struct SoakRun {
    uint32_t seed;
    long keys;
    bool dvorak = false; // the program started with -Kdvorak
};

// A longer run's seed and length, from the environment; none when neither is set.
bool soak_from_environment(SoakRun* run) {
    const char* seed = std::getenv("KSTRIDER_SOAK_SEED");
    const char* keys = std::getenv("KSTRIDER_SOAK_KEYS");
    if (!seed && !keys) return false;
    run->seed = seed ? static_cast<uint32_t>(std::strtoul(seed, nullptr, 0)) : 1;
    run->keys = keys ? std::strtol(keys, nullptr, 0) : 1000000;
    const char* dvorak = std::getenv("KSTRIDER_SOAK_DVORAK");
    run->dvorak = dvorak && std::strcmp(dvorak, "1") == 0;
    return true;
}

// The program's heap in use (the sanitizer's count when it runs under one).
size_t heap_in_use() {
    if (__sanitizer_get_current_allocated_bytes) return __sanitizer_get_current_allocated_bytes();
    return mallinfo2().uordblks;
}

int open_descriptors() {
    int n = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir)) ++n;
        closedir(dir);
    }
    return n;
}

// A small generator of our own: the same stream on every machine.
struct Stream {
    uint64_t state;
    uint32_t next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(state >> 33);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }
};

// clang-format off
const char* const NAMED_KEYS[] = {
    "{Enter}", "{Esc}", "{Space}", "{Backspace}", "{Tab}", "{Up}", "{Down}", "{Left}",
    "{Right}", "{Home}", "{End}", "{PgUp}", "{PgDn}", "{Ins}", "{Del}", "{Caps}",
    "{F1}", "{F2}", "{F3}", "{F4}", "{F5}", "{F6}", "{F7}", "{F8}", "{F9}", "{F10}",
};
const char* const CHORDS[] = {
    "{Ctrl+c}", "{Ctrl+Break}", "{Ctrl+Alt+Del}", "{Alt+x}", "{Alt+1}", "{Ctrl+Enter}",
    "{Shift+F1}", "{Alt+F10}", "{Ctrl+Home}", "{Ctrl+a}", "{Alt+Backspace}", "{Ctrl+z}",
};
// Keys for the quit question that never say yes.
const char* const NOT_YES[] = {"n", "N", "x", "5", "{Esc}", "{F1}", "{Space}", "{Up}", "{Ctrl+c}"};
// clang-format on
const char PRINTABLE[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                         " ;,./'[]-=`\\!@#$%^&*()_+:\"<>?~|";

std::string literal(char c) {
    if (c == '{') return "{{";
    if (c == '}') return "}}";
    return std::string(1, c);
}

// The script that types a lesson's expected character, or "" for one no key
// of the US layout types.
std::string key_for(int code) {
    if (code == 13 || code == 10) return "{Enter}";
    if (code == ' ') return "{Space}";
    if (code > ' ' && code < 127) return literal(static_cast<char>(code));
    return "";
}

bool in_lesson() {
    return ScreenState == SCREEN_DRILL && Pc.video_mode == VIDEO_MODE_GRAPHICS;
}

bool quit_question_shown() {
    if (Pc.video_mode != VIDEO_MODE_TEXT) return false;
    const char* question = screen_text(ST_QUIT_QUESTION);
    if (question[0] == '\0') return false;
    for (int i = 0; question[i] != '\0' && i < 30; ++i)
        if (headless::char_at(9, 9 + i) != static_cast<uint8_t>(question[i])) return false;
    return true;
}

// --- the run ----------------------------------------------------------------

struct Soak {
    Stream stream;
    exercise_watch::Watch watch;
    int best = 0;
    long keys_sent = 0;
    long quit_questions = 0, drill_keys = 0, exercise_keys = 0;
    std::vector<std::string> recent; // the last scripts sent, for the report of a failure

    // The next script: one key, a chord, a held modifier, a pause, or in a
    // lesson a short burst of characters typed fast.
    std::string next_script() {
        if (quit_question_shown()) return NOT_YES[stream.below(sizeof NOT_YES / sizeof *NOT_YES)];
        if (in_lesson()) {
            // Mostly typing, right and wrong, so that lessons run to their end;
            // now and then any other key.
            const int pick = stream.below(100);
            if (pick < 60) {
                const std::string right = key_for(presented_key());
                if (!right.empty()) return right;
            }
            if (pick < 85) return literal(PRINTABLE[stream.below(sizeof PRINTABLE - 1)]);
            if (pick < 89) {
                std::string burst;
                for (int n = 2 + stream.below(5); n > 0; --n)
                    burst += literal(PRINTABLE[stream.below(sizeof PRINTABLE - 1)]);
                return burst;
            }
            if (pick < 92) return "{Backspace}";
        }
        const int pick = stream.below(100);
        if (pick < 45) return literal(PRINTABLE[stream.below(sizeof PRINTABLE - 1)]);
        if (pick < 85) return NAMED_KEYS[stream.below(sizeof NAMED_KEYS / sizeof *NAMED_KEYS)];
        if (pick < 93) return CHORDS[stream.below(sizeof CHORDS / sizeof *CHORDS)];
        if (pick < 96) {
            const char* modifier = stream.chance(50) ? "Ctrl" : "Alt";
            return std::string("{") + modifier + " down}{wait " +
                   std::to_string(100 + stream.below(900)) + "}{" + modifier + " up}";
        }
        // A pause: a key blinks, a title times out, a countdown runs.
        return "{wait " + std::to_string(500 + stream.below(stream.chance(10) ? 40000 : 4000)) +
               "}";
    }

    unsigned next_gap() {
        return static_cast<unsigned>(20 + stream.below(stream.chance(20) ? 900 : 200));
    }

    void check() {
        ASSERT_TRUE(headless::running())
            << "the program ended or stopped after key " << keys_sent << "\n"
            << headless::screen_text();
        ASSERT_GE(RunStats.typed, 0);
        ASSERT_GE(RunStats.keystrokes, 0);
        ASSERT_GE(RunStats.errors, 0);
        ASSERT_LE(RunStats.errors, RunStats.keystrokes) << "more errors than keys";
        ASSERT_GE(best_net_wpm, best) << "the best net speed went down";
        best = best_net_wpm;
        if (ScreenState == SCREEN_DRILL) {
            ASSERT_EQ(Pc.video_mode, VIDEO_MODE_GRAPHICS) << "the drill screen is not up";
        }
        if (in_lesson()) {
            // The menus closed every window they opened before the lesson began.
            ASSERT_EQ(win_open_count(), 0) << "windows left open under a lesson";
            ASSERT_LE(RunStats.typed, RunStats.length) << "typed past the length";
        }
        if (quit_question_shown()) {
            ASSERT_EQ(win_open_count(), 0) << "windows left open under the quit question";
            ++quit_questions;
        }
        std::string why;
        ASSERT_TRUE(exercise_watch::exercise_marks_agree(watch, &why)) << why;
    }

    // Esc from anywhere leads back to the menus and on to the quit question.
    void leave() {
        for (int i = 0; i < 40 && !quit_question_shown(); ++i) {
            headless::keys("{Esc}", 300);
            headless::wait_ms(2000);
            ASSERT_TRUE(headless::running()) << headless::screen_text();
        }
        ASSERT_TRUE(quit_question_shown()) << "Esc never led to the quit question\n"
                                           << headless::screen_text();
        headless::keys("y");
        headless::wait_ms(1000);
        ASSERT_FALSE(headless::exited()) << "the closing screen waits for its key";
        headless::keys("{Enter}");
        ASSERT_TRUE(headless::exited());
        EXPECT_EQ(headless::exit_status(), EXIT_OK);
        EXPECT_FALSE(kbd_hooks_installed());
    }

    void run(const SoakRun& config) {
        stream.state = config.seed * 2654435761ull + 1;
        headless::reset();
        if (config.dvorak)
            headless::start([] { kstrider_main(2, dvorak_argv); });
        else
            headless::start([] { kstrider_main(1, plain_argv); });
        size_t heap_base = 0;
        int files_base = 0;
        const long warm_up = config.keys / 10;
        for (keys_sent = 0; keys_sent < config.keys; ++keys_sent) {
            if (keys_sent == warm_up) {
                headless::clear_tones();
                heap_base = heap_in_use();
                files_base = open_descriptors();
            }
            if (keys_sent % 4096 == 0) headless::clear_tones();
            const std::string script = next_script();
            if (recent.size() == 24) recent.erase(recent.begin());
            recent.push_back(script);
            headless::keys(script, next_gap());
            check();
            if (testing::Test::HasFatalFailure()) {
                std::string last;
                for (const std::string& r : recent) last += r + " ";
                std::fprintf(stderr, "soak: seed %u, failed after key %ld; the last keys: %s\n",
                             config.seed, keys_sent, last.c_str());
                return;
            }
            if (in_lesson()) ++(PendingActivity == ACTIVITY_DRILL ? drill_keys : exercise_keys);
        }
        headless::clear_tones();
        // What the program holds for the whole run may have grown once (the
        // exercise buffer of a longer file, say), never key by key.
        EXPECT_LT(heap_in_use(), heap_base + 512 * 1024) << "the heap grew during the run";
        EXPECT_EQ(open_descriptors(), files_base) << "a file was left open";
        leave();
        std::fprintf(stderr,
                     "soak: seed %u, %ld keys: %ld in drills, %ld in exercises (%ld looks at the "
                     "marks, %ld lines scrolled away), %ld at the quit question\n",
                     config.seed, keys_sent, drill_keys, exercise_keys, watch.looks,
                     watch.scrolled_lines, quit_questions);
    }
};

} // namespace

// The suite's runs: fixed seeds, a bounded number of keys each.
struct SuiteRun {
    const char* name;
    SoakRun run;
};

// clang-format off
// name                  seed      keys   on the Dvorak keyboard
const SuiteRun SUITE_RUNS[] = {
    {"Seed20240304",       {20240304, 75000}},
    {"Seed7",              {7,        75000}},
    {"Seed99",             {99,       75000}},
    {"Seed2718OnDvorak",   {2718,     75000, true}},
};
// clang-format on

class SoakRuns : public testing::TestWithParam<SuiteRun> {};

TEST_P(SoakRuns, RandomKeysThroughTheWholeProgram) {
    Soak().run(GetParam().run);
}

INSTANTIATE_TEST_SUITE_P(Soak, SoakRuns, testing::ValuesIn(SUITE_RUNS),
                         [](const testing::TestParamInfo<SuiteRun>& param_info) {
                             return std::string(param_info.param.name);
                         });

// A long run: KSTRIDER_SOAK_SEED (default 1) and KSTRIDER_SOAK_KEYS (default
// a million) name it, KSTRIDER_SOAK_DVORAK=1 starts it on the Dvorak
// keyboard; without a seed or a count it is skipped.
TEST(Soak, FromTheEnvironment) {
    SoakRun run;
    if (!soak_from_environment(&run))
        GTEST_SKIP() << "set KSTRIDER_SOAK_SEED or KSTRIDER_SOAK_KEYS";
    Soak().run(run);
}
