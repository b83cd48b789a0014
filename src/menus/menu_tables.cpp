// SPDX-License-Identifier: GPL-3.0-or-later
// menus/menu_tables.cpp: the nine MenuTable slots as they stand at program
// start (the five menus and the three check-lists), their placements and the
// check-mark characters. The titles, labels and descriptions come from the
// wording in use; the check-lists' groups of keys from the keyboard. The
// tables are writable for the whole run: handlers rewrite labels and the
// check-list driver rewrites item states.
#include <algorithm>
#include <cstring>
#include <string>

#include "menus/checklists.h"
#include "menus/drill_selection.h"
#include "menus/menu_commands.h"
#include "menus/menu_engine.h"
#include "shell/wording.h"

namespace {

// The hot keys, short enough for the tables.
// clang-format off
constexpr uint16_t F1 = SCAN_F1, F2 = SCAN_F2, F3 = SCAN_F3, F4 = SCAN_F4, F5 = SCAN_F5;
constexpr uint16_t F6 = SCAN_F6, F7 = SCAN_F7, F8 = SCAN_F8, F9 = SCAN_F9, F10 = SCAN_F10;
constexpr uint16_t LEFT = SCAN_LEFT, RIGHT = SCAN_RIGHT, NONE = 0;
// clang-format on

// The entry after the last item of a list.
constexpr MenuItem END = {MENU_END_ROW, 0, "", NONE, nullptr, 0, 0, nullptr};

} // namespace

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

// Slot: window, created, current, first, last, title, items. Each item:
// row, column, label (first character: the check mark), hot key, handler,
// first argument, second argument, description. In the check-lists (slots 6
// to 8) the first argument is the item state and the description holds the
// characters the item adds to the drill; "\n" there stands for the Enter key.
// The menus' titles, labels and descriptions, and the check-lists' titles
// and the labels of their items that add no keys, are the wording's.
MenuSlot MenuTable[MENU_SLOTS] = {
    {NO_WINDOW, 0, 0, 0, 0, nullptr, {END}},

    {NO_WINDOW, 0, 0, 0, 10, nullptr, {
        { 1, 0, " ", F10,   cmd_begin_typing,      0, 0, nullptr},
        { 2, 0, " ", F1,    cmd_quick_help,        MENU_MAIN, HELP_TOPIC_MAIN_MENU, nullptr},
        { 3, 0, " ", F2,    cmd_show_beginner,     0, 0, nullptr},
        { 4, 0, " ", F3,    cmd_show_intermediate, 0, 0, nullptr},
        { 5, 0, " ", F4,    cmd_show_advanced,     0, 0, nullptr},
        { 6, 0, " ", F5,    cmd_show_helpers,      0, 0, nullptr},
        { 7, 0, "\xFB", NONE, cmd_skill_beginner,   0, 0, nullptr},
        { 8, 0, " ", NONE,  cmd_skill_intermediate, 0, 0, nullptr},
        { 9, 0, " ", NONE,  cmd_skill_advanced,    0, 0, nullptr},
        {10, 0, " ", RIGHT, cmd_show_beginner,  0, 0, nullptr},
        {11, 0, " ", NONE,  cmd_exit,              0, 0, nullptr},
        END}},

    {NO_WINDOW, 0, 0, 0, 11, nullptr, {
        { 1, 0, " ", F10,   cmd_begin_typing,      0, 0, nullptr},
        { 2, 0, " ", F1,    cmd_quick_help,        MENU_BEGINNER, HELP_TOPIC_BEGINNER, nullptr},
        { 3, 0, "\xFB", F2, sel_home_keys,         2, 0, nullptr},
        { 4, 0, " ", F3,    sel_add_letters,       3, 0, nullptr},
        { 5, 0, " ", F4,    sel_add_numbers,       4, 0, nullptr},
        { 6, 0, " ", F5,    sel_add_capitals,      5, 0, nullptr},
        { 7, 0, " ", F6,    sel_punctuation,       6, 0, nullptr},
        { 8, 0, " ", F7,    sel_capitals_only,     7, 0, nullptr},
        { 9, 0, " ", F8,    sel_do_it_all,         8, 0, nullptr},
        {10, 0, " ", F9,    sel_choose_own,        9, 0, nullptr},
        {11, 0, " ", LEFT, cmd_back_to_main,    0, 0, nullptr},
        {12, 0, " ", RIGHT, cmd_show_intermediate, 0, 0, nullptr},
        END}},

    {NO_WINDOW, 0, 0, 0, 8, nullptr, {
        { 1, 0, " ", F10,   cmd_begin_typing,      0,  0, nullptr},
        { 2, 0, " ", F1,    cmd_quick_help,        MENU_INTERMEDIATE, HELP_TOPIC_INTERMEDIATE, nullptr},
        { 3, 0, " ", F2,    cmd_word_exercise,     2, 32, nullptr},
        { 4, 0, " ", F3,    cmd_word_exercise,     3, 33, nullptr},
        { 5, 0, " ", F4,    cmd_word_exercise,     4, 34, nullptr},
        { 6, 0, " ", F5,    cmd_word_exercise,     5, 35, nullptr},
        { 7, 0, " ", F6,    cmd_word_exercise,     6, 36, nullptr},
        { 8, 0, " ", LEFT, cmd_back_to_beginner, 0, 0, nullptr},
        { 9, 0, " ", RIGHT, cmd_show_advanced,  0,  0, nullptr},
        END}},

    {NO_WINDOW, 0, 0, 0, 7, nullptr, {
        { 1, 0, " ", F10,   cmd_begin_typing,      0,  0, nullptr},
        { 2, 0, " ", F1,    cmd_quick_help,        MENU_ADVANCED, HELP_TOPIC_ADVANCED, nullptr},
        { 3, 0, " ", F2,    cmd_text_exercise,     2, 42, nullptr},
        { 4, 0, " ", F3,    cmd_text_exercise,     3, 43, nullptr},
        { 5, 0, " ", F4,    cmd_text_exercise,     4, 44, nullptr},
        { 6, 0, " ", F5,    cmd_own_text,          5, 99, nullptr},
        { 7, 0, " ", LEFT, cmd_back_to_intermediate, 0, 0, nullptr},
        { 8, 0, " ", RIGHT, cmd_show_helpers,   0,  0, nullptr},
        END}},

    {NO_WINDOW, 0, 0, 0, 11, nullptr, {
        { 1, 0, " ", F10,   cmd_begin_typing,      0, 0, nullptr},
        { 2, 0, " ", F1,    cmd_quick_help,        MENU_HELPERS, HELP_TOPIC_HELPERS, nullptr},
        { 3, 0, " ", F2,    cmd_toggle_quiet,      5, 0, nullptr},
        { 4, 0, " ", F3,    cmd_toggle_hidden_keys, 0, 0, nullptr},
        { 5, 0, " ", F4,    cmd_toggle_outline_home, 0, 0, nullptr},
        { 6, 0, "\xFB", F5, cmd_toggle_beep,       5, 0, nullptr},
        { 7, 0, " ", F6,    cmd_toggle_finger_lines, 0, 0, nullptr},
        { 8, 0, "\xFB", F7, cmd_toggle_word_wrap,  0, 0, nullptr},
        { 9, 0, " ", F8,    cmd_reset_helpers,     5, 7, nullptr},
        {10, 0, " ", F9,    cmd_drill_count,       0, 0, nullptr},
        {11, 0, " ", LEFT, cmd_back_to_advanced, 0, 0, nullptr},
        {12, 0, " ", RIGHT, cmd_helpers_to_main, 0, 0, nullptr},
        END}},

    {NO_WINDOW, 0, 0, 3, 11, nullptr, {
        { 1, 0, "\xFB a s d f  j k l ;      ", NONE, nullptr,         1, 0, "asdfjkl;"},
        { 2, 0, "\xFB", NONE, nullptr,         1, 0, " "},
        { 3, 0, "                        ", NONE,    nullptr,         0, 0, nullptr},
        { 4, 0, " ", NONE,    cmd_quick_help,  SLOT_LETTERS, HELP_TOPIC_LETTERS, nullptr},
        { 5, 0, "  e i   ( + Enter Key)  ", NONE,    nullptr,        STATE_OFF, 0, "ei\n"},
        { 6, 0, "  r u                   ", NONE,    nullptr,        STATE_OFF, 0, "ru"},
        { 7, 0, "  g h                   ", NONE,    nullptr,        STATE_OFF, 0, "gh"},
        { 8, 0, "  t y                   ", NONE,    nullptr,        STATE_OFF, 0, "ty"},
        { 9, 0, "  q w o p               ", NONE,    nullptr,        STATE_OFF, 0, "qwop"},
        {10, 0, "  c v n                 ", NONE,    nullptr,        STATE_OFF, 0, "cvn"},
        {11, 0, "  z x b m               ", NONE,    nullptr,        STATE_OFF, 0, "zxbm"},
        {12, 0, " ", NONE,    nullptr,        STATE_EXIT, 0, nullptr},
        END}},

    {NO_WINDOW, 0, 0, 0, 6, nullptr, {
        { 1, 0, " ", NONE,    cmd_quick_help,  SLOT_NUMBERS, HELP_TOPIC_NUMBERS, nullptr},
        { 2, 0, "\xFB", NONE, nullptr,        STATE_NONE, 0, nullptr},
        { 3, 0, "  4  5  6  7            ", NONE,    nullptr,        STATE_OFF, 0, "4567"},
        { 4, 0, "  3  8                  ", NONE,    nullptr,        STATE_OFF, 0, "38"},
        { 5, 0, "  2  9                  ", NONE,    nullptr,        STATE_OFF, 0, "29"},
        { 6, 0, "  1  0                  ", NONE,    nullptr,        STATE_OFF, 0, "10"},
        { 7, 0, " ", NONE,    nullptr,        STATE_EXIT, 0, nullptr},
        END}},

    {NO_WINDOW, 0, 0, 0, 10, nullptr, {
        { 1, 0, " ", NONE,    cmd_quick_help,  SLOT_CAPITALS, HELP_TOPIC_CAPITALS, nullptr},
        { 2, 0, "\xFB", NONE, nullptr,        STATE_NONE, 0, nullptr},
        { 3, 0, "  A S D F J K L         ", NONE,    nullptr,        STATE_OFF, 0, "ASDFJKL"},
        { 4, 0, "  E I                   ", NONE,    nullptr,        STATE_OFF, 0, "EI"},
        { 5, 0, "  R U                   ", NONE,    nullptr,        STATE_OFF, 0, "RU"},
        { 6, 0, "  G H                   ", NONE,    nullptr,        STATE_OFF, 0, "GH"},
        { 7, 0, "  T Y                   ", NONE,    nullptr,        STATE_OFF, 0, "TY"},
        { 8, 0, "  Q W O P               ", NONE,    nullptr,        STATE_OFF, 0, "QWOP"},
        { 9, 0, "  C V N                 ", NONE,    nullptr,        STATE_OFF, 0, "CVN"},
        {10, 0, "  Z X B M               ", NONE,    nullptr,        STATE_OFF, 0, "ZXBM"},
        {11, 0, " ", NONE,    nullptr,        STATE_EXIT, 0, nullptr},
        END}},
};
// clang-format on

namespace {

// The tables as they stand before any handler wrote to them, copied once
// before the program runs.
struct TablesAtStart {
    MenuSlot slots[MENU_SLOTS];
    TablesAtStart() { std::memcpy(static_cast<void*>(slots), MenuTable, sizeof slots); }
};
const TablesAtStart AtStart;

} // namespace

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
    {SLOT_LETTERS,  1, W_LIST_SPACE_BAR},  {SLOT_LETTERS,   3, W_LIST_QUICK_HELP},
    {SLOT_LETTERS, 11, W_LIST_EXIT},
    {SLOT_NUMBERS,  0, W_LIST_QUICK_HELP}, {SLOT_NUMBERS,   1, W_LIST_NO_NUMBERS},
    {SLOT_NUMBERS,  6, W_LIST_EXIT},
    {SLOT_CAPITALS, 0, W_LIST_QUICK_HELP}, {SLOT_CAPITALS,  1, W_LIST_NO_CAPITALS},
    {SLOT_CAPITALS, 10, W_LIST_EXIT},
};
// clang-format on
constexpr int LIST_LABEL_WIDTH = 24; // the check mark and 23 characters

// The descriptions that name the home keys, filled from the keyboard in use.
std::string KeyDescriptions[MENU_HELPERS + 1][MENU_ITEMS];

// A label after its check-mark column, blank to `width` characters.
void put_label_text(MenuItem& item, const char* text, int width) {
    const size_t length = std::min(std::strlen(text), static_cast<size_t>(width - 1));
    std::memset(item.label + 1, ' ', static_cast<size_t>(width - 1));
    std::memcpy(item.label + 1, text, length);
    item.label[width] = '\0';
}

} // namespace

void menu_tables_reset() {
    std::memcpy(static_cast<void*>(MenuTable), AtStart.slots, sizeof MenuTable);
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
