// SPDX-License-Identifier: GPL-3.0-or-later
// menus/menu_engine.h: the table-driven menu engine. Five menus and three
// check-lists are static, writable MenuTable slots; the engine shows them as
// cascading windows, moves the highlight and calls the chosen item's handler.
#pragma once

#include <cstdint>

#include "platform/libraries/textwin.h"
#include "shared_state.h"
#include "shell/services/keyboard_input.h" // key_direction, which the menus move by

// clang-format off
constexpr int MENU_LEAVE        = 99; // a handler's result: leave the menus
constexpr int MENU_BACK_TO_MAIN = 98; // menu_show: Esc outside the main menu
constexpr int MENU_HELP_ASKED   = 97; // checklist_run: help asked for
constexpr int MENU_SLOTS        = 9;  // 0 description line, 1..5 menus (MENU_MAIN...), 6..8 check-lists
constexpr int SLOT_DESCRIPTION  = 0;
constexpr int SLOT_LETTERS      = 6;  // ADD MORE LETTERS
constexpr int SLOT_NUMBERS      = 7;  // ADD NUMBERS
constexpr int SLOT_CAPITALS     = 8;  // ADD CAPITALS
constexpr int MENU_ITEMS        = 15; // up to 14 items and the end marker
constexpr int MENU_END_ROW      = 99; // row of the end marker
constexpr int MENU_LABEL_ROOM   = 34; // 33 characters and the terminator

constexpr uint8_t MENU_ATTR      = 0x30; // black on cyan: menu interior, border and labels
constexpr uint8_t HIGHLIGHT_ATTR = 0x0F; // bright white on black: the highlighted item
// clang-format on

// The state of a check-list item (MenuItem state).
// clang-format off
constexpr int STATE_ON    = 0;  // a group switched on
constexpr int STATE_OFF   = -1; // a group switched off
constexpr int STATE_FIXED = 1;  // no group to switch: the home keys, the space, a blank row, Quick HELP
constexpr int STATE_NONE = 97; // NO NUMBERS, NO CAPS: clears the groups below it
constexpr int STATE_EXIT = 99; // EXIT, and every item from it on
// clang-format on

using MenuHandler = int (*)(int first, int second);

struct MenuItem {
    uint8_t row; // interior row; MENU_END_ROW ends the list
    uint8_t column;
    char label[MENU_LABEL_ROOM]; // first character: the check-mark column
    uint16_t hot_key;            // scan code choosing the item at once; 0 none
    MenuHandler handler;         // null where the item has none
    int first;                   // the handler's first argument
    int second;                  // its second argument
    const char* description;     // the description line; menus only
    // Check-lists only: the item's state (STATE_..., checklists.h) and the
    // characters its group adds to the drill.
    int state = 0;
    const char* characters = nullptr;
};

struct MenuSlot {
    Window window;   // NO_WINDOW while closed
    uint8_t created; // 1 while the window exists
    int current;     // item highlighted when shown; the last one chosen
    int first, last; // reachable items
    const char* title;
    MenuItem items[MENU_ITEMS];
};

struct MenuPlacementRecord {
    int row, column, width, height;
};

// Zero until menu_tables.cpp fills it from its tables, at every program_reset.
extern MenuSlot (&MenuTable)[MENU_SLOTS];
extern const MenuPlacementRecord MenuPlacement[MENU_SLOTS];
extern int& CurrentMenu; // the menu being shown; handlers set it to switch
extern int& CurrentItem; // its highlighted item
extern Window& CurrentMenuWindow;
extern const uint8_t CheckMarkChars[2]; // blank, check mark (251)

// Shows the menus from `start_menu` until a handler returns 99 or Esc is
// pressed in the main menu; the screen underneath comes back, StartMenu holds
// the last menu shown. Called by the main loop, in text mode.
void menu_run(int start_menu);
// Shows one menu and waits: the chosen item (0 to 13), 98 after Esc outside
// the main menu (all menus closed, CurrentMenu 1) or 99 to leave the menus.
int menu_show(int menu, const MenuPlacementRecord& placement, uint8_t attr, uint8_t border_attr);
int menu_find_hot_key(int scan); // first item of the shown menu with that hot key, or -1
void menu_close(int slot);
void menu_close_all(); // every slot from 0 to 8 whose window exists, in that order

// Writes CheckMarkChars[flag != 0] into the first character of an item's
// label (shown when the menu is next painted); items outside the table are
// left alone.
void menu_mark(int menu, int item, int flag);
bool menu_checked(int menu, int item); // the label carries the check mark
