// SPDX-License-Identifier: GPL-3.0-or-later
// dialogs/dialog_editor.cpp: what the three dialogs share: their window and
// frame, the hardware cursor while they are up, the field of underscores, the
// message row and the refusal tone. Owns Dialog, the state of the one dialog up.
#include "dialogs/dialog_editor.h"

#include <cstring>

#include "common/state_record.h"
#include "platform/libraries/graphics.h"
#include "platform/machine/pc.h"
#include "shared_state.h"
#include "shell/services/error_box.h"
#include "shell/services/keyboard_input.h"
#include "shell/services/wording.h"

namespace {
struct DialogEditorRecord {
    DialogState dialog = {};
    char empty_field[DIALOG_EMPTY_FIELD + 1] = {}; // filled by dialog_prepare
    char blank_row[DIALOG_BLANK_ROW + 1] = {};
};
StateRecord<DialogEditorRecord, StateFloor::lessons> DialogEditor;
} // namespace

DialogState& Dialog =
    DialogEditor->dialog; // written by dialog_open and field_start, read by every dialog

namespace {

// clang-format off
// frame characters: top-left, top-right, horizontal, vertical, bottom-left, bottom-right
constexpr uint8_t DIALOG_FRAME[6] = {213, 184, 205, 179, 212, 190};
constexpr uint8_t MENU_FRAME[6]   = {201, 187, 205, 186, 200, 188};
constexpr int HALF_BLOCK_START = 4, HALF_BLOCK_END = 7;     // the cursor inside a dialog
constexpr int MENU_CURSOR_START = 12, MENU_CURSOR_END = 13; // the cursor after it
constexpr int MESSAGE_COLUMN = 1;
// clang-format on

char (&EmptyField)[DIALOG_EMPTY_FIELD + 1] = DialogEditor->empty_field;
char (&BlankRow)[DIALOG_BLANK_ROW + 1] = DialogEditor->blank_row;

void frame_select(const uint8_t* chars) {
    win_border_chars(chars[0], chars[1], chars[2], chars[3], chars[4], chars[5]);
}

// A blank row or an empty field of `count` characters in `attr`, cut at the
// window's edge.
void put_run(int row, int column, const char* run, int count, uint8_t attr) {
    for (int i = 0; i < count && run[i]; ++i)
        wn_putca(Dialog.window, row, column + i, static_cast<uint8_t>(run[i]), attr);
}

} // namespace

void dialog_prepare() {
    std::memset(EmptyField, '_', DIALOG_EMPTY_FIELD);
    EmptyField[DIALOG_EMPTY_FIELD] = '\0';
    std::memset(BlankRow, ' ', DIALOG_BLANK_ROW);
    BlankRow[DIALOG_BLANK_ROW] = '\0';
    frame_select(DIALOG_FRAME);
}

Window dialog_open(int row, int column, int width, int height, const char* what) {
    dialog_prepare();
    Dialog.window =
        win_open(WIN_OPEN_AT_ONCE, row, column, width, height, DIALOG_ATTR, DIALOG_ATTR);
    if (Dialog.window == NO_WINDOW) {
        frame_select(MENU_FRAME);
        error_box(wording(W_NO_WINDOW_MEMORY), what);
        return NO_WINDOW;
    }
    // Rows are cut at the window's edge: the blank row is wider than the
    // drill count window and must not run into its help lines.
    wn_wrap(Dialog.window, 0);
    dialog_activate();
    return Dialog.window;
}

void dialog_activate() {
    wn_activate(Dialog.window);
    bios_get_cursor(0, &Dialog.saved_cursor_row, &Dialog.saved_cursor_column);
    wn_sync(Dialog.window, 1);
    bios_set_cursor_shape(HALF_BLOCK_START, HALF_BLOCK_END);
}

void dialog_finish() {
    bios_set_cursor(0, Dialog.saved_cursor_row, Dialog.saved_cursor_column);
    bios_set_cursor_shape(MENU_CURSOR_START, MENU_CURSOR_END);
    wn_close(Dialog.window);
    Dialog.window = NO_WINDOW;
    frame_select(MENU_FRAME);
}

void field_start(char* text, char* backup, int capacity, int row, int first_column, int places) {
    text[capacity - 1] = '\0';
    std::memcpy(backup, text, static_cast<size_t>(capacity));
    Dialog.field_row = row;
    Dialog.field_column = first_column;
    Dialog.field_places = places < DIALOG_EMPTY_FIELD ? places : DIALOG_EMPTY_FIELD;
    Dialog.cursor_column = static_cast<int>(std::strlen(text));
    // Keys typed before the dialog came up were meant for the menus.
    keyboard_flush();
}

void field_draw(const char* text) {
    put_run(Dialog.field_row, Dialog.field_column, EmptyField, Dialog.field_places, LABEL_ATTR);
    for (int i = 0; i < Dialog.field_places && text[i]; ++i)
        wn_putca(Dialog.window, Dialog.field_row, Dialog.field_column + i,
                 static_cast<uint8_t>(text[i]), FIELD_ATTR);
    field_place_cursor();
}

void field_place_cursor() {
    wn_locate(Dialog.window, Dialog.field_row, Dialog.field_column + Dialog.cursor_column);
}

int dialog_read_key() {
    while (!keyboard_poll()) keyboard_wait();
    put_run(Dialog.field_row + 1, MESSAGE_COLUMN, BlankRow, DIALOG_BLANK_ROW, LABEL_ATTR);
    field_place_cursor();
    if (KeyboardState.ascii != 0) return KeyboardState.ascii;
    return DIALOG_KEY_EXTENDED | (KeyboardState.scan & 0xFF);
}

void dialog_message(int row, const char* text) {
    put_run(row, MESSAGE_COLUMN, BlankRow, DIALOG_BLANK_ROW, REFUSAL_ATTR);
    put_run(row, MESSAGE_COLUMN, text, DIALOG_BLANK_ROW, REFUSAL_ATTR);
    field_place_cursor();
    dialog_tone();
}

void field_restore(char* text, int capacity, const char* backup) {
    std::memset(text, 0, static_cast<size_t>(capacity));
    std::strncpy(text, backup, static_cast<size_t>(capacity - 1));
}

void field_clear(char* text, int capacity, char* backup) {
    Dialog.cursor_column = 0;
    std::memset(text, 0, static_cast<size_t>(capacity));
    std::memset(backup, 0, static_cast<size_t>(capacity));
}

void dialog_tone() {
    if (!HelperOptions.quiet) speaker_tone(BEEP_HZ, BEEP_TICKS);
}

void dialog_label(int row, int column, const char* text, uint8_t attr) {
    for (int i = 0; text[i]; ++i)
        wn_putca(Dialog.window, row, column + i, static_cast<uint8_t>(text[i]), attr);
}
