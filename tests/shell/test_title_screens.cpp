// SPDX-License-Identifier: GPL-3.0-or-later
// tests/shell/test_title_screens.cpp: the title sequence and the closing
// screen on the headless host, over a small block of screen texts of our
// own: where each window and text appears, how long each screen stays, which
// keys end them, and where the line and record lists end.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/hosts/host_headless.h"
#include "platform/libraries/textwin.h"
#include "shell/data_files/screen_text.h"
#include "shell/services/keyboard_input.h"
#include "shell/title/title_screens.h"

namespace {

class TitleScreens : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        block_.assign(SCREEN_TEXT_SIZE, 0);
        ScreenText = block_.data();
        put(ST_TITLE_BOX, "TITLE BOX");
        record(ST_TITLE_LEFT, ST_TITLE_LEFT_RECORD, 0, 1, 2, "LEFT ONE");
        record(ST_TITLE_LEFT, ST_TITLE_LEFT_RECORD, 1, 12, 4, "LEFT TWO");
        record(ST_TITLE_LEFT, ST_TITLE_LEFT_RECORD, 2, 99, 0, "");
        record(ST_TITLE_RIGHT, ST_TITLE_RIGHT_RECORD, 0, 0, 0, "RIGHT ONE");
        record(ST_TITLE_RIGHT, ST_TITLE_RIGHT_RECORD, 1, 99, 0, "");
        put(ST_TITLE_LOWER_1, "LOWER 1");
        put(ST_TITLE_LOWER_2, "LOWER 2");
        put(ST_TITLE_LOWER_3, "LOWER 3");
        put(ST_TITLE_SMALL_1, "SMALL 1");
        put(ST_TITLE_SMALL_2, "SMALL 2");
        put(ST_TITLE_PROMPT, "PRESS A KEY");
        put(ST_OPENING_TITLE, "OPENING TITLE");
        line(ST_OPENING_TEXT, ST_OPENING_LINE_BYTES, 0, "OPENING 0");
        line(ST_OPENING_TEXT, ST_OPENING_LINE_BYTES, 1, "OPENING 1");
        put(ST_CLOSING_PROMPT, "CLOSING PROMPT");
    }

    void put(int offset, const char* text) {
        std::strcpy(reinterpret_cast<char*>(&block_[offset]), text);
    }
    void line(int offset, int bytes, int n, const char* text) { put(offset + n * bytes, text); }
    void record(int offset, int bytes, int n, int row, int column, const char* text) {
        uint8_t* at = &block_[offset + n * bytes];
        at[0] = static_cast<uint8_t>(row);
        at[1] = 0;
        at[2] = static_cast<uint8_t>(column);
        at[3] = 0;
        std::strcpy(reinterpret_cast<char*>(at + 4), text);
    }

    // Runs the title sequence until it waits for the title's key.
    void show_title() {
        headless::start(title_sequence);
        headless::wait_ms(2000);
    }
    // A key ends the title; the opening text is up half a second later.
    void end_title() {
        headless::keys("a");
        headless::wait_ms(500);
    }

    bool shows(const char* text) { return headless::screen_text().find(text) != std::string::npos; }
    bool title_shown() { return shows("PRESS A KEY"); }
    bool opening_shown() { return shows("OPENING TITLE"); }
    // The column where a text starts in a row, or -1.
    int column_of(int row, const char* text) {
        std::string r = headless::row_text(row);
        size_t at = r.find(text);
        if (at == std::string::npos) return -1;
        int column = 0; // rows are UTF-8: count the characters before it
        for (size_t i = 0; i < at; ++i) column += (static_cast<uint8_t>(r[i]) & 0xC0) != 0x80;
        return column;
    }

    std::vector<uint8_t> block_;
};

TEST_F(TitleScreens, TitleWindowsTextsAndColours) {
    show_title();
    ASSERT_TRUE(title_shown());
    // clang-format off
    // text          screen row, column   attribute
    struct Place { const char* text; int row, column; uint8_t attr; };
    const Place places[] = {
        {"TITLE BOX",   4, 55, 0x70},  // title box border at 2,52: interior row 1, column 2
        {"LEFT ONE",    4,  8, 0x20},  // left panel border at 2,5: record 1, 2
        {"LEFT TWO",   15, 10, 0x20},  // record 12, 4
        {"LOWER 1",    19, 12, 0x17},  {"LOWER 2", 20, 12, 0x17}, {"LOWER 3", 21, 12, 0x17},
        {"PRESS A KEY", 23, 14, 0x17}, // lower panel row 4, column 2
        {"RIGHT ONE",  17, 42, 0x1F},
        {"SMALL 1",    12, 56, 0x17},  {"SMALL 2", 13, 54, 0x17},
    };
    // clang-format on
    for (const Place& p : places) {
        SCOPED_TRACE(p.text);
        EXPECT_EQ(column_of(p.row, p.text), p.column);
        EXPECT_EQ(headless::attr_at(p.row, p.column), p.attr);
    }
    EXPECT_EQ(headless::attr_at(0, 0), 0x11);   // background
    EXPECT_EQ(headless::attr_at(3, 53), 0x71);  // title box interior
    EXPECT_EQ(headless::attr_at(2, 52), 0x70);  // and border
    EXPECT_EQ(headless::attr_at(3, 6), 0x20);   // left panel interior
    EXPECT_EQ(headless::attr_at(2, 5), 0x2F);   // and border
    EXPECT_EQ(headless::attr_at(24, 77), 0x1F); // right panel, no border
    EXPECT_EQ(headless::attr_at(23, 38), 0x1E); // lower-left panel
    EXPECT_EQ(headless::char_at(2, 5), 201);    // a bordered window's corner
}

TEST_F(TitleScreens, WithoutKeysTitleStaysThirtySecondsAndOpeningTwenty) {
    show_title();
    ASSERT_TRUE(title_shown());
    // Each wait ends when the whole-second count reaches its target, so it
    // lasts between one second less and its full length.
    // The title's wait began in second 1 of the virtual clock, so it ends at
    // second 31; the opening text's then ends at second 51.
    headless::wait_ms(28900); // 30.9 s
    EXPECT_TRUE(title_shown());
    headless::wait_ms(700); // 31.6 s
    ASSERT_TRUE(opening_shown());
    EXPECT_FALSE(title_shown());

    // The opening text over a shaded screen.
    for (int corner : {0, 79}) {
        EXPECT_EQ(headless::char_at(0, corner), 176);
        EXPECT_EQ(headless::char_at(24, corner), 176);
        EXPECT_EQ(headless::attr_at(24, corner), 0x70);
    }
    EXPECT_EQ(column_of(2, "OPENING 0"), 10); // window border at 1,8: row 0, column 1
    EXPECT_EQ(headless::attr_at(2, 10), 0x30);
    EXPECT_EQ(column_of(3, "OPENING 1"), 10);
    EXPECT_EQ(column_of(1, "OPENING TITLE"), 9); // from the border's second character
    EXPECT_EQ(headless::attr_at(1, 9), 0x1F);    // the border's attribute with intensity
    EXPECT_EQ(headless::attr_at(1, 8), 0x17);    // the border itself without

    headless::wait_ms(19300); // 50.9 s
    EXPECT_TRUE(opening_shown());
    EXPECT_FALSE(headless::finished());
    headless::wait_ms(300); // 51.2 s
    EXPECT_TRUE(headless::finished());
    EXPECT_EQ(win_open_count(), 0);
}

TEST_F(TitleScreens, AKeyEndsTheTitleButNotTheOpeningText) {
    show_title();
    ASSERT_TRUE(title_shown());
    end_title();
    EXPECT_TRUE(opening_shown());
    // That key was dropped: the opening text waits on.
    headless::wait_ms(18000);
    EXPECT_TRUE(opening_shown());
    EXPECT_FALSE(headless::finished());

    // A second key ends it at once and stays for the menus to drop.
    headless::keys("b");
    EXPECT_TRUE(headless::finished());
    EXPECT_EQ(win_open_count(), 0);
    EXPECT_EQ(keyboard_poll(), 1);
    EXPECT_EQ(KeyboardState.ascii, 'b');
}

// The first line of the opening text is written even when it is empty, and a
// line starting with a zero byte ends the text after it.
TEST_F(TitleScreens, OpeningTextEndsAtTheFirstEmptyLineAfterTheFirst) {
    line(ST_OPENING_TEXT, ST_OPENING_LINE_BYTES, 1, "");
    line(ST_OPENING_TEXT, ST_OPENING_LINE_BYTES, 2, "HIDDEN");
    show_title();
    end_title();
    ASSERT_TRUE(opening_shown());
    EXPECT_TRUE(shows("OPENING 0"));
    EXPECT_FALSE(shows("HIDDEN"));
    headless::keys("b");

    headless::reset();
    line(ST_OPENING_TEXT, ST_OPENING_LINE_BYTES, 0, "");
    line(ST_OPENING_TEXT, ST_OPENING_LINE_BYTES, 1, "SECOND");
    line(ST_OPENING_TEXT, ST_OPENING_LINE_BYTES, 2, "");
    show_title();
    end_title();
    EXPECT_EQ(column_of(3, "SECOND"), 10);
    headless::keys("b");
}

// Records end at row 99, and a panel shows no more records than it has room
// for even when the list has no end.
TEST_F(TitleScreens, RecordListsEndAtRow99OrTheirLastShownRecord) {
    record(ST_TITLE_RIGHT, ST_TITLE_RIGHT_RECORD, 2, 2, 0, "AFTER THE END");
    for (int n = 0; n < 8; ++n) {
        std::string text = "LEFT" + std::to_string(n);
        record(ST_TITLE_LEFT, ST_TITLE_LEFT_RECORD, n, n, 0, text.c_str());
    }
    show_title();
    ASSERT_TRUE(title_shown());
    EXPECT_FALSE(shows("AFTER THE END"));
    for (int n = 0; n < 7; ++n)
        EXPECT_EQ(column_of(3 + n, ("LEFT" + std::to_string(n)).c_str()), 6) << n;
    EXPECT_FALSE(shows("LEFT7"));
    end_title();
    headless::keys("b");
}

TEST_F(TitleScreens, ClosingTextLinesThenThePromptUntilAKey) {
    line(ST_CLOSING_TEXT, ST_CLOSING_LINE_BYTES, 0, "FAREWELL");
    line(ST_CLOSING_TEXT, ST_CLOSING_LINE_BYTES, 1, "SEE YOU");
    headless::start(closing_screen);
    EXPECT_EQ(headless::row_text(0).substr(0, 9), " FAREWELL");
    EXPECT_EQ(headless::row_text(1).substr(0, 8), " SEE YOU");
    EXPECT_EQ(headless::row_text(2).substr(0, 14), "CLOSING PROMPT");
    EXPECT_EQ(headless::attr_at(0, 1), 0x07);
    headless::wait_ms(5000);
    EXPECT_FALSE(headless::finished()); // the prompt waits for its key
    headless::keys("x");
    EXPECT_TRUE(headless::finished());
    EXPECT_EQ(keyboard_poll(), 0);
}

TEST_F(TitleScreens, AnEmptyClosingTextShowsOnlyThePrompt) {
    line(ST_CLOSING_TEXT, ST_CLOSING_LINE_BYTES, 1, "NOT SHOWN");
    headless::start(closing_screen);
    EXPECT_EQ(headless::row_text(0).substr(0, 14), "CLOSING PROMPT");
    EXPECT_FALSE(shows("NOT SHOWN"));
    headless::keys("x");
    EXPECT_TRUE(headless::finished());
}

} // namespace
