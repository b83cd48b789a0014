// SPDX-License-Identifier: GPL-3.0-or-later
// shell/title/title_screens.cpp: the title sequence shown once at start-up and the
// closing screen printed at the end; all their wording comes from ScreenText.
#include "shell/title/title_screens.h"

#include <cstdint>

#include "drills/services/hundredths_clock.h"
#include "platform/libraries/graphics.h"
#include "platform/libraries/textwin.h"
#include "shell/data_files/screen_text.h"
#include "shell/services/keyboard_input.h"

namespace {

constexpr int OPENING_LINES = 21; // one a row of the opening-text window
constexpr int CLOSING_LINES = 24; // the screen's rows less the prompt's
constexpr int TITLE_LEFT_SHOWN = 7;
constexpr int TITLE_RIGHT_SHOWN = 8;
constexpr int RECORD_END_ROW = 99;
constexpr uint8_t LIGHT_SHADE = 176; // ░
constexpr uint8_t INTENSITY = 0x08;
constexpr int TITLE_WAIT_SECONDS = 30;
constexpr int OPENING_WAIT_SECONDS = 20;

struct TitleWindow {
    int mode, row, column, width, height;
    uint8_t attr, border_attr;
};
// clang-format off
// window                       mode                row col width height interior border
constexpr TitleWindow Background  = {WIN_OPEN_NO_BORDER,  0,  0, 80, 25, 0x11, 0x00};
constexpr TitleWindow TitleBox    = {WIN_OPEN_AT_ONCE,    2, 52, 19,  3, 0x71, 0x70};
constexpr TitleWindow LeftPanel   = {WIN_OPEN_AT_ONCE,    2,  5, 35, 13, 0x20, 0x2F};
constexpr TitleWindow LowerPanel  = {WIN_OPEN_NO_BORDER, 19, 12, 27,  5, 0x1E, 0x00};
constexpr TitleWindow RightPanel  = {WIN_OPEN_NO_BORDER, 17, 42, 36,  8, 0x1F, 0x00};
constexpr TitleWindow SmallBox    = {WIN_OPEN_NO_BORDER,  8, 50, 23,  6, 0x17, 0x17};
constexpr TitleWindow OpeningText = {WIN_OPEN_EXPLODING,  1,  8, 62, 21, 0x30, 0x17};
// clang-format on

// Window opening is not checked: these sizes always fit the layer.
Window open_window(const TitleWindow& w) {
    return win_open(w.mode, w.row, w.column, w.width, w.height, w.attr, w.border_attr);
}

int record_word(const uint8_t* at) {
    return static_cast<int16_t>(at[0] | at[1] << 8);
}

// Writes a panel's records {row, column, text}, the first always, then up to
// the one whose row is 99 or until the panel's room for records is used.
void put_records(Window w, int offset, int record_bytes, int most, uint8_t attr) {
    for (int n = 0; n < most; ++n) {
        const uint8_t* record = ScreenText + offset + n * record_bytes;
        int row = record_word(record);
        if (n > 0 && row == RECORD_END_ROW) break;
        wn_putsa(w, row, record_word(record + 2), reinterpret_cast<const char*>(record + 4), attr);
    }
}

// A line of a line list; the list ends at the first line whose first byte
// is 0, which the opening text only looks at from its second line on.
const char* list_line(int offset, int line_bytes, int n) {
    return screen_text(offset + n * line_bytes);
}

} // namespace

void title_sequence() {
    gfx_clear_screen();
    gfx_set_text_position(1, 1);
    win_save_screen();
    bios_set_cursor(0, 25, 80);

    Window background = open_window(Background);
    delay_hundredths(20);
    Window title_box = open_window(TitleBox);
    wn_putsa(title_box, 1, 2, screen_text(ST_TITLE_BOX), 0x70);
    delay_hundredths(40);
    Window left = open_window(LeftPanel);
    put_records(left, ST_TITLE_LEFT, ST_TITLE_LEFT_RECORD, TITLE_LEFT_SHOWN, 0x20);
    Window lower = open_window(LowerPanel);
    wn_putsa(lower, 0, 0, screen_text(ST_TITLE_LOWER_1), 0x17);
    wn_putsa(lower, 1, 0, screen_text(ST_TITLE_LOWER_2), 0x17);
    wn_putsa(lower, 2, 0, screen_text(ST_TITLE_LOWER_3), 0x17);
    Window right = open_window(RightPanel);
    put_records(right, ST_TITLE_RIGHT, ST_TITLE_RIGHT_RECORD, TITLE_RIGHT_SHOWN, 0x1F);
    keyboard_flush();
    Window small = open_window(SmallBox);
    wn_putsa(small, 4, 6, screen_text(ST_TITLE_SMALL_1), 0x17);
    wn_putsa(small, 5, 4, screen_text(ST_TITLE_SMALL_2), 0x17);
    delay_hundredths(90);
    wn_putsa(lower, 4, 2, screen_text(ST_TITLE_PROMPT), 0x17);

    // The key that ends the title is dropped, so it cannot also end the
    // opening text.
    wait_seconds_then_flush(TITLE_WAIT_SECONDS);
    wn_close(small);
    wn_close(lower);
    wn_close(right);
    wn_close(left);
    wn_close(title_box);
    wn_close(background);
    keyboard_flush();

    for (int row = 0; row < 25; ++row) {
        bios_set_cursor(0, row, 0);
        bios_write_char_attr(LIGHT_SHADE, 0x70, 80);
    }
    // The frame grows from the centre; its title is written brighter.
    Window opening = open_window(OpeningText);
    win_set_border_attribute(opening, OpeningText.border_attr | INTENSITY);
    wn_title(opening, screen_text(ST_OPENING_TITLE));
    win_set_border_attribute(opening, OpeningText.border_attr);
    wn_wrap(opening, 0);
    for (int n = 0; n < OPENING_LINES; ++n) {
        const char* line = list_line(ST_OPENING_TEXT, ST_OPENING_LINE_BYTES, n);
        if (n > 0 && line[0] == 0) break;
        wn_puts(opening, n, 1, line);
    }

    // This key stays in the buffer: the menus drop it when they open.
    keyboard_flush();
    wait_seconds_or_key(OPENING_WAIT_SECONDS);
    wn_close(opening);
}

void closing_screen() {
    gfx_set_text_background(0);
    gfx_set_text_color(7);
    gfx_clear_screen();
    gfx_set_text_position(1, 1);
    // Printed as the C run time prints to the console, where a line feed
    // starts the next line at its left edge.
    for (int n = 0; n < CLOSING_LINES; ++n) {
        const char* line = list_line(ST_CLOSING_TEXT, ST_CLOSING_LINE_BYTES, n);
        if (line[0] == 0) break;
        con_putc(' ');
        con_puts(line);
        con_puts("\r\n");
    }
    con_puts(screen_text(ST_CLOSING_PROMPT));
    keyboard_flush();
    keyboard_read();
    con_putc('\r');
    keyboard_flush();
    keyboard_flush();
}
