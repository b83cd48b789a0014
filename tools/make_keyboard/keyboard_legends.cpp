// SPDX-License-Identifier: GPL-3.0-or-later
// tools/make_keyboard/keyboard_legends.cpp: legends from UTF-8 to the glyphs
// of the PC's character set, and glyphs put at any pixel of the screen.
#include "keyboard_legends.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/utf8.h"
#include "platform/libraries/graphics.h"
#include "platform/machine/cp437.h"
#include "platform/machine/pc.h"

namespace {

constexpr int GLYPH_CELL_X = 0, GLYPH_CELL_Y = 0; // text row 1, column 1
constexpr int WHITE = 3;

// clang-format off
// The signs of our own: eight rows of eight pixels, '#' ink.
const char* const OWN_GLYPHS[2][8] = {
    {"....##..", "...##...", "..##....", "........", "........", "........", "........", "........"},
    {"........", "##...##.", "##...##.", "........", "........", "........", "........", "........"},
};
// The tall capitals: CP437 code, the plain capital drawn under the mark, the
// mark's rows as the font draws them over its small letter (a row of space
// between it and the capital).
struct TallCapital { int glyph; uint8_t capital; const char* mark[2]; };
const TallCapital TALL_CAPITALS[] = {
    {0x8E, 'A', {"##...##.", nullptr}}, {0x99, 'O', {"##...##.", nullptr}},
    {0x9A, 'U', {"##...##.", nullptr}}, {0xA5, 'N', {".###.##.", "##.###.."}},
    {0x90, 'E', {"....##..", "...##..."}},
};
// clang-format on

const TallCapital* tall_capital_of(int glyph) {
    for (const TallCapital& t : TALL_CAPITALS)
        if (t.glyph == glyph) return &t;
    return nullptr;
}

int tall_capital(int glyph) {
    const TallCapital* t = tall_capital_of(glyph);
    return t ? t->capital : 0;
}

int mark_rows(const TallCapital& t) {
    return t.mark[1] ? 2 : 1;
}

void plot(int x, int y) {
    gfx_set_color(0);
    gfx_rectangle(GFX_FILL, x, y, x, y);
}

// The glyph of a code point: the printable ASCII characters, the upper
// half, the section sign, which the PC keeps among the control codes, and the
// accents that the keycaps print and code page 437 lacks.
int glyph_of(long cp) {
    constexpr long SECTION_SIGN = 0xA7, DIAERESIS = 0xA8, ACUTE = 0xB4;
    constexpr uint8_t CP437_SECTION_SIGN = 21;
    if (cp == SECTION_SIGN) return CP437_SECTION_SIGN;
    if (cp == ACUTE) return GLYPH_ACUTE;
    if (cp == DIAERESIS) return GLYPH_DIAERESIS;
    return cp > 0 ? cp437_from_unicode(static_cast<uint32_t>(cp)) : 0;
}

// A lower-case letter and its capital: ASCII, and the Latin-1 letters from
// U+00E0, whose capitals stand 0x20 lower.
bool letter_pair(long plain, long shifted) {
    if (plain >= 'a' && plain <= 'z') return shifted == plain - 32;
    return plain >= 0xE0 && plain <= 0xFE && plain != 0xF7 && shifted == plain - 0x20;
}

} // namespace

long one_code_point(const char* text) {
    if (text == nullptr || text[0] == 0) return 0;
    const size_t length = std::strlen(text);
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    if (utf8_sequence_length(s, length) != length) return -1;
    size_t taken = 0;
    return static_cast<long>(utf8_decode(s, &taken));
}

std::string cp437_text(const char* utf8, const char* what) {
    std::string out;
    const auto* s = reinterpret_cast<const unsigned char*>(utf8);
    size_t length = std::strlen(utf8);
    while (length > 0) {
        size_t taken = utf8_sequence_length(s, length);
        uint32_t cp = taken ? utf8_decode(s, &taken) : 0;
        // Control codes stand for themselves: 17 the Enter key of the lists,
        // the arrows of the named keys.
        uint8_t ch = taken && cp < 32 ? static_cast<uint8_t>(cp) : cp437_from_unicode(cp);
        if (taken == 0 || ch == 0) {
            std::fprintf(stderr, "make_keyboard: %s: a character code page 437 lacks\n", what);
            std::exit(1);
        }
        out += static_cast<char>(ch);
        s += taken;
        length -= taken;
    }
    return out;
}

int glyph_rows_above(int glyph) {
    const TallCapital* t = tall_capital_of(glyph);
    return t ? mark_rows(*t) + 1 : 0;
}

// The graphics layer writes text in whole cells of the 40 x 25 grid, so a
// glyph is written into a scratch cell and moved from there. Written in the
// face colour and put with exclusive or onto a face of that colour, its ink
// comes out blue and the rest of the cell leaves the face as it was.
Ink glyph_ink(int glyph) {
    if (glyph >= GLYPH_ACUTE) {
        const char* const* rows = OWN_GLYPHS[glyph - GLYPH_ACUTE];
        int first = 8, last = -1;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (rows[y][x] == '#') {
                    first = x < first ? x : first;
                    last = x > last ? x : last;
                }
        return last < 0 ? Ink{0, 0} : Ink{first, last - first + 1};
    }
    if (tall_capital(glyph)) return glyph_ink(tall_capital(glyph));
    const uint8_t ch = static_cast<uint8_t>(glyph);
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

void draw_glyph(int x, int y, int glyph, int face) {
    Ink ink = glyph_ink(glyph);
    if (ink.width == 0) return;
    if (glyph >= GLYPH_ACUTE) {
        const char* const* rows = OWN_GLYPHS[glyph - GLYPH_ACUTE];
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 8; ++column)
                if (rows[row][column] == '#') plot(x + column - ink.left, y + row);
        return;
    }
    if (const TallCapital* t = tall_capital_of(glyph)) {
        // The mark of the font's own glyph, over the whole capital.
        draw_glyph(x, y, t->capital, face);
        const int top = y - glyph_rows_above(glyph);
        for (int row = 0; row < mark_rows(*t); ++row)
            for (int column = 0; column < 8; ++column)
                if (t->mark[row][column] == '#') plot(x + column - ink.left, top + row);
        return;
    }
    const uint8_t ch = static_cast<uint8_t>(glyph);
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
        legends.unicode[level] = cps[level];
        const int glyph = legends.glyph[level];
        legends.code[level] =
            (glyph >= 32 && glyph < 127) || (glyph >= 128 && glyph < 256) ? glyph : 0;
        legends.dead[level] = (keys.dead >> level) & 1;
    }
    legends.letter = letter_pair(cps[0], cps[1]);
    return legends;
}
