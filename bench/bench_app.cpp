// SPDX-License-Identifier: GPL-3.0-or-later
// bench/bench_app.cpp: a lesson's two ways of waiting, on the SDL host, for
// the measurements of run.sh. It shows a blue text screen and echoes each key
// in the cell at row 12, column 40; Esc ends it with status 0.
//   kstrider_bench_app spin    keyboard_poll and the time of day in a busy
//                              loop, as the drills do
//   kstrider_bench_app block   waits in keyboard_read, as the menus do
//   kstrider_bench_app keys KEYBOARD CHARS
//                              prints KEYSYM:X:Y:W:H for each character: its key
//                              on the drill screen in pixels of the unscaled 640 x
//                              400 picture (for xprobe latency-lit and -area)
#include <cstdio>
#include <cstring>

#include "drills/data_files/keyboard_file.h"
#include "platform/libraries/graphics.h"
#include "platform/machine/pc.h"
#include "platform/output/render.h"
#include "shell/services/keyboard_input.h"

namespace {

constexpr uint8_t SCREEN_ATTR = 0x1F; // white on blue
constexpr int ECHO_ROW = 12, ECHO_COLUMN = 40;

void write_at(int row, int column, const char* text) {
    for (int i = 0; text[i] != 0; i++) {
        bios_set_cursor(0, row, column + i);
        bios_write_char_attr(static_cast<uint8_t>(text[i]), SCREEN_ATTR, 1);
    }
    bios_set_cursor(0, TEXT_ROWS, TEXT_COLUMNS); // parked: nothing blinks
}

void echo(uint8_t ch) {
    if (ch == 27) pc_exit(0);
    char text[2] = {static_cast<char>(ch >= 32 ? ch : '?'), 0};
    write_at(ECHO_ROW, ECHO_COLUMN, text);
}

} // namespace

// The X keysym name of a character typed on a US keyboard.
const char* keysym_of(char c) {
    static char letter[2];
    switch (c) {
        case ' ': return "space";
        case ';': return "semicolon";
        case ',': return "comma";
        case '.': return "period";
        case '/': return "slash";
        default: letter[0] = c; return letter;
    }
}

int print_keys(const char* keyboard, const char* chars) {
    load_keyboard_file(KSTRIDER_HOME_DIR, keyboard);
    for (int i = 0; chars[i] != 0; i++) {
        KeyRecord key;
        if (!key_lookup(static_cast<uint8_t>(chars[i]), &key)) return 1;
        const Rect& r = key.key_rect;
        std::printf("%s:%d:%d:%d:%d\n", keysym_of(chars[i]), 2 * r.left, 2 * r.top,
                    2 * (r.right - r.left + 1), 2 * (r.bottom - r.top + 1));
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "keys") == 0) return print_keys(argv[2], argv[3]);
    bool spin = argc > 1 && std::strcmp(argv[1], "spin") == 0;
    bool block = argc > 1 && std::strcmp(argv[1], "block") == 0;
    if (!spin && !block) {
        std::fprintf(stderr, "usage: kstrider_bench_app spin|block|keys KEYBOARD CHARS\n");
        return 2;
    }
    if (!pc_load_fonts(KSTRIDER_HOME_DIR)) return 3;
    pc_show_display();
    bios_clear_text_screen(SCREEN_ATTR);
    write_at(0, 0,
             spin ? "Spinning: keyboard_poll and the time of day in a loop. Esc ends."
                  : "Blocking: waiting in keyboard_read. Esc ends.");
    for (;;) {
        if (spin) {
            if (keyboard_poll()) echo(KeyboardState.ascii);
            dos_time_of_day();
        } else {
            echo(static_cast<uint8_t>(keyboard_read()));
        }
    }
}
