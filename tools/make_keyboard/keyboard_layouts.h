// SPDX-License-Identifier: GPL-3.0-or-later
// tools/make_keyboard/keyboard_layouts.h: the keyboards we ship: which main
// block each one has (ANSI or ISO), what is printed on its character keys
// and the four character lists of its file.
#pragma once

// ANSI: the US main block (a long left Shift, a one-row Enter, the backslash
// key above it). ISO: the extra key between the left Shift and Z, the key
// left of a two-row Enter, AltGr in place of the right Alt.
enum class Geometry { ansi, iso };

// What one character key types and shows: unshifted, with Shift and with
// AltGr, each one character in UTF-8 or "" for none. `dead` marks with bits
// 1, 2 and 4 the legends that are dead keys (they type with the key that
// follows); such a character is drilled on its dead key only when no other
// key types it.
struct KeyLegends {
    const char* plain;
    const char* shifted = nullptr;
    const char* altgr = nullptr;
    int dead = 0;
};

// clang-format off
// The character keys of each row, left to right: the number row, the Tab
// row, the Caps Lock row and the Shift row.
constexpr int ANSI_ROW_KEYS[4] = {13, 13, 11, 10}; // the Tab row ends with the backslash key
constexpr int ISO_ROW_KEYS[4]  = {13, 12, 12, 11}; // the Caps Lock row ends with the key left of
                                                  // Enter; the Shift row starts with the extra key
// clang-format on

// One row of character keys: its legends and how many keys it holds.
struct LegendRow {
    const KeyLegends* keys;
    int count;
};
template <int N> constexpr LegendRow legend_row(const KeyLegends (&keys)[N]) {
    return {keys, N};
}

// A character typed with a dead key: the dead key's legend, the key pressed
// after it (a plain legend, or " " for the space bar) and what the two type.
struct DeadCompose {
    const char* dead;
    const char* base;
    const char* result;
};
struct ComposeList {
    const DeadCompose* entries;
    int count;
};
template <int N> constexpr ComposeList compose_list(const DeadCompose (&entries)[N]) {
    return {entries, N};
}

// The legends of the named keys where a keyboard's keycaps print their own
// words; null: the common ones.
struct NamedLegends {
    const char* ctrl = nullptr;
    const char* caps = nullptr;     // "\n" splits two lines
    bool caps_is_backspace = false; // the layout types Backspace at the Caps Lock key
};

// The letter groups of ADD MORE LETTERS: how many characters of the
// LetterList after the home keys and the space each of the seven takes (the
// last the rest); all 0: the sizes of the menu's own groups.
struct LetterGroups {
    int size[7];
};

struct KeyboardLayout {
    const char* name;  // the tool's name and the file's: "<name>.fil"
    const char* alias; // another name the tool takes for it, or null
    const char* title; // the layout, as the documentation names it
    int kind;          // the keyboard-kind word
    Geometry geometry;
    LegendRow rows[4];
    // The four lists in UTF-8, as code page 437 writes them into the file; a
    // list longer than its 40-byte field goes whole into the block.
    const char* letter_list; // the home keys and the space first; 17 the Enter key
    const char* number_list;
    const char* symbol_list; // its first "~" stands for the period
    const char* capital_list;
    const char* language = "en"; // the lessons' language, written into the block when not "en"
    ComposeList composed = {nullptr, 0};
    LetterGroups groups = {};
    NamedLegends named = {};
};

extern const KeyboardLayout KEYBOARD_LAYOUTS[];
extern const int KEYBOARD_LAYOUT_COUNT;

// The layout of a name given to the tool (a file name such as "german", or
// an alias such as "us"), or null.
const KeyboardLayout* layout_named(const char* name);
// The number of character keys in row `row` (0..3) of the layout's block.
int layout_row_keys(const KeyboardLayout& layout, int row);
// Whether each row of the layout has as many legends as its block has keys.
bool layout_rows_complete(const KeyboardLayout& layout);
