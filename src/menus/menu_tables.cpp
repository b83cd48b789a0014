// SPDX-License-Identifier: GPL-3.0-or-later
// menus/menu_tables.cpp: the nine MenuTable slots as they stand at program
// start (the five menus and the three check-lists), their placements and the
// check-mark characters. The tables are writable for the whole run: handlers
// rewrite labels and the check-list driver rewrites item states.
#include <cstring>

#include "menus/checklists.h"
#include "menus/drill_selection.h"
#include "menus/menu_commands.h"
#include "menus/menu_engine.h"

namespace {

// The hot keys, short enough for the tables.
// clang-format off
constexpr uint16_t F1 = SCAN_F1, F2 = SCAN_F2, F3 = SCAN_F3, F4 = SCAN_F4, F5 = SCAN_F5;
// The same function key chooses different items from menu to menu, so a hot key means something
// just within the menu being shown. F6, for example, is Include Punctuation Marks in the beginner
// menu, Common Phrases in the intermediate one and Align Finger Positions in the helpers. F10
// begins typing in all five menus. Within one menu a key must not appear twice, because
// menu_find_hot_key answers with the first item that has it. The key name printed in a label is
// plain text, separate from hot_key: to move an item to another key, change both.
constexpr uint16_t F6 = SCAN_F6, F7 = SCAN_F7, F8 = SCAN_F8, F9 = SCAN_F9, F10 = SCAN_F10;
// LEFT and RIGHT link the five menus: RIGHT runs main, beginner, intermediate, advanced, helpers
// and then main again, while LEFT goes back one menu and has no entry in the main menu. A menu
// added between two others therefore needs the RIGHT handler of the one before and the LEFT
// handler of the one after changed as well. NONE marks items without a hot key. The check-list
// items have it too, even where the label shows F1 or ESC, so those keys are not found through
// this field.
constexpr uint16_t LEFT = SCAN_LEFT, RIGHT = SCAN_RIGHT, NONE = 0;
// clang-format on

// The entry after the last item of a list.
constexpr MenuItem END = {MENU_END_ROW, 0, "", NONE, nullptr, 0, 0, nullptr};

} // namespace

// Blank (index 0) and the check mark; handlers write CheckMarkChars[flag]
// into the first character of a label to show a 0/1 state.
const uint8_t CheckMarkChars[2] = {' ', 0xFB};

// clang-format off
// slot: row, column, width, height of the window (top-left border corner,
// interior size). Each menu lies one row lower and two columns further right
// than the one before, so open menus cascade. Slot 0 is the description line.
const MenuPlacementRecord MenuPlacement[MENU_SLOTS] = {
    {22,  0, 78,  1},
    { 0, 22, 33, 16},
    { 1, 24, 33, 16},
    { 2, 26, 33, 16},
    { 3, 28, 33, 16},
    { 4, 30, 33, 16},
    { 3, 26, 24, 16},
    { 3, 26, 24, 16},
    { 3, 26, 24, 16},
};

// Slot: window, created, current, first, last, title, items. Each item:
// row, column, label (first character: the check mark), hot key, handler,
// first argument, second argument, description. In the check-lists (slots 6
// to 8) the first argument is the item state and the description holds the
// characters the item adds to the drill; "\n" there stands for the Enter key.
MenuSlot MenuTable[MENU_SLOTS] = {
    {NO_WINDOW, 0, 0, 0, 0, nullptr, {END}},

    {NO_WINDOW, 0, 0, 0, 10, "MAIN MENU", {
        { 1, 0, "  Begin Typing                F10", F10,   cmd_begin_typing,      0, 0, "Start typing your selected drill or exercise; default selection is HOME keys"},
        { 2, 0, "  Quick HELP Facility          F1", F1,    cmd_quick_help,        MENU_MAIN, HELP_TOPIC_MAIN_MENU, "Displays HELP Facility Menu for additional information and other help topics"},
        { 3, 0, "  BEGINNER Drills Menu         F2", F2,    cmd_show_beginner,     0, 0, "Display the Beginner Drills Menu to select basic typing drills"},
        { 4, 0, "  INTERMEDIATE Exercises Menu  F3", F3,    cmd_show_intermediate, 0, 0, "Display the Intermediate Exercises Menu to select word typing exercises"},
        { 5, 0, "  ADVANCED Exercises Menu      F4", F4,    cmd_show_advanced,     0, 0, "Display the Advanced Exercises Menu to select harder typing exercises"},
        { 6, 0, "  KEYBOARD Helpers Menu        F5", F5,    cmd_show_helpers,      0, 0, "Display the Keyboard Helpers Menu to select additional KEYSTRIDER options"},
        { 7, 0, "\xFB Beginner SKILL; 0-15 WPM       ", NONE, cmd_skill_beginner,   0, 0, "Select Beginner SKILL Level; slow steady prompting and short drill length"},
        { 8, 0, "  Intermediate SKILL; 15-45 WPM  ", NONE,  cmd_skill_intermediate, 0, 0, "Select Intermediate SKILL Level; faster prompting and longer drill length"},
        { 9, 0, "  Advanced SKILL; +45 WPM        ", NONE,  cmd_skill_advanced,    0, 0, "Select Advanced SKILL Level- higher than 45 WPM; fast prompting; difficult"},
        {10, 0, "  Display Next Menu            -\x10", RIGHT, cmd_show_beginner,  0, 0, "Display the Beginner Drills Menu to select basic typing drills"},
        {11, 0, "  EXIT to MS-DOS              ESC", NONE,  cmd_exit,              0, 0, "ENDS your KEYSTRIDER session and returns to the MS-DOS Operating System"},
        END}},

    {NO_WINDOW, 0, 0, 0, 11, "BEGINNER DRILLS", {
        { 1, 0, "  Begin Typing                F10", F10,   cmd_begin_typing,      0, 0, "Start typing your drill or exercise selected from this or another menu"},
        { 2, 0, "  Quick HELP Facility          F1", F1,    cmd_quick_help,        MENU_BEGINNER, HELP_TOPIC_BEGINNER, "Displays HELP Facility Menu for additional information and other help topics"},
        { 3, 0, "\xFB HOME Keys Only               F2", F2, sel_home_keys,         2, 0, "Drill on the HOME keys only  - asdf jkl; and space bar"},
        { 4, 0, "  Add More Letters...          F3", F3,    sel_add_letters,       3, 0, "Display the ADD MORE LETTERS Sub-menu to expand your basic typing skills"},
        { 5, 0, "  Add Numbers...               F4", F4,    sel_add_numbers,       4, 0, "Display the ADD MORE NUMBERS Sub-menu so you can learn to type numbers"},
        { 6, 0, "  Add CAPITAL Letters...       F5", F5,    sel_add_capitals,      5, 0, "This Sub-menu lets you add selected CAPITAL letters to your drill list"},
        { 7, 0, "  Include Punctuation Marks    F6", F6,    sel_punctuation,       6, 0, "Learn to type all of the special characters and symbols on the keyboard"},
        { 8, 0, "  CAPITAL Letters Only!        F7", F7,    sel_capitals_only,     7, 0, "Sets your drill for all CAPITAL letters ONLY; resets other selections"},
        { 9, 0, "  Do it ALL!                   F8", F8,    sel_do_it_all,         8, 0, "Sets up your drill list with ALL the letters and characters on the keyboard"},
        {10, 0, "  Choose Your Own...           F9", F9,    sel_choose_own,        9, 0, "Lets YOU choose the letters and characters you want to learn to type"},
        {11, 0, "  Return to MAIN Menu          \x11-", LEFT, cmd_back_to_main,    0, 0, "Display KEYSTRIDER's MAIN Menu "},
        {12, 0, "  Display Next Menu            -\x10", RIGHT, cmd_show_intermediate, 0, 0, "Take a look at the selections on the INTERMEDIATE EXERCISES Menu"},
        END}},

    {NO_WINDOW, 0, 0, 0, 8, "INTERMEDIATE EXERCISES", {
        { 1, 0, "  Begin Typing                F10", F10,   cmd_begin_typing,      0,  0, "Start typing your drill or exercise selected from this or another menu"},
        { 2, 0, "  Quick HELP Facility          F1", F1,    cmd_quick_help,        MENU_INTERMEDIATE, HELP_TOPIC_INTERMEDIATE, "Displays HELP Facility Menu for additional information and other help topics"},
        { 3, 0, "  WORDS - 3 Letter Groups      F2", F2,    cmd_word_exercise,     2, 32, "Exercise your basic typing skills by typing short 3-letter word groups"},
        { 4, 0, "  WORDS - 4 Letter Groups      F3", F3,    cmd_word_exercise,     3, 33, "Type short 4-letter word groups - try to stay ahead of the prompt"},
        { 5, 0, "  WORDS - 5 Letter Groups      F4", F4,    cmd_word_exercise,     4, 34, "Type 5-letter word groups - good for experienced typists"},
        { 6, 0, "  More WORDS                   F5", F5,    cmd_word_exercise,     5, 35, "Type words of various lengths - very comprehensive"},
        { 7, 0, "  PHRASES - Common Phrases     F6", F6,    cmd_word_exercise,     6, 36, "Type common everyday phrases - helps build finger coordination"},
        { 8, 0, "  Return to Previous Menu      \x11-", LEFT, cmd_back_to_beginner, 0, 0, "Display KEYSTRIDER's BEGINNER DRILLS Menu "},
        { 9, 0, "  Display Next Menu            -\x10", RIGHT, cmd_show_advanced,  0,  0, "Take a look at the selections on the ADVANCED EXERCISES Menu"},
        END}},

    {NO_WINDOW, 0, 0, 0, 7, "ADVANCED EXERCISES", {
        { 1, 0, "  Begin Typing                F10", F10,   cmd_begin_typing,      0,  0, "Start typing your drill or exercise selected from this or another menu"},
        { 2, 0, "  Quick HELP Facility          F1", F1,    cmd_quick_help,        MENU_ADVANCED, HELP_TOPIC_ADVANCED, "Displays HELP Facility Menu for additional information and other help topics"},
        { 3, 0, "  EASY Sentences               F2", F2,    cmd_text_exercise,     2, 42, "Practice typing easy sentences; little usage of caps and numbers"},
        { 4, 0, "  HARD Sentences               F3", F3,    cmd_text_exercise,     3, 43, "Practice typing complicated sentences; heavy usage of capitals and numbers"},
        { 5, 0, "  SHORT Paragraphs             F4", F4,    cmd_text_exercise,     4, 44, "Practice typing short paragraphs; good for intermediate & advanced typists"},
        { 6, 0, "  Type YOUR Own Text...        F5", F5,    cmd_own_text,          5, 99, "Type your own text; uses a TEXT input file that you specify."},
        { 7, 0, "  Return to Previous Menu      \x11-", LEFT, cmd_back_to_intermediate, 0, 0, "Display KEYSTRIDER's INTERMEDIATE EXERCISES Menu "},
        { 8, 0, "  Display Next Menu            -\x10", RIGHT, cmd_show_helpers,   0,  0, "Take a look at the selections on the KEYBOARD HELPERS Menu"},
        END}},

    {NO_WINDOW, 0, 0, 0, 11, "KEYBOARD HELPERS", {
        { 1, 0, "  Begin Typing                F10", F10,   cmd_begin_typing,      0, 0, "Start typing your drill or exercise selected from this or another menu"},
        { 2, 0, "  Quick HELP Facility          F1", F1,    cmd_quick_help,        MENU_HELPERS, HELP_TOPIC_HELPERS, "Displays HELP Facility Menu for additional information and other help topics"},
        { 3, 0, "  Quiet Mode                   F2", F2,    cmd_toggle_quiet,      5, 0, "Silent running; turns all sound on/off; good for office environment"},
        { 4, 0, "  Hidden Keys                  F3", F3,    cmd_toggle_hidden_keys, 0, 0, "Hide all the letters on the keycaps of the displayed keyboard; tricky!"},
        { 5, 0, "  Outline HOME Keys            F4", F4,    cmd_toggle_outline_home, 0, 0, "Draws box around the HOME keys: asdfjkl; good with Hidden Keys option"},
        { 6, 0, "\xFB 'BEEP' Keystroke Errors      F5", F5, cmd_toggle_beep,       5, 0, "Toggles the keystroke error sounds on/off; good for office environment"},
        { 7, 0, "  Align Finger Positions       F6", F6,    cmd_toggle_finger_lines, 0, 0, "Helps finger positioning; draws lines separating the keyboard columns"},
        { 8, 0, "\xFB Word Wrap During Exercises   F7", F7, cmd_toggle_word_wrap,  0, 0, "Pressing spacebar or Enter key acts as a carriage return during exercise"},
        { 9, 0, "  Reset Keyboard Helpers       F8", F8,    cmd_reset_helpers,     5, 7, "Sets the keyboard helper selections to their regular settings"},
        {10, 0, "  Change Drill Count...        F9", F9,    cmd_drill_count,       0, 0, "You can change how many letters and characters to type for each drill"},
        {11, 0, "  Return to Previous Menu      \x11-", LEFT, cmd_back_to_advanced, 0, 0, "Display KEYSTRIDER's ADVANCED EXERCISES Menu "},
        {12, 0, "  Display MAIN Menu            -\x10", RIGHT, cmd_helpers_to_main, 0, 0, "Displays KEYSTRIDER's MAIN Menu"},
        END}},

    {NO_WINDOW, 0, 0, 3, 11, "\xB5 ADD MORE LETTERS\xC6", {
        { 1, 0, "\xFB a s d f  j k l ;      ", NONE, nullptr,         1, 0, "asdfjkl;"},
        { 2, 0, "\xFB          + Space bar  ", NONE, nullptr,         1, 0, " "},
        { 3, 0, "                        ", NONE,    nullptr,         0, 0, nullptr},
        { 4, 0, "  Quick HELP          F1", NONE,    cmd_quick_help,  SLOT_LETTERS, HELP_TOPIC_LETTERS, nullptr},
        { 5, 0, "  e i   ( + Enter Key)  ", NONE,    nullptr,        STATE_OFF, 0, "ei\n"},
        { 6, 0, "  r u                   ", NONE,    nullptr,        STATE_OFF, 0, "ru"},
        { 7, 0, "  g h                   ", NONE,    nullptr,        STATE_OFF, 0, "gh"},
        { 8, 0, "  t y                   ", NONE,    nullptr,        STATE_OFF, 0, "ty"},
        { 9, 0, "  q w o p               ", NONE,    nullptr,        STATE_OFF, 0, "qwop"},
        {10, 0, "  c v n                 ", NONE,    nullptr,        STATE_OFF, 0, "cvn"},
        {11, 0, "  z x b m               ", NONE,    nullptr,        STATE_OFF, 0, "zxbm"},
        {12, 0, "  EXIT               ESC", NONE,    nullptr,        STATE_EXIT, 0, nullptr},
        END}},

    {NO_WINDOW, 0, 0, 0, 6, "\xB5 ADD NUMBERS \xC6", {
        { 1, 0, "  Quick HELP          F1", NONE,    cmd_quick_help,  SLOT_NUMBERS, HELP_TOPIC_NUMBERS, nullptr},
        { 2, 0, "\xFB NO NUMBERS            ", NONE, nullptr,        STATE_NONE, 0, nullptr},
        { 3, 0, "  4  5  6  7            ", NONE,    nullptr,        STATE_OFF, 0, "4567"},
        { 4, 0, "  3  8                  ", NONE,    nullptr,        STATE_OFF, 0, "38"},
        { 5, 0, "  2  9                  ", NONE,    nullptr,        STATE_OFF, 0, "29"},
        { 6, 0, "  1  0                  ", NONE,    nullptr,        STATE_OFF, 0, "10"},
        { 7, 0, "  EXIT               ESC", NONE,    nullptr,        STATE_EXIT, 0, nullptr},
        END}},

    {NO_WINDOW, 0, 0, 0, 10, "\xB5 ADD CAPITALS \xC6", {
        { 1, 0, "  Quick HELP          F1", NONE,    cmd_quick_help,  SLOT_CAPITALS, HELP_TOPIC_CAPITALS, nullptr},
        { 2, 0, "\xFB NO CAPS               ", NONE, nullptr,        STATE_NONE, 0, nullptr},
        { 3, 0, "  A S D F J K L         ", NONE,    nullptr,        STATE_OFF, 0, "ASDFJKL"},
        { 4, 0, "  E I                   ", NONE,    nullptr,        STATE_OFF, 0, "EI"},
        { 5, 0, "  R U                   ", NONE,    nullptr,        STATE_OFF, 0, "RU"},
        { 6, 0, "  G H                   ", NONE,    nullptr,        STATE_OFF, 0, "GH"},
        { 7, 0, "  T Y                   ", NONE,    nullptr,        STATE_OFF, 0, "TY"},
        { 8, 0, "  Q W O P               ", NONE,    nullptr,        STATE_OFF, 0, "QWOP"},
        { 9, 0, "  C V N                 ", NONE,    nullptr,        STATE_OFF, 0, "CVN"},
        {10, 0, "  Z X B M               ", NONE,    nullptr,        STATE_OFF, 0, "ZXBM"},
        {11, 0, "  EXIT               ESC", NONE,    nullptr,        STATE_EXIT, 0, nullptr},
        END}},
};
// clang-format on

namespace {

// The tables as they stand before any handler wrote to them, copied once
// before the program runs.
struct TablesAtStart {
    // A full second copy of the nine slots, with the same type and extent as MenuTable, so that
    // bytes can be copied either way. Labels are arrays inside MenuItem and are copied with it:
    // when menu_mark changes a check mark in MenuTable, the label here keeps its starting
    // character. Titles and descriptions are copied as pointers, which is enough because they
    // point to string literals that last for the whole run. A field pointing to memory that
    // handlers change would not be preserved this way; its contents would have to be copied too.
    MenuSlot slots[MENU_SLOTS];
    // The size is that of the whole array, since slots is a member array and not a pointer; it
    // covers nine slots of fifteen items, unused entries included. A raw byte copy is right just
    // as long as MenuSlot and MenuItem stay trivially copyable: a std::string label, for instance,
    // would end up with two objects owning one buffer. memcpy would take the destination without
    // the cast; the cast spells out that an object is being overwritten as plain bytes, which some
    // compilers otherwise warn about for class types.
    TablesAtStart() { std::memcpy(static_cast<void*>(slots), MenuTable, sizeof slots); }
};
// This object has to stay below MenuTable: objects in one source file are initialised in the order
// of their definitions, so the table holds its start values when the constructor reads it. No such
// order holds between source files. A static constructor elsewhere must therefore not write to
// MenuTable, as its change could be taken for a start value, nor call menu_tables_reset, which
// could run while this copy is still all zeros. The lists would then lose their end markers, with
// row 0 where END has 99. Being const, the copy stays as it was taken.
const TablesAtStart AtStart;

} // namespace

// Puts back more than labels: the highlighted item of every slot returns to 0, and window and
// created return to NO_WINDOW and 0. No window is closed on the way, so close open menus first,
// for instance with menu_close_all, which goes by the created state that this call wipes.
// CurrentMenu, CurrentItem and CurrentMenuWindow lie outside the table and keep their values;
// menu_engine_reset is the call that covers the current menu and item too. Calling this twice
// gives the same result as calling it once.
void menu_tables_reset() {
    // Check marks and check-list states are restored in one copy, so they agree again afterwards.
    // Suppose the user has added "e i", item 4 of SLOT_LETTERS: its label returns to a leading
    // blank and its state to STATE_OFF, while items 0 and 1, the home keys and the space bar,
    // return to a check mark and state 1. The table is overwritten in place, so pointers to its
    // items stay valid but see the start values from here on. Nothing is painted; a window on the
    // screen keeps its old text.
    std::memcpy(static_cast<void*>(MenuTable), AtStart.slots, sizeof MenuTable);
}
