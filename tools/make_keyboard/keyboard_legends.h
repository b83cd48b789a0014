// SPDX-License-Identifier: GPL-3.0-or-later
// tools/make_keyboard/keyboard_legends.h: the legends of a character key as
// the picture draws them (CP437 glyphs of the graphics font) and as the
// drills type them (the printable characters of code page 437, each of which
// gets a key record), and glyphs drawn at any pixel.
#pragma once

#include <cstdint>
#include <string>

#include "keyboard_layouts.h"

// A glyph: a CP437 code of the graphics font (0..255), or one of the
// keycaps' signs the font lacks, which the tool draws itself.
constexpr int GLYPH_ACUTE = 256, GLYPH_DIAERESIS = 257;

// The columns of an 8 x 8 glyph cell that its ink covers; width 0 for none.
struct Ink {
    int left, width;
};
Ink glyph_ink(int glyph);
// Rows of ink above the cell: the capitals whose mark must share the cell
// with them (Ä Ö Ü Ñ É) are drawn on a key as the plain capital with the
// mark above it, where the key has the room.
int glyph_rows_above(int glyph);
// Draws the glyph with its ink's left column at x and its cell's top at y,
// onto a face of colour `face` (its ink comes out in colour 0).
void draw_glyph(int x, int y, int glyph, int face);

// One key's legends, plain, shifted and AltGr.
struct Legends {
    int glyph[3];    // the glyph drawn for it; 0: none (no legend, or no glyph)
    int code[3];     // the CP437 character typed (printable ASCII or 128..255), else 0
    long unicode[3]; // the legend's code point; 0: none
    bool dead[3];
    bool letter; // plain is a letter and shifted its capital: the capital stands for both
};

// Decodes one key's legends; a legend of more than one character ends the
// tool with a message.
Legends legends_decode(const KeyLegends& keys);
// One UTF-8 character as CP437 (0: none), or -1 when the text is not one
// well-formed character; a list of such characters as CP437 bytes (the tool
// ends with a message at a character code page 437 lacks).
long one_code_point(const char* text);
std::string cp437_text(const char* utf8, const char* what);
