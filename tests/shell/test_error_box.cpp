// SPDX-License-Identifier: GPL-3.0-or-later
// The error box: where its lines stand and in which colours, the key that
// closes it, the switch from the drill screen, device errors, sound cues.
#include <gtest/gtest.h>

#include <string>

#include "menus/menu_commands.h"
#include "platform/hosts/host_headless.h"
#include "platform/libraries/graphics.h"
#include "platform/machine/pc.h"
#include "shell/program.h"
#include "shell/services/error_box.h"

namespace {

// Reads `count` screen cells rightwards from (row, column) into a string. Nothing checks the
// range, so callers keep column + count within the row. Each value is narrowed to a char, which
// can make codes above 0x7F negative; the tests therefore compare such a cell through char_at
// directly.
std::string cells(int row, int column, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += static_cast<char>(headless::char_at(row, column + i));
    return s;
}

} // namespace

// The message is split at its newlines onto rows 4, 5 and 6, after formatting, so the %s argument
// becomes the third line. The last text attribute is read at column 31 because "enkbscrn" covers
// columns 24 to 31.
TEST(ErrorBox, LayoutColoursAndKey) {
    headless::reset();
    headless::start(
        [] { error_box("KEYBOARD DATA FILE MISSING!\ncannot run program\n%s", "enkbscrn"); });
    ASSERT_TRUE(headless::running()) << "the box waits for a key";
    // Border at row 1, columns 20..59; the interior starts at row 2, column 21.
    EXPECT_EQ(headless::attr_at(1, 20), 0x40);
    EXPECT_EQ(headless::attr_at(8, 59), 0x40);
    EXPECT_EQ(cells(2, 34, 10), "KEYSTRIDER");
    EXPECT_EQ(headless::attr_at(2, 34), 0x47);
    EXPECT_EQ(cells(3, 22, 6), "Error:");
    EXPECT_EQ(headless::attr_at(3, 22), 0x40);
    EXPECT_EQ(cells(4, 24, 27), "KEYBOARD DATA FILE MISSING!");
    EXPECT_EQ(cells(5, 24, 18), "cannot run program");
    EXPECT_EQ(cells(6, 24, 8), "enkbscrn");
    EXPECT_EQ(headless::attr_at(4, 24), 0x4F);
    EXPECT_EQ(headless::attr_at(6, 31), 0x4F);
    EXPECT_EQ(cells(7, 21, 27), " Press any key to resume...");
    EXPECT_EQ(headless::attr_at(7, 21), 0x40);

    headless::keys("a");
    EXPECT_TRUE(headless::finished());
    EXPECT_NE(headless::attr_at(2, 34), 0x47) << "closing the box gives back what it covered";
}

// Message text starts at column 24 and the right border stands at 59, which leaves columns 24 to
// 58, or 35 characters. One character more would overwrite the border.
TEST(ErrorBox, LongMessagesAreCutToTheBox) {
    headless::reset();
    headless::start([] {
        error_box("%s", "a line of well over thirty-five characters in all\n2\n3\n4th line");
    });
    EXPECT_EQ(cells(4, 24, 35), "a line of well over thirty-five cha");
    EXPECT_EQ(headless::char_at(4, 59), 0xBA) << "the border stays whole";
    EXPECT_EQ(cells(6, 24, 1), "3");
    // Row 7 belongs to the key's line, so "4th line" must not have replaced it.
    EXPECT_EQ(cells(7, 21, 6), " Press");
    headless::keys("{Esc}");
    EXPECT_TRUE(headless::finished());
}

// A fourth line has no row of its own: not even past the end of the key's
// line under it does any of it show.
TEST(ErrorBox, AFourthLineIsNeverShown) {
    // The key's line fills columns 21 to 47, while message text could run on to column 58, so a
    // leftover tail would show there. The box's own wording has no x, so a hit on any row comes
    // from the fourth line.
    headless::reset();
    headless::start([] { error_box("%s", "1\n2\n3\nxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"); });
    for (int row = 0; row < 25; ++row)
        EXPECT_EQ(headless::row_text(row).find('x'), std::string::npos) << row;
    headless::keys("{Esc}");
    EXPECT_TRUE(headless::finished());
}

TEST(ErrorBox, FromTheDrillScreenSwitchesToTextMode) {
    headless::reset();
    headless::start([] {
        // The program side puts itself in the drill's state by hand: both the video mode and
        // ScreenState have to say so before the box opens.
        gfx_set_video_mode(VIDEO_MODE_GRAPHICS);
        ScreenState = SCREEN_DRILL;
        error_box("Something went wrong");
    });
    // Checked while the box still waits, so the switch must have happened before the text was
    // drawn, not on closing.
    EXPECT_EQ(Pc.video_mode, VIDEO_MODE_TEXT);
    EXPECT_EQ(ScreenState, SCREEN_TEXT_MODE);
    EXPECT_EQ(cells(4, 24, 20), "Something went wrong");
    headless::keys("{Enter}");
    EXPECT_TRUE(headless::finished());
}

TEST(ErrorBox, DeviceErrorNamesTheDevice) {
    // code, the box's line: the first, the last and codes beyond the table
    const struct {
        int code;
        const char* line;
    } cases[] = {
        {0, "DEVICE ERROR; Write Protected Disk"}, {2, "DEVICE ERROR; Drive Not Ready"},
        {12, "DEVICE ERROR; General Failure"},     {13, "DEVICE ERROR; General Failure"},
        {-1, "DEVICE ERROR; General Failure"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        headless::reset();
        headless::start([code = c.code] { critical_error_handler(code); });
        // Reads just as many cells as the expected text has; the longest, 34 characters, still
        // fits the 35 of a message line.
        EXPECT_EQ(cells(4, 24, static_cast<int>(std::string(c.line).size())), c.line);
        headless::keys("x");
        EXPECT_TRUE(headless::finished());
    }
}

// An empty tone list means silence, either because the cue has no sound (1 and 8) or because quiet
// is set.
TEST(SoundCues, TonesAndQuietMode) {
    struct Case {
        int cue;
        int quiet;
        std::vector<std::pair<unsigned, unsigned>> tones; // hz, ticks
    };
    const Case cases[] = {
        {2, 0, {{750, 1}, {550, 1}, {650, 1}}},
        {6, 0, {{500, 2}}},
        {7, 0, {{600, 2}}},
        {1, 0, {}},
        {8, 0, {}},
        {2, 1, {}},
        {6, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cue " << c.cue << " quiet " << c.quiet);
        headless::reset();
        HelperOptions.quiet = c.quiet;
        headless::start([&] { sound_cue(c.cue); });
        headless::wait_ms(1000);
        ASSERT_TRUE(headless::finished());
        const auto& played = headless::tones();
        // Must stop the test on a mismatch, since the loop below indexes both lists with the same
        // i.
        ASSERT_EQ(played.size(), c.tones.size());
        // The PC timer runs at 1193180 Hz and ticks every 65536 counts, about 54925 microseconds.
        const double tick_us = 65536.0 / 1193180.0 * 1e6;
        for (size_t i = 0; i < played.size(); ++i) {
            EXPECT_EQ(played[i].hz, c.tones[i].first);
            // A tone may begin partway through a tick, so it can last up to one tick less than
            // asked. Two ticks thus pass from 1.0 to 2.01 ticks, about 55 to 110 ms; the 0.01
            // absorbs rounding.
            const double ticks = (played[i].end_us - played[i].start_us) / tick_us;
            EXPECT_LE(ticks, c.tones[i].second + 0.01);
            EXPECT_GE(ticks, c.tones[i].second - 1.0);
        }
    }
}
