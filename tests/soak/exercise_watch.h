// SPDX-License-Identifier: GPL-3.0-or-later
// tests/soak/exercise_watch.h: the text exercise's error count checked against
// its marks as the typist sees them on the drill screen, key after key: the
// errors equal the error marks under the positions before the cursor, those
// on screen and those of lines that have scrolled out of the window. Used by
// the soak test and the exercise fuzz target.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "drills/drill_screen.h"
#include "platform/hosts/host_headless.h"
#include "platform/libraries/graphics.h"
#include "platform/machine/pc.h"
#include "platform/output/render.h"
#include "shell/program.h"

namespace exercise_watch {

enum class Cell { blank, error, cursor, other };

// The 8 x 8 cell at a graphics text row and column (1-based) as glyph rows.
inline void cell_bits(int row, int column, uint8_t bits[8]) {
    for (int y = 0; y < 8; ++y) {
        const uint8_t* pixels = &Pc.pixels[(row - 1) * 8 + y][(column - 1) * 8];
        bits[y] = 0;
        for (int x = 0; x < 8; ++x)
            if (pixels[x] != 0) bits[y] = static_cast<uint8_t>(bits[y] | (0x80 >> x));
    }
}

inline Cell cell_at(int row, int column) {
    uint8_t bits[8];
    cell_bits(row, column, bits);
    static const uint8_t none[8] = {};
    if (std::memcmp(bits, none, 8) == 0) return Cell::blank;
    if (std::memcmp(bits, font_glyph_8x8('*'), 8) == 0) return Cell::error;
    if (std::memcmp(bits, font_glyph_8x8(127), 8) == 0) return Cell::cursor;
    return Cell::other;
}

// One look at the exercise window: each text line's pixels, and the error
// marks of each typing row and of all rows before the cursor, if a cursor
// mark stands on one.
struct WindowLook {
    bool cursor = false;
    int marks_before_cursor = 0;
    std::vector<std::vector<uint8_t>> text_rows; // pixels of text line k
    std::vector<int> row_errors;                 // error marks on typing row k
};

inline WindowLook look_at_exercise() {
    WindowLook look;
    const int top = LessonTextArea.top;
    const int lines = (LessonTextArea.bottom - LessonTextArea.top + 1) / 2;
    for (int k = 0; k < lines; ++k) {
        const int text_row = top + 2 * k, typing_row = text_row + 1;
        const uint8_t* first = &Pc.pixels[(text_row - 1) * 8][0];
        look.text_rows.emplace_back(first, first + 8 * SCREEN_WIDTH);
        int errors = 0;
        for (int column = 1; column <= 40; ++column) {
            const Cell cell = cell_at(typing_row, column);
            if (cell == Cell::cursor && !look.cursor) {
                look.cursor = true;
                look.marks_before_cursor += errors;
            }
            if (cell == Cell::error) ++errors;
        }
        if (!look.cursor) look.marks_before_cursor += errors;
        look.row_errors.push_back(errors);
    }
    if (!look.cursor) look.marks_before_cursor = 0;
    return look;
}

// What has been seen of the current exercise: the errors of lines that have
// scrolled out of the window, and the last look with a cursor on it.
struct Watch {
    bool watching = false;
    int scrolled_errors = 0;
    WindowLook last;
    int last_keystrokes = 0; // the keys read when `last` was taken
    int keystrokes = 0;      // the keys read at the latest look
    long looks = 0;          // looks with the cursor on screen, over all exercises
    long scrolled_lines = 0; // lines seen leaving the window
};

// Whether the errors agree with the marks. A look while no exercise runs, or
// without a cursor on screen (the countdown, the end of the text, a step half
// done), checks nothing. While no line has left the window since the last
// look, every error mark is on screen and the count must be exact. When the
// window has moved up k whole lines (its text rows say how many), it took the
// marks of its top k typing rows with it: if a single key was read since the
// last look, those are the marks the last look saw there (a line leaves only
// when the cursor is below it, and one step changes no other row); after
// several keys Backspace may have changed them before they left, and the
// lines that left can only have taken between none and all of their cells.
inline bool exercise_marks_agree(Watch& watch, std::string* why) {
    const bool exercise = ScreenState == SCREEN_DRILL && Pc.video_mode == VIDEO_MODE_GRAPHICS &&
                          (PendingActivity == ACTIVITY_WORDS || PendingActivity == ACTIVITY_TEXT);
    if (!exercise || RunStats.keystrokes < watch.keystrokes) {
        watch.watching = false;
        watch.scrolled_errors = 0;
        watch.keystrokes = 0;
    }
    if (!exercise) return true;
    watch.keystrokes = RunStats.keystrokes;
    const WindowLook now = look_at_exercise();
    if (!now.cursor) return true;
    ++watch.looks;
    const int visible = now.marks_before_cursor;
    auto fail = [&](const std::string& what) {
        *why = "errors " + std::to_string(RunStats.errors) + " but " + std::to_string(visible) +
               " error marks before the cursor" + what;
        headless::save_png("exercise-marks");
        return false;
    };
    if (!watch.watching) {
        watch.watching = true;
        watch.scrolled_errors = 0;
        watch.last = now;
        watch.last_keystrokes = RunStats.keystrokes;
        return RunStats.errors == visible || fail("");
    }
    const bool one_key = RunStats.keystrokes - watch.last_keystrokes <= 1;
    const int lines = static_cast<int>(now.text_rows.size());
    int seen_leaving = 0;
    for (int shift = 0; shift <= lines; ++shift) {
        if (shift > 0) seen_leaving += watch.last.row_errors[static_cast<size_t>(shift - 1)];
        bool moved = true;
        for (int k = 0; k + shift < lines && moved; ++k)
            moved = now.text_rows[static_cast<size_t>(k)] ==
                    watch.last.text_rows[static_cast<size_t>(k + shift)];
        if (!moved) continue;
        const int lost = RunStats.errors - visible - watch.scrolled_errors;
        const bool agrees =
            shift == 0 || one_key ? lost == seen_leaving : lost >= 0 && lost <= 40 * shift;
        if (!agrees) continue;
        watch.scrolled_errors += lost;
        watch.scrolled_lines += shift;
        watch.last = now;
        watch.last_keystrokes = RunStats.keystrokes;
        return true;
    }
    return fail(" and " + std::to_string(watch.scrolled_errors) + " on lines scrolled away");
}

} // namespace exercise_watch
