// SPDX-License-Identifier: GPL-3.0-or-later
// tests/drills/drill_fixture.h: a machine with the real keyboard file and
// screen texts of the build, a drill pass run as the main loop runs it, and
// helpers that read the drill screen the way the user sees it.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "drills/character_drill.h"
#include "drills/data_files/keyboard_file.h"
#include "drills/drill_screen.h"
#include "drills/onscreen_keyboard.h"
#include "menus/drill_selection.h"
#include "menus/menu_commands.h"
#include "menus/menu_engine.h"
#include "platform/hosts/host_headless.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/pc.h"
#include "platform/output/render.h"
#include "shell/data_files/screen_text.h"
#include "shell/program.h"
#include "shell/services/keyboard_input.h"
#include "shell/services/random.h"

namespace drill_fixture {

// One BIOS clock tick, which every wait of a lesson is counted in.
inline constexpr double TICK_MS = 65536.0 * 1000.0 / PIT_HZ;

// What the drill pass running now (or the last one) did, as the main loop
// keeps it.
struct PassRecord {
    const bool& built = MainLoopPass.lesson;    // drill_set_build accepted the set
    const bool& results = MainLoopPass.results; // the results page was reached
};
inline const PassRecord Pass;

// A fresh machine and program as start-up leaves them (without the title
// screens), with the build's keyboard `keyboard` and its texts.
inline void fresh(const char* keyboard = "enkbscrn") {
    headless::reset();
    program_reset();
    system_hooks(HOOKS_INSTALL); // Ctrl+C reaches the drill as 001Fh
    HomeDirectory = headless::home_dir();
    KeyboardName = keyboard;
    start_up_data_files();
    start_up_drill_lists();
    random_seed(1234);
}

// The drill lists; the letters also take the Enter key as 17.
inline void lists(const char* letters, const char* numbers = "", const char* symbols = "",
                  const char* capitals = "") {
    std::strcpy(DrillSelection.letters, letters);
    std::strcpy(DrillSelection.numbers, numbers);
    std::strcpy(DrillSelection.symbols, symbols);
    std::strcpy(DrillSelection.capitals, capitals);
}

// One pass of the main loop for a drill.
inline void drill_pass() {
    PendingActivity = ACTIVITY_DRILL;
    main_loop_pass();
}

// Starts a drill pass and lets the countdown run out: it returns to the test
// 20 ms after the first character was presented, when its key has gone dark
// (or after ten seconds without one).
inline void start_drill() {
    MainLoopPass = MainLoopPassRecord{};
    RunStats.typed = 0;
    headless::start(drill_pass);
    for (int i = 0; i < 1000 && headless::running() && RunStats.typed == 0; ++i)
        headless::wait_ms(10);
    headless::wait_ms(20);
}

// The results page takes 0.65 s and a tone to come up; then it waits for a key.
inline void let_results_show() {
    headless::wait_ms(1000);
}

// The script for typing one character, Enter included.
inline std::string key_for(int code) {
    if (code == 13) return "{Enter}";
    if (code == '{') return "{{";
    if (code == '}') return "}}";
    return std::string(1, static_cast<char>(code));
}

// Types the character the drill asks for, and waits until the drill has read
// it (a key that comes during a blink waits for the blink to end).
inline void type_prompted(unsigned gap_ms = 60) {
    const int before = RunStats.keystrokes;
    headless::keys(key_for(presented_key()), gap_ms);
    for (int i = 0; i < 100 && headless::running() && RunStats.keystrokes == before; ++i)
        headless::wait_ms(10);
}

// The rectangle of a character's key (or of a role record).
inline Rect key_rect(int code) {
    KeyRecord record;
    EXPECT_TRUE(key_record_at(code, &record)) << "code " << code;
    return record.key_rect;
}

// The pixels of a screen rectangle, row by row.
inline std::vector<uint8_t> pixels(const Rect& r) {
    std::vector<uint8_t> out;
    for (int y = r.top; y <= r.bottom; ++y)
        for (int x = r.left; x <= r.right; ++x) out.push_back(headless::pixel_at(x, y));
    return out;
}

inline bool all_colour(const Rect& r, uint8_t colour) {
    for (uint8_t p : pixels(r))
        if (p != colour) return false;
    return true;
}

// The colour of pixel (x, y) of an image in the keyboard file's format.
inline uint8_t image_pixel(const uint8_t* image, int x, int y) {
    const int row_bytes = ((image[0] | image[1] << 8) + 7) / 8;
    return (image[4 + y * row_bytes + x / 4] >> (6 - 2 * (x % 4))) & 3;
}

inline int image_width(const uint8_t* image) {
    return (image[0] | image[1] << 8) / 2;
}
inline int image_height(const uint8_t* image) {
    return image[2] | image[3] << 8;
}

// Whether the screen shows `image` with its top-left corner at (x, y).
inline bool shows_image(const uint8_t* image, int x, int y) {
    for (int row = 0; row < image_height(image); ++row)
        for (int col = 0; col < image_width(image); ++col)
            if (headless::pixel_at(x + col, y + row) != image_pixel(image, col, row)) return false;
    return true;
}

// The 40 cells of 8 x 8 pixels from pixel row `top` read back as the codes
// whose glyphs they show, tried from `first_code` on for `codes` codes
// (counting past 255 from 0), '?' where none matches; no trailing blanks.
inline std::string glyph_row(int top, int first_code, int codes) {
    std::string text;
    for (int column = 0; column < 40; ++column) {
        uint8_t cell[8];
        for (int y = 0; y < 8; ++y) {
            cell[y] = 0;
            for (int x = 0; x < 8; ++x)
                if (headless::pixel_at(column * 8 + x, top + y) != 0)
                    cell[y] |= static_cast<uint8_t>(0x80 >> x);
        }
        char found = '?';
        for (int code = first_code; code < first_code + codes && found == '?'; ++code)
            if (std::memcmp(font_glyph_8x8(static_cast<uint8_t>(code % 256)), cell, 8) == 0)
                found = static_cast<char>(code % 256);
        text += found;
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// One text row of the drill screen (1..25) as its 8 x 8 glyphs read back:
// printable ASCII where a glyph matches, '?' where none does.
inline std::string gfx_row(int row) {
    return glyph_row((row - 1) * 8, ' ', 95);
}

// The 25 Hz clicks of a blinking key since the tones were last cleared.
inline int clicks() {
    int n = 0;
    for (const headless::Tone& t : headless::tones()) n += t.hz == 25;
    return n;
}

} // namespace drill_fixture
