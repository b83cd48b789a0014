// SPDX-License-Identifier: GPL-3.0-or-later
// menus/drill_lists.cpp: the DrillSelection's four lists as the menu handlers
// fill them, and the marks a new drill or exercise choice takes off the
// menus and check-lists.
#include "menus/drill_lists.h"

#include "drills/data_files/keyboard_file.h"
#include "menus/menu_engine.h"
#include "menus/menu_items.h"
#include "shared_state.h"

namespace {

constexpr int HOME_KEY_COUNT = 9; // up to eight home keys and the space lead the LetterList

const char* letter_list() {
    return keyboard_long_list(KB_LETTER_LIST);
}

// A check-list item back to "switched off": blank mark, state -1.
void checklist_item_off(int slot, int item) {
    menu_mark(slot, item, 0);
    MenuTable[slot].items[item].state = STATE_OFF;
}

} // namespace

void drill_list_set(char* list, int room, const char* source) {
    int n = 0;
    if (source != nullptr) {
        while (n < room && source[n] != '\0') {
            list[n] = source[n];
            ++n;
        }
    }
    list[n] = '\0';
}

void drill_letters_home_keys() {
    drill_list_set(DrillSelection.letters, home_keys_length(), letter_list());
}

int home_keys_length() {
    const char* letters = letter_list();
    for (int i = 0; i < HOME_KEY_COUNT && letters[i] != '\0'; ++i)
        if (letters[i] == ' ') return i + 1;
    return HOME_KEY_COUNT;
}

void drill_lists_clear() {
    DrillSelection.letters[0] = '\0';
    DrillSelection.numbers[0] = '\0';
    DrillSelection.symbols[0] = '\0';
    DrillSelection.capitals[0] = '\0';
}

void marks_clear(unsigned keep) {
    // clang-format off
    // BEGINNER DRILLS item, the flag that keeps its mark
    const struct { int item; unsigned flag; } drill_items[] = {
        {BEGINNER_HOME_KEYS,     KEEP_HOME},
        {BEGINNER_ADD_LETTERS,   KEEP_LETTERS},
        {BEGINNER_ADD_NUMBERS,   KEEP_NUMBERS},
        {BEGINNER_ADD_CAPITALS,  KEEP_CAPITALS},
        {BEGINNER_PUNCTUATION,   KEEP_PUNCTUATION},
        {BEGINNER_CAPITALS_ONLY, KEEP_CAPITALS_ONLY},
        {BEGINNER_DO_IT_ALL,     KEEP_NONE},
        {BEGINNER_CHOOSE_OWN,    KEEP_NONE},
    };
    // clang-format on
    for (const auto& d : drill_items) {
        if ((keep & d.flag) == 0) menu_mark(MENU_BEGINNER, d.item, 0);
    }
    for (int item = INTERMEDIATE_WORDS_3; item <= INTERMEDIATE_PHRASES; ++item)
        menu_mark(MENU_INTERMEDIATE, item, 0);
    for (int item = ADVANCED_EASY_SENTENCES; item <= ADVANCED_OWN_TEXT; ++item)
        menu_mark(MENU_ADVANCED, item, 0);
    ExerciseFileName.clear();
    OwnTextFlag = 0;

    // The home flag does not count: with every other keep flag 0 the
    // check-lists show no added group again.
    if ((keep & ~KEEP_HOME) != 0) return;
    for (int item = LETTERS_FIRST_GROUP; item <= LETTERS_LAST_GROUP; ++item)
        checklist_item_off(SLOT_LETTERS, item);
    menu_mark(SLOT_NUMBERS, NUMBERS_NONE, 1);
    for (int item = NUMBERS_FIRST_GROUP; item <= NUMBERS_LAST_GROUP; ++item)
        checklist_item_off(SLOT_NUMBERS, item);
    menu_mark(SLOT_CAPITALS, CAPITALS_NONE, 1);
    for (int item = CAPITALS_FIRST_GROUP; item <= CAPITALS_LAST_GROUP; ++item)
        checklist_item_off(SLOT_CAPITALS, item);
}

void menu_clear_marks(int menu) {
    if (menu < 0 || menu >= MENU_SLOTS) return;
    // Every item after Begin Typing, the first of each menu, which carries none.
    static_assert(MAIN_BEGIN_TYPING == 0 && HELPERS_BEGIN_TYPING == 0);
    for (int item = MAIN_BEGIN_TYPING + 1;
         item < MENU_ITEMS && MenuTable[menu].items[item].row != MENU_END_ROW; ++item) {
        menu_mark(menu, item, 0);
    }
}
