// SPDX-License-Identifier: GPL-3.0-or-later
// menus/checklists.cpp: the check-list sub-menus ADD MORE LETTERS, ADD
// NUMBERS and ADD CAPITALS (slots 6 to 8): their small driver, the toggling
// rules, the three BEGINNER DRILLS handlers that rebuild a drill list from
// the checked groups, and the letter and capital groups of the keyboard in
// use. Owns the highlight of the check-list being run and the texts of the
// groups.
#include "menus/checklists.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "common/state_record.h"
#include "drills/data_files/keyboard_file.h"
#include "menus/drill_lists.h"
#include "menus/menu_commands.h"
#include "menus/menu_items.h"
#include "shared_state.h"
#include "shell/data_files/screen_text.h"
#include "shell/services/error_box.h"
#include "shell/services/keyboard_input.h"
#include "shell/services/wording.h"

namespace {

// clang-format off
constexpr uint8_t ATTR_LIST      = 0x70; // black on light grey: interior and labels
constexpr uint8_t ATTR_LIST_EDGE = 0x71; // blue on light grey: border, title, prompts
constexpr int PROMPT_ROW = 13;
constexpr int ITEM_NONE = NUMBERS_NONE; // NO NUMBERS, NO CAPS
// clang-format on

// clang-format off
constexpr int LABEL_WIDTH = 24;
constexpr int LETTER_GROUPS = LETTERS_LAST_GROUP - LETTERS_FIRST_GROUP + 1;     // e i ... z x b m
constexpr int CAPITAL_GROUPS = CAPITALS_LAST_GROUP - CAPITALS_FIRST_GROUP + 1; // A S D F J K L ... Z X B M
constexpr int HOME_KEYS_LEFT_HAND = 4; // the home keys of the left hand come first
// clang-format on

struct ChecklistsRecord {
    Window list_window = NO_WINDOW; // the window of the check-list being run
    int list_item = 0;              // its highlighted item
    // The texts the items point to while a keyboard's groups are shown.
    std::string letter_groups[LETTER_GROUPS], capital_groups[CAPITAL_GROUPS];
    std::string home_keys, home_keys_only_text, outline_home_keys_text;
    // letter_group_sizes' reading of the tables, taken before any keyboard
    // replaces their groups.
    int group_sizes[LETTER_GROUPS] = {};
    bool group_sizes_read = false;
};
StateRecord<ChecklistsRecord, StateFloor::menus> Checklists;
Window& ListWindow = Checklists->list_window;
int& ListItem = Checklists->list_item;
std::string (&LetterGroups)[LETTER_GROUPS] = Checklists->letter_groups;
std::string (&CapitalGroups)[CAPITAL_GROUPS] = Checklists->capital_groups;
std::string& HomeKeys = Checklists->home_keys;
std::string& HomeKeysOnlyText = Checklists->home_keys_only_text;
std::string& OutlineHomeKeysText = Checklists->outline_home_keys_text;

bool is_checklist(int slot) {
    return slot >= SLOT_LETTERS && slot <= SLOT_CAPITALS;
}

bool is_end(const MenuItem& item) {
    return item.row == MENU_END_ROW;
}

// Puts a mark on an item: into its label and onto the screen.
void put_mark(int slot, int item, int flag) {
    menu_mark(slot, item, flag);
    const MenuItem& it = MenuTable[slot].items[item];
    if (ListWindow != NO_WINDOW) wn_putca(ListWindow, it.row, 0, CheckMarkChars[flag], ATTR_LIST);
}

void write_label(const MenuSlot& slot, int item, uint8_t attr) {
    const MenuItem& it = slot.items[item];
    wn_putsa(ListWindow, it.row, it.column, it.label, attr);
}

// The characters of the checked groups from item `from` on, as one list.
std::string checked_groups(int slot, int from) {
    std::string chars;
    for (int i = from; i < MENU_ITEMS && !is_end(MenuTable[slot].items[i]); ++i) {
        const MenuItem& it = MenuTable[slot].items[i];
        if (menu_checked(slot, i) && it.characters != nullptr) chars += it.characters;
    }
    return chars;
}

// What the three handlers share: run the check-list, close it, rebuild the
// list from the checked groups, mark the item in BEGINNER DRILLS and, after
// F1, ask for help on the check-list.
struct ChecklistUse {
    int slot;
    int first_item;  // first item whose group goes into the list
    char* (*list)(); // the DrillSelection list the check-list fills
    int room;
    int chosen_length; // the list means a choice when longer than this (letters: the home keys')
    unsigned keep;     // the marks marks_clear keeps
    int help_topic;
};

int checklist_use(const ChecklistUse& use, int item) {
    int r = checklist_run(use.slot, MenuPlacement[use.slot]);
    // Letters are chosen when they are more than the home keys and the space.
    const int chosen_length = use.slot == SLOT_LETTERS ? home_keys_length() : use.chosen_length;
    MenuSlot& slot = MenuTable[use.slot];
    if (slot.window != NO_WINDOW) wn_close(slot.window);
    slot.window = NO_WINDOW;
    ListWindow = NO_WINDOW;

    char* const list = use.list();
    drill_list_set(list, use.room, checked_groups(use.slot, use.first_item).c_str());
    int flag = 0;
    if (static_cast<int>(std::strlen(list)) > chosen_length) {
        marks_clear(use.keep);
        flag = 1;
        PendingActivity = ACTIVITY_DRILL;
    }
    menu_mark(MENU_BEGINNER, item, flag);
    if (item >= 0 && item < MENU_ITEMS && CurrentMenuWindow != NO_WINDOW) {
        wn_putca(CurrentMenuWindow, MenuTable[MENU_BEGINNER].items[item].row, 0,
                 CheckMarkChars[flag], MENU_ATTR);
    }
    if (r == MENU_HELP_ASKED) r = cmd_quick_help(use.slot, use.help_topic);
    return r;
}

// clang-format off
// check-list: slot, first item read, list, room, chosen when longer than, marks kept, help topic
constexpr ChecklistUse LETTERS_USE  = {SLOT_LETTERS,  LETTERS_HOME_KEYS, [] { return DrillSelection.letters; },  LETTERS_ROOM,  0,
                                   KEEP_NUMBERS | KEEP_CAPITALS | KEEP_PUNCTUATION, HELP_TOPIC_LETTERS};
constexpr ChecklistUse NUMBERS_USE  = {SLOT_NUMBERS,  NUMBERS_FIRST_GROUP, [] { return DrillSelection.numbers; },  NUMBERS_ROOM,  0,
                                   KEEP_LETTERS | KEEP_CAPITALS | KEEP_PUNCTUATION, HELP_TOPIC_NUMBERS};
constexpr ChecklistUse CAPITALS_USE = {SLOT_CAPITALS, CAPITALS_FIRST_GROUP, [] { return DrillSelection.capitals; }, CAPITALS_ROOM, 0,
                                   KEEP_LETTERS | KEEP_NUMBERS | KEEP_PUNCTUATION,  HELP_TOPIC_CAPITALS};
// clang-format on

// --- the groups of the keyboard in use ------------------------------------------

// The sizes of the letter groups as the menu tables give them (the Enter key
// counting as one), read from the tables before any keyboard replaces them.
const int* letter_group_sizes() {
    int* sizes = Checklists->group_sizes;
    if (!Checklists->group_sizes_read) {
        for (int g = 0; g < LETTER_GROUPS; ++g) {
            const char* group = MenuTable[SLOT_LETTERS].items[LETTERS_FIRST_GROUP + g].characters;
            sizes[g] = group ? static_cast<int>(std::strlen(group)) : 0;
        }
        Checklists->group_sizes_read = true;
    }
    return sizes;
}

// The capital of a lower-case letter where code page 437 has one (0: none).
uint8_t capital_of(uint8_t c) {
    // clang-format off
    // lower case, capital
    static const uint8_t PAIRS[][2] = {
        {0x84, 0x8E}, {0x94, 0x99}, {0x81, 0x9A}, {0x82, 0x90}, {0x87, 0x80}, {0xA4, 0xA5},
        {0x86, 0x8F}, {0x91, 0x92},
    };
    // clang-format on
    if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 32);
    for (const auto& pair : PAIRS)
        if (pair[0] == c) return pair[1];
    return 0;
}

// A letter of the group that the capitals group takes up: one whose capital
// the keyboard's CapitalList holds.
bool has_capital(char c, const std::string& capitals) {
    const uint8_t capital = capital_of(static_cast<uint8_t>(c));
    return capital != 0 && capitals.find(static_cast<char>(capital)) != std::string::npos;
}

// "  e i" for "ei": the check-mark column, a blank, the characters a blank
// apart (`split` more blanks after that many), the note, padded to the
// label's width. The mark already in the label stays.
void put_label(int slot, int item, const std::string& chars, const char* note, int split = -1) {
    std::string text;
    for (size_t i = 0; i < chars.size(); ++i) {
        text += ' ';
        if (static_cast<int>(i) == split) text += ' ';
        text += chars[i];
    }
    text += note;
    text.resize(LABEL_WIDTH - 1, ' ');
    char* label = MenuTable[slot].items[item].label;
    std::memcpy(label + 1, text.data(), text.size());
    label[LABEL_WIDTH] = '\0';
}

// The Enter key of a group: the lists hold it as 17, the check-list's
// characters as a line feed, and its label tells of it in words.
std::string group_characters(const std::string& group) {
    std::string chars = group;
    for (char& c : chars)
        if (c == ENTER_IN_LISTS) c = '\n';
    return chars;
}

std::string group_label(const std::string& group) {
    std::string shown;
    for (char c : group)
        if (c != ENTER_IN_LISTS) shown += c;
    return shown;
}

} // namespace

void checklist_groups_from_keyboard() {
    // A keyboard may give its own group sizes, for letters the menu's groups
    // were not made for.
    int own_sizes[LETTER_GROUP_COUNT];
    const int* sizes = keyboard_letter_groups(own_sizes) ? own_sizes : letter_group_sizes();
    const std::string letters = keyboard_long_list(KB_LETTER_LIST);
    const std::string capitals = keyboard_long_list(KB_CAPITAL_LIST);
    const size_t home_length = static_cast<size_t>(home_keys_length());
    HomeKeys = letters.substr(0, home_length - 1);

    MenuSlot& letter_list = MenuTable[SLOT_LETTERS];
    letter_list.items[LETTERS_HOME_KEYS].characters = HomeKeys.c_str();
    put_label(SLOT_LETTERS, LETTERS_HOME_KEYS, HomeKeys, "", HOME_KEYS_LEFT_HAND);

    // The letter groups, and how many capitals each of them has.
    size_t at = std::min(home_length, letters.size());
    int capital_counts[CAPITAL_GROUPS] = {};
    for (char c : HomeKeys) capital_counts[0] += has_capital(c, capitals) ? 1 : 0;
    for (int g = 0; g < LETTER_GROUPS; ++g) {
        size_t size = static_cast<size_t>(sizes[g]);
        if (g == LETTER_GROUPS - 1) size = letters.size() - at;
        const std::string group = letters.substr(at, size);
        at += group.size();
        for (char c : group) capital_counts[g + 1] += has_capital(c, capitals) ? 1 : 0;
        LetterGroups[g] = group_characters(group);
        MenuItem& item = letter_list.items[LETTERS_FIRST_GROUP + g];
        item.characters = LetterGroups[g].c_str();
        const bool enter = group.find(ENTER_IN_LISTS) != std::string::npos;
        put_label(SLOT_LETTERS, LETTERS_FIRST_GROUP + g, group_label(group),
                  enter ? wording(W_LIST_ENTER_KEY) : "");
    }

    at = 0;
    for (int g = 0; g < CAPITAL_GROUPS; ++g) {
        size_t size = static_cast<size_t>(capital_counts[g]);
        if (g == CAPITAL_GROUPS - 1) size = capitals.size() - std::min(at, capitals.size());
        CapitalGroups[g] = at < capitals.size() ? capitals.substr(at, size) : std::string();
        at += CapitalGroups[g].size();
        MenuTable[SLOT_CAPITALS].items[CAPITALS_FIRST_GROUP + g].characters =
            CapitalGroups[g].c_str();
        put_label(SLOT_CAPITALS, CAPITALS_FIRST_GROUP + g, CapitalGroups[g], "");
    }

    HomeKeysOnlyText =
        wording_fill_keys(wording_line(W_MENU_BEGINNER_DESCRIPTIONS, BEGINNER_HOME_KEYS), HomeKeys);
    MenuTable[MENU_BEGINNER].items[BEGINNER_HOME_KEYS].description = HomeKeysOnlyText.c_str();
    OutlineHomeKeysText = wording_fill_keys(
        wording_line(W_MENU_HELPERS_DESCRIPTIONS, HELPERS_OUTLINE_HOME_KEYS), HomeKeys);
    MenuTable[MENU_HELPERS].items[HELPERS_OUTLINE_HOME_KEYS].description =
        OutlineHomeKeysText.c_str();
}

int checklist_run(int slot, const MenuPlacementRecord& placement) {
    if (!is_checklist(slot)) return MENU_LEAVE;
    MenuSlot& s = MenuTable[slot];
    const Window w = win_open(WIN_OPEN_EXPLODING, placement.row, placement.column, placement.width,
                              placement.height, ATTR_LIST, ATTR_LIST_EDGE);
    if (w == NO_WINDOW) {
        error_box("%s", screen_text(ST_CHECKLIST_NO_WIN));
        return MENU_LEAVE;
    }
    // The window is the handler's to close; created stays 0, as the check-list
    // lives only during one handler call.
    s.window = w;
    ListWindow = w;
    wn_sync(w, 0);
    wn_wrap(w, 0);
    wn_titlea(w, s.title, ATTR_LIST_EDGE);
    for (int i = 0; i < MENU_ITEMS && !is_end(s.items[i]); ++i) write_label(s, i, ATTR_LIST);
    for (int i = 0; i < 3; ++i)
        wn_putsa(w, PROMPT_ROW + i, 1, wording_line(W_LIST_PROMPT, i), ATTR_LIST_EDGE);

    ListItem = s.first;
    for (;;) {
        write_label(s, ListItem, HIGHLIGHT_ATTR);
        // Keys typed ahead stay: a quick run of Enter and arrows is followed.
        int scan = keyboard_read() >> 8;
        if (scan == SCAN_ESC) return 0;
        if (scan == SCAN_F1) return MENU_HELP_ASKED;
        if (scan == SCAN_ENTER) {
            const MenuItem& it = s.items[ListItem];
            if (it.handler != nullptr) return MENU_HELP_ASKED;
            if (it.state == STATE_EXIT) return 0;
            checklist_toggle(slot);
            scan = SCAN_DOWN;
        }
        write_label(s, ListItem, ATTR_LIST);
        ListItem = highlight_move(ListItem, scan, s.first, s.last);
    }
}

void checklist_toggle(int slot) {
    if (!is_checklist(slot) || ListItem < 0 || ListItem >= MENU_ITEMS) return;
    MenuSlot& s = MenuTable[slot];
    MenuItem& item = s.items[ListItem];
    if (is_end(item)) return;

    if (slot != SLOT_LETTERS && item.state == STATE_NONE) {
        // The none item clears every group below it.
        put_mark(slot, ListItem, 1);
        for (int i = ListItem + 1; i < MENU_ITEMS && s.items[i].state < STATE_EXIT; ++i) {
            put_mark(slot, i, 0);
            s.items[i].state = STATE_OFF;
        }
        return;
    }
    item.state = ~item.state; // -1 and 0 trade places
    put_mark(slot, ListItem, item.state == STATE_ON ? 1 : 0);
    if (slot == SLOT_LETTERS) return;

    // The none item is checked exactly when no group is.
    put_mark(slot, ITEM_NONE, 0);
    for (int i = 0; i < MENU_ITEMS && !is_end(s.items[i]); ++i) {
        if (menu_checked(slot, i)) return;
    }
    put_mark(slot, ITEM_NONE, 1);
}

int sel_add_letters(int item, int) {
    const int r = checklist_use(LETTERS_USE, item);
    // The check-list writes the Enter key as a line feed; the drill lists hold 17.
    for (char* p = DrillSelection.letters; *p != '\0'; ++p) {
        if (*p == '\n') {
            *p = ENTER_IN_LISTS;
            break;
        }
    }
    return r;
}

int sel_add_numbers(int item, int) {
    return checklist_use(NUMBERS_USE, item);
}

int sel_add_capitals(int item, int) {
    const int r = checklist_use(CAPITALS_USE, item);
    if (DrillSelection.capitals[0] != '\0') CapitalsOnlyFlag = 0;
    return r;
}
