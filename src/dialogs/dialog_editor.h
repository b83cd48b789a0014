// SPDX-License-Identifier: GPL-3.0-or-later
// dialogs/dialog_editor.h: the one-line editor shared by the three dialogs:
// the framed window, the field of underscores, the message row for
// refusals, the copy that Esc gives back, F9 to clear.
#pragma once

#include <cstdint>

#include "platform/libraries/textwin.h"
#include "platform/machine/keyboard.h"

// Key codes of dialog_read_key for keys without a character: 0x0F00 | scan.
constexpr int DIALOG_KEY_EXTENDED = 0x0F00;

// clang-format off
// key codes of dialog_read_key: characters as typed, extended keys 0x0F00 | scan
enum : int {
    DIALOG_KEY_BACKSPACE = CHAR_BACKSPACE, DIALOG_KEY_ENTER = CHAR_ENTER, DIALOG_KEY_ESC = CHAR_ESC,
    DIALOG_KEY_F1    = DIALOG_KEY_EXTENDED | SCAN_F1,    DIALOG_KEY_F8    = DIALOG_KEY_EXTENDED | SCAN_F8,
    DIALOG_KEY_F9    = DIALOG_KEY_EXTENDED | SCAN_F9,    DIALOG_KEY_F10   = DIALOG_KEY_EXTENDED | SCAN_F10,
    DIALOG_KEY_HOME  = DIALOG_KEY_EXTENDED | SCAN_HOME,  DIALOG_KEY_UP    = DIALOG_KEY_EXTENDED | SCAN_UP,
    DIALOG_KEY_PGUP  = DIALOG_KEY_EXTENDED | SCAN_PGUP,  DIALOG_KEY_LEFT  = DIALOG_KEY_EXTENDED | SCAN_LEFT,
    DIALOG_KEY_RIGHT = DIALOG_KEY_EXTENDED | SCAN_RIGHT, DIALOG_KEY_END   = DIALOG_KEY_EXTENDED | SCAN_END,
    DIALOG_KEY_DOWN  = DIALOG_KEY_EXTENDED | SCAN_DOWN,  DIALOG_KEY_PGDN  = DIALOG_KEY_EXTENDED | SCAN_PGDN,
    DIALOG_KEY_INS   = DIALOG_KEY_EXTENDED | SCAN_INS,   DIALOG_KEY_DEL   = DIALOG_KEY_EXTENDED | SCAN_DEL,
};
// colours of every dialog: attribute
constexpr uint8_t DIALOG_ATTR  = 0x1F; // interior, frame and key help lines
constexpr uint8_t LABEL_ATTR   = 0x1A; // labels, the empty field, the cleared message row
constexpr uint8_t FIELD_ATTR   = 0x1E; // the text of the field
constexpr uint8_t REFUSAL_ATTR = 0x40; // refusal messages
constexpr int DIALOG_EMPTY_FIELD = 50; // underscores of the longest field
constexpr int DIALOG_BLANK_ROW   = 52; // spaces that clear a message row
// clang-format on

struct DialogState {
    Window window;
    int field_row;
    int field_column;  // first column of the field inside the window
    int field_places;  // underscores the empty field shows
    int cursor_column; // characters before the cursor
    int saved_cursor_row, saved_cursor_column;
};

extern DialogState& Dialog;

// Selects the dialog frame (double lines across, single lines down) for the
// window about to be opened.
void dialog_prepare();
// The opening of every dialog: dialog_prepare, the window at (row, column)
// with an interior of width x height in 0x1F, dialog_activate. When the window
// cannot be opened the menus' frame comes back, an error box naming `what`
// is shown and NO_WINDOW is returned; the dialog then counts as cancelled.
Window dialog_open(int row, int column, int width, int height, const char* what);
// Brings the window on top, remembers the hardware cursor, makes it follow
// the window's cursor as a half block.
void dialog_activate();
// Puts the hardware cursor and its shape back, closes the window, selects the
// menus' frame again.
void dialog_finish();
// Copies the text into the backup, places the field (row, first column,
// places shown) with the cursor after the text, and drops typed-ahead keys.
void field_start(char* text, char* backup, int capacity, int row, int first_column, int places);
// Draws the empty field, the text over it, and places the cursor.
void field_draw(const char* text);
void field_place_cursor();
// Waits for a key, clears the message row, returns the character code or
// DIALOG_KEY_EXTENDED | scan for a key without a character.
int dialog_read_key();
// A refusal: `text` in red on `row`, the cursor back on the field, the tone.
void dialog_message(int row, const char* text);
void field_restore(char* text, int capacity, const char* backup);
void field_clear(char* text, int capacity, char* backup); // the cursor to the first place
void dialog_tone();                                       // the refusal tone, unless Quiet Mode
// Writes the bytes of `text` as glyphs (no control characters acted on),
// cut at the window's right edge.
void dialog_label(int row, int column, const char* text, uint8_t attr);
