// SPDX-License-Identifier: GPL-3.0-or-later
// tests/platform/test_render.cpp: the rendering contract: exact pixels of
// the text mode with blinking and cursor shapes, the four-colour mode's
// palettes and background, PNG screenshots and text dumps.
#include <gtest/gtest.h>

#include <png.h>
#include <sys/stat.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/hosts/host_headless.h"
#include "platform/libraries/graphics.h"
#include "platform/machine/cp437.h"
#include "platform/machine/pc.h"
#include "platform/output/render.h"
#include "platform/output/render_packed.h"
#include "scratch.h"

namespace {

// Fixture for tests that set up the global Pc and check the pixels drawn from it. The buffer
// belongs to the fixture, and GoogleTest builds a new one for each test, so no picture carries
// over.
class Render : public ::testing::Test {
  protected:
    // Pc outlives a test, so without this reset the cells, cursor or video mode set by one test
    // would show up in the next.
    void SetUp() override { headless::reset(); }
    std::vector<uint32_t> rgb = std::vector<uint32_t>(RENDER_WIDTH * RENDER_HEIGHT);
    // The picture is stored row by row as 0xRRGGBB. Nothing checks the range: x must stay within 0
    // to 639 and y within 0 to 399.
    uint32_t at(int x, int y) const { return rgb[y * RENDER_WIDTH + x]; }
    void render(bool blink_on) { render_screen(Pc, blink_on, rgb.data()); }
};

TEST_F(Render, FontsAreLoadedAndMissingOnesNamed) {
    // The full block is solid in both fonts; the blank is empty.
    for (int y = 0; y < 16; ++y) EXPECT_EQ(font_glyph_8x16(0xDB)[y], 0xFF);
    for (int y = 0; y < 8; ++y) EXPECT_EQ(font_glyph_8x8(0xDB)[y], 0xFF);
    for (int y = 0; y < 16; ++y) EXPECT_EQ(font_glyph_8x16(' ')[y], 0);
    std::string error;
    EXPECT_FALSE(font_load("/nonexistent/", &error));
    EXPECT_NE(error.find("default8x16.psf.gz"), std::string::npos);
    EXPECT_EQ(font_glyph_8x16(0xDB)[0], 0xFF); // a failed load keeps the fonts
}

// Writes a gzip file of the given bytes.
void write_gzip(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The ASSERT below returns from this helper only. The calling test carries on, with the
    // failure recorded.
    gzFile file = gzopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    gzwrite(file, bytes.data(), static_cast<unsigned>(bytes.size()));
    gzclose(file);
}

// A PSF1 font of 256 glyphs `height` rows high, glyph n filled with n.
std::vector<uint8_t> psf1(int height, int glyphs = 256) {
    // The four header bytes are the two magic bytes, the mode and the glyph height. Mode 0
    // promises 256 glyphs, so psf1(16, 255) makes a file that ends 16 bytes short of what its
    // header says.
    std::vector<uint8_t> font = {0x36, 0x04, 0x00, static_cast<uint8_t>(height)};
    for (int g = 0; g < glyphs; ++g) font.insert(font.end(), height, static_cast<uint8_t>(g));
    return font;
}

// A PSF2 font filled the other way round, glyph n with 255 - n, so a glyph's value tells which
// file it came from. The width goes into the header only: the data stays at one byte a row even
// for psf2(16, 9), where 9 pixels would need two.
std::vector<uint8_t> psf2(int height, int width) {
    std::vector<uint8_t> font = {0x72, 0xB5, 0x4A, 0x86};
    // PSF2 header fields are 32 bits wide, least significant byte first: 256 becomes 00 01 00 00.
    auto word = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) font.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    word(0);                             // version
    word(32);                            // header size
    word(0);                             // flags
    word(256);                           // glyphs
    word(static_cast<uint32_t>(height)); // bytes a glyph (one a row at 8 pixels)
    word(static_cast<uint32_t>(height));
    word(static_cast<uint32_t>(width));
    for (int g = 0; g < 256; ++g) font.insert(font.end(), height, static_cast<uint8_t>(255 - g));
    return font;
}

// The case that loads must stay last. The failing ones expect the solid block of the font loaded
// before them, and after the PSF2 font has loaded glyph 0xDB holds 255 - 219 = 36 instead.
TEST_F(Render, FontFilesOfBothPsfVersionsAndBrokenOnes) {
    struct Case {
        const char* what;
        std::vector<uint8_t> text_font, graphics_font;
        bool loads;
    };
    std::vector<uint8_t> garbage(3000, 0x5A);
    const Case cases[] = {
        {"short of glyphs", psf1(16, 255), psf1(8), false},
        {"8x8 given as the 8x16", psf1(8), psf1(8), false},
        {"not a font", garbage, psf1(8), false},
        {"PSF2 9 pixels wide", psf2(16, 9), psf1(8), false},
        {"PSF2 and PSF1", psf2(16, 8), psf1(8), true},
    };
    const std::string& dir = scratch::test_dir();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files are written anew for each case, so no font of an earlier case can be picked
        // up.
        write_gzip(dir + "default8x16.psf.gz", c.text_font);
        write_gzip(dir + "cp865-8x8.psf.gz", c.graphics_font);
        std::string error;
        EXPECT_EQ(font_load(dir, &error), c.loads) << error;
        if (!c.loads) {
            // In each failing case the 8x16 file is the bad one and the 8x8 file is good, so the
            // message has to name the former.
            EXPECT_NE(error.find("default8x16.psf.gz"), std::string::npos);
            EXPECT_EQ(font_glyph_8x16(0xDB)[5], 0xFF); // the loaded fonts stay
        }
    }
    // 'A' is 65: the 8x16 font gives 190 from the PSF2 file and the 8x8 font 65 from the PSF1
    // file, so each came from its own file.
    EXPECT_EQ(font_glyph_8x16('A')[3], 255 - 'A');
    EXPECT_EQ(font_glyph_8x8('A')[7], 'A');
}

TEST_F(Render, TextCellsUseTheGlyphAndTheCgaColours) {
    Pc.text[0][0] = {'A', 0x1E};  // yellow on blue
    Pc.text[1][1] = {0xDB, 0x4C}; // light red block on red
    Pc.cursor_start = 32;         // hidden
    render(true);
    // Bit 7 of a glyph row is its leftmost pixel, hence the mask 0x80 >> x below.
    const uint8_t* glyph = font_glyph_8x16('A');
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(at(x, y), (glyph[y] & (0x80 >> x)) ? 0xFFFF55u : 0x0000AAu);
    // The cell in row 1, column 1 covers x 8 to 15 and y 16 to 31. These are its opposite corners.
    EXPECT_EQ(at(8, 16), 0xFF5555u);
    EXPECT_EQ(at(15, 31), 0xFF5555u);
    EXPECT_EQ(at(16, 16), 0x000000u); // the next cell: blank on black
    EXPECT_EQ(at(639, 399), 0x000000u);
}

TEST_F(Render, Bit7BlinksTheForeground) {
    // 0xAE is the blink bit plus 0x2E, yellow on green. If bit 7 brightened the background
    // instead, the off phase would show 0x55FF55 and not 0x00AA00.
    Pc.text[2][3] = {0xDB, 0xAE}; // blinking yellow block on green
    Pc.cursor_start = 32;
    render(true);
    EXPECT_EQ(at(3 * 8 + 4, 2 * 16 + 8), 0xFFFF55u);
    render(false);
    EXPECT_EQ(at(3 * 8 + 4, 2 * 16 + 8), 0x00AA00u);
}

TEST_F(Render, CursorShapes) {
    struct Case {
        int start, end;
        int first_line, last_line; // in the 16-line cell; -1 for none
    };
    // clang-format off
    // Columns: shape start, shape end, first and last lines drawn.
    const Case cases[] = {
        {6, 7,    12, 15},  // 8-line shape, doubled
        {4, 7,     8, 15},  // the dialogs' half block
        {0, 7,     0, 15},
        {12, 13,  12, 13},  // a 16-line shape as it stands
        {7, 7,    14, 15},  // one line of an 8-line shape
        {14, 20,  14, 15},  // cut at the cell
        {7, 6,    -1, -1},  // start after end: hidden
        {32 | 6, 7, -1, -1},  // the BIOS's hidden bit
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << ".." << c.end);
        // A blank cell has no glyph pixels, so whatever appears in the foreground colour is the
        // cursor. Row 5, column 10 starts at x 80, y 80; the BDA holds the column first, then the
        // row.
        Pc.text[5][10] = {' ', 0x1A}; // light green on blue
        Pc.bda[BDA_CURSOR_POS] = 10;
        Pc.bda[BDA_CURSOR_POS + 1] = 5;
        Pc.cursor_start = c.start;
        Pc.cursor_end = c.end;
        render(true);
        // The column moves on with the line, so the samples run diagonally through the cell and
        // reach all eight columns.
        for (int line = 0; line < 16; ++line) {
            bool lit = line >= c.first_line && line <= c.last_line;
            ASSERT_EQ(at(80 + line % 8, 80 + line), lit ? 0x55FF55u : 0x0000AAu) << line;
        }
        render(false); // the cursor blinks with the blink phase
        EXPECT_EQ(at(80, 95), 0x0000AAu);
    }
    // Parked off the screen it shows nowhere.
    Pc.cursor_start = 0;
    Pc.cursor_end = 7;
    Pc.bda[BDA_CURSOR_POS] = 80;
    Pc.bda[BDA_CURSOR_POS + 1] = 25;
    render(true);
    // The cell at row 5, column 10 still has its blue background, so black and blue are the only
    // colours allowed. Any other would be the cursor.
    for (uint32_t p : rgb)
        if (p != 0x000000u && p != 0x0000AAu) FAIL() << std::hex << p;
}

TEST_F(Render, GraphicsModePalettesAndBackgroundIn2x2Blocks) {
    gfx_set_video_mode(VIDEO_MODE_GRAPHICS);
    // The components run from 0 to 63 as in the VGA's palette: 42 becomes 170, or 0xAA.
    gfx_set_background_rgb(0, 0, 42);
    for (int c = 0; c < 4; ++c) Pc.pixels[0][c] = static_cast<uint8_t>(c);
    // The last pixel, doubled, fills x 638 to 639 and y 398 to 399. The check at x 637 falls on
    // its left neighbour, which still has colour 0.
    Pc.pixels[199][319] = 3;
    struct Case {
        int palette;
        uint32_t colours[4];
    };
    // clang-format off
    // Columns: palette, then colours 0 to 3.
    const Case cases[] = {
        {3, {0x0000AA, 0x55FFFF, 0xFF55FF, 0xFFFFFF}},
        {0, {0x0000AA, 0x55FF55, 0xFF5555, 0xFFFF55}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Selecting a palette changes colours 1 to 3. Colour 0 keeps the background set above.
        gfx_select_palette(c.palette);
        render(true);
        for (int colour = 0; colour < 4; ++colour)
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    ASSERT_EQ(at(2 * colour + dx, dy), c.colours[colour])
                        << c.palette << " " << colour;
        EXPECT_EQ(at(638, 398), c.colours[3]);
        EXPECT_EQ(at(637, 399), c.colours[0]);
    }
    gfx_set_background_rgb(63, 21, 0);
    render(true);
    EXPECT_EQ(at(0, 0), 0xFF5500u);
}

// A host's picture kept up to date by render_update is, after every change,
// the picture render_screen draws; the rows it reports cover every pixel
// that changed.
TEST_F(Render, AnUpdatedPictureIsTheWholeRenderAfterEveryChange) {
    // The steps build on one another: each changes Pc as the one before left it, so moving or
    // removing a step alters what the later ones have to redraw. The row limit is a ceiling,
    // except that 0 means nothing may be drawn.
    struct Step {
        const char* name;
        void (*change)();
        bool blink_on;
        int most_rows; // the most picture rows drawn
    };
    // clang-format off
    const Step steps[] = {
        {"the first picture", [] {}, true, 400},
        {"nothing changed", [] {}, true, 0},
        {"one cell", [] { Pc.text[3][5] = {'A', 0x1E}; }, true, 16},
        {"a blinking cell", [] { Pc.text[7][0] = {'B', 0x87}; }, true, 16},
        {"the blink phase: that cell and the cursor's row 0", [] {}, false, 2 * 16},
        {"the phase back", [] {}, true, 2 * 16},
        {"the cursor to row 20", [] { Pc.bda[BDA_CURSOR_POS] = 10, Pc.bda[BDA_CURSOR_POS + 1] = 20; },
         true, 3 * 16},
        {"its shape", [] { Pc.cursor_start = 0, Pc.cursor_end = 13; }, true, 2 * 16},
        {"parked", [] { Pc.bda[BDA_CURSOR_POS + 1] = 25; }, false, 2 * 16},
        {"blinking no more", [] { Pc.text[7][0].attr = 0x07; }, true, 16},
        {"graphics mode", [] { Pc.video_mode = VIDEO_MODE_GRAPHICS; }, true, 400},
        {"some pixels", [] { Pc.pixels[100][10] = 2, Pc.pixels[150][300] = 3; }, true, 4},
        {"a blink phase in graphics", [] {}, false, 0},
        {"the background", [] { Pc.background_rgb[2] = 42; }, true, 400},
        {"the palette", [] { Pc.palette = 0; }, true, 400},
        {"text again", [] { Pc.video_mode = VIDEO_MODE_TEXT; }, true, 400},
    };
    // clang-format on
    RenderShadow shadow;
    // The reference picture has a buffer of its own, because rgb must keep the last updated
    // picture for render_update to build on.
    std::vector<uint32_t> whole(rgb.size());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // The change has touched only Pc so far, so this copy is the picture of the previous step.
        const std::vector<uint32_t> before = rgb;
        RenderBands bands;
        const bool drawn = render_update(Pc, step.blink_on, rgb.data(), &shadow, &bands);
        int rows = 0;
        std::vector<bool> in_band(RENDER_HEIGHT, false);
        // A row outside the bands keeps left above right, so no column counts as covered there.
        std::vector<int> left(RENDER_HEIGHT, RENDER_WIDTH), right(RENDER_HEIGHT, -1);
        for (int b = 0; b < bands.count; ++b) {
            rows += bands.last[b] - bands.first[b] + 1;
            for (int y = bands.first[b]; y <= bands.last[b]; ++y) {
                in_band[y] = true;
                left[y] = bands.left[b];
                right[y] = bands.right[b];
            }
            if (b > 0) {
                EXPECT_GT(bands.first[b], bands.last[b - 1]) << "top to bottom, apart";
            }
        }
        render_screen(Pc, step.blink_on, whole.data());
        // Stops at the first wrong picture, since the later steps would start from it.
        ASSERT_EQ(rgb, whole);
        for (int y = 0; y < RENDER_HEIGHT; ++y) {
            const bool same = std::memcmp(&rgb[y * RENDER_WIDTH], &before[y * RENDER_WIDTH],
                                          RENDER_WIDTH * sizeof(uint32_t)) == 0;
            if (same) continue;
            EXPECT_TRUE(in_band[y]) << "row " << y;
            for (int x = 0; x < RENDER_WIDTH; ++x) {
                if (rgb[y * RENDER_WIDTH + x] != before[y * RENDER_WIDTH + x]) {
                    ASSERT_TRUE(x >= left[y] && x <= right[y]) << "row " << y << " column " << x;
                }
            }
        }
        EXPECT_EQ(drawn, step.most_rows > 0);
        EXPECT_LE(rows, step.most_rows);
        // Pixel rows 100 and 150 lie apart, so they give two bands of two picture rows each, which
        // makes the limit of 4. Column 300 doubles to 600.
        if (std::string(step.name) == "some pixels") {
            EXPECT_EQ(bands.left[0], 20) << "pixel 10, doubled";
            EXPECT_EQ(bands.right[0], 21);
            EXPECT_EQ(bands.left[1], 600);
        }
    }
}

TEST_F(Render, PngScreenshotIsTheUnscaledScreen) {
    Pc.text[0][0] = {0xDB, 0x0C};
    const std::string path = scratch::test_file("render_test.png");
    ASSERT_TRUE(render_save_png(Pc, path.c_str()));
    png_image image;
    // libpng's simplified interface wants the structure zeroed and the version set before reading
    // begins.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    // The format has to be set before the buffer is sized: at 3 bytes a pixel PNG_IMAGE_SIZE gives
    // 640 * 400 * 3 = 768000 bytes.
    image.format = PNG_FORMAT_RGB;
    EXPECT_EQ(image.width, 640u);
    EXPECT_EQ(image.height, 400u);
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    EXPECT_EQ(pixels[0], 0xFF);
    EXPECT_EQ(pixels[1], 0x55);
    EXPECT_EQ(pixels[2], 0x55);
    // Pixel 8 is the first of the next cell, which is blank on black.
    EXPECT_EQ(pixels[3 * 8], 0x00);
    EXPECT_FALSE(render_save_png(Pc, "/nonexistent/dir/x.png"));
}

TEST_F(Render, TextDumpMapsCp437ToUnicode) {
    const char* row = "\xC9\xCD\xBB \xFB\x11\x7F\xB0\x9B\xE1\x00";
    // The loop stops at the zero byte after ten characters, so column 10 is given its 0 separately
    // below.
    for (int i = 0; row[i]; ++i) Pc.text[3][i].ch = static_cast<uint8_t>(row[i]);
    Pc.text[3][10].ch = 0;
    std::string dump = render_text_dump(Pc);
    size_t lines = 0, start = 0;
    std::vector<std::string> rows;
    // Only text closed by a newline counts as a row, so the last of the 25 rows must end in one
    // too.
    for (size_t i = 0; i < dump.size(); ++i)
        if (dump[i] == '\n') {
            rows.push_back(dump.substr(start, i - start));
            start = i + 1;
            ++lines;
        }
    ASSERT_EQ(lines, 25u);
    // The 0 in column 10 is dumped as a space and column 11 is blank, so the first double space
    // marks the end of the ten characters. The single space in column 3 does not cut the row.
    EXPECT_EQ(rows[3].substr(0, rows[3].find("  ")), "╔═╗ √◄⌂░¢ß");
    // An empty row comes out at its full 80 columns, with no trailing spaces trimmed.
    EXPECT_EQ(rows[0], std::string(80, ' '));
    EXPECT_EQ(cp437_to_utf8('a'), "a");
    EXPECT_EQ(cp437_to_utf8(0x01), "☺");
    EXPECT_EQ(cp437_to_utf8(0xFF), "\u00A0");
    EXPECT_EQ(cp437_to_utf8(0), " ");
}

} // namespace
