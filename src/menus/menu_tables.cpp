// SPDX-License-Identifier: GPL-3.0-or-later
// menus/menu_tables.cpp: the nine MenuTable slots as they stand at program
// start (the five menus and the three check-lists), their placements and the
// check-mark characters. The titles, labels and descriptions come from the
// wording in use; the check-lists' groups of keys from the keyboard. The
// tables are writable for the whole run: handlers rewrite labels and the
// check-list driver rewrites item states.
#include "menus/menu_tables.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "common/state_record.h"
#include "drills/data_files/keyboard_file.h"
#include "menus/checklists.h"
#include "menus/dialog_handlers.h"
#include "menus/drill_selection.h"
#include "menus/menu_commands.h"
#include "menus/menu_engine.h"
#include "menus/menu_items.h"
#include "shell/services/wording.h"

namespace {

// The hot keys, short enough for the tables.
// clang-format off
constexpr uint16_t F1 = SCAN_F1, F2 = SCAN_F2, F3 = SCAN_F3, F4 = SCAN_F4, F5 = SCAN_F5;
// The same function key chooses different items from menu to menu, so a hot key means something
// just within the menu being shown. F6, for example, is Include Punctuation Marks in the beginner
// menu, Common Phrases in the intermediate one and Align Finger Positions in the helpers. F10
// begins typing in all five menus. Within one menu a key must not appear twice, because
// menu_find_hot_key answers with the first item that has it. The key name printed in a label is
// plain text, separate from hot_key: to move an item to another key, change both.
constexpr uint16_t F6 = SCAN_F6, F7 = SCAN_F7, F8 = SCAN_F8, F9 = SCAN_F9, F10 = SCAN_F10;
// LEFT and RIGHT link the five menus: RIGHT runs main, beginner, intermediate, advanced, helpers
// and then main again, while LEFT goes back one menu and has no entry in the main menu. A menu
// added between two others therefore needs the RIGHT handler of the one before and the LEFT
// handler of the one after changed as well. NONE marks items without a hot key. The check-list
// items have it too, even where the label shows F1 or ESC, so those keys are not found through
// this field.
constexpr uint16_t LEFT = SCAN_LEFT, RIGHT = SCAN_RIGHT, NONE = 0;
// clang-format on

// The row of an item in its window, from its index (menu_items.h).
constexpr uint8_t row(int item) {
    return static_cast<uint8_t>(item + 1);
}

// A check-list's group of keys: its label and the characters it adds,
// unticked at start.
template <size_t N> constexpr MenuItem group(int item, const char (&label)[N], const char* keys) {
    static_assert(N <= MENU_LABEL_ROOM, "a label longer than its room");
    MenuItem entry{row(item), 0, {}, NONE, nullptr, 0, 0, nullptr, STATE_OFF, keys};
    for (size_t i = 0; i < N; ++i) entry.label[i] = label[i];
    return entry;
}

// The entry after the last item of a list.
constexpr MenuItem END = {MENU_END_ROW, 0, "", NONE, nullptr, 0, 0, nullptr, STATE_EXIT, nullptr};

} // namespace

// Slot: window, created, current, first, last, title, items. Each item: row
// (from the item's name), column, label (first character: the check mark),
// hot key, handler, first argument, second argument, description; in the
// check-lists (slots 6 to 8) also the item state and the characters the item
// adds to the drill ("\n" there stands for the Enter key).
// The menus' titles, labels and descriptions, and the check-lists' titles
// and the labels of their items that add no keys, are the wording's.
constexpr MenuSlot TABLES_AT_START[MENU_SLOTS] = {
    {NO_WINDOW, 0, 0, 0, 0, nullptr, {END}},

    {NO_WINDOW,
     0,
     0,
     MAIN_BEGIN_TYPING,
     MAIN_EXIT,
     nullptr,
     {{row(MAIN_BEGIN_TYPING), 0, " ", F10, cmd_begin_typing, 0, 0, nullptr},
      {row(MAIN_QUICK_HELP), 0, " ", F1, cmd_quick_help, MENU_MAIN, HELP_TOPIC_MAIN_MENU, nullptr},
      {row(MAIN_SHOW_BEGINNER), 0, " ", F2, cmd_show_beginner, 0, 0, nullptr},
      {row(MAIN_SHOW_INTERMEDIATE), 0, " ", F3, cmd_show_intermediate, 0, 0, nullptr},
      {row(MAIN_SHOW_ADVANCED), 0, " ", F4, cmd_show_advanced, 0, 0, nullptr},
      {row(MAIN_SHOW_HELPERS), 0, " ", F5, cmd_show_helpers, 0, 0, nullptr},
      {row(MAIN_SKILL_BEGINNER), 0, "\xFB", NONE, cmd_skill_beginner, 0, 0, nullptr},
      {row(MAIN_SKILL_INTERMEDIATE), 0, " ", NONE, cmd_skill_intermediate, 0, 0, nullptr},
      {row(MAIN_SKILL_ADVANCED), 0, " ", NONE, cmd_skill_advanced, 0, 0, nullptr},
      {row(MAIN_NEXT_MENU), 0, " ", RIGHT, cmd_show_beginner, 0, 0, nullptr},
      {row(MAIN_EXIT), 0, " ", NONE, cmd_exit, 0, 0, nullptr},
      END}},

    {NO_WINDOW,
     0,
     0,
     BEGINNER_BEGIN_TYPING,
     BEGINNER_NEXT_MENU,
     nullptr,
     {{row(BEGINNER_BEGIN_TYPING), 0, " ", F10, cmd_begin_typing, 0, 0, nullptr},
      {row(BEGINNER_QUICK_HELP), 0, " ", F1, cmd_quick_help, MENU_BEGINNER, HELP_TOPIC_BEGINNER,
       nullptr},
      {row(BEGINNER_HOME_KEYS), 0, "\xFB", F2, sel_home_keys, BEGINNER_HOME_KEYS, 0, nullptr},
      {row(BEGINNER_ADD_LETTERS), 0, " ", F3, sel_add_letters, BEGINNER_ADD_LETTERS, 0, nullptr},
      {row(BEGINNER_ADD_NUMBERS), 0, " ", F4, sel_add_numbers, BEGINNER_ADD_NUMBERS, 0, nullptr},
      {row(BEGINNER_ADD_CAPITALS), 0, " ", F5, sel_add_capitals, BEGINNER_ADD_CAPITALS, 0, nullptr},
      {row(BEGINNER_PUNCTUATION), 0, " ", F6, sel_punctuation, BEGINNER_PUNCTUATION, 0, nullptr},
      {row(BEGINNER_CAPITALS_ONLY), 0, " ", F7, sel_capitals_only, BEGINNER_CAPITALS_ONLY, 0,
       nullptr},
      {row(BEGINNER_DO_IT_ALL), 0, " ", F8, sel_do_it_all, BEGINNER_DO_IT_ALL, 0, nullptr},
      {row(BEGINNER_CHOOSE_OWN), 0, " ", F9, sel_choose_own, BEGINNER_CHOOSE_OWN, 0, nullptr},
      {row(BEGINNER_BACK), 0, " ", LEFT, cmd_back_to, MENU_BEGINNER, MENU_MAIN, nullptr},
      {row(BEGINNER_NEXT_MENU), 0, " ", RIGHT, cmd_show_intermediate, 0, 0, nullptr},
      END}},

    {NO_WINDOW,
     0,
     0,
     INTERMEDIATE_BEGIN_TYPING,
     INTERMEDIATE_NEXT_MENU,
     nullptr,
     {{row(INTERMEDIATE_BEGIN_TYPING), 0, " ", F10, cmd_begin_typing, 0, 0, nullptr},
      {row(INTERMEDIATE_QUICK_HELP), 0, " ", F1, cmd_quick_help, MENU_INTERMEDIATE,
       HELP_TOPIC_INTERMEDIATE, nullptr},
      {row(INTERMEDIATE_WORDS_3), 0, " ", F2, cmd_word_exercise, INTERMEDIATE_WORDS_3, 32, nullptr},
      {row(INTERMEDIATE_WORDS_4), 0, " ", F3, cmd_word_exercise, INTERMEDIATE_WORDS_4, 33, nullptr},
      {row(INTERMEDIATE_WORDS_5), 0, " ", F4, cmd_word_exercise, INTERMEDIATE_WORDS_5, 34, nullptr},
      {row(INTERMEDIATE_MORE_WORDS), 0, " ", F5, cmd_word_exercise, INTERMEDIATE_MORE_WORDS, 35,
       nullptr},
      {row(INTERMEDIATE_PHRASES), 0, " ", F6, cmd_word_exercise, INTERMEDIATE_PHRASES, 36, nullptr},
      {row(INTERMEDIATE_BACK), 0, " ", LEFT, cmd_back_to, MENU_INTERMEDIATE, MENU_BEGINNER,
       nullptr},
      {row(INTERMEDIATE_NEXT_MENU), 0, " ", RIGHT, cmd_show_advanced, 0, 0, nullptr},
      END}},

    {NO_WINDOW,
     0,
     0,
     ADVANCED_BEGIN_TYPING,
     ADVANCED_NEXT_MENU,
     nullptr,
     {{row(ADVANCED_BEGIN_TYPING), 0, " ", F10, cmd_begin_typing, 0, 0, nullptr},
      {row(ADVANCED_QUICK_HELP), 0, " ", F1, cmd_quick_help, MENU_ADVANCED, HELP_TOPIC_ADVANCED,
       nullptr},
      {row(ADVANCED_EASY_SENTENCES), 0, " ", F2, cmd_text_exercise, ADVANCED_EASY_SENTENCES, 42,
       nullptr},
      {row(ADVANCED_HARD_SENTENCES), 0, " ", F3, cmd_text_exercise, ADVANCED_HARD_SENTENCES, 43,
       nullptr},
      {row(ADVANCED_SHORT_PARAGRAPHS), 0, " ", F4, cmd_text_exercise, ADVANCED_SHORT_PARAGRAPHS, 44,
       nullptr},
      {row(ADVANCED_OWN_TEXT), 0, " ", F5, cmd_own_text, ADVANCED_OWN_TEXT, 0, nullptr},
      {row(ADVANCED_BACK), 0, " ", LEFT, cmd_back_to, MENU_ADVANCED, MENU_INTERMEDIATE, nullptr},
      {row(ADVANCED_NEXT_MENU), 0, " ", RIGHT, cmd_show_helpers, 0, 0, nullptr},
      END}},

    {NO_WINDOW,
     0,
     0,
     HELPERS_BEGIN_TYPING,
     HELPERS_MAIN_MENU,
     nullptr,
     {{row(HELPERS_BEGIN_TYPING), 0, " ", F10, cmd_begin_typing, 0, 0, nullptr},
      {row(HELPERS_QUICK_HELP), 0, " ", F1, cmd_quick_help, MENU_HELPERS, HELP_TOPIC_HELPERS,
       nullptr},
      {row(HELPERS_QUIET), 0, " ", F2, cmd_toggle_quiet, HELPERS_BEEP, 0, nullptr},
      {row(HELPERS_HIDDEN_KEYS), 0, " ", F3, cmd_toggle_hidden_keys, 0, 0, nullptr},
      {row(HELPERS_OUTLINE_HOME_KEYS), 0, " ", F4, cmd_toggle_outline_home, 0, 0, nullptr},
      {row(HELPERS_BEEP), 0, "\xFB", F5, cmd_toggle_beep, HELPERS_BEEP, 0, nullptr},
      {row(HELPERS_FINGER_LINES), 0, " ", F6, cmd_toggle_finger_lines, 0, 0, nullptr},
      {row(HELPERS_WORD_WRAP), 0, "\xFB", F7, cmd_toggle_word_wrap, 0, 0, nullptr},
      {row(HELPERS_RESET), 0, " ", F8, cmd_reset_helpers, HELPERS_BEEP, HELPERS_WORD_WRAP, nullptr},
      {row(HELPERS_DRILL_COUNT), 0, " ", F9, cmd_drill_count, 0, 0, nullptr},
      {row(HELPERS_BACK), 0, " ", LEFT, cmd_back_to, MENU_HELPERS, MENU_ADVANCED, nullptr},
      {row(HELPERS_MAIN_MENU), 0, " ", RIGHT, cmd_helpers_to_main, 0, 0, nullptr},
      END}},

    {NO_WINDOW,
     0,
     0,
     LETTERS_QUICK_HELP,
     LETTERS_EXIT,
     nullptr,
     {{row(LETTERS_HOME_KEYS), 0, "\xFB a s d f  j k l ;      ", NONE, nullptr, 0, 0, nullptr,
       STATE_FIXED, "asdfjkl;"},
      {row(LETTERS_SPACE_BAR), 0, "\xFB", NONE, nullptr, 0, 0, nullptr, STATE_FIXED, " "},
      {row(LETTERS_GAP), 0, "                        ", NONE, nullptr, 0, 0, nullptr, STATE_FIXED,
       nullptr},
      {row(LETTERS_QUICK_HELP), 0, " ", NONE, cmd_quick_help, SLOT_LETTERS, HELP_TOPIC_LETTERS,
       nullptr, STATE_FIXED, nullptr},
      group(LETTERS_FIRST_GROUP, "  e i   ( + Enter Key)  ", "ei\n"),
      group(LETTERS_FIRST_GROUP + 1, "  r u                   ", "ru"),
      group(LETTERS_FIRST_GROUP + 2, "  g h                   ", "gh"),
      group(LETTERS_FIRST_GROUP + 3, "  t y                   ", "ty"),
      group(LETTERS_FIRST_GROUP + 4, "  q w o p               ", "qwop"),
      group(LETTERS_FIRST_GROUP + 5, "  c v n                 ", "cvn"),
      group(LETTERS_LAST_GROUP, "  z x b m               ", "zxbm"),
      {row(LETTERS_EXIT), 0, " ", NONE, nullptr, 0, 0, nullptr, STATE_EXIT, nullptr},
      END}},

    {NO_WINDOW,
     0,
     0,
     NUMBERS_QUICK_HELP,
     NUMBERS_EXIT,
     nullptr,
     {{row(NUMBERS_QUICK_HELP), 0, " ", NONE, cmd_quick_help, SLOT_NUMBERS, HELP_TOPIC_NUMBERS,
       nullptr, STATE_FIXED, nullptr},
      {row(NUMBERS_NONE), 0, "\xFB", NONE, nullptr, 0, 0, nullptr, STATE_NONE, nullptr},
      group(NUMBERS_FIRST_GROUP, "  4  5  6  7            ", "4567"),
      group(NUMBERS_FIRST_GROUP + 1, "  3  8                  ", "38"),
      group(NUMBERS_FIRST_GROUP + 2, "  2  9                  ", "29"),
      group(NUMBERS_LAST_GROUP, "  1  0                  ", "10"),
      {row(NUMBERS_EXIT), 0, " ", NONE, nullptr, 0, 0, nullptr, STATE_EXIT, nullptr},
      END}},

    {NO_WINDOW,
     0,
     0,
     CAPITALS_QUICK_HELP,
     CAPITALS_EXIT,
     nullptr,
     {{row(CAPITALS_QUICK_HELP), 0, " ", NONE, cmd_quick_help, SLOT_CAPITALS, HELP_TOPIC_CAPITALS,
       nullptr, STATE_FIXED, nullptr},
      {row(CAPITALS_NONE), 0, "\xFB", NONE, nullptr, 0, 0, nullptr, STATE_NONE, nullptr},
      group(CAPITALS_FIRST_GROUP, "  A S D F J K L         ", "ASDFJKL"),
      group(CAPITALS_FIRST_GROUP + 1, "  E I                   ", "EI"),
      group(CAPITALS_FIRST_GROUP + 2, "  R U                   ", "RU"),
      group(CAPITALS_FIRST_GROUP + 3, "  G H                   ", "GH"),
      group(CAPITALS_FIRST_GROUP + 4, "  T Y                   ", "TY"),
      group(CAPITALS_FIRST_GROUP + 5, "  Q W O P               ", "QWOP"),
      group(CAPITALS_FIRST_GROUP + 6, "  C V N                 ", "CVN"),
      group(CAPITALS_LAST_GROUP, "  Z X B M               ", "ZXBM"),
      {row(CAPITALS_EXIT), 0, " ", NONE, nullptr, 0, 0, nullptr, STATE_EXIT, nullptr},
      END}},
};

// Each item sits at the index its name gives (its row is the index plus
// one), the list ends after the last name, and the reachable items run from
// the slot's first to its last.
constexpr bool in_place(int slot, int count) {
    const MenuSlot& s = TABLES_AT_START[slot];
    for (int i = 0; i < count; ++i)
        if (s.items[i].row != row(i)) return false;
    return s.items[count].row == MENU_END_ROW && s.last < count;
}
static_assert(in_place(MENU_MAIN, MAIN_ITEM_COUNT));
static_assert(in_place(MENU_BEGINNER, BEGINNER_ITEM_COUNT));
static_assert(in_place(MENU_INTERMEDIATE, INTERMEDIATE_ITEM_COUNT));
static_assert(in_place(MENU_ADVANCED, ADVANCED_ITEM_COUNT));
static_assert(in_place(MENU_HELPERS, HELPERS_ITEM_COUNT));
static_assert(in_place(SLOT_LETTERS, LETTERS_ITEM_COUNT));
static_assert(in_place(SLOT_NUMBERS, NUMBERS_ITEM_COUNT));
static_assert(in_place(SLOT_CAPITALS, CAPITALS_ITEM_COUNT));

// The back item of each menu after the main one closes it and shows the one
// before.
constexpr bool goes_back(int menu, int item) {
    const MenuItem& back = TABLES_AT_START[menu].items[item];
    return back.handler == cmd_back_to && back.first == menu && back.second == menu - 1 &&
           back.hot_key == LEFT;
}
static_assert(goes_back(MENU_BEGINNER, BEGINNER_BACK));
static_assert(goes_back(MENU_INTERMEDIATE, INTERMEDIATE_BACK));
static_assert(goes_back(MENU_ADVANCED, ADVANCED_BACK));
static_assert(goes_back(MENU_HELPERS, HELPERS_BACK));
// Esc in the main menu runs its EXIT item.
static_assert(TABLES_AT_START[MENU_MAIN].items[MAIN_EXIT].handler == cmd_exit);
// clang-format on

namespace {

// clang-format off
// menu: title, labels, descriptions
const int MENU_WORDING[][3] = {
    {W_MENU_MAIN_TITLE,         W_MENU_MAIN_LABELS,         W_MENU_MAIN_DESCRIPTIONS},
    {W_MENU_BEGINNER_TITLE,     W_MENU_BEGINNER_LABELS,     W_MENU_BEGINNER_DESCRIPTIONS},
    {W_MENU_INTERMEDIATE_TITLE, W_MENU_INTERMEDIATE_LABELS, W_MENU_INTERMEDIATE_DESCRIPTIONS},
    {W_MENU_ADVANCED_TITLE,     W_MENU_ADVANCED_LABELS,     W_MENU_ADVANCED_DESCRIPTIONS},
    {W_MENU_HELPERS_TITLE,      W_MENU_HELPERS_LABELS,      W_MENU_HELPERS_DESCRIPTIONS},
};
// slot, item, label: the check-list items that add no keys
const int LIST_WORDING[][3] = {
    {SLOT_LETTERS,  LETTERS_SPACE_BAR,   W_LIST_SPACE_BAR},
    {SLOT_LETTERS,  LETTERS_QUICK_HELP,  W_LIST_QUICK_HELP},
    {SLOT_LETTERS,  LETTERS_EXIT,        W_LIST_EXIT},
    {SLOT_NUMBERS,  NUMBERS_QUICK_HELP,  W_LIST_QUICK_HELP},
    {SLOT_NUMBERS,  NUMBERS_NONE,        W_LIST_NO_NUMBERS},
    {SLOT_NUMBERS,  NUMBERS_EXIT,        W_LIST_EXIT},
    {SLOT_CAPITALS, CAPITALS_QUICK_HELP, W_LIST_QUICK_HELP},
    {SLOT_CAPITALS, CAPITALS_NONE,       W_LIST_NO_CAPITALS},
    {SLOT_CAPITALS, CAPITALS_EXIT,       W_LIST_EXIT},
};
// clang-format on
constexpr int LIST_LABEL_WIDTH = 24; // the check mark and 23 characters

struct MenuTablesRecord {
    // The descriptions that name the home keys, filled from the keyboard in use.
    std::string key_descriptions[MENU_HELPERS + 1][MENU_ITEMS];
    // The engine's MenuTable from the tables and the wording, which its own
    // floor has reset before.
    void start() { menu_tables_reset(); }
};
StateRecord<MenuTablesRecord, StateFloor::menus> MenuTables;
std::string (&KeyDescriptions)[MENU_HELPERS + 1][MENU_ITEMS] = MenuTables->key_descriptions;

// A label after its check-mark column, blank to `width` characters.
void put_label_text(MenuItem& item, const char* text, int width) {
    const size_t length = std::min(std::strlen(text), static_cast<size_t>(width - 1));
    std::memset(item.label + 1, ' ', static_cast<size_t>(width - 1));
    std::memcpy(item.label + 1, text, length);
    item.label[width] = '\0';
}

} // namespace

void menu_tables_reset() {
    std::memcpy(static_cast<void*>(MenuTable), TABLES_AT_START, sizeof MenuTable);
    const std::string keys = wording_home_keys();
    for (int menu = MENU_MAIN; menu <= MENU_HELPERS; ++menu) {
        MenuSlot& slot = MenuTable[menu];
        const int* words = MENU_WORDING[menu - MENU_MAIN];
        slot.title = wording(words[0]);
        for (int i = 0; i < MENU_ITEMS && slot.items[i].row != MENU_END_ROW; ++i) {
            put_label_text(slot.items[i], wording_line(words[1], i), MENU_LABEL_ROOM - 1);
            const char* description = wording_line(words[2], i);
            if (std::strchr(description, '{') != nullptr) {
                KeyDescriptions[menu][i] = wording_fill_keys(description, keys);
                description = KeyDescriptions[menu][i].c_str();
            }
            slot.items[i].description = description;
        }
    }
    MenuTable[SLOT_LETTERS].title = wording(W_LIST_LETTERS_TITLE);
    MenuTable[SLOT_NUMBERS].title = wording(W_LIST_NUMBERS_TITLE);
    MenuTable[SLOT_CAPITALS].title = wording(W_LIST_CAPITALS_TITLE);
    for (const auto& [slot, item, label] : LIST_WORDING)
        put_label_text(MenuTable[slot].items[item], wording(label), LIST_LABEL_WIDTH);
}
