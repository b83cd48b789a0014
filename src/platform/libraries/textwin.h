// SPDX-License-Identifier: GPL-3.0-or-later
// platform/libraries/textwin.h: the text-window layer. Overlapping bordered windows on
// the 80 x 25 colour text screen, each keeping what lies beneath; the last
// opened or activated window is on top. Positions are 0-based (row, column)
// of a window's interior; attributes are PC text attributes.
#pragma once

#include <cstdint>

// A window handle: a small number, 0 for "no window", so that it fits the
// 4-byte window field of records such as the help topic list.
using Window = int32_t;
constexpr Window NO_WINDOW = 0;

// clang-format off
constexpr int WIN_OPEN_AT_ONCE   = 0;    // bordered, drawn at once
constexpr int WIN_OPEN_EXPLODING = 800;  // bordered, the frame grows from the centre (about 0.1 s)
constexpr int WIN_OPEN_NO_BORDER = 1000; // no border; row and column place the interior
// clang-format on

// Opens a window with its top-left border corner at (row, column) and an
// interior of width x height, cleared to `attr`, inside a border of the
// current border characters in `border_attr`. Returns NO_WINDOW when out of
// storage (see win_set_storage_limit). The new window is on top; its cursor
// is at 0,0, wrapping on, cursor tracking off.
Window win_open(int mode, int row, int column, int width, int height, uint8_t attr,
                uint8_t border_attr);
void wn_close(Window w);    // removes it, restoring the screen and hardware cursor beneath
void wn_activate(Window w); // brings it back on top, drawn above every other window
void wn_clr(Window w);      // clears the interior with its attribute, cursor to 0,0
void wn_locate(Window w, int row, int column);

// Text output at (row, column) of the interior. The window's cursor ends after
// the text. A line feed goes to column 0 of the next row; with wrapping on a
// row that reaches the right edge goes on in the next row, and output below the
// last row scrolls the interior up; with wrapping off the rest of a row is cut.
void wn_puts(Window w, int row, int column, const char* text); // the window's attribute
void wn_putsa(Window w, int row, int column, const char* text, uint8_t attr);
void wn_putca(Window w, int row, int column, uint8_t ch, uint8_t attr);
void win_set_attribute(Window w, uint8_t attr);
void win_set_border_attribute(Window w, uint8_t attr);

void wn_sync(Window w, int flag); // 1: the hardware cursor follows the window's cursor
void wn_wrap(Window w, int flag); // 0: text is cut at the right edge

// Text in the top border, from its second character, in the border attribute
// or the one given.
void wn_title(Window w, const char* text);
void wn_titlea(Window w, const char* text, uint8_t attr);

// Border characters for windows opened later: at start 201 187 205 186 200 188.
void win_border_chars(uint8_t top_left, uint8_t top_right, uint8_t horizontal, uint8_t vertical,
                      uint8_t bottom_left, uint8_t bottom_right);

// Keeps and gives back the whole text screen with the hardware cursor, one
// copy at a time: saving while a copy is held keeps the held one. 1 on
// success, else 0 (restore without a copy).
int win_save_screen();
int win_restore_screen();

void win_display_mode(int mode); // 1 PAINT, else FLASH; both look the same here

// Character (low byte) and attribute (high byte) at the hardware cursor.
uint16_t win_read_cell(int page);

// For tests and hardening: at most `windows` windows can be open at once
// (default: enough for the program; 0 makes every win_open fail).
void win_set_storage_limit(int windows);
int win_open_count();
