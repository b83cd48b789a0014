// SPDX-License-Identifier: GPL-3.0-or-later
// tools/make_font/font_capitals.h: capitals of our own drawing for the 8 x 8
// console font, whose Ö Ü É Ñ stand no taller than small letters under
// their marks (Öl read as öl on the lessons' graphics screen). Its Ä is
// already the capital A under the dots, and stays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int CAPITAL_GLYPH_ROWS = 8;

// One glyph: its code page 437 code, the code of its small letter and its
// rows, '#' ink, the top row first. The mark takes the top row and the
// capital the six below it, so that the bottom row and the right column stay
// blank between characters and lines, as in the rest of the font. The dots
// stand where the capital's top row leaves room for them to show.
struct CapitalGlyph {
    uint8_t code;
    uint8_t small;
    const char* rows[CAPITAL_GLYPH_ROWS];
};
extern const CapitalGlyph CAPITAL_GLYPHS[];
extern const size_t CAPITAL_GLYPH_COUNT;

// The glyph's rows as the font stores them: a byte a row, the leftmost
// pixel in the high bit.
void capital_glyph_bytes(const CapitalGlyph& glyph, uint8_t rows[CAPITAL_GLYPH_ROWS]);
// An 8 x 8 PSF1 font of 256 glyphs with CAPITAL_GLYPHS drawn into it; false
// (the font untouched) for anything else.
bool font_patch_capitals(std::vector<uint8_t>* psf);
