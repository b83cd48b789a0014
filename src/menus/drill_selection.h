// SPDX-License-Identifier: GPL-3.0-or-later
// menus/drill_selection.h: which characters a character drill prompts: the
// handlers that fill the DrillSelection's four lists, the DrillSet joined
// from them and the TypeableSet of the keyboard (shared values of
// shared_state.h), and the check-mark upkeep of the menus.
#pragma once

#include "drills/character_drill.h" // drill_set_usable, which drill_set_build applies
#include "shared_state.h"

// Copies `source` into a list of `room` characters, cutting what does not fit.
void drill_list_set(char* list, int room, const char* source);

int drill_selection_init(); // 0, or 3 when TypeableSet cannot be allocated
// Joins the lists into DrillSet, sets RunStats length to DrillCount and the
// lesson text area. 0; 3 after an error box when no character can be drawn
// from the set (empty, a single position, or no character with a key).
int drill_set_build();
void drill_lists_clear();
// letters = the first nine characters of the LetterList: the eight home keys
// and the space.
void drill_letters_home_keys();
// Empties the texts of the character chooser and of the two file dialogs
// (start-up, from drill_selection_init).
void menu_dialogs_clear();
void marks_clear(int keep_home, int keep_letters, int keep_numbers, int keep_capitals,
                 int keep_punctuation, int keep_capitals_only);
void menu_clear_marks(int menu);

int sel_home_keys(int item, int second);
int sel_punctuation(int item, int second);
int sel_capitals_only(int item, int second);
int sel_do_it_all(int item, int second);
int sel_choose_own(int item, int second);
