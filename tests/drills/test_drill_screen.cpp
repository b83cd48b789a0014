// SPDX-License-Identifier: GPL-3.0-or-later
// The text around the keyboard picture: the drill header, the countdown, the
// elapsed-time clock, the results arithmetic and the results page with its
// keys.
#include "drills/drill_fixture.h"
#include "keyboard_layouts.h"

#include <cstdio>

using namespace drill_fixture;

namespace {

// A line of the screen texts filled as the page fills it; a text without
// values is written as it stands.
template <typename... Values> std::string filled(int offset, Values... values) {
    std::string text = screen_text(offset);
    if constexpr (sizeof...(values) > 0) {
        char line[200];
        std::snprintf(line, sizeof line, screen_text(offset), values...);
        text = line;
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The text from `column` of a row of the drill screen.
std::string from_column(int row, int column) {
    const std::string text = gfx_row(row);
    return text.size() >= static_cast<size_t>(column) ? text.substr(column - 1) : "";
}

// Shows the results page for the counters and elapsed seconds given, on a
// fresh drill screen, and leaves it waiting for its key.
void results_page(int typed, int keystrokes, int errors, int elapsed_s) {
    show_drill_screen();
    RunStats.length = 20;
    RunStats.typed = typed;
    RunStats.keystrokes = keystrokes;
    RunStats.errors = errors;
    RunStats.start_time = dos_calendar_seconds() - elapsed_s;
    headless::start(show_results);
    let_results_show();
}

} // namespace

TEST(DrillScreen, ResultsArithmetic) {
    struct Case {
        const char* name;
        int typed, keystrokes, errors, minutes, seconds;
        int net_wpm, gross_wpm, accuracy, counted_seconds;
    };
    // clang-format off
    // name                         typed  keys err min  s   net gross acc secs
    const Case cases[] = {
        {"20 in 30 s, 2 errors",        20,   22,  2,  0, 30,    4,   8,  90,  30},
        {"the same with 4 errors",      20,   22,  4,  0, 30,    1,   1,  80,  30},
        // Gross speed counts the keystrokes, net speed the characters typed.
        {"40 keys for 20 characters",   20,   40,  0,  1,  0,    4,   8, 100,  60},
        {"Esc before the first",         0,    1,  0,  0,  0,    1,   1,   0,   1},
        {"5 errors in 4",                4,    9,  5,  0, 10,    1,   1,   0,  10},
        {"1 h 2 min 5 s, as 62 min",    20,   20,  0, 62,  5,    1,   1, 100, 3725},
        // Over 32,767 s the whole run still counts (not 9 h 6 min 7 s of it).
        {"twelve hours",             30000, 30000,  0, 720, 0,    8,   8, 100, 43200},
        {"accuracy of a third",          3,    4,  1,  0,  6,    1,   1,  66,   6},
        // 60 x 600 words would overflow 16 bits; the speeds stay right.
        {"a long run",                3000, 3000,  0, 10,  0,   60,  60, 100, 600},
        {"a long run in one second",  3000, 3000,  0,  0,  1, 32767, 32767, 100, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ResultFigures f =
            results_compute(c.typed, c.keystrokes, c.errors, c.minutes, c.seconds);
        EXPECT_EQ(f.net_wpm, c.net_wpm);
        EXPECT_EQ(f.gross_wpm, c.gross_wpm);
        EXPECT_EQ(f.accuracy, c.accuracy);
        EXPECT_EQ(f.seconds, c.counted_seconds);
    }
}

TEST(DrillScreen, TheClockDropsTheHours) {
    struct Case {
        int elapsed_s;
        const char* text;
    };
    for (const Case& c : {Case{0, "00:00"}, Case{75, "01:15"}, Case{3599, "59:59"},
                          Case{3600, "00:00"}, Case{3725, "02:05"},
                          // The count is 16 bits: 18 h 13 min 31 s read as 75 s.
                          Case{65536 + 75, "01:15"}}) {
        SCOPED_TRACE(c.elapsed_s);
        headless::reset();
        RunStats.start_time = dos_calendar_seconds() - c.elapsed_s;
        EXPECT_STREQ(clock_text(false), c.text);
    }
    headless::reset();
    clock_text(true);
    EXPECT_EQ(RunStats.start_time, dos_calendar_seconds());
    EXPECT_STREQ(clock_text(false), "00:00");
}

TEST(DrillScreen, HeaderAndCountdown) {
    struct Case {
        int level;
        // The countdown: 12 - 2 x level blinks of two texts, each shown for 6 /
        // level hundredths in whole ticks of 5 or 6 hundredths: mostly two
        // ticks at level 1, one tick at level 3. The virtual time 0 falls
        // 19 ms into a tick.
        int go_ms;
    };
    for (const Case& c : {Case{1, 2123}, Case{3, 640}}) {
        SCOPED_TRACE(c.level);
        fresh();
        SkillLevel = c.level;
        lists("asdf", "123", ",.", "AS");
        start_drill();
        EXPECT_EQ(gfx_row(1), filled(ST_DRILL_TITLE) +
                                  std::string(35 - std::strlen(screen_text(ST_DRILL_TITLE)), ' ') +
                                  "00:00");
        EXPECT_TRUE(all_colour({0, 9, SCREEN_WIDTH - 1, 9}, 3)) << "the rule under the title";
        EXPECT_EQ(gfx_row(3), filled(ST_DRILL_HEADING));
        EXPECT_EQ(gfx_row(5), filled(ST_DRILL_LETTERS, "asdf"));
        EXPECT_EQ(gfx_row(6), filled(ST_DRILL_SYMBOLS, ",."));
        EXPECT_EQ(gfx_row(7), filled(ST_DRILL_NUMBERS, "123"));
        EXPECT_EQ(gfx_row(8), filled(ST_DRILL_CAPITALS, "AS"));
        EXPECT_EQ(from_column(11, 15), filled(ST_DRILL_LENGTH, 20));
        ASSERT_EQ(headless::tones().size(), 1u);
        EXPECT_EQ(headless::tones()[0].hz, 1000u);
        EXPECT_TRUE(headless::tone_played(1000, 1));
        // The countdown starts right after the header, at virtual time 0.
        EXPECT_NEAR(static_cast<double>(headless::tones()[0].start_us / 1000), c.go_ms, 2);
        EXPECT_EQ(RunStats.start_time, dos_calendar_seconds());
    }
}

// Do it ALL! on every keyboard we ship: each list stands whole on its own row
// of the header, none running into the next row.
TEST(DrillScreen, TheHeaderShowsEveryListOfEveryKeyboardOnItsRow) {
    for (int i = 0; i < KEYBOARD_LAYOUT_COUNT; ++i) {
        SCOPED_TRACE(KEYBOARD_LAYOUTS[i].name);
        fresh(KEYBOARD_LAYOUTS[i].name);
        sel_do_it_all(8, 0);
        show_drill_screen();
        ASSERT_EQ(drill_set_build(), 0);
        show_drill_header();
        // A list longer than its row shows its front and "..." in the row's
        // last three columns.
        const struct {
            int row, offset;
            const char* list;
        } rows[] = {{5, ST_DRILL_LETTERS, DrillSelection.letters},
                    {6, ST_DRILL_SYMBOLS, DrillSelection.symbols},
                    {7, ST_DRILL_NUMBERS, DrillSelection.numbers},
                    {8, ST_DRILL_CAPITALS, DrillSelection.capitals}};
        for (const auto& r : rows) {
            // The row read back shows a glyph outside ASCII (and the Enter
            // key's arrow) as '?'.
            std::string whole = filled(r.offset, r.list);
            for (char& c : whole)
                if (static_cast<uint8_t>(c) < 32 || static_cast<uint8_t>(c) > 126) c = '?';
            if (whole.size() <= 40) {
                EXPECT_EQ(gfx_row(r.row), whole);
            } else {
                EXPECT_EQ(gfx_row(r.row), whole.substr(0, 37) + "...");
            }
        }
        EXPECT_EQ(gfx_row(9), "");
    }
}

TEST(DrillScreen, AQuietCountdownHasNoTone) {
    fresh();
    HelperOptions.quiet = 1;
    start_drill();
    EXPECT_TRUE(headless::tones().empty());
    EXPECT_EQ(RunStats.typed, 1);
}

TEST(DrillScreen, TheResultsPageShowsTheRun) {
    fresh();
    start_drill();
    // 2 wrong keys and 20 right ones; the clock shows 30 seconds when the
    // last one is typed, early in a second of the calendar clock.
    headless::keys("{F6}{F7}");
    headless::wait_ms(300); // each sounds 600 Hz for two ticks
    for (int i = 0; i < 19; ++i) type_prompted();
    headless::wait_ms(1100 - headless::now_ms() % 1000);
    RunStats.start_time = dos_calendar_seconds() - 30;
    type_prompted();
    ASSERT_TRUE(Pass.results);
    let_results_show();
    EXPECT_TRUE(headless::tone_played(500, 2)) << "cue 6";
    // clang-format off
    // row column text
    const struct { int row, column; std::string text; } lines[] = {
        {1,  1, filled(ST_RESULT_BEST, 4)},
        {2,  5, filled(ST_RESULT_NET, 4)},
        {3,  6, filled(ST_RESULT_GROSS, 8)},
        {4,  7, filled(ST_RESULT_LENGTH, 20)},
        {5, 10, filled(ST_RESULT_TYPED, 20)},
        {6,  3, filled(ST_RESULT_KEYSTROKES, 22)},
        {7,  6, filled(ST_RESULT_ERRORS, 2)},
        {8, 11, filled(ST_RESULT_ACCURACY, 90)},
        {9,  7, filled(ST_RESULT_TIME, 0, 30)},
    };
    // clang-format on
    for (const auto& line : lines) EXPECT_EQ(from_column(line.row, line.column), line.text);
    EXPECT_EQ(from_column(11, 1).substr(0, 20),
              std::string(screen_text(ST_RESULT_PROMPT)).substr(0, 20));
    EXPECT_EQ(best_net_wpm, 4);
}

TEST(DrillScreen, TheBestNetSpeedNeverFalls) {
    fresh();
    results_page(20, 22, 2, 30); // net 4
    headless::keys("{Esc}");
    EXPECT_EQ(best_net_wpm, 4);
    results_page(20, 22, 4, 30); // net 1
    EXPECT_EQ(from_column(1, 1), filled(ST_RESULT_BEST, 4));
    EXPECT_EQ(from_column(2, 5), filled(ST_RESULT_NET, 1));
    EXPECT_EQ(best_net_wpm, 4);
}

// A run of over an hour: its time with the hours in the minutes, its speeds
// over all of it (they were over the 2 min 5 s the clock above shows).
TEST(DrillScreen, ARunOfOverAnHourIsTimedWhole) {
    fresh();
    results_page(2000, 2200, 0, 3725); // 400 words in 3,725 s
    EXPECT_EQ(from_column(9, 7), filled(ST_RESULT_TIME, 62, 5));
    EXPECT_EQ(from_column(2, 5), filled(ST_RESULT_NET, 6));
    EXPECT_EQ(from_column(3, 6), filled(ST_RESULT_GROSS, 7));
}

TEST(DrillScreen, TheResultsPageKeys) {
    struct Case {
        const char* keys;
        int pending, start_menu, results_flag;
    };
    // clang-format off
    // keys             pending             menu           flag
    const Case cases[] = {
        {"{Esc}",          KEY_LEFT_WITH_ESC,  MENU_MAIN,     0},
        {"{Enter}",        SCAN_F10,           MENU_MAIN,     0}, // Enter is F10
        {"{F10}",          SCAN_F10,           MENU_MAIN,     0},
        {"{F1}",           SCAN_F1,            MENU_MAIN,     1}, // chosen here, F1 opens the menus
        {"{F4}",           SCAN_F4,            MENU_ADVANCED, 1},
        {"{F7}{F10}",      SCAN_F10,           MENU_MAIN,     0}, // F6 to F9 are refused and the page waits on
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        fresh();
        results_page(20, 22, 2, 30);
        headless::clear_tones();
        headless::keys(c.keys);
        EXPECT_TRUE(headless::finished());
        EXPECT_EQ(PendingFunctionKey, c.pending);
        EXPECT_EQ(StartMenu, c.start_menu);
        EXPECT_EQ(ResultsKeyFlag, c.results_flag);
    }
    fresh();
    results_page(20, 22, 2, 30);
    headless::clear_tones();
    headless::keys("{F7}");
    headless::wait_ms(300);
    EXPECT_TRUE(headless::running());
    EXPECT_TRUE(headless::tone_played(600, 2)) << "cue 7";
    HelperOptions.quiet = 1;
    headless::clear_tones();
    headless::keys("{F8}x");
    headless::wait_ms(300);
    EXPECT_TRUE(headless::running());
    for (const headless::Tone& t : headless::tones())
        ADD_FAILURE() << "a tone of " << t.hz << " Hz";
}
