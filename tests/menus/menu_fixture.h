// SPDX-License-Identifier: GPL-3.0-or-later
// tests/menus/menu_fixture.h: a small keyboard and the few screen texts the
// menus show, so that menu tests control every list they assert on; and
// helpers that read the menus off the screen.
#pragma once

#include <cstring>
#include <string>

#include "drills/data_files/keyboard_file.h"
#include "menus/drill_selection.h"
#include "menus/menu_commands.h"
#include "menus/menu_engine.h"
#include "menus/menu_items.h"
#include "platform/hosts/host_headless.h"
#include "shell/data_files/screen_text.h"
#include "shell/program.h"

namespace menu_fixture {

// The lists of the fixture keyboard, as a keyboard file holds them: the
// Enter key as 17 at the end of the letters, the period written as '~'.
constexpr const char* LETTERS = "asdfjkl; eiruhgtyqwopcvnzxbm\x11";
constexpr const char* NUMBERS = "1234567890";
constexpr const char* SYMBOLS = "~,/-=';[]";
constexpr const char* CAPITALS = "ASDFJKLEIRUGHTYQWOPCVNZXBM";
// The letters of the US keyboard, in the order of the check-list's groups.
constexpr const char* US_LETTERS = "asdfjkl; ei\x11rughtyqwopcvnzxbm";

inline void put_list(size_t offset, const char* list) {
    std::memset(KeyboardImage + offset, 0, KB_LIST_SIZE);
    std::memcpy(KeyboardImage + offset, list, std::strlen(list));
}

inline void give_key(int code) {
    KeyboardImage[KEY_RECORD_SIZE * code] = uint8_t(code);
}

// A keyboard whose keys are exactly the characters of its lists, with the
// Enter key (13) for the 17 of the letters and '.' for the '~'.
inline void keyboard(const char* letters = LETTERS, const char* numbers = NUMBERS,
                     const char* symbols = SYMBOLS, const char* capitals = CAPITALS) {
    std::memset(KeyboardImage, 0, KEYBOARD_IMAGE_SIZE);
    put_list(KB_LETTER_LIST, letters);
    put_list(KB_NUMBER_LIST, numbers);
    put_list(KB_SYMBOL_LIST, symbols);
    put_list(KB_CAPITAL_LIST, capitals);
    for (const char* list : {letters, numbers, symbols, capitals}) {
        for (const char* p = list; *p; ++p) {
            const int code = static_cast<unsigned char>(*p);
            if (code < 128 && code != 17 && code != '~') give_key(code);
        }
    }
    give_key(13);
    give_key('.');
}

inline uint8_t Texts[SCREEN_TEXT_SIZE];

// The texts of the title box and of the menus' error boxes.
inline void screen_texts() {
    std::memset(Texts, 0, sizeof Texts);
    auto put = [](int offset, const char* text) {
        std::memcpy(Texts + offset, text, std::strlen(text));
    };
    put(ST_MENU_TITLE_1, "TITLE LINE ONE");
    put(ST_MENU_TITLE_2, "LINE TWO");
    put(ST_MENU_IMPOSSIBLE, "No such menu");
    put(ST_MENU_NO_WINDOW, "No room for a menu");
    put(ST_MENU_NO_DESC, "No room for the description");
    put(ST_CHECKLIST_NO_WIN, "No room for a check-list");
    ScreenText = Texts;
}

// A fresh machine and program with the fixture keyboard and texts, the menu
// tables, settings and selection as at start-up (a test may call it more
// than once). The check-lists' groups follow the keyboard's `letters`.
inline void fresh(const char* letters = LETTERS) {
    headless::reset();
    program_reset();
    keyboard(letters);
    screen_texts();
    drill_selection_init();
}

// The characters of `count` cells of a screen row, as CP437 codes.
inline std::string cells(int row, int column, int count) {
    std::string s;
    for (int c = column; c < column + count; ++c) s += char(headless::char_at(row, c));
    return s;
}

// The screen row and column of an item's first label character.
inline int item_screen_row(int slot, int item) {
    return MenuPlacement[slot].row + 1 + MenuTable[slot].items[item].row;
}
inline int item_screen_column(int slot) {
    return MenuPlacement[slot].column + 1;
}

// The item of `slot` whose label is drawn highlighted, or -1.
inline int highlighted(int slot) {
    for (int i = 0; i < MENU_ITEMS && MenuTable[slot].items[i].row != MENU_END_ROW; ++i) {
        if (headless::attr_at(item_screen_row(slot, i), item_screen_column(slot)) == 0x0F) return i;
    }
    return -1;
}

// The marks of items `from` to `to` of a slot as the labels hold them: 'x'
// for the check mark, '.' for a blank.
inline std::string marks(int slot, int from, int to) {
    std::string s;
    for (int i = from; i <= to; ++i) s += menu_checked(slot, i) ? 'x' : '.';
    return s;
}

// The same marks as the screen shows them.
inline std::string screen_marks(int slot, int from, int to) {
    std::string s;
    for (int i = from; i <= to; ++i) {
        const uint8_t ch = headless::char_at(item_screen_row(slot, i), item_screen_column(slot));
        s += ch == 0xFB ? 'x' : ch == ' ' ? '.' : '?';
    }
    return s;
}

} // namespace menu_fixture
