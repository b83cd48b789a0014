// SPDX-License-Identifier: GPL-3.0-or-later
// menus/drill_lists.h: the four lists of the DrillSelection as the menu
// handlers fill them, and the drill and exercise marks they take off again
// when a new choice replaces the last.
#pragma once

// Copies `source` into a list of `room` characters, cutting what does not fit.
void drill_list_set(char* list, int room, const char* source);

void drill_lists_clear();
// letters = the home keys and the space that lead the LetterList (the first
// nine characters on the US keyboard).
void drill_letters_home_keys();
// How many characters that is: the LetterList up to its first space, or nine
// when a damaged list has no space among its first nine.
int home_keys_length();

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
