// SPDX-License-Identifier: GPL-3.0-or-later
// menus/menu_commands.h: the menu handlers that are not drill selections.
// The settings they change and the lessons read are shared (shared_state.h).
#pragma once

#include "shared_state.h"

// Every handler is called by the engine with its item's two arguments
// (MenuItem first and second) and returns MENU_LEAVE to leave the menus or 0
// to stay. An argument a handler does not use is 0 in the tables.

// MENU_LEAVE: the lesson chosen runs.
int cmd_begin_typing(int unused, int also_unused);
// Help on `topic` (HELP_TOPIC_...), from the menu or check-list `slot`; the
// lesson chosen is put aside. MENU_LEAVE.
int cmd_quick_help(int slot, int topic);

// The show handlers open the next menu over this one. The back handler
// closes `menu`, the one it is called from, and shows `previous`; the tables
// give both. KEYBOARD HELPERS goes on to the MAIN MENU, closing every menu
// between.
int cmd_show_beginner(int unused, int also_unused);
int cmd_show_intermediate(int unused, int also_unused);
int cmd_show_advanced(int unused, int also_unused);
int cmd_show_helpers(int unused, int also_unused);
int cmd_back_to(int menu, int previous);
int cmd_helpers_to_main(int unused, int also_unused);

// SkillLevel and its mark in the MAIN MENU, and the DrillCount that goes with it.
int cmd_skill_beginner(int unused, int also_unused);
int cmd_skill_intermediate(int unused, int also_unused);
int cmd_skill_advanced(int unused, int also_unused);

// The quit question comes next; the lesson chosen is put aside. MENU_LEAVE.
int cmd_exit(int unused, int also_unused);

// The exercise file "kr<file_number>.typ" of the lessons' language, in the word
// or the sentence layout; `item` is the menu's own item (its mark).
int cmd_word_exercise(int item, int file_number);
int cmd_text_exercise(int item, int file_number);

// The KEYBOARD HELPERS toggles. Quiet Mode also switches the error beep,
// whose item it is given; Reset Keyboard Helpers marks the two items on at
// start.
int cmd_toggle_quiet(int beep_item, int unused);
int cmd_toggle_hidden_keys(int unused, int also_unused);
int cmd_toggle_outline_home(int unused, int also_unused);
int cmd_toggle_beep(int beep_item, int unused);
int cmd_toggle_finger_lines(int unused, int also_unused);
int cmd_toggle_word_wrap(int unused, int also_unused);
int cmd_reset_helpers(int beep_item, int wrap_item);
