// SPDX-License-Identifier: GPL-3.0-or-later
// tests/platform/test_clock.cpp: the machine's clocks on the virtual clock, the
// idle policy that puts a spinning program to sleep, the present policy, and
// speaker tones timed by the tick count.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/hosts/host_headless.h"
#include "platform/libraries/graphics.h"
#include "platform/libraries/textwin.h"
#include "platform/machine/bios_keyboard.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/pc.h"

namespace {

constexpr double TICK_MS = 65536.0 * 1000.0 / PIT_HZ;

uint32_t bda_tick_count() {
    uint32_t ticks;
    std::memcpy(&ticks, &Pc.bda[BDA_TICK_COUNT], 4);
    return ticks;
}

} // namespace

std::string dos_time_text(const DosTime& t) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", t.hour, t.minute, t.second,
                  t.hundredths);
    return text;
}

// The time of day moves with the tick, as DOS reckons it from the tick count
// (ticks x 5 x 65536 / 59659 hundredths); the calendar time follows it.
TEST(Clocks, TimeOfDayTicksAndCalendarStepWithTheTick) {
    headless::set_start_time(10, 0, 0);
    headless::reset();
    // clang-format off
    // virtual ms, tick count, DOS time of day, calendar seconds since 10:00:00
    const struct { unsigned ms; uint32_t ticks; const char* time; int64_t seconds; } cases[] = {
        {0,       655433, "09:59:59.98", -1},  // the tick began 19 ms before 10:00:00
        {30,      655433, "09:59:59.98", -1},
        {45,      655434, "10:00:00.03",  0},  // the next tick, 5 hundredths later
        {100,     655435, "10:00:00.09",  0},  // and one of 6
        {1000,    655451, "10:00:00.96",  0},
        {61234,   656548, "10:01:01.22", 61},
        {3661250, 722091, "11:01:01.20", 3661},
    };
    // clang-format on
    const int64_t ten_o_clock = 1709510400 + 36000; // the host's day, in a UTC time zone
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ms);
        headless::wait_ms(static_cast<unsigned>(c.ms - headless::now_ms()));
        EXPECT_EQ(bios_tick_count(), c.ticks);
        EXPECT_EQ(bda_tick_count(), c.ticks);
        EXPECT_EQ(dos_time_text(dos_time_of_day()), c.time);
        EXPECT_EQ(dos_calendar_seconds(), ten_o_clock + c.seconds);
    }
}

TEST(Clocks, HundredthsStepByFiveOrSixAndTheElapsedClockByTicks) {
    headless::reset();
    uint32_t ticks = bios_tick_count();
    DosTime last = dos_time_of_day();
    uint32_t elapsed = pc_elapsed_ms();
    int fives = 0, sixes = 0;
    for (int i = 0; i < 1000; ++i) {
        while (bios_tick_count() == ticks) {
        }
        ticks = bios_tick_count();
        const DosTime t = dos_time_of_day();
        const int step = (t.hundredths - last.hundredths + 100) % 100;
        fives += step == 5;
        sixes += step == 6;
        last = t;
        const uint32_t now = pc_elapsed_ms();
        EXPECT_TRUE(now - elapsed == 54 || now - elapsed == 55) << now - elapsed;
        elapsed = now;
    }
    EXPECT_EQ(fives + sixes, 1000);
    EXPECT_NEAR(fives, 508, 2); // 5.49 hundredths a tick on average
}

TEST(Clocks, TheTickCountStartsAgainAtMidnight) {
    headless::set_start_time(23, 59, 59);
    headless::reset();
    EXPECT_GT(bios_tick_count(), 1573000u);
    EXPECT_EQ(Pc.bda[BDA_MIDNIGHT_FLAG], 0);
    EXPECT_EQ(dos_time_text(dos_time_of_day()), "23:59:58.95");
    const int64_t before = dos_calendar_seconds();
    headless::wait_ms(960);
    EXPECT_EQ(bios_tick_count(), 1573039u); // the day's last tick, 2 ms longer than the others
    EXPECT_EQ(dos_time_text(dos_time_of_day()), "23:59:59.94");
    headless::wait_ms(45);
    EXPECT_EQ(bios_tick_count(), 0u);
    EXPECT_EQ(dos_time_text(dos_time_of_day()), "00:00:00.00");
    EXPECT_EQ(Pc.bda[BDA_MIDNIGHT_FLAG], 1);
    EXPECT_EQ(dos_calendar_seconds(), before + 2);
    headless::wait_ms(495);
    EXPECT_EQ(bios_tick_count(), 9u);
    EXPECT_EQ(pc_elapsed_ms(), 1537u); // 28 ticks since the start, on across midnight
    headless::set_start_time(10, 0, 0);
}

// A delay counted in hundredths across midnight ends on the tick that
// reaches it, as the readings in between would have found.
TEST(Clocks, ADelayAcrossMidnightEndsOnItsTick) {
    headless::set_start_time(23, 59, 59);
    headless::reset();
    headless::wait_ms(900);
    DosTime t = dos_time_of_day();
    EXPECT_EQ(dos_time_text(t), "23:59:59.88");
    pc_wait_time_of_day(t, 30, false); // .88 + 30 = .18 of the next second
    EXPECT_EQ(dos_time_text(dos_time_of_day()), "00:00:00.21");
    EXPECT_EQ(bios_tick_count(), 4u); // .16 is the tick before
    headless::set_start_time(10, 0, 0);
}

// With clock reads free, each wait of ticks is seen to end on the very
// microsecond its tick begins: a wake-up even one microsecond early would
// still read the old tick count, and the wait would end a tick short.
TEST(Clocks, AWaitOfTicksEndsOnTheMicrosecondItsTickBegins) {
    headless::set_start_time(10, 0, 0);
    headless::reset();
    headless::set_clock_read_cost_us(0);
    const uint64_t ten_o_clock_us = 36000ull * 1000000;
    for (unsigned ticks : {1u, 1u, 2u, 3u, 1u, 5u, 18u, 1u}) {
        const uint32_t before = bios_tick_count();
        pc_wait_ticks(ticks, false);
        const uint32_t tick = before + ticks;
        SCOPED_TRACE(tick);
        EXPECT_EQ(bios_tick_count(), tick);
        const uint64_t begins_us = (uint64_t{tick} * 65536 * 1000000 + PIT_HZ - 1) / PIT_HZ;
        EXPECT_EQ(headless::now_us(), begins_us - ten_o_clock_us);
    }
}

// A wait for the elapsed clock ends on the first tick at which it reads the
// time asked for, never on the tick before (which a whole-second wait would
// only wake up again on) nor after.
TEST(Clocks, AWaitOfElapsedTimeEndsOnTheTickThatReachesIt) {
    for (uint32_t ms : {54u, 55u, 56u, 1000u, 2000u, 5000u}) {
        SCOPED_TRACE(ms);
        headless::reset();
        headless::set_clock_read_cost_us(0);
        pc_wait_elapsed_ms(ms, false);
        const uint32_t reached = pc_elapsed_ms();
        EXPECT_GE(reached, ms);
        EXPECT_LT(reached - ms, 55u) << "a tick late";
    }
}

TEST(Clocks, ASpinningProgramSeesEveryTickAndSleepsBetween) {
    headless::reset();
    static std::vector<int> steps; // hundredths between readings that differ
    static long reads = 0;
    steps.clear();
    reads = 0;
    headless::start([] {
        Pc.bda[BDA_CURSOR_POS] = 80; // parked: no blinking cursor wakes the loop
        Pc.bda[BDA_CURSOR_POS + 1] = 25;
        DosTime last = dos_time_of_day();
        for (;;) {
            DosTime t = dos_time_of_day();
            ++reads;
            if (t.hundredths != last.hundredths)
                steps.push_back((t.hundredths - last.hundredths + 100) % 100);
            last = t;
        }
    });
    headless::wait_ms(3000);
    ASSERT_EQ(steps.size(), 54u); // 3 s of ticks
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_GE(steps[i], 5) << i;
        EXPECT_LE(steps[i], 6) << i;
    }
    // A few readings a tick: the loop does not burn time.
    EXPECT_LT(reads, 55 * 10);
}

TEST(Clocks, AKeyEndsTheSleepAndArrivesOnTime) {
    headless::reset();
    static uint64_t key_seen_ms = 0;
    key_seen_ms = 0;
    headless::start([] {
        uint16_t word;
        while (!bios_key_ready(&word)) {
        }
        key_seen_ms = headless::now_ms();
    });
    headless::keys("{wait 5000}k");
    EXPECT_TRUE(headless::finished());
    EXPECT_EQ(key_seen_ms, 5060u); // the sleep ends with the key, not at the next tick
}

// A key may arrive while the program runs, between two of its calls: the
// call that delivers it must not be followed by a sleep before the program
// looks at the buffer (keyboard_poll reads the shift state after the test).
TEST(Clocks, AKeyArrivingBetweenWaitsIsReadWithoutASleep) {
    headless::reset();
    uint16_t word;
    for (int i = 0; i < 10; ++i) bios_key_ready(&word); // spinning now: the next call would sleep
    headless::raw(RawKey{0x25, true, 'k'});
    bios_shift_flags(); // delivers the key
    uint64_t delivered_ms = headless::now_ms();
    EXPECT_TRUE(bios_key_ready(&word));
    EXPECT_EQ(word, 0x256B);
    EXPECT_EQ(headless::now_ms(), delivered_ms);
}

TEST(Clocks, SpeakerToneLastsBetweenTicksMinusOneAndTicks) {
    // clang-format off
    // frequency, ticks, virtual delay before the tone (to vary the phase of the tick)
    const struct { unsigned hz, ticks, phase_ms; } cases[] = {
        {1000, 1, 0}, {1000, 1, 30}, {750, 3, 11}, {600, 2, 47}, {500, 2, 54}, {25, 1, 3},
    };
    // clang-format on
    for (const auto& c : cases) {
        headless::reset();
        headless::wait_ms(c.phase_ms);
        speaker_tone(c.hz, c.ticks);
        ASSERT_EQ(headless::tones().size(), 1u);
        const headless::Tone& tone = headless::tones()[0];
        EXPECT_EQ(tone.hz, c.hz);
        double length_ms = (tone.end_us - tone.start_us) / 1000.0;
        EXPECT_GT(length_ms, (c.ticks - 1) * TICK_MS) << c.hz << " Hz, phase " << c.phase_ms;
        EXPECT_LE(length_ms, c.ticks * TICK_MS + 0.1) << c.hz << " Hz, phase " << c.phase_ms;
        EXPECT_TRUE(headless::tone_played(c.hz, c.ticks));
        EXPECT_EQ(Pc.speaker_hz, 0);
    }
}

TEST(Clocks, SilentToneIsAPauseOfTicks) {
    headless::reset();
    headless::wait_ms(20);
    uint64_t start = headless::now_ms();
    speaker_tone(0, 5);
    EXPECT_TRUE(headless::tones().empty());
    double waited = static_cast<double>(headless::now_ms() - start);
    EXPECT_GE(waited, 4 * TICK_MS - 1);
    EXPECT_LE(waited, 5 * TICK_MS + 1);
}

namespace {

// The program tests the keyboard until its spinning has slept once more.
void poll_until_it_sleeps() {
    uint16_t word;
    uint64_t sleeps = headless::sleep_count();
    while (headless::sleep_count() == sleeps) bios_key_ready(&word);
}

} // namespace

// What a program draws goes out when it next waits (as its spinning goes to
// sleep), in one present; a program that draws on without ever waiting is
// shown every 8 ms.
TEST(PresentPolicy, ChangesShowWhenTheProgramWaitsOrEvery8Ms) {
    headless::reset();
    uint16_t word;
    bios_key_ready(&word);
    EXPECT_EQ(headless::present_count(), 0u) << "still working: nothing shown yet";
    poll_until_it_sleeps();
    EXPECT_EQ(headless::present_count(), 1u) << "the fresh screen, as the program waits";

    headless::wait_ms(100);
    Pc.text[0][0].ch = 'x';
    pc_screen_changed();
    bios_key_ready(&word);
    Pc.text[0][1].ch = 'y';
    pc_screen_changed();
    poll_until_it_sleeps();
    EXPECT_EQ(headless::present_count(), 2u) << "both changes in one present";

    headless::wait_ms(100);
    uint64_t start = headless::now_ms(), shown = headless::present_count();
    while (headless::now_ms() - start < 40) {
        pc_screen_changed();
        bios_key_ready(&word);
    }
    EXPECT_EQ(headless::present_count() - shown, 4u);
}

TEST(PresentPolicy, OnlyBlinkingThingsCauseIdlePresents) {
    headless::reset();
    uint16_t word;
    poll_until_it_sleeps();
    uint64_t shown = headless::present_count();
    // The cursor blinks: about four changes of phase a second.
    uint64_t start = headless::now_ms();
    while (headless::now_ms() - start < 1070) bios_key_ready(&word);
    EXPECT_EQ(headless::present_count() - shown, 4u);

    // Parked off the screen and nothing blinking: no presents at all.
    Pc.bda[BDA_CURSOR_POS] = 80;
    Pc.bda[BDA_CURSOR_POS + 1] = 25;
    pc_screen_changed();
    poll_until_it_sleeps();
    shown = headless::present_count();
    start = headless::now_ms();
    while (headless::now_ms() - start < 2000) bios_key_ready(&word);
    EXPECT_EQ(headless::present_count(), shown);

    // A blinking attribute blinks again.
    Pc.text[3][3].attr = 0x87;
    pc_screen_changed();
    start = headless::now_ms();
    while (headless::now_ms() - start < 1070) bios_key_ready(&word);
    EXPECT_EQ(headless::present_count() - shown, 5u); // the change and four phases
}

TEST(PeekPoke, BiosDataAreaAndTextMemory) {
    headless::reset();
    win_pokeb(0x40, BDA_KEYBOARD_FLAGS, 0x40);
    EXPECT_EQ(bios_shift_flags(), 0x40);
    EXPECT_EQ(win_peekb(0x40, BDA_BUFFER_HEAD), BDA_BUFFER_START);
    EXPECT_EQ(win_peekb(0, 0x417), 0x40); // the same byte by another segment
    uint32_t serial = Pc.screen_serial;
    win_pokeb(0xB800, 2 * (TEXT_COLUMNS + 2) + 1, 0x1E);
    EXPECT_EQ(Pc.text[1][2].attr, 0x1E);
    EXPECT_NE(Pc.screen_serial, serial);
    EXPECT_EQ(win_peekb(0xB800, 2 * (TEXT_COLUMNS + 2)), ' ');
    EXPECT_EQ(win_peekb(0x9000, 0), 0xFF); // nothing there
    win_pokeb(0x9000, 0, 1);
}

namespace {

constexpr uint64_t BLINK_HALF_US = 266667; // the CGA's 16 frames at 60 Hz

// The program tests the keyboard for `ms` of virtual time.
void poll_for_ms(uint64_t ms) {
    uint16_t word;
    const uint64_t until = headless::now_us() + ms * 1000;
    while (headless::now_us() < until) bios_key_ready(&word);
}

// The presents after the `first` of all made since the reset.
std::vector<headless::Present> presents_from(uint64_t first) {
    const std::vector<headless::Present> all = headless::presents();
    const uint64_t kept_from = headless::present_count() - all.size();
    EXPECT_GE(first, kept_from);
    return {all.begin() + static_cast<long>(first - kept_from), all.end()};
}

} // namespace

// The hosts draw the cursor in the phase they are given: it shows at once
// wherever it stands, also when it moves in the middle of a dark phase, and
// goes dark and light again every half period from there.
TEST(PresentPolicy, TheCursorShowsAtOnceWhereItMovesThenBlinks) {
    headless::reset();
    poll_until_it_sleeps();
    poll_for_ms(300); // into the first dark phase
    std::vector<headless::Present> seen = presents_from(0);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].blink_on) << "the fresh screen shows the cursor";
    EXPECT_FALSE(seen[1].blink_on);
    EXPECT_NEAR(static_cast<double>(seen[1].at_us - seen[0].at_us), BLINK_HALF_US, 2000);

    const uint64_t shown = headless::present_count();
    bios_set_cursor(0, 12, 40);
    const uint64_t moved_us = headless::now_us();
    poll_for_ms(600);
    seen = presents_from(shown);
    ASSERT_EQ(seen.size(), 3u);
    // clang-format off
    // present after the move: its phase, its time after the move (us)
    const struct { bool blink_on; uint64_t after_us; } expected[] = {
        {true, 0}, {false, BLINK_HALF_US}, {true, 2 * BLINK_HALF_US},
    };
    // clang-format on
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].blink_on, expected[i].blink_on);
        EXPECT_NEAR(static_cast<double>(seen[i].at_us - moved_us), expected[i].after_us, 9000);
        EXPECT_EQ(seen[i].cursor_row, 12);
        EXPECT_EQ(seen[i].cursor_col, 40);
    }
}

// A cursor the hosts would not draw wakes no present: parked off the screen,
// a shape that hides it, or graphics mode, which has none. Only the visible
// one blinks.
TEST(PresentPolicy, AHiddenCursorWakesNoPresents) {
    // clang-format off
    // video mode, shape start, end, row, column, phase changes in 1.07 s
    const struct { int mode, start, end, row, col; uint64_t blinks; } cases[] = {
        {3, 6,      7,  0,  0, 4},
        {3, 0,     13, 24, 79, 4},
        {3, 7,      6,  0,  0, 0}, // start after end
        {3, 32 | 6, 7,  0,  0, 0}, // the hidden bit
        {3, 6,      7, 25, 80, 0}, // parked
        {4, 6,      7,  0,  0, 0}, // graphics mode
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", " << c.start << ".." << c.end
                                        << " at " << c.row << "," << c.col);
        headless::reset();
        if (c.mode != VIDEO_MODE_TEXT) gfx_set_video_mode(c.mode);
        Pc.cursor_start = c.start;
        Pc.cursor_end = c.end;
        Pc.bda[BDA_CURSOR_POS] = static_cast<uint8_t>(c.col);
        Pc.bda[BDA_CURSOR_POS + 1] = static_cast<uint8_t>(c.row);
        pc_screen_changed();
        poll_until_it_sleeps();
        const uint64_t shown = headless::present_count();
        poll_for_ms(1070);
        EXPECT_EQ(headless::present_count() - shown, c.blinks);
    }
}
