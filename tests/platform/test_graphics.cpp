// SPDX-License-Identifier: GPL-3.0-or-later
// tests/platform/test_graphics.cpp: the graphics layer: clipping, images in
// the keyboard file's format with their three actions, text in a text window
// in both video modes, the BIOS video services and the console output.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/hosts/host_headless.h"
#include "platform/libraries/graphics.h"
#include "platform/machine/pc.h"
#include "platform/output/render.h"

namespace {

int count_pixels(uint8_t colour) {
    int n = 0;
    for (auto& row : Pc.pixels)
        for (uint8_t p : row) n += p == colour;
    return n;
}

class Graphics : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        gfx_set_video_mode(VIDEO_MODE_GRAPHICS);
    }
};

TEST_F(Graphics, VideoModesResetTheLayer) {
    EXPECT_EQ(Pc.video_mode, 4);
    EXPECT_EQ(Pc.palette, 1);
    gfx_set_color(2);
    gfx_rectangle(GFX_FILL, 0, 0, 9, 9);
    gfx_set_video_mode(VIDEO_MODE_AT_STARTUP);
    EXPECT_EQ(Pc.video_mode, 3);
    EXPECT_EQ(Pc.bda[BDA_VIDEO_MODE], 3);
    EXPECT_EQ(Pc.text[24][79].ch, ' ');
    EXPECT_EQ(Pc.text[24][79].attr, 0x07);
    EXPECT_EQ(Pc.cursor_start, 6);
    gfx_set_video_mode(VIDEO_MODE_GRAPHICS);
    EXPECT_EQ(count_pixels(0), SCREEN_WIDTH * SCREEN_HEIGHT);
}

TEST_F(Graphics, RectanglesAndLinesAreClippedInTheDrawingColour) {
    gfx_set_color(7); // above 3 is taken as 3
    gfx_rectangle(GFX_FILL, 310, 190, 400, 300);
    EXPECT_EQ(count_pixels(3), 10 * 10);
    EXPECT_EQ(Pc.pixels[199][319], 3);
    EXPECT_EQ(Pc.pixels[189][319], 0);

    gfx_set_color(1);
    gfx_rectangle(GFX_BORDER, -5, 20, 5, 24); // left side off the screen
    EXPECT_EQ(count_pixels(1), 6 + 6 + 3);
    EXPECT_EQ(Pc.pixels[22][5], 1);
    EXPECT_EQ(Pc.pixels[22][4], 0);

    gfx_set_color(2);
    gfx_moveto(-100, 50);
    gfx_lineto(400, 50);
    EXPECT_EQ(count_pixels(2), SCREEN_WIDTH);
    gfx_moveto(0, 100);
    gfx_lineto(3, 103); // a diagonal, both ends included
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Pc.pixels[100 + i][i], 2);
    gfx_lineto(3, 103); // a single point from where the last line ended
    gfx_set_color(0);
    gfx_moveto(-40000, -40000);
    gfx_lineto(-30000, -20000); // entirely off the screen: nothing happens
    EXPECT_EQ(count_pixels(2), SCREEN_WIDTH + 4);
}

// Random pixels saved and put back at another place, for widths that fill a
// byte, leave it part empty or need several bytes a row.
TEST_F(Graphics, ImageRoundTripsWithAllThreeActions) {
    std::mt19937 random(7);
    for (int width : {1, 2, 3, 4, 5, 7, 13}) {
        SCOPED_TRACE(width);
        gfx_set_video_mode(VIDEO_MODE_GRAPHICS);
        const int height = 3;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) Pc.pixels[10 + y][20 + x] = random() % 4;
        size_t size = gfx_image_size(20, 10, 20 + width - 1, 10 + height - 1);
        int row_bytes = (width + 3) / 4;
        ASSERT_EQ(size, 4u + row_bytes * height);
        std::vector<uint8_t> image(size + 8, 0xEE);
        ASSERT_TRUE(gfx_get_image(20, 10, 20 + width - 1, 10 + height - 1, image.data(), size));
        EXPECT_EQ(image[0] | image[1] << 8, width * 2);
        EXPECT_EQ(image[2] | image[3] << 8, height);
        EXPECT_EQ(image[size], 0xEE); // nothing written past the image
        // The leftmost pixel sits in the top two bits; the padding is zero.
        EXPECT_EQ(image[4] >> 6, Pc.pixels[10][20]);
        if (width % 4) {
            EXPECT_EQ(image[4 + row_bytes - 1] & (0xFF >> (2 * (width % 4))), 0);
        }

        ASSERT_TRUE(gfx_put_image(100, 50, image.data(), size, GFX_PSET));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(Pc.pixels[50 + y][100 + x], Pc.pixels[10 + y][20 + x]);
        EXPECT_EQ(Pc.pixels[50][100 + width], 0);

        ASSERT_TRUE(gfx_put_image(100, 50, image.data(), size, GFX_PRESET));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(Pc.pixels[50 + y][100 + x], 3 - Pc.pixels[10 + y][20 + x]);

        // Exclusive or with the inverted copy gives 3 everywhere; again gives it back.
        ASSERT_TRUE(gfx_put_image(100, 50, image.data(), size, GFX_XOR));
        for (int x = 0; x < width; ++x) ASSERT_EQ(Pc.pixels[51][100 + x], 3);
        ASSERT_TRUE(gfx_put_image(100, 50, image.data(), size, GFX_XOR));
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(Pc.pixels[51][100 + x], 3 - Pc.pixels[11][20 + x]);
    }
}

TEST_F(Graphics, ImagesAreRefusedUnlessWhollyOnTheScreenAndWithinTheirSize) {
    gfx_set_color(3);
    gfx_rectangle(GFX_FILL, 0, 0, 319, 199);
    std::vector<uint8_t> image(64, 0xEE);
    EXPECT_FALSE(gfx_get_image(316, 0, 320, 3, image.data(), image.size()));
    EXPECT_FALSE(gfx_get_image(-1, 0, 3, 3, image.data(), image.size()));
    EXPECT_FALSE(gfx_get_image(0, 0, 7, 3, image.data(), 4 + 2 * 4 - 1)); // one byte short
    EXPECT_EQ(image[0], 0xEE);
    ASSERT_TRUE(gfx_get_image(0, 0, 7, 3, image.data(), 4 + 2 * 4));

    gfx_set_video_mode(VIDEO_MODE_GRAPHICS);
    EXPECT_FALSE(gfx_put_image(313, 0, image.data(), 12, GFX_PSET)); // one column off
    EXPECT_FALSE(gfx_put_image(0, 197, image.data(), 12, GFX_PSET)); // one row off
    EXPECT_FALSE(gfx_put_image(0, 0, image.data(), 11, GFX_PSET));   // last row outside the size
    EXPECT_FALSE(gfx_put_image(0, 0, image.data(), 3, GFX_PSET));    // not even a header
    EXPECT_EQ(count_pixels(0), SCREEN_WIDTH * SCREEN_HEIGHT);
    EXPECT_TRUE(gfx_put_image(312, 196, image.data(), 12, GFX_PSET));
    EXPECT_EQ(Pc.pixels[199][319], 3);
    // The header's words are signed: a negative size is no image.
    uint8_t negative[8] = {0xFE, 0xFF, 1, 0, 0, 0, 0, 0};
    EXPECT_FALSE(gfx_put_image(0, 0, negative, sizeof negative, GFX_PSET));
}

TEST_F(Graphics, Mode4TextWritesWholeCellsAndScrollsItsWindow) {
    gfx_set_color(2);
    gfx_rectangle(GFX_FILL, 0, 0, 319, 199);
    gfx_set_text_window(2, 1, 3, 40); // screen rows 2 and 3
    gfx_set_text_color(7);            // above 3 is taken as 3
    gfx_set_text_position(0, 0);      // 0 acts as 1
    gfx_out_text("\xDB");             // full block
    for (int y = 8; y < 16; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_EQ(Pc.pixels[y][x], 3);
    gfx_out_text(" ");
    for (int y = 8; y < 16; ++y)
        for (int x = 8; x < 16; ++x) ASSERT_EQ(Pc.pixels[y][x], 0);
    int row = 0, column = 0;
    gfx_get_text_position(&row, &column);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 3);

    // A glyph's pixels in the text colour, the rest colour 0.
    gfx_set_text_position(2, 1);
    gfx_out_text("A");
    const uint8_t* glyph = font_glyph_8x8('A');
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(Pc.pixels[16 + y][x], (glyph[y] & (0x80 >> x)) ? 3 : 0);

    // Filling the bottom row moves the window up by itself: the block leaves,
    // the A moves up, colour 0 comes in; the rows around the window stay.
    gfx_set_text_position(2, 2);
    gfx_out_text(std::string(39, '\xDB').c_str());
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(Pc.pixels[8 + y][x], (glyph[y] & (0x80 >> x)) ? 3 : 0);
    EXPECT_EQ(Pc.pixels[8][8], 3);
    EXPECT_EQ(Pc.pixels[20][100], 0);
    EXPECT_EQ(Pc.pixels[7][0], 2);
    EXPECT_EQ(Pc.pixels[24][0], 2);
    gfx_get_text_position(&row, &column);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(column, 1);

    // A line feed in the bottom row scrolls too; with wrapping off the rest
    // of a row is cut.
    gfx_wrap(false);
    gfx_set_text_position(2, 38);
    gfx_out_text("\xDB\xDB\xDB\xDB\xDB");
    EXPECT_EQ(Pc.pixels[16][319], 3);
    EXPECT_EQ(Pc.pixels[8][8], 3); // no scroll happened
    gfx_out_text("\n");
    EXPECT_EQ(Pc.pixels[8][319], 3);
    EXPECT_EQ(Pc.pixels[16][319], 0);

    gfx_clear_text_window();
    EXPECT_EQ(Pc.pixels[8][319], 0);
    EXPECT_EQ(Pc.pixels[7][0], 2);
}

TEST_F(Graphics, TextWindowAndPositionsAreClamped) {
    gfx_set_text_window(0, 0, 99, 99);
    gfx_set_text_position(99, 99);
    int row = 0, column = 0;
    gfx_get_text_position(&row, &column);
    EXPECT_EQ(row, 25);
    EXPECT_EQ(column, 40);
    gfx_set_text_window(11, 1, 11, 40);
    gfx_set_text_position(3, 5);
    gfx_get_text_position(&row, &column);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 5);
}

TEST_F(Graphics, Mode3TextTakesTheColoursAndTheCursorFollows) {
    gfx_set_video_mode(VIDEO_MODE_TEXT);
    gfx_set_text_background(1);
    gfx_clear_screen();
    EXPECT_EQ(Pc.text[12][40].attr, 0x17);
    gfx_set_text_window(10, 10, 11, 20);
    gfx_set_text_color(15 + 16); // bright white, blinking
    gfx_set_text_position(1, 2);
    gfx_out_text("Hi");
    EXPECT_EQ(Pc.text[9][10].ch, 'H');
    EXPECT_EQ(Pc.text[9][10].attr, 0x9F);
    EXPECT_EQ(pc_cursor_row(), 9);
    EXPECT_EQ(pc_cursor_col(), 12);
    gfx_out_text("\n\nlast");
    EXPECT_EQ(Pc.text[10][9].ch, 'l'); // scrolled: "Hi" left the window
    EXPECT_EQ(Pc.text[9][10].ch, ' ');
    EXPECT_EQ(Pc.text[8][10].ch, ' ');
    EXPECT_EQ(Pc.text[9][21].attr, 0x17); // outside the window
    EXPECT_EQ(pc_cursor_row(), 10);
    EXPECT_EQ(pc_cursor_col(), 13);

    gfx_display_cursor(false);
    EXPECT_GE(Pc.cursor_start, 32);
    gfx_display_cursor(true);
    EXPECT_EQ(Pc.cursor_start, 6);
}

TEST_F(Graphics, BiosServices) {
    bios_set_video_mode(VIDEO_MODE_TEXT);
    bios_clear_text_screen(0x1E);
    EXPECT_EQ(Pc.text[0][0].attr, 0x1E);
    bios_set_cursor(0, 3, 78);
    bios_write_char_attr(0xB0, 0x70, 4); // runs on into the next row
    EXPECT_EQ(Pc.text[3][78].ch, 0xB0);
    EXPECT_EQ(Pc.text[4][1].ch, 0xB0);
    EXPECT_EQ(Pc.text[4][2].ch, ' ');
    int row = 0, column = 0;
    bios_get_cursor(0, &row, &column);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(column, 78);
    bios_set_cursor(0, 24, 79);
    bios_write_char_attr('x', 0x07, 10); // stops at the end of the screen
    EXPECT_EQ(Pc.text[24][79].ch, 'x');
    bios_set_cursor(0, 99, 99);
    EXPECT_EQ(pc_cursor_row(), 25);
    EXPECT_EQ(pc_cursor_col(), 80);
    bios_write_char_attr('y', 0x07, 10); // parked: nothing
    EXPECT_EQ(Pc.text[0][0].ch, ' ');
    bios_set_cursor_shape(4, 7);
    EXPECT_EQ(Pc.cursor_start, 4);
    EXPECT_EQ(Pc.cursor_end, 7);
}

TEST_F(Graphics, ConsoleOutputIsATeletype) {
    gfx_set_video_mode(VIDEO_MODE_TEXT);
    bios_clear_text_screen(0x1F);
    bios_set_cursor(0, 23, 77);
    con_puts("abc"); // wraps into the next row; keeps the cells' attribute
    EXPECT_EQ(Pc.text[23][79].ch, 'c');
    EXPECT_EQ(Pc.text[23][79].attr, 0x1F);
    EXPECT_EQ(pc_cursor_row(), 24);
    EXPECT_EQ(pc_cursor_col(), 0);
    con_puts("xy\bz\rQ");
    EXPECT_EQ(Pc.text[24][0].ch, 'Q');
    EXPECT_EQ(Pc.text[24][1].ch, 'z');
    EXPECT_EQ(pc_cursor_col(), 1);
    con_puts("\n"); // past the last row: the screen scrolls, 07h comes in
    EXPECT_EQ(Pc.text[23][0].ch, 'Q');
    EXPECT_EQ(Pc.text[22][79].ch, 'c');
    EXPECT_EQ(Pc.text[24][0].ch, ' ');
    EXPECT_EQ(Pc.text[24][0].attr, 0x07);
    EXPECT_EQ(pc_cursor_row(), 24);
    EXPECT_EQ(pc_cursor_col(), 1); // a line feed keeps the column
}

} // namespace
