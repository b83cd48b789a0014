// SPDX-License-Identifier: GPL-3.0-or-later
// menus/drill_selection.cpp: which characters a character drill prompts.
// Fills the four lists of the DrillSelection, the punctuation and
// capitals-only flags, DrillSet and TypeableSet; the check-mark upkeep shared
// by the menu handlers, and the BEGINNER DRILLS selection handlers.
#include "menus/drill_selection.h"

#include <cstring>

#include "drills/character_drill.h"
#include "drills/data_files/keyboard_file.h"
#include "menus/checklists.h"
#include "menus/dialog_handlers.h"
#include "menus/drill_lists.h"
#include "menus/menu_engine.h"
#include "menus/menu_items.h"
#include "platform/libraries/graphics.h"
#include "shell/services/error_box.h"
#include "shell/services/wording.h"

namespace {

const char* letter_list() {
    return keyboard_long_list(KB_LETTER_LIST);
}
const char* number_list() {
    return keyboard_long_list(KB_NUMBER_LIST);
}
const char* symbol_list() {
    return keyboard_long_list(KB_SYMBOL_LIST);
}
const char* capital_list() {
    return keyboard_long_list(KB_CAPITAL_LIST);
}

} // namespace

int drill_selection_init() {
    // TypeableSet holds the four lists whole, however long a keyboard file
    // makes them.
    TypeableSet = letter_list();
    const size_t enter = TypeableSet.find(ENTER_IN_LISTS);
    if (enter != std::string::npos) TypeableSet[enter] = '\n';

    // The keyboard file writes the period of its symbol list as '~'; from here
    // on the list itself holds '.', for punctuation drills and the chooser too.
    keyboard_symbol_period();
    TypeableSet += number_list();
    TypeableSet += symbol_list();
    TypeableSet += capital_list();

    drill_lists_clear();
    drill_letters_home_keys();
    checklist_groups_from_keyboard();
    menu_dialogs_clear();
    return 0;
}

int drill_set_build() {
    DrillSet = DrillSelection.letters;
    DrillSet += DrillSelection.numbers;
    DrillSet += DrillSelection.symbols;
    DrillSet += DrillSelection.capitals;
    DrillSetAllocated = true;
    if (!drill_set_usable(DrillSet.c_str())) {
        error_box("%s", wording(W_NOTHING_TO_DRILL)); // a drill that could never prompt a key
        return 3;
    }
    RunStats.length = DrillCount;
    LessonTextArea = DRILL_TEXT_AREA;
    gfx_set_text_window(DRILL_TEXT_AREA.top, DRILL_TEXT_AREA.left, DRILL_TEXT_AREA.bottom,
                        DRILL_TEXT_AREA.right);
    return 0;
}

int sel_home_keys(int item, int) {
    marks_clear(KEEP_NONE);
    menu_mark(MENU_BEGINNER, item, 1);
    CapitalsOnlyFlag = 0;
    PunctuationFlag = 0;
    drill_lists_clear();
    drill_letters_home_keys();
    PendingActivity = ACTIVITY_DRILL;
    return 0;
}

int sel_punctuation(int item, int) {
    PunctuationFlag = 1 - PunctuationFlag;
    menu_mark(MENU_BEGINNER, item, PunctuationFlag);
    if (PunctuationFlag) {
        marks_clear(KEEP_ALL);
        drill_list_set(DrillSelection.symbols, SYMBOLS_ROOM, symbol_list());
        PendingActivity = ACTIVITY_DRILL;
    } else {
        DrillSelection.symbols[0] = '\0';
    }
    return 0;
}

int sel_capitals_only(int item, int) {
    CapitalsOnlyFlag = 1 - CapitalsOnlyFlag;
    marks_clear(KEEP_NONE);
    menu_mark(MENU_BEGINNER, item, CapitalsOnlyFlag);
    drill_lists_clear();
    if (CapitalsOnlyFlag) {
        drill_list_set(DrillSelection.capitals, CAPITALS_ROOM, capital_list());
        PunctuationFlag = 0;
        PendingActivity = ACTIVITY_DRILL;
    } else {
        menu_mark(MENU_BEGINNER, BEGINNER_HOME_KEYS, 1);
        drill_letters_home_keys();
    }
    return 0;
}

int sel_do_it_all(int item, int) {
    marks_clear(KEEP_NONE);
    menu_mark(MENU_BEGINNER, item, 1);
    drill_list_set(DrillSelection.letters, LETTERS_ROOM, letter_list());
    drill_list_set(DrillSelection.numbers, NUMBERS_ROOM, number_list());
    drill_list_set(DrillSelection.symbols, SYMBOLS_ROOM, symbol_list());
    drill_list_set(DrillSelection.capitals, CAPITALS_ROOM, capital_list());
    PunctuationFlag = 0;
    CapitalsOnlyFlag = 0;
    PendingActivity = ACTIVITY_DRILL;
    return 0;
}
