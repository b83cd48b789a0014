// SPDX-License-Identifier: GPL-3.0-or-later
// menus/dialog_handlers.cpp: the menu handlers that run an input dialog
// (Choose Your Own..., Type YOUR Own Text..., Change Drill Count...) and the
// emptying of the dialogs' texts at start-up.
#include "menus/dialog_handlers.h"

#include <cstring>

#include "dialogs/character_chooser.h"
#include "dialogs/file_dialogs.h"
#include "menus/drill_lists.h"
#include "menus/menu_engine.h"
#include "shared_state.h"

namespace {

// Whether the four lists hold exactly the chooser's last accepted result.
bool lists_are_chooser_result() {
    return std::strncmp(DrillSelection.letters, Chooser.letters, LETTERS_ROOM) == 0 &&
           std::strncmp(DrillSelection.numbers, Chooser.numbers, NUMBERS_ROOM) == 0 &&
           std::strncmp(DrillSelection.symbols, Chooser.symbols, SYMBOLS_ROOM) == 0 &&
           std::strncmp(DrillSelection.capitals, Chooser.capitals, CAPITALS_ROOM) == 0;
}

} // namespace

void menu_dialogs_clear() {
    chooser_buffers_clear();
    file_dialog_buffers_clear();
}

int sel_choose_own(int item, int) {
    marks_clear(KEEP_NONE);
    if (character_chooser() == 1) {
        // The lists take what fits; the chooser's result lists are never read
        // past their own room.
        drill_list_set(DrillSelection.letters, LETTERS_ROOM, Chooser.letters);
        drill_list_set(DrillSelection.numbers, NUMBERS_ROOM, Chooser.numbers);
        drill_list_set(DrillSelection.symbols, SYMBOLS_ROOM, Chooser.symbols);
        drill_list_set(DrillSelection.capitals, CAPITALS_ROOM, Chooser.capitals);
        PunctuationFlag = 0;
        CapitalsOnlyFlag = 0;
        PendingActivity = ACTIVITY_DRILL;
        menu_mark(MENU_BEGINNER, item, 1);
    } else if (Chooser.entry[0] == '\0') {
        // Nothing was ever accepted (or F9 emptied it): back to the home keys.
        drill_lists_clear();
        drill_letters_home_keys();
        menu_mark(MENU_BEGINNER, item, 0);
    } else {
        // Left with Esc over an earlier choice: the lists stay, and the mark
        // says whether they are still the user's own choice.
        menu_mark(MENU_BEGINNER, item, lists_are_chooser_result() ? 1 : 0);
    }
    return 0;
}

int cmd_own_text(int, int) {
    const char* name = file_name_dialog();
    if (name != nullptr && name[0] != '\0') {
        marks_clear(KEEP_NONE);
        ExerciseFileName = name;
        PendingActivity = ACTIVITY_TEXT;
        OwnTextFlag = 1;
    } else {
        OwnTextFlag = 0;
    }
    menu_mark(CurrentMenu, CurrentItem, OwnTextFlag);
    return 0;
}

int cmd_drill_count(int, int) {
    if (drill_count_dialog() == 1) DrillCount = drill_count_value();
    return 0;
}
