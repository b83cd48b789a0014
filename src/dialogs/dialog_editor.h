// dialogs/dialog_editor.h: the one-line editor shared by the three dialogs:
// the framed window, the field of underscores, the message row for
// refusals, the copy that Esc gives back, F9 to clear.
#pragma once

#include <cstdint>

#include "platform/textwin.h"

// Key codes of dialog_read_key for keys without a character: 0x0F00 | scan.
constexpr int DIALOG_KEY_EXTENDED = 0x0F00;

struct DialogState {
    Window window;
    int field_row;
    int field_column;  // first screen column of the field inside the window
    int cursor_column; // characters before the cursor
    int saved_cursor_row, saved_cursor_column;
};

extern DialogState Dialog;

void dialog_prepare();
void dialog_activate();
void dialog_finish();
void field_start(char* text, char* backup, int capacity, int row, int column);
int dialog_read_key();
void dialog_message(int row, const char* text);
void field_restore(char* text, int capacity, const char* backup);
void field_clear(char* text, int capacity, char* backup);
void dialog_tone(); // the refusal tone, unless Quiet Mode
