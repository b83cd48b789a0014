// SPDX-License-Identifier: GPL-3.0-or-later
// tools/make_keyboard/keyboard_legends.h: the legends of a character key as
// the picture draws them (CP437 glyphs of the graphics font) and as the
// drills type them (the printable ASCII characters, which alone get a key
// record), and glyphs drawn at any pixel.
#pragma once

#include <cstdint>

#include "keyboard_layouts.h"

// The columns of an 8 x 8 glyph cell that its ink covers; width 0 for none.
struct Ink {
    int left, width;
};
Ink glyph_ink(uint8_t ch);
// Draws the glyph with its ink's left column at x and its cell's top at y,
// onto a face of colour `face` (its ink comes out in colour 0).
void draw_glyph(int x, int y, uint8_t ch, int face);

// One key's legends, plain, shifted and AltGr.
struct Legends {
    uint8_t glyph[3]; // the CP437 glyph drawn for it; 0: none (no legend, or no glyph)
    int code[3];      // the character typed when it is printable ASCII, else 0
    bool dead[3];
    bool letter; // plain is a letter and shifted its capital: the capital stands for both
};

// Decodes one key's legends; a legend of more than one character ends the
// tool with a message.
Legends legends_decode(const KeyLegends& keys);
