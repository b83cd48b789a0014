// SPDX-License-Identifier: GPL-3.0-or-later
// tests/tools/test_make_font.cpp: the 8 x 8 font as the build packs it: our
// capitals in place of the font's, each unlike its small letter, as tall as
// the cell allows under its mark and within the cell's gaps; the rest of the
// font as the console-data package has it.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "font_capitals.h"
#include "platform/hosts/host_headless.h"
#include "platform/output/render.h"

namespace {

// The glyphs of a gzip'd PSF1 font of 8-row glyphs.
std::vector<uint8_t> glyphs_of(const std::string& path) {
    std::vector<uint8_t> psf;
    gzFile in = gzopen(path.c_str(), "rb");
    if (!in) return psf;
    uint8_t chunk[4096];
    int got;
    while ((got = gzread(in, chunk, sizeof chunk)) > 0) psf.insert(psf.end(), chunk, chunk + got);
    gzclose(in);
    return psf.size() >= 4 + 256 * 8 ? std::vector<uint8_t>(psf.begin() + 4, psf.begin() + 4 + 2048)
                                     : std::vector<uint8_t>();
}

} // namespace

TEST(MakeFont, TheCapitalsAreOursAndReadAsCapitals) {
    headless::reset(); // the build's fonts loaded
    ASSERT_GT(CAPITAL_GLYPH_COUNT, 3u);
    for (size_t i = 0; i < CAPITAL_GLYPH_COUNT; ++i) {
        const CapitalGlyph& c = CAPITAL_GLYPHS[i];
        SCOPED_TRACE(static_cast<int>(c.code));
        uint8_t ours[CAPITAL_GLYPH_ROWS];
        capital_glyph_bytes(c, ours);
        const uint8_t* loaded = font_glyph_8x8(c.code);
        const uint8_t* small = font_glyph_8x8(c.small);
        bool unlike_small = false;
        for (int y = 0; y < CAPITAL_GLYPH_ROWS; ++y) {
            EXPECT_EQ(std::string(c.rows[y]).find_first_not_of("#."), std::string::npos);
            EXPECT_EQ(std::string(c.rows[y]).size(), 8u);
            EXPECT_EQ(loaded[y], ours[y]) << "row " << y << " as the program draws it";
            if (loaded[y] != small[y]) unlike_small = true;
            // Ink on every row above the last: the mark and the capital under it
            // with no row between them, as tall as a plain capital.
            if (y < CAPITAL_GLYPH_ROWS - 1) {
                EXPECT_NE(ours[y], 0) << "row " << y;
            }
            EXPECT_EQ(ours[y] & 1, 0) << "the right column stays blank, row " << y;
        }
        EXPECT_EQ(ours[CAPITAL_GLYPH_ROWS - 1], 0) << "the bottom row stays blank";
        EXPECT_TRUE(unlike_small);
    }
}

TEST(MakeFont, EveryOtherGlyphIsThePackages) {
    const std::vector<uint8_t> packed = glyphs_of(headless::home_dir() + "cp865-8x8.psf.gz");
    const std::vector<uint8_t> source = glyphs_of(KSTRIDER_CONSOLE_FONT_8X8);
    ASSERT_EQ(packed.size(), 2048u);
    ASSERT_EQ(source.size(), 2048u);
    int changed = 0;
    for (int code = 0; code < 256; ++code) {
        bool ours = false;
        for (size_t i = 0; i < CAPITAL_GLYPH_COUNT; ++i) ours |= CAPITAL_GLYPHS[i].code == code;
        const bool same = std::equal(packed.begin() + 8 * code, packed.begin() + 8 * code + 8,
                                     source.begin() + 8 * code);
        if (!ours) {
            EXPECT_TRUE(same) << "glyph " << code;
        }
        changed += same ? 0 : 1;
    }
    EXPECT_EQ(changed, static_cast<int>(CAPITAL_GLYPH_COUNT)) << "each of ours unlike the font's";
}
