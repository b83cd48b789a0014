// SPDX-License-Identifier: GPL-3.0-or-later
// dialogs/character_chooser.cpp: the dialog behind "Choose Your Own...": the
// user types the characters a drill is to prompt, each once, and F10 sorts
// them by the keyboard's four lists. Owns Chooser, its entry line and results.
#include "dialogs/character_chooser.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/state_record.h"
#include "dialogs/dialog_editor.h"
#include "drills/data_files/keyboard_file.h"
#include "shared_state.h"
#include "shell/services/wording.h"

namespace {
StateRecord<ChooserBuffers, StateFloor::lessons> CharacterChooser;
}
ChooserBuffers& Chooser =
    *CharacterChooser; // kept for the whole run; sel_choose_own copies the results

namespace {

// clang-format off
constexpr int WINDOW_ROW = 13, WINDOW_COLUMN = 12, WINDOW_WIDTH = 55, WINDOW_HEIGHT = 10;
constexpr int FIELD_ROW = 5, FIELD_COLUMN = 2, MESSAGE_ROW = 6;
constexpr int LABEL_COLUMN = 7, LIST_COLUMN = 16;
constexpr int MINIMUM_CHOSEN = 10;
constexpr char ENTER_SYMBOL = 17, LINE_FEED = 10;
constexpr int CLASSES = 4; // letters, numbers, symbols, capitals, searched in that order

// class: list in the keyboard file; the wording's labels and names of the
// classes (chooser_labels, chooser_classes) come in the same order
struct ClassRecord {
    size_t list_offset;
};
constexpr ClassRecord CLASS_TABLE[CLASSES] = {
    {KB_LETTER_LIST},
    {KB_NUMBER_LIST},
    {KB_SYMBOL_LIST},
    {KB_CAPITAL_LIST},
};
constexpr size_t LABEL_WIDTH = 8; // the labels end at the lists' column
// clang-format on

// The result list of a class and the characters it has room for, which are
// those of the DrillSelection list it is copied into.
char* result_list(int klass, int* room) {
    char* lists[CLASSES] = {Chooser.letters, Chooser.numbers, Chooser.symbols, Chooser.capitals};
    const int rooms[CLASSES] = {static_cast<int>(sizeof Chooser.letters) - 1,
                                static_cast<int>(sizeof Chooser.numbers) - 1,
                                static_cast<int>(sizeof Chooser.symbols) - 1,
                                static_cast<int>(sizeof Chooser.capitals) - 1};
    *room = rooms[klass];
    return lists[klass];
}

// The first of the keyboard's lists that holds `ch`, or -1 for none.
int class_of(char ch) {
    for (int k = 0; k < CLASSES; ++k) {
        const char* list = keyboard_long_list(CLASS_TABLE[k].list_offset);
        if (std::memchr(list, ch, std::strlen(list)) != nullptr) return k;
    }
    return -1;
}

void results_clear() {
    for (int k = 0; k < CLASSES; ++k) {
        // The list first: its room is known only once result_list has set it,
        // and the order in which a call's arguments are worked out is open.
        int room = 0;
        char* list = result_list(k, &room);
        std::memset(list, 0, static_cast<size_t>(room) + 1);
    }
}

// Each character of the entry line goes to the end of the result list of its
// class; one in no list, or beyond its list's room, is dropped.
void entry_sort() {
    results_clear();
    for (const char* p = Chooser.entry; *p; ++p) {
        const int klass = class_of(*p);
        if (klass < 0) continue;
        int room = 0;
        char* list = result_list(klass, &room);
        const size_t used = std::strlen(list);
        if (static_cast<int>(used) < room) list[used] = *p;
    }
}

// Whether the result list of `ch`'s class can take it, counting the entry
// line without the character at place `replaced` (which typing overwrites).
bool room_for(char ch, int replaced, const char** class_name) {
    const int klass = class_of(ch);
    if (klass < 0) return true; // dropped when sorting; it takes no room
    int room = 0;
    result_list(klass, &room);
    int used = 0;
    for (int i = 0; Chooser.entry[i]; ++i)
        if (i != replaced && class_of(Chooser.entry[i]) == klass) ++used;
    *class_name = wording_line(W_CHOOSER_CLASSES, klass);
    return used < room;
}

// The Enter key is looked up the way the lists hold it, as the symbol 17;
// the exercise reader turns it back into a line feed.
void typeable_enter_as_symbol() {
    const size_t at = TypeableSet.find(LINE_FEED);
    if (at != std::string::npos) TypeableSet[at] = ENTER_SYMBOL;
}

// The four lists, one a row. A list longer than its row (a national
// keyboard's letters) goes on in the row under it and the lists after it
// move down, as far as the row above the entry line; what still does not fit
// ends in "...".
void lists_draw() {
    constexpr int LIST_ROOM = WINDOW_WIDTH - 2 - LIST_COLUMN;
    constexpr const char* MORE = "...";
    int row = 0;
    for (int k = 0; k < CLASSES && row < FIELD_ROW; ++k) {
        // Right-aligned, so that each label ends at its list.
        std::string label = wording_line(W_CHOOSER_LABELS, k);
        if (label.size() < LABEL_WIDTH) label.insert(0, LABEL_WIDTH - label.size(), ' ');
        dialog_label(row, LABEL_COLUMN, label.c_str(), LABEL_ATTR);
        std::string list = keyboard_long_list(CLASS_TABLE[k].list_offset);
        do {
            // The rows left for this list and those after it.
            const int rows_after = CLASSES - 1 - k;
            const bool last_row = row + 1 >= FIELD_ROW - rows_after;
            std::string part = list.substr(0, LIST_ROOM);
            if (last_row && list.size() > static_cast<size_t>(LIST_ROOM))
                part = list.substr(0, LIST_ROOM - std::strlen(MORE)) + MORE;
            dialog_label(row, LIST_COLUMN, part.c_str(), FIELD_ATTR);
            list.erase(0, last_row ? list.size() : part.size());
            ++row;
        } while (!list.empty());
    }
}

void layout_draw() {
    lists_draw();
    for (int i = 0; i < 3; ++i)
        dialog_label(MESSAGE_ROW + 1 + i, 2, wording_line(W_CHOOSER_HELP, i), DIALOG_ATTR);
}

void entry_erase(int at) {
    char* p = Chooser.entry + at;
    std::memmove(p, p + 1, std::strlen(p + 1) + 1);
}

// A character key: taken at the cursor (over the character there) or refused.
void entry_type(int key, int length) {
    int& cursor = Dialog.cursor_column;
    if (cursor >= CHOOSER_ENTRY_ROOM) {
        dialog_tone();
        return;
    }
    if (key >= DIALOG_KEY_EXTENDED) {
        dialog_message(MESSAGE_ROW, wording(W_CHOOSER_NOT_VALID));
        return;
    }
    const char ch = key == DIALOG_KEY_ENTER ? ENTER_SYMBOL : static_cast<char>(key);
    if (TypeableSet.find(ch) == std::string::npos) {
        dialog_message(MESSAGE_ROW, wording(W_CHOOSER_NOT_VALID));
        return;
    }
    if (std::memchr(Chooser.entry, ch, static_cast<size_t>(length)) != nullptr) {
        dialog_message(MESSAGE_ROW, wording(ch == ENTER_SYMBOL ? W_CHOOSER_ENTER_TWICE
                                                               : W_CHOOSER_ALREADY_CHOSEN));
        return;
    }
    const char* class_name = "";
    if (!room_for(ch, cursor, &class_name)) {
        char refusal[DIALOG_BLANK_ROW + 1];
        std::snprintf(refusal, sizeof refusal, wording(W_CHOOSER_NO_ROOM), class_name);
        dialog_message(MESSAGE_ROW, refusal);
        return;
    }
    Chooser.entry[cursor] = ch;
    if (cursor == length) Chooser.entry[cursor + 1] = '\0';
    wn_putca(Dialog.window, FIELD_ROW, FIELD_COLUMN + cursor, static_cast<uint8_t>(ch), FIELD_ATTR);
    ++cursor;
    field_place_cursor();
}

} // namespace

int character_chooser() {
    if (dialog_open(WINDOW_ROW, WINDOW_COLUMN, WINDOW_WIDTH, WINDOW_HEIGHT,
                    wording_line(W_WINDOW_NAMES, WINDOW_NAME_CHOOSER)) == NO_WINDOW)
        return -1;
    layout_draw();
    field_start(Chooser.entry, Chooser.saved, sizeof Chooser.entry, FIELD_ROW, FIELD_COLUMN,
                CHOOSER_ENTRY_ROOM);
    field_draw(Chooser.entry);
    typeable_enter_as_symbol();

    int& cursor = Dialog.cursor_column;
    for (;;) {
        const int key = dialog_read_key();
        const int length = static_cast<int>(std::strlen(Chooser.entry));
        switch (key) {
            case DIALOG_KEY_F10:
                if (length >= MINIMUM_CHOSEN) {
                    entry_sort();
                    dialog_finish();
                    return 1;
                }
                dialog_message(MESSAGE_ROW, wording(W_CHOOSER_TOO_FEW));
                break;
            case DIALOG_KEY_ESC:
                field_restore(Chooser.entry, sizeof Chooser.entry, Chooser.saved);
                dialog_finish();
                return -1;
            case DIALOG_KEY_F9:
                // At once and for good: the saved copy and the results go too.
                field_clear(Chooser.entry, sizeof Chooser.entry, Chooser.saved);
                results_clear();
                field_draw(Chooser.entry);
                break;
            case DIALOG_KEY_BACKSPACE:
                if (cursor == 0) {
                    dialog_tone();
                    break;
                }
                entry_erase(--cursor);
                field_draw(Chooser.entry);
                break;
            case DIALOG_KEY_DEL:
                if (cursor < length) entry_erase(cursor);
                field_draw(Chooser.entry);
                break;
            case DIALOG_KEY_HOME:
                cursor = 0;
                field_place_cursor();
                break;
            case DIALOG_KEY_END:
                cursor = length;
                field_place_cursor();
                break;
            case DIALOG_KEY_LEFT:
                if (cursor == 0) {
                    dialog_tone();
                    break;
                }
                --cursor;
                field_place_cursor();
                break;
            case DIALOG_KEY_RIGHT:
                if (cursor >= length) {
                    dialog_tone();
                    break;
                }
                ++cursor;
                field_place_cursor();
                break;
            default: entry_type(key, length); break;
        }
    }
}

void chooser_buffers_clear() {
    Chooser = ChooserBuffers{};
}
