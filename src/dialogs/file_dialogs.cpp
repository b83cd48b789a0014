// SPDX-License-Identifier: GPL-3.0-or-later
// dialogs/file_dialogs.cpp: the file name dialog of "Type YOUR Own Text..."
// (a name shown in capitals, kept as typed, national letters in the PC
// character set, that is not refused and names a file that opens and is a
// text to type) and the drill count dialog of "Change Drill Count...";
// owns both their texts.
#include "dialogs/file_dialogs.h"

#include <cstdio>
#include <cstring>

#include "common/state_record.h"
#include "dialogs/dialog_editor.h"
#include "drills/data_files/keyboard_file.h"
#include "exercises/exercise_files.h"
#include "platform/machine/files.h"
#include "shared_state.h"
#include "shell/data_files/screen_text.h"
#include "shell/services/wording.h"

namespace {

// clang-format off
constexpr int NAME_ROOM = 50, COUNT_ROOM = 3;
// file name dialog: window placement and interior rows
constexpr int NAME_WINDOW_ROW = 11, NAME_WINDOW_COLUMN = 17, NAME_WINDOW_WIDTH = 54, NAME_WINDOW_HEIGHT = 6;
constexpr int NAME_FIELD_ROW = 2, NAME_FIELD_COLUMN = 2, NAME_MESSAGE_ROW = 3;
// drill count dialog: window placement and interior rows
constexpr int COUNT_WINDOW_ROW = 16, COUNT_WINDOW_COLUMN = 25, COUNT_WINDOW_WIDTH = 43, COUNT_WINDOW_HEIGHT = 5;
constexpr int COUNT_FIELD_ROW = 1, COUNT_FIELD_COLUMN = 33, COUNT_MESSAGE_ROW = 2;
constexpr int COUNT_LOWEST = 11, COUNT_HIGHEST = 999;
constexpr int REFUSED_EXTENSIONS = 2; // the first entries of the refused names
constexpr int NAME_NOT_TEXT = -1;     // name_refusal's own refusal, not a screen text
// clang-format on

// The texts of both dialogs: kept between openings, emptied at start-up. The
// name is kept as typed: a Linux file system tells a.txt from A.TXT.
struct FileDialogsRecord {
    char name_text[NAME_ROOM + 1] = {};
    char name_saved[NAME_ROOM + 1] = {};
    char count_text[COUNT_ROOM + 1] = {};
    char count_saved[COUNT_ROOM + 1] = {};
};
StateRecord<FileDialogsRecord, StateFloor::lessons> FileDialogs;
char (&NameText)[NAME_ROOM + 1] = FileDialogs->name_text;
char (&NameSaved)[NAME_ROOM + 1] = FileDialogs->name_saved;
char (&CountText)[COUNT_ROOM + 1] = FileDialogs->count_text;
char (&CountSaved)[COUNT_ROOM + 1] = FileDialogs->count_saved;

// One entry of the refused names: at most its 7 bytes, however it ends.
size_t refused_entry(int index, const char** entry) {
    *entry = screen_text(ST_REFUSED_NAMES + index * ST_REFUSED_NAME_BYTES);
    return strnlen(*entry, ST_REFUSED_NAME_BYTES);
}

// A refusal text of the screen-text file, at most a message row long.
void show_screen_refusal(int offset) {
    char text[DIALOG_BLANK_ROW + 1];
    const size_t length = strnlen(screen_text(offset), DIALOG_BLANK_ROW);
    std::memcpy(text, screen_text(offset), length);
    text[length] = '\0';
    dialog_message(NAME_MESSAGE_ROW, text);
}

// A text of the wording at its own column of a dialog row.
void placed_label(int row, int id, uint8_t attr) {
    dialog_label(row, wording_column(id), wording(id), attr);
}

// A character above 127 that a name takes: one the keyboard has a key for
// (the national letters it types). The name holds it in the PC character set;
// the file services match it to the file's name on disk.
bool national_name_character(int code) {
    KeyRecord record;
    return code >= 128 && code < 256 && key_lookup(code, &record);
}

// A character of the name as the field shows it: small letters as capitals,
// a to z only (à and ß have no capital in the PC character set, and the
// others stay as typed too).
char shown_character(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

struct ShownName {
    char text[NAME_ROOM + 1];
};

ShownName shown_name(const char* typed) {
    ShownName shown{};
    for (int i = 0; i < NAME_ROOM && typed[i] != '\0'; ++i)
        shown.text[i] = shown_character(typed[i]);
    return shown;
}

// The checks of an accepted name, in order; the offset of the refusal that
// applies (NAME_NOT_TEXT for a file that is no text to type), or 0 when the
// name passes. The refused names are compared with the
// name in capitals, as it is shown; the file is opened by the name as typed
// (the file services fall back to any case). An empty entry never matches (it
// would otherwise refuse every name).
int name_refusal(const char* typed) {
    const ShownName shown = shown_name(typed);
    const char* name = shown.text;
    const char* entry = nullptr;
    // The extension runs from the first full stop, even one in a directory
    // part, and matches an entry that it starts with.
    const char* stop = std::strchr(name, '.');
    if (stop != nullptr) {
        for (int i = 0; i < REFUSED_EXTENSIONS; ++i) {
            const size_t length = refused_entry(i, &entry);
            if (length > 0 && std::strncmp(stop, entry, length) == 0) return ST_FILE_BAD_EXT;
        }
    }
    const size_t base = stop != nullptr ? static_cast<size_t>(stop - name) : std::strlen(name);
    for (int i = 0; i < ST_REFUSED_NAME_COUNT; ++i) {
        const size_t length = refused_entry(i, &entry);
        if (length > 0 && length == base && std::memcmp(name, entry, length) == 0)
            return ST_FILE_BAD_NAME;
    }
    const int handle = dos_open(typed, FileMode::binary);
    if (handle < 0) return ST_FILE_NO_OPEN;
    dos_close(handle);
    if (!exercise_file_is_text(typed)) return NAME_NOT_TEXT;
    return 0;
}

// White space a name never takes. A space is taken inside a name (Linux names
// may hold spaces), never as its first character.
bool refused_space(int code, int cursor_column) {
    return (code == ' ' && cursor_column == 0) || (code >= '\t' && code <= '\r');
}

// Keys that move or edit elsewhere in the chooser; here they only beep.
bool refused_editing_key(int key) {
    switch (key) {
        case DIALOG_KEY_F10:
        case DIALOG_KEY_HOME:
        case DIALOG_KEY_END:
        case DIALOG_KEY_LEFT:
        case DIALOG_KEY_RIGHT:
        case DIALOG_KEY_UP:
        case DIALOG_KEY_DOWN:
        case DIALOG_KEY_PGUP:
        case DIALOG_KEY_PGDN:
        case DIALOG_KEY_INS:
        case DIALOG_KEY_DEL: return true;
        default: return key >= DIALOG_KEY_F1 && key <= DIALOG_KEY_F8;
    }
}

// Appends the character at the cursor of a field that has room for it; the
// field shows it as `shown`.
void field_append(char* text, char ch, char shown) {
    int& cursor = Dialog.cursor_column;
    text[cursor] = ch;
    text[cursor + 1] = '\0';
    wn_putca(Dialog.window, Dialog.field_row, Dialog.field_column + cursor,
             static_cast<uint8_t>(shown), FIELD_ATTR);
    ++cursor;
    field_place_cursor();
}

// Backspace, common to both: the character before the cursor goes.
bool field_backspace(char* text) {
    if (Dialog.cursor_column == 0) {
        dialog_tone();
        return false;
    }
    text[--Dialog.cursor_column] = '\0';
    return true;
}

int count_of(const char* text) {
    int value = 0;
    for (const char* p = text; *p >= '0' && *p <= '9'; ++p) value = value * 10 + (*p - '0');
    return value;
}

} // namespace

const char* file_name_dialog() {
    if (dialog_open(NAME_WINDOW_ROW, NAME_WINDOW_COLUMN, NAME_WINDOW_WIDTH, NAME_WINDOW_HEIGHT,
                    wording_line(W_WINDOW_NAMES, WINDOW_NAME_FILE_NAME)) == NO_WINDOW)
        return NameText;
    placed_label(0, W_NAME_LABEL, LABEL_ATTR);
    placed_label(4, W_NAME_KEYS, DIALOG_ATTR);
    placed_label(5, W_NAME_ACCEPT, DIALOG_ATTR);
    field_start(NameText, NameSaved, sizeof NameText, NAME_FIELD_ROW, NAME_FIELD_COLUMN, NAME_ROOM);
    field_draw(shown_name(NameText).text);

    for (;;) {
        const int key = dialog_read_key();
        if (key == DIALOG_KEY_ENTER) {
            NameText[Dialog.cursor_column] = '\0';
            const int refusal = name_refusal(NameText);
            if (refusal == 0) break;
            if (refusal == NAME_NOT_TEXT)
                dialog_message(NAME_MESSAGE_ROW, wording(W_NAME_NOT_TEXT));
            else
                show_screen_refusal(refusal);
        } else if (key == DIALOG_KEY_ESC) {
            field_restore(NameText, sizeof NameText, NameSaved);
            break;
        } else if (key == DIALOG_KEY_F9) {
            field_clear(NameText, sizeof NameText, NameSaved);
            field_draw(NameText);
        } else if (key == DIALOG_KEY_BACKSPACE) {
            if (field_backspace(NameText)) field_draw(shown_name(NameText).text);
        } else if (refused_editing_key(key) || Dialog.cursor_column >= NAME_ROOM) {
            dialog_tone();
        } else if (key >= DIALOG_KEY_EXTENDED) {
            // Alt combinations and the like bring no character: a name never
            // takes a zero byte.
            dialog_tone();
        } else if (refused_space(key, Dialog.cursor_column) ||
                   (key >= 128 && !national_name_character(key))) {
            dialog_message(NAME_MESSAGE_ROW, wording(W_NAME_BAD_CHARACTER));
        } else {
            const char ch = static_cast<char>(key);
            field_append(NameText, ch, shown_character(ch));
        }
    }
    dialog_finish();
    return NameText;
}

int drill_count_dialog() {
    if (dialog_open(COUNT_WINDOW_ROW, COUNT_WINDOW_COLUMN, COUNT_WINDOW_WIDTH, COUNT_WINDOW_HEIGHT,
                    wording_line(W_WINDOW_NAMES, WINDOW_NAME_DRILL_COUNT)) == NO_WINDOW)
        return -1;
    char current[COUNT_WINDOW_WIDTH + 1];
    std::snprintf(current, sizeof current, wording(W_COUNT_CURRENT), DrillCount);
    dialog_label(0, wording_column(W_COUNT_CURRENT), current, FIELD_ATTR);
    placed_label(1, W_COUNT_LABEL, LABEL_ATTR);
    placed_label(3, W_COUNT_KEYS, DIALOG_ATTR);
    placed_label(4, W_COUNT_ACCEPT, DIALOG_ATTR);
    field_start(CountText, CountSaved, sizeof CountText, COUNT_FIELD_ROW, COUNT_FIELD_COLUMN,
                COUNT_ROOM);
    field_draw(CountText);

    for (;;) {
        const int key = dialog_read_key();
        if (key == DIALOG_KEY_ENTER) {
            CountText[Dialog.cursor_column] = '\0';
            const int value = count_of(CountText);
            if (value >= COUNT_LOWEST && value <= COUNT_HIGHEST) {
                dialog_finish();
                return 1;
            }
            dialog_message(COUNT_MESSAGE_ROW, wording(W_COUNT_OUT_OF_RANGE));
        } else if (key == DIALOG_KEY_ESC) {
            field_restore(CountText, sizeof CountText, CountSaved);
            dialog_finish();
            return -1;
        } else if (key == DIALOG_KEY_F9) {
            field_clear(CountText, sizeof CountText, CountSaved);
            field_draw(CountText);
        } else if (key == DIALOG_KEY_BACKSPACE) {
            if (field_backspace(CountText)) field_draw(CountText);
        } else if (Dialog.cursor_column >= COUNT_ROOM) {
            dialog_tone();
        } else if (key >= '0' && key <= '9') {
            field_append(CountText, static_cast<char>(key), static_cast<char>(key));
        } else {
            dialog_message(COUNT_MESSAGE_ROW, wording(W_COUNT_NOT_DIGIT));
        }
    }
}

int drill_count_value() {
    return count_of(CountText);
}

void file_dialog_buffers_clear() {
    *FileDialogs = FileDialogsRecord{};
}
