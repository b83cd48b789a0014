// SPDX-License-Identifier: GPL-3.0-or-later
// menus/menu_engine.cpp: the menu engine. Shows the menus of MenuTable as
// cascading windows with the title box and the description line, moves the
// highlight, calls the chosen item's handler. Owns CurrentMenu, CurrentItem
// and the menu windows while menu_run runs.
#include "menus/menu_engine.h"

#include "common/state_record.h"
#include "menus/menu_items.h"
#include "platform/libraries/graphics.h"
#include "shell/data_files/screen_text.h"
#include "shell/services/error_box.h"
#include "shell/services/keyboard_input.h"
#include "shell/services/wording.h"

namespace {

// clang-format off
constexpr uint8_t ATTR_MENU_TITLE  = 0x31; // blue on cyan: title and prompt lines
constexpr uint8_t ATTR_GREY        = 0x70; // black on light grey: title box, description line

// title box and description line: row, column, width, height
constexpr int TITLE_ROW = 0, TITLE_COLUMN = 0, TITLE_WIDTH = 19, TITLE_HEIGHT = 4;
constexpr int DESC_ROW = 22, DESC_COLUMN = 0, DESC_WIDTH = 78, DESC_HEIGHT = 1;
constexpr int PROMPT_ROW = 13; // three prompt lines from here, column 1
// clang-format on

struct MenuEngineRecord {
    MenuSlot table[MENU_SLOTS] = {}; // MenuTable
    int current_menu = MENU_MAIN;    // CurrentMenu
    int current_item = 0;            // CurrentItem
    Window current_menu_window = NO_WINDOW;
    Window title_box = NO_WINDOW; // open while menu_run runs
    int shown_menu = MENU_MAIN;   // the slot menu_show is showing, for menu_find_hot_key
};
StateRecord<MenuEngineRecord, StateFloor::menus> MenuEngine;
Window& TitleBox = MenuEngine->title_box;
int& ShownMenu = MenuEngine->shown_menu;

bool is_menu(int menu) {
    return menu >= MENU_FIRST && menu <= MENU_LAST;
}

int item_count(const MenuSlot& slot) {
    int n = 0;
    while (n < MENU_ITEMS && slot.items[n].row != MENU_END_ROW) ++n;
    return n;
}

void write_label(const MenuSlot& slot, int item, uint8_t attr) {
    const MenuItem& it = slot.items[item];
    wn_putsa(slot.window, it.row, it.column, it.label, attr);
}

void show_description(const MenuItem& item) {
    const Window line = MenuTable[SLOT_DESCRIPTION].window;
    wn_clr(line);
    if (item.description != nullptr) wn_putsa(line, 0, 1, item.description, ATTR_GREY);
}

// Opens the window of slot `menu` with its title and prompt lines, and the
// description line if it is not there yet. False after the error box.
bool menu_window_create(MenuSlot& slot, const MenuPlacementRecord& placement, uint8_t attr,
                        uint8_t border_attr) {
    const Window w = win_open(WIN_OPEN_AT_ONCE, placement.row, placement.column, placement.width,
                              placement.height, attr, border_attr);
    if (w == NO_WINDOW) {
        error_box("%s", screen_text(ST_MENU_NO_WINDOW));
        return false;
    }
    wn_sync(w, 0);
    wn_wrap(w, 0);
    wn_titlea(w, slot.title, ATTR_MENU_TITLE);
    slot.window = w;
    slot.created = 1;
    for (int i = 0; i < 3; ++i)
        wn_putsa(w, PROMPT_ROW + i, 1, wording_line(W_MENU_PROMPT, i), ATTR_MENU_TITLE);

    MenuSlot& desc = MenuTable[SLOT_DESCRIPTION];
    if (!desc.created) {
        const Window line = win_open(WIN_OPEN_AT_ONCE, DESC_ROW, DESC_COLUMN, DESC_WIDTH,
                                     DESC_HEIGHT, ATTR_GREY, ATTR_GREY);
        if (line == NO_WINDOW) {
            error_box("%s", screen_text(ST_MENU_NO_DESC));
            return false;
        }
        wn_sync(line, 0);
        wn_wrap(line, 0);
        desc.window = line;
        desc.created = 1;
    }
    return true;
}

void title_box_open() {
    TitleBox = win_open(WIN_OPEN_AT_ONCE, TITLE_ROW, TITLE_COLUMN, TITLE_WIDTH, TITLE_HEIGHT,
                        ATTR_GREY, ATTR_GREY);
    // The title box only decorates the menu screen: without it the menus still
    // work, and a window that cannot be opened for the menus is reported there.
    if (TitleBox == NO_WINDOW) return;
    wn_sync(TitleBox, 0);
    wn_wrap(TitleBox, 0);
    wn_putsa(TitleBox, 1, 2, screen_text(ST_MENU_TITLE_1), ATTR_GREY);
    wn_putsa(TitleBox, 2, 5, screen_text(ST_MENU_TITLE_2), ATTR_GREY);
}

[[noreturn]] void impossible_menu() {
    error_box("%s", screen_text(ST_MENU_IMPOSSIBLE));
    program_exit(EXIT_BAD_MENU);
}

} // namespace

// The tables' start values are menu_tables.cpp's, written at every
// program_reset and menu_tables_reset.
MenuSlot (&MenuTable)[MENU_SLOTS] = MenuEngine->table;

// Blank (index 0) and the check mark; handlers write CheckMarkChars[flag]
// into the first character of a label to show a 0/1 state.
const uint8_t CheckMarkChars[2] = {' ', 0xFB};

// clang-format off
// slot: row, column, width, height of the window (top-left border corner,
// interior size). Each menu lies one row lower and two columns further right
// than the one before, so open menus cascade. Slot 0 is the description line.
const MenuPlacementRecord MenuPlacement[MENU_SLOTS] = {
    {22,  0, 78,  1},
    { 0, 22, 33, 16},
    { 1, 24, 33, 16},
    { 2, 26, 33, 16},
    { 3, 28, 33, 16},
    { 4, 30, 33, 16},
    { 3, 26, 24, 16},
    { 3, 26, 24, 16},
    { 3, 26, 24, 16},
};

int& CurrentMenu = MenuEngine->current_menu;
int& CurrentItem = MenuEngine->current_item;
Window& CurrentMenuWindow = MenuEngine->current_menu_window;

void menu_run(int start_menu) {
    win_save_screen();
    bios_set_cursor(0, 25, 80);
    title_box_open();
    CurrentMenu = start_menu;
    for (;;) {
        // Checked before the table is read: a menu number outside 1 to 5 can
        // only come from a fault elsewhere, and the program stops on it.
        if (!is_menu(CurrentMenu)) impossible_menu();
        const int r = menu_show(CurrentMenu, MenuPlacement[CurrentMenu], MENU_ATTR, MENU_ATTR);
        if (r == MENU_BACK_TO_MAIN) continue;
        if (r == MENU_LEAVE) break;
        if (!is_menu(CurrentMenu)) impossible_menu();
        if (r < 0 || r >= MENU_ITEMS) continue;
        const MenuItem& item = MenuTable[CurrentMenu].items[r];
        if (item.handler == nullptr) continue;
        if (item.handler(item.first, item.second) == MENU_LEAVE) break;
    }
    menu_close_all();
    if (TitleBox != NO_WINDOW) wn_close(TitleBox);
    TitleBox = NO_WINDOW;
    StartMenu = CurrentMenu;
    win_restore_screen();
}

int menu_show(int menu, const MenuPlacementRecord& placement, uint8_t attr, uint8_t border_attr) {
    if (menu < MENU_FIRST || menu >= MENU_SLOTS) return MENU_LEAVE;
    MenuSlot& slot = MenuTable[menu];
    ShownMenu = menu;
    if (!slot.created && !menu_window_create(slot, placement, attr, border_attr)) return MENU_LEAVE;

    CurrentMenuWindow = slot.window;
    wn_activate(slot.window);
    const int count = item_count(slot);
    for (int i = 0; i < count; ++i) write_label(slot, i, MENU_ATTR);

    CurrentItem = slot.current;
    if (CurrentItem < 0 || CurrentItem >= count) CurrentItem = slot.first;
    keyboard_flush(); // keys typed while the menu was being drawn are dropped
    for (;;) {
        write_label(slot, CurrentItem, HIGHLIGHT_ATTR);
        show_description(slot.items[CurrentItem]);

        const int scan = keyboard_read() >> 8;
        keyboard_flush();
        if (scan == SCAN_ESC) {
            if (menu == MENU_MAIN) {
                // Esc in the main menu does what its EXIT item does.
                const MenuItem& exit = slot.items[MAIN_EXIT];
                return exit.handler(exit.first, exit.second);
            }
            menu_close_all();
            CurrentMenu = MENU_MAIN;
            return MENU_BACK_TO_MAIN;
        }
        if (scan == SCAN_ENTER) {
            slot.current = CurrentItem;
            return CurrentItem;
        }
        const int hot = menu_find_hot_key(scan);
        if (hot != -1) {
            write_label(slot, CurrentItem, MENU_ATTR);
            CurrentItem = hot;
            write_label(slot, hot, HIGHLIGHT_ATTR);
            show_description(slot.items[hot]);
            slot.current = hot;
            return hot;
        }
        // Every key that is neither Esc, Enter, a hot key of this menu nor a
        // downward key moves the highlight up.
        write_label(slot, CurrentItem, MENU_ATTR);
        CurrentItem = highlight_move(CurrentItem, scan, slot.first, slot.last);
    }
}

int menu_find_hot_key(int scan) {
    const MenuSlot& slot = MenuTable[ShownMenu];
    const int count = item_count(slot);
    for (int i = 0; i < count; ++i) {
        if (slot.items[i].hot_key != 0 && slot.items[i].hot_key == scan) return i;
    }
    return -1;
}

void menu_close(int slot) {
    if (slot < 0 || slot >= MENU_SLOTS) return;
    MenuSlot& s = MenuTable[slot];
    if (s.window != NO_WINDOW) wn_close(s.window);
    if (CurrentMenuWindow == s.window) CurrentMenuWindow = NO_WINDOW;
    s.window = NO_WINDOW;
    s.created = 0;
}

void menu_close_all() {
    for (int slot = 0; slot < MENU_SLOTS; ++slot) {
        if (MenuTable[slot].created) menu_close(slot);
    }
}

void menu_mark(int menu, int item, int flag) {
    if (menu < 0 || menu >= MENU_SLOTS || item < 0 || item >= MENU_ITEMS) return;
    MenuItem& it = MenuTable[menu].items[item];
    if (it.row == MENU_END_ROW) return;
    it.label[0] = static_cast<char>(CheckMarkChars[flag != 0 ? 1 : 0]);
}

bool menu_checked(int menu, int item) {
    if (menu < 0 || menu >= MENU_SLOTS || item < 0 || item >= MENU_ITEMS) return false;
    return static_cast<uint8_t>(MenuTable[menu].items[item].label[0]) == CheckMarkChars[1];
}
