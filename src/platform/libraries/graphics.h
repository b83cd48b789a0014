// SPDX-License-Identifier: GPL-3.0-or-later
// platform/libraries/graphics.h: the graphics layer (video modes, palette, lines,
// rectangles, images, text in both modes), the BIOS video services and the
// DOS console output. Pixels are x 0..319, y 0..199 with inclusive
// rectangles; text rows and columns count from 1 inside the text window.
#pragma once

#include <cstddef>
#include <cstdint>

// clang-format off
constexpr int VIDEO_MODE_AT_STARTUP = -1; // the mode found at start-up: 80 x 25 colour text
constexpr int GFX_BORDER = 0;             // rectangle outline
constexpr int GFX_FILL   = 1;             // filled rectangle
constexpr int GFX_PSET   = 0;             // put image: replace
constexpr int GFX_PRESET = 1;             // put image: inverted replace, colour c becomes 3 - c
constexpr int GFX_XOR    = 2;             // put image: exclusive or
// clang-format on

// Sets mode 3 (80 x 25 colour text), 4 (320 x 200 four colours, 40 x 25 text
// cells of 8 x 8) or VIDEO_MODE_AT_STARTUP. Clears the screen, resets the text
// window to the whole screen, the text position to 1,1, text colour 7,
// background 0, drawing colour 3, wrapping on, palette 1 in mode 4; the
// hardware cursor goes to 0,0 with the mode's normal shape.
void gfx_set_video_mode(int mode);

// Clears the whole screen: mode 4 to colour 0; mode 3 to blanks with the
// background colour and text colour 7. The text position goes to 1,1.
void gfx_clear_screen();
// Clears only the text window (mode 4: colour 0; mode 3: blanks as above);
// the text position goes to 1,1 of the window. The lesson windows above the
// keyboard picture are cleared this way.
void gfx_clear_text_window();

void gfx_select_palette(int palette); // mode 4: 0 or 3 (intensity on), 1, 2
void gfx_set_background_rgb(uint8_t red, uint8_t green,
                            uint8_t blue); // mode 4 colour 0, 0..63 scale
void gfx_set_text_background(int colour);  // mode 3: background colour 0..7 of later text
void gfx_set_color(int colour);            // drawing colour; above 3 taken as 3
void gfx_rectangle(int fill, int left, int top, int right, int bottom); // clipped to the screen
void gfx_moveto(int x, int y);
void gfx_lineto(int x, int y); // a line in the drawing colour, clipped

// Text in either mode. The window is clamped to the screen (25 x 40 cells in
// mode 4, 25 x 80 in mode 3); positions are clamped into it, so 0 acts as 1.
// Setting the window puts the text position at its 1,1.
void gfx_set_text_window(int top_row, int left_column, int bottom_row, int right_column);
void gfx_set_text_position(int row, int column);
void gfx_get_text_position(int* row, int* column);
// Writes at the text position, which advances. A line feed starts the next
// row; with wrapping on, a row that reaches the window's right edge goes on in
// the next row, and going below the window's last row scrolls the window up
// one text row (in mode 4 its pixels move, with colour 0 coming in); with
// wrapping off the rest of the row is cut. The wrap comes at once: with
// wrapping on, a character written in the window's last column moves the
// position to the next row, so one in the bottom-right cell scrolls the window
// (a full 40-character line in the bottom row moves it up by itself; write a
// single mark into that cell with wrapping off). In mode 4 each character
// writes its whole 8 x 8 cell: glyph pixels in the text colour, the rest in
// colour 0. In mode 3 the characters take the text and background colours and
// the hardware cursor follows the text position.
void gfx_out_text(const char* text);
void gfx_set_text_color(
    int colour); // mode 3: 0..15 (16..31 blink); mode 4: 0..3, above 3 taken as 3
void gfx_wrap(bool on);
void gfx_display_cursor(bool on); // the text cursor: off hides the hardware cursor, on shows it

// Images in the format of the keyboard data file: word width in bits (pixels
// x 2), word height, then the rows top to bottom, each padded to whole bytes,
// four pixels a byte, the leftmost pixel in the two most significant bits.
size_t gfx_image_size(int left, int top, int right, int bottom);
// Saves the rectangle into `image` (room for `capacity` bytes). Stores nothing
// and returns false unless the whole rectangle is on the screen and fits.
bool gfx_get_image(int left, int top, int right, int bottom, uint8_t* image, size_t capacity);
// Draws the image of `size` bytes (the room it may occupy) with its top-left
// corner at (x, y). Draws nothing and returns false unless the whole image is
// on the screen and its rows lie within `size`.
bool gfx_put_image(int x, int y, const uint8_t* image, size_t size, int action);

// BIOS video services (INT 10h), page 0.
void bios_set_video_mode(int mode);        // as gfx_set_video_mode
void bios_clear_text_screen(uint8_t attr); // every cell blank with `attr`
void bios_set_cursor(int page, int row,
                     int column); // row at most 25, column at most 80; 25,80 parks it
void bios_get_cursor(int page, int* row, int* column);
void bios_set_cursor_shape(int start_line, int end_line);
// Writes `ch` with `attr` `count` times from the cursor on (rows continue in
// the next row); the cursor does not move.
void bios_write_char_attr(uint8_t ch, uint8_t attr, int count);

// DOS console output: teletype at the hardware cursor. Carriage return, line
// feed, backspace and bell behave as on the console; writing past the last row
// scrolls the screen up with attribute 07h coming in. A character keeps the
// attribute of its cell. A line feed only moves down: the C run time's text
// streams put a carriage return before it, so write "\r\n" for a new line.
void con_putc(uint8_t ch);
void con_puts(const char* text);
