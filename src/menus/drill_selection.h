// SPDX-License-Identifier: GPL-3.0-or-later
// menus/drill_selection.h: which characters a character drill prompts. The
// four lists of the DrillSelection, the DrillSet joined from them, the
// TypeableSet of the keyboard, and the check-mark upkeep of the menus.
#pragma once

#include <string>

// clang-format off
constexpr int LETTERS_ROOM  = 29;
constexpr int NUMBERS_ROOM  = 10;
constexpr int SYMBOLS_ROOM  = 33;
constexpr int CAPITALS_ROOM = 27;
// clang-format on

struct DrillSelectionLists {
    char letters[LETTERS_ROOM + 1]; // lower case, ';', space, Enter as 17
    char numbers[NUMBERS_ROOM + 1];
    char symbols[SYMBOLS_ROOM + 1];
    char capitals[CAPITALS_ROOM + 1];
};

extern DrillSelectionLists DrillSelection;
extern int PunctuationFlag;  // Include Punctuation Marks is on
extern int CapitalsOnlyFlag; // CAPITAL Letters Only! is on; read by the drill
extern std::string DrillSet; // joined at every drill start
extern bool DrillSetAllocated;
extern std::string TypeableSet; // every character the keyboard offers, Enter as 10

// Copies `source` into a list of `room` characters, cutting what does not fit.
void drill_list_set(char* list, int room, const char* source);

int drill_selection_init(); // 0, or 3 when TypeableSet cannot be allocated
// Joins the lists into DrillSet, sets RunStats length to DrillCount and the
// lesson text area. 0; 3 after an error box when no character can be drawn
// from the set (empty, a single position, or no character with a key).
int drill_set_build();
// Whether a drill can draw from `set`: at least two positions, at least one
// of them a character with a key.
bool drill_set_usable(const char* set);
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
