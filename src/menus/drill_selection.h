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
// letters = the home keys and the space that lead the LetterList (the first
// nine characters on the US keyboard).
void drill_letters_home_keys();
// How many characters that is: the LetterList up to its first space, or nine
// when a damaged list has no space among its first nine.
int home_keys_length();
// Empties the texts of the character chooser and of the two file dialogs
// (start-up, from drill_selection_init).
void menu_dialogs_clear();
// The BEGINNER DRILLS marks that marks_clear keeps, as flags to combine.
// clang-format off
constexpr unsigned KEEP_NONE          = 0;
constexpr unsigned KEEP_HOME          = 1u << 0; // HOME Keys Only
constexpr unsigned KEEP_LETTERS       = 1u << 1; // Add More Letters...
constexpr unsigned KEEP_NUMBERS       = 1u << 2; // Add Numbers...
constexpr unsigned KEEP_CAPITALS      = 1u << 3; // Add CAPITAL Letters...
constexpr unsigned KEEP_PUNCTUATION   = 1u << 4; // Include Punctuation Marks
constexpr unsigned KEEP_CAPITALS_ONLY = 1u << 5; // CAPITAL Letters Only!
constexpr unsigned KEEP_ALL           = (1u << 6) - 1;
// clang-format on
// Takes the drill marks off the BEGINNER DRILLS items not kept and every
// exercise mark, forgets the exercise file; with nothing kept but the home
// keys, the check-lists too show no added group again.
void marks_clear(unsigned keep);
void menu_clear_marks(int menu);

// The BEGINNER DRILLS handlers: each rebuilds the lists and marks its own
// `item` of the menu.
int sel_home_keys(int item, int unused);
int sel_punctuation(int item, int unused);
int sel_capitals_only(int item, int unused);
int sel_do_it_all(int item, int unused);
int sel_choose_own(int item, int unused);
