// SPDX-License-Identifier: GPL-3.0-or-later
// menus/menu_items.h: the items of each menu and check-list by name, in the
// order of their rows in the tables (menu_tables.cpp). An item's row in its
// window is its index plus one; the tables build every row from its name and
// check at compile time that each sits at its own index, so a line moved in
// a table or here fails the build.
#pragma once

// MAIN MENU
enum MainItem : int {
    MAIN_BEGIN_TYPING,
    MAIN_QUICK_HELP,
    MAIN_SHOW_BEGINNER,
    MAIN_SHOW_INTERMEDIATE,
    MAIN_SHOW_ADVANCED,
    MAIN_SHOW_HELPERS,
    MAIN_SKILL_BEGINNER, // the three skill levels, in SkillLevel's order
    MAIN_SKILL_INTERMEDIATE,
    MAIN_SKILL_ADVANCED,
    MAIN_NEXT_MENU,
    MAIN_EXIT,
    MAIN_ITEM_COUNT
};

// BEGINNER DRILLS
enum BeginnerItem : int {
    BEGINNER_BEGIN_TYPING,
    BEGINNER_QUICK_HELP,
    BEGINNER_HOME_KEYS,
    BEGINNER_ADD_LETTERS,
    BEGINNER_ADD_NUMBERS,
    BEGINNER_ADD_CAPITALS,
    BEGINNER_PUNCTUATION,
    BEGINNER_CAPITALS_ONLY,
    BEGINNER_DO_IT_ALL,
    BEGINNER_CHOOSE_OWN,
    BEGINNER_BACK,
    BEGINNER_NEXT_MENU,
    BEGINNER_ITEM_COUNT
};

// INTERMEDIATE EXERCISES: the word exercises are the items from
// INTERMEDIATE_WORDS_3 to INTERMEDIATE_PHRASES.
enum IntermediateItem : int {
    INTERMEDIATE_BEGIN_TYPING,
    INTERMEDIATE_QUICK_HELP,
    INTERMEDIATE_WORDS_3,
    INTERMEDIATE_WORDS_4,
    INTERMEDIATE_WORDS_5,
    INTERMEDIATE_MORE_WORDS,
    INTERMEDIATE_PHRASES,
    INTERMEDIATE_BACK,
    INTERMEDIATE_NEXT_MENU,
    INTERMEDIATE_ITEM_COUNT
};

// ADVANCED EXERCISES: the text exercises are the items from
// ADVANCED_EASY_SENTENCES to ADVANCED_OWN_TEXT.
enum AdvancedItem : int {
    ADVANCED_BEGIN_TYPING,
    ADVANCED_QUICK_HELP,
    ADVANCED_EASY_SENTENCES,
    ADVANCED_HARD_SENTENCES,
    ADVANCED_SHORT_PARAGRAPHS,
    ADVANCED_OWN_TEXT,
    ADVANCED_BACK,
    ADVANCED_NEXT_MENU,
    ADVANCED_ITEM_COUNT
};

// KEYBOARD HELPERS
enum HelpersItem : int {
    HELPERS_BEGIN_TYPING,
    HELPERS_QUICK_HELP,
    HELPERS_QUIET,
    HELPERS_HIDDEN_KEYS,
    HELPERS_OUTLINE_HOME_KEYS,
    HELPERS_BEEP,
    HELPERS_FINGER_LINES,
    HELPERS_WORD_WRAP,
    HELPERS_RESET,
    HELPERS_DRILL_COUNT,
    HELPERS_BACK,
    HELPERS_MAIN_MENU,
    HELPERS_ITEM_COUNT
};

// ADD MORE LETTERS: the home keys and the space, then the letter groups.
enum LettersItem : int {
    LETTERS_HOME_KEYS,
    LETTERS_SPACE_BAR,
    LETTERS_GAP, // a blank row that cannot be reached
    LETTERS_QUICK_HELP,
    LETTERS_FIRST_GROUP, // e i and the Enter key
    LETTERS_LAST_GROUP = LETTERS_FIRST_GROUP + 6,
    LETTERS_EXIT,
    LETTERS_ITEM_COUNT
};

// ADD NUMBERS
enum NumbersItem : int {
    NUMBERS_QUICK_HELP,
    NUMBERS_NONE, // NO NUMBERS: checked exactly when no group is
    NUMBERS_FIRST_GROUP,
    NUMBERS_LAST_GROUP = NUMBERS_FIRST_GROUP + 3,
    NUMBERS_EXIT,
    NUMBERS_ITEM_COUNT
};

// ADD CAPITALS
enum CapitalsItem : int {
    CAPITALS_QUICK_HELP,
    CAPITALS_NONE, // NO CAPS: checked exactly when no group is
    CAPITALS_FIRST_GROUP,
    CAPITALS_LAST_GROUP = CAPITALS_FIRST_GROUP + 7,
    CAPITALS_EXIT,
    CAPITALS_ITEM_COUNT
};

// The none item has the same place in both check-lists that have one.
static_assert(static_cast<int>(NUMBERS_NONE) == static_cast<int>(CAPITALS_NONE));
