// SPDX-License-Identifier: GPL-3.0-or-later
// tools/screen_sampler/screen_sampler.cpp: a check of the rendering by eye
// and by screenshot. Shows every CP437 glyph and every text attribute, a
// stack of overlapping windows, then the graphics screen in both palettes
// with lines, rectangles, images in their three actions and text in the
// four colours. A key moves on to the next screen; F12 saves a screenshot.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/libraries/graphics.h"
#include "platform/libraries/textwin.h"
#include "platform/machine/bios_keyboard.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/pc.h"
#include "platform/output/render.h"

namespace {

const char HEX[] = "0123456789ABCDEF";

void text_at(int row, int col, const char* text, uint8_t attr) {
    for (int i = 0; text[i] && col + i < TEXT_COLUMNS; ++i) {
        bios_set_cursor(0, row, col + i);
        bios_write_char_attr(static_cast<uint8_t>(text[i]), attr, 1);
    }
}

// Rows 1 to 17: the 256 glyphs in a 16 x 16 table on the left, the 256
// attributes on the right, each shown as its own two hex digits.
void show_glyphs_and_attributes() {
    bios_set_video_mode(VIDEO_MODE_TEXT);
    bios_clear_text_screen(0x07);
    text_at(0, 0, " Screen sampler: the 256 glyphs (left) and the 256 attributes (right) ", 0x70);
    for (int i = 0; i < 16; ++i) {
        char digit[2] = {HEX[i], 0};
        text_at(1, 2 + i, digit, 0x0E);
        text_at(2 + i, 0, digit, 0x0E);
        text_at(1, 23 + 3 * i, digit, 0x0E);
        text_at(2 + i, 20, digit, 0x0E);
    }
    for (int code = 0; code < 256; ++code) {
        bios_set_cursor(0, 2 + code / 16, 2 + code % 16);
        bios_write_char_attr(static_cast<uint8_t>(code), 0x07, 1);
    }
    for (int attr = 0; attr < 256; ++attr) {
        char cell[4] = {' ', HEX[attr >> 4], HEX[attr & 15], 0};
        text_at(2 + attr / 16, 21 + 3 * (attr % 16), cell, static_cast<uint8_t>(attr));
    }
}

// Rows 18 to 24: overlapping windows in both frames, one grown from the
// centre, one brought back on top, one tracking the cursor.
void show_window_stack() {
    Window back = win_open(WIN_OPEN_AT_ONCE, 18, 1, 34, 4, 0x1F, 0x1E);
    wn_title(back, " first, then brought on top ");
    wn_puts(back, 0, 1, "Windows keep what lies beneath");
    wn_puts(back, 1, 1, "them and give it back on close.");
    wn_putsa(back, 3, 1, "\x18\x19 \x1B\x1A \x11\xC4\xD9 \xFB \xB0\xB1\xB2\xDB", 0x1A);
    Window middle = win_open(WIN_OPEN_EXPLODING, 19, 24, 30, 3, 0x70, 0x71);
    wn_titlea(middle, " grown from the centre ", 0x74);
    wn_puts(middle, 1, 2, "mode 800, black on grey");
    win_border_chars(213, 184, 205, 179, 212, 190);
    Window dialog = win_open(WIN_OPEN_AT_ONCE, 18, 48, 28, 4, 0x1F, 0x1F);
    win_border_chars(201, 187, 205, 186, 200, 188);
    wn_title(dialog, " dialog frame ");
    wn_putsa(dialog, 1, 2, "Name: ", 0x1A);
    wn_putsa(dialog, 1, 8, "__________________", 0x1A);
    wn_putsa(dialog, 1, 8, "sample", 0x1E);
    Window plain = win_open(WIN_OPEN_NO_BORDER, 23, 30, 24, 1, 0x4F, 0x00);
    wn_puts(plain, 0, 1, "no border, blinking:");
    wn_putca(plain, 0, 22, '*', 0xCE);
    wn_activate(back);
    wn_activate(dialog);
    wn_sync(dialog, 1);
    wn_locate(dialog, 1, 14);
    bios_set_cursor_shape(4, 7);
}

void wait_key() {
    bios_key_read();
}

// A patch of 21 x 16 pixels in bands of the four colours, for the image
// actions (21 pixels: rows that end inside a byte).
void draw_pattern(int left, int top) {
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 21; ++x) {
            gfx_set_color((x / 3 + y / 4) % 4);
            gfx_moveto(left + x, top + y);
            gfx_lineto(left + x, top + y);
        }
}

void label(int row, int col, const char* text, int colour) {
    gfx_set_text_position(row, col);
    gfx_set_text_color(colour);
    gfx_out_text(text);
}

void show_graphics(int palette) {
    gfx_set_video_mode(VIDEO_MODE_GRAPHICS);
    gfx_clear_screen();
    gfx_select_palette(palette);
    gfx_set_background_rgb(0, 0, 42);
    char title[41];
    std::snprintf(title, sizeof title, "Graphics, palette %d", palette);
    label(1, 1, title, 3);
    // The four colours as swatches, each with its number.
    for (int c = 0; c < 4; ++c) {
        gfx_set_color(c);
        gfx_rectangle(GFX_FILL, 8 + 40 * c, 16, 40 + 40 * c, 40);
        gfx_set_color(3);
        gfx_rectangle(GFX_BORDER, 7 + 40 * c, 15, 41 + 40 * c, 41);
        char digit[2] = {static_cast<char>('0' + c), 0};
        label(7, 3 + 5 * c, digit, 3);
    }
    // Lines: a fan from one corner, and the screen's outline.
    for (int i = 0; i <= 8; ++i) {
        gfx_set_color(1 + i % 3);
        gfx_moveto(176, 16);
        gfx_lineto(312, 16 + 9 * i);
        gfx_moveto(176, 16);
        gfx_lineto(176 + 17 * i, 88);
    }
    gfx_set_color(3);
    gfx_rectangle(GFX_BORDER, 0, 0, 319, 199);
    // Images: a pattern saved and put back replacing, inverted and exclusive-or'd
    // over a striped ground.
    draw_pattern(8, 104);
    label(12, 2, "saved", 3);
    static uint8_t image[512];
    gfx_get_image(8, 104, 28, 119, image, sizeof image);
    const char* names[3] = {"PSET", "PRESET", "XOR"};
    for (int action = 0; action < 3; ++action) {
        int x = 64 + 64 * action;
        for (int y = 100; y < 124; y += 2) {
            gfx_set_color(y % 4 == 0 ? 2 : 0);
            gfx_moveto(x - 4, y);
            gfx_lineto(x + 24, y);
        }
        gfx_put_image(x, 104, image, sizeof image, action);
        label(17, 1 + x / 8, names[action], 3);
    }
    // Text in colours 1 to 3 in a window of four rows that scrolls once.
    gfx_set_text_window(19, 2, 22, 39);
    gfx_set_text_color(3);
    gfx_out_text("This line scrolls out of the window.\n");
    for (int c = 1; c < 4; ++c) {
        gfx_set_text_color(c);
        char line[48];
        std::snprintf(line, sizeof line, "Text colour %d: the quick brown fox.\n", c);
        gfx_out_text(line);
    }
    gfx_out_text("The window has scrolled up one row.");
    // Colour 0 writes whole cells of colour 0: a blue band through white.
    gfx_set_text_window(1, 1, 25, 40);
    gfx_set_color(3);
    gfx_rectangle(GFX_FILL, 0, 184, 319, 191);
    label(24, 3, "Text colour 0 clears its whole cells", 0);
    label(25, 2, "Press a key", 2);
}

// The sampler's program: four screens, a key between them.
void screen_sampler_run() {
    show_glyphs_and_attributes();
    text_at(24, 0, "Press a key for the windows", 0x0F);
    wait_key();
    show_window_stack();
    wait_key();
    show_graphics(3);
    wait_key();
    show_graphics(0);
    wait_key();
    bios_set_video_mode(VIDEO_MODE_AT_STARTUP);
}

} // namespace

int main() {
    pc_reset();
    if (!pc_load_fonts(KSTRIDER_HOME_DIR)) return 1;
    pc_show_display();
    screen_sampler_run();
    pc_exit(0);
}
