// SPDX-License-Identifier: GPL-3.0-or-later
// tools/make_keyboard/keyboard_layouts.h: what is printed on the keys of
// each keyboard we ship and the four character lists of its file. The
// physical keys (a US PC main block) are the same for every layout.
#pragma once

struct KeyboardLayout {
    const char* file_name; // written as "<file_name>.fil"
    int kind;              // the keyboard-kind word
    // The character keys of the four upper rows, left to right, two
    // characters a key: unshifted, shifted. The rows hold 13, 13, 11 and 10
    // keys (the number row, the Tab row with the backslash key, the Caps Lock
    // row and the Shift row).
    const char* rows[4];
    const char* letter_list; // the nine home-drill characters first; 17 the Enter key
    const char* number_list;
    const char* symbol_list; // its first "~" stands for the period
    const char* capital_list;
};

extern const KeyboardLayout LAYOUT_US;
extern const KeyboardLayout LAYOUT_DVORAK;

// The layout of a name given to the tool ("us", "dvorak"), or null.
const KeyboardLayout* layout_named(const char* name);
