// SPDX-License-Identifier: GPL-3.0-or-later
// tests/exercises/exercise_fixture.h: a text exercise run as the main loop
// runs it, on the build's keyboard, with texts written by the test; and
// reading the exercise window back as the typist sees it.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "drills/drill_fixture.h"
#include "exercises/exercise_files.h"
#include "exercises/line_formatter.h"
#include "exercises/text_exercise.h"
#include "scratch.h"

namespace exercise_fixture {

// clang-format off
constexpr char ENTER_SYMBOL = '\x11';
constexpr char CURSOR       = '\x7f';
// clang-format on

// What the exercise pass running now (or the last one) did, as the main
// loop keeps it.
struct ExercisePassRecord {
    const bool& prepared = MainLoopPass.lesson; // text_exercise_prepare returned 0
    const bool& results = MainLoopPass.results; // the results page was reached
};
inline const ExercisePassRecord ExercisePass;
inline int PassLayout = LAYOUT_WORDS;
inline std::string PassPath;

// Writes a text file into the test's scratch directory; the name says which.
inline std::string text_file(const std::string& name, const std::string& text) {
    return scratch::test_file("kexercise_" + name + ".txt", text);
}

// One pass of the main loop for an exercise on PassPath in PassLayout.
inline void exercise_pass() {
    PendingActivity = PassLayout == LAYOUT_WORDS ? ACTIVITY_WORDS : ACTIVITY_TEXT;
    ExerciseFileName = PassPath;
    main_loop_pass();
}

// A fresh machine with the keyboard named; the exercise starts on `text` in
// `layout` and the countdown runs out: back in the test when the first
// character is asked for.
inline void start_exercise(const std::string& name, const std::string& text, int layout,
                           bool word_wrap = true, const char* keyboard = "enkbscrn") {
    drill_fixture::fresh(keyboard);
    HelperOptions.word_wrap = word_wrap ? 1 : 0;
    PassLayout = layout;
    PassPath = text_file(name, text);
    MainLoopPass = MainLoopPassRecord{};
    RunStats = RunStatsRecord{};
    headless::start(exercise_pass);
    for (int i = 0; i < 1000 && headless::running() && RunStats.typed == 0; ++i)
        headless::wait_ms(10);
    headless::wait_ms(20);
}

// The screen row (1..25) of a window row of the layout.
inline int screen_row(int window_row) {
    return (PassLayout == LAYOUT_WORDS ? 1 : 0) + window_row;
}

// A window row as CP437 codes read back from its glyphs ('?' where none
// matches), without trailing blanks.
inline std::string row(int window_row) {
    return drill_fixture::glyph_row((screen_row(window_row) - 1) * 8, ' ', 256);
}

// The marks row as it would read with the cursor at `column` (1-based) and
// the given marks before it: `marks` is laid from column 1.
inline std::string marks(const std::string& before, int cursor_column) {
    std::string s = before;
    s.resize(static_cast<size_t>(cursor_column - 1), ' ');
    s += CURSOR;
    return s;
}

// Types a script and lets the flashes, tones and scrolls that follow finish.
inline void type(const std::string& script) {
    headless::keys(script);
    headless::wait_ms(400);
}

// Line k of a text of ten three-letter words a line (39 characters, so the
// next line's first word never fits after it).
inline std::string words_line(int k) {
    std::string line;
    for (int j = 0; j < 10; ++j) {
        if (j > 0) line += ' ';
        line += static_cast<char>('a' + k % 26);
        line += static_cast<char>('a' + j);
        line += static_cast<char>('a' + (j + k) % 26);
    }
    return line;
}

inline std::string words_text(int lines) {
    std::string text;
    for (int k = 0; k < lines; ++k) text += words_line(k) + "\n";
    return text;
}

} // namespace exercise_fixture
