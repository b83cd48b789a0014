// SPDX-License-Identifier: GPL-3.0-or-later
// tools/make_font/font_capitals.cpp: the capitals drawn into the 8 x 8 font.
#include "font_capitals.h"

namespace {

constexpr uint8_t PSF1_MAGIC[2] = {0x36, 0x04};
// A PSF1 file opens with two magic bytes, a mode byte and the glyph height; the glyphs follow in
// order of their codes.
constexpr size_t PSF1_HEADER = 4, GLYPHS = 256;
constexpr uint8_t PSF1_512_GLYPHS = 0x01;

} // namespace

// clang-format off
const CapitalGlyph CAPITAL_GLYPHS[] = {
    {0x99, 0x94, {"##...##.", ".#####..", "##...##.", "##...##.", "##...##.", "##...##.", ".#####..", "........"}}, // Ö
    {0x9A, 0x81, {"..#.#...", "##...##.", "##...##.", "##...##.", "##...##.", "##...##.", ".#####..", "........"}}, // Ü
    {0x90, 0x82, {"....##..", "#######.", "##......", "#####...", "##......", "##......", "#######.", "........"}}, // É
    {0xA5, 0xA4, {".###.##.", "##...##.", "###..##.", "####.##.", "##.####.", "##..###.", "##...##.", "........"}}, // Ñ
};
// clang-format on
const size_t CAPITAL_GLYPH_COUNT = sizeof CAPITAL_GLYPHS / sizeof CAPITAL_GLYPHS[0];

void capital_glyph_bytes(const CapitalGlyph& glyph, uint8_t rows[CAPITAL_GLYPH_ROWS]) {
    for (int y = 0; y < CAPITAL_GLYPH_ROWS; ++y) {
        uint8_t bits = 0;
        // Column 0 is the high bit: "##...##." sets 0x80, 0x40, 0x04 and 0x02, which makes 0xC6.
        for (int x = 0; x < 8; ++x)
            if (glyph.rows[y][x] == '#') bits |= static_cast<uint8_t>(0x80 >> x);
        rows[y] = bits;
    }
}

bool font_patch_capitals(std::vector<uint8_t>* psf) {
    std::vector<uint8_t>& font = *psf;
    // The size is tested first, so the header bytes can be read even from an empty vector. At
    // least 4 + 256 * 8 = 2052 bytes are needed; anything beyond them is accepted and left as it
    // was.
    if (font.size() < PSF1_HEADER + GLYPHS * CAPITAL_GLYPH_ROWS || font[0] != PSF1_MAGIC[0] ||
        font[1] != PSF1_MAGIC[1] || (font[2] & PSF1_512_GLYPHS) != 0 ||
        font[3] != CAPITAL_GLYPH_ROWS)
        return false;
    // Glyph 0x99 (153) starts at 4 + 8 * 153 = 1228. A code is one byte, so even 255 ends within
    // the 2052 bytes checked above.
    for (size_t i = 0; i < CAPITAL_GLYPH_COUNT; ++i)
        capital_glyph_bytes(CAPITAL_GLYPHS[i],
                            &font[PSF1_HEADER + CAPITAL_GLYPH_ROWS * CAPITAL_GLYPHS[i].code]);
    return true;
}
