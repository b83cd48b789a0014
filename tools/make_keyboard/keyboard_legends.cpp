// SPDX-License-Identifier: GPL-3.0-or-later
// tools/make_keyboard/keyboard_legends.cpp: legends from UTF-8 to the glyphs
// of the PC's character set, and glyphs put at any pixel of the screen.
#include "keyboard_legends.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/desktop.h"
#include "platform/graphics.h"
#include "platform/pc.h"
#include "platform/utf8.h"

namespace {

constexpr int GLYPH_CELL_X = 0, GLYPH_CELL_Y = 0; // text row 1, column 1
constexpr int WHITE = 3;

// Decodes the one character of `text` (UTF-8); 0 for none, -1 when the text
// is not exactly one well-formed character.
long one_code_point(const char* text) {
    if (text == nullptr || text[0] == 0) return 0;
    const size_t length = std::strlen(text);
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    if (utf8_sequence_length(s, length) != length) return -1;
    size_t taken = 0;
    return static_cast<long>(utf8_decode(s, &taken));
}

// The CP437 glyph of a code point: the printable ASCII characters, the upper
// half, and the section sign, which the PC keeps among the control codes.
uint8_t glyph_of(long cp) {
    constexpr long SECTION_SIGN = 0xA7;
    constexpr uint8_t CP437_SECTION_SIGN = 21;
    if (cp == SECTION_SIGN) return CP437_SECTION_SIGN;
    return cp > 0 ? cp437_from_unicode(static_cast<uint32_t>(cp)) : 0;
}

// A lower-case letter and its capital: ASCII, and the Latin-1 letters from
// U+00E0, whose capitals stand 0x20 lower.
bool letter_pair(long plain, long shifted) {
    if (plain >= 'a' && plain <= 'z') return shifted == plain - 32;
    return plain >= 0xE0 && plain <= 0xFE && plain != 0xF7 && shifted == plain - 0x20;
}

} // namespace

// The graphics layer writes text in whole cells of the 40 x 25 grid, so a
// glyph is written into a scratch cell and moved from there. Written in the
// face colour and put with exclusive or onto a face of that colour, its ink
// comes out blue and the rest of the cell leaves the face as it was.
Ink glyph_ink(uint8_t ch) {
    static Ink cache[256];
    static bool known[256];
    if (known[ch]) return cache[ch];
    char text[2] = {static_cast<char>(ch), 0};
    gfx_set_text_color(WHITE);
    gfx_set_text_position(1, 1);
    gfx_out_text(text);
    int first = 8, last = -1;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (Pc.pixels[GLYPH_CELL_Y + y][GLYPH_CELL_X + x] != 0) {
                if (x < first) first = x;
                if (x > last) last = x;
            }
    known[ch] = true;
    cache[ch] = last < 0 ? Ink{0, 0} : Ink{first, last - first + 1};
    return cache[ch];
}

void draw_glyph(int x, int y, uint8_t ch, int face) {
    Ink ink = glyph_ink(ch);
    if (ink.width == 0) return;
    char text[2] = {static_cast<char>(ch), 0};
    gfx_set_text_color(face);
    gfx_set_text_position(1, 1);
    gfx_out_text(text);
    uint8_t cell[4 + 2 * 8];
    gfx_get_image(GLYPH_CELL_X + ink.left, GLYPH_CELL_Y, GLYPH_CELL_X + ink.left + ink.width - 1,
                  GLYPH_CELL_Y + 7, cell, sizeof cell);
    gfx_put_image(x, y, cell, sizeof cell, GFX_XOR);
}

Legends legends_decode(const KeyLegends& keys) {
    const char* texts[3] = {keys.plain, keys.shifted, keys.altgr};
    long cps[3];
    Legends legends = {};
    for (int level = 0; level < 3; ++level) {
        cps[level] = one_code_point(texts[level]);
        if (cps[level] < 0) {
            std::fprintf(stderr, "make_keyboard: the legend \"%s\" is not one character\n",
                         texts[level]);
            std::exit(1);
        }
        legends.glyph[level] = glyph_of(cps[level]);
        legends.code[level] =
            cps[level] >= 32 && cps[level] < 127 ? static_cast<int>(cps[level]) : 0;
        legends.dead[level] = (keys.dead >> level) & 1;
    }
    legends.letter = letter_pair(cps[0], cps[1]);
    return legends;
}
