// SPDX-License-Identifier: GPL-3.0-or-later
// tests/platform/clock_test.cpp: the machine's clocks on the virtual clock, the
// idle policy that puts a spinning program to sleep, the present policy, and
// speaker tones timed by the tick count.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/host_headless.h"
#include "platform/keyboard.h"
#include "platform/pc.h"
#include "platform/textwin.h"

namespace {

constexpr double TICK_MS = 65536.0 * 1000.0 / PIT_HZ;

uint32_t bda_tick_count() {
    uint32_t ticks;
    std::memcpy(&ticks, &Pc.bda[BDA_TICK_COUNT], 4);
    return ticks;
}

} // namespace

// The clocks as the virtual clock says they must stand: 10:00:00 at 0 ms.
void expect_clocks_at_virtual_time(int64_t start_s) {
    DosTime t = dos_time_of_day();
    uint64_t local_ms = start_s * 1000 + headless::now_ms();
    uint64_t day_ms = local_ms % 86400000;
    EXPECT_EQ(t.hour, day_ms / 3600000);
    EXPECT_EQ(t.minute, day_ms / 60000 % 60);
    EXPECT_EQ(t.second, day_ms / 1000 % 60);
    EXPECT_EQ(t.hundredths, day_ms / 10 % 100); // true hundredths, not steps of a tick
    uint32_t ticks = bios_tick_count();
    uint64_t day_ms_now = (start_s * 1000 + headless::now_ms()) % 86400000;
    EXPECT_GE(ticks, day_ms_now * PIT_HZ / 65536000); // the clock has whole milliseconds
    EXPECT_LE(ticks, (day_ms_now + 1) * PIT_HZ / 65536000);
    EXPECT_EQ(bda_tick_count(), ticks);
    uint32_t elapsed = pc_elapsed_ms();
    EXPECT_EQ(elapsed, headless::now_ms());
}

TEST(Clocks, TimeOfDayTicksAndCalendarFollowTheVirtualClock) {
    headless::set_start_time(10, 0, 0);
    headless::reset();
    DosTime t = dos_time_of_day();
    EXPECT_EQ(t.hour, 10);
    EXPECT_EQ(t.minute, 0);
    EXPECT_EQ(t.second, 0);
    EXPECT_EQ(t.hundredths, 0);
    // 36,000 s since midnight at 1,193,180 / 65,536 ticks a second.
    EXPECT_EQ(bios_tick_count(), 655433u);
    int64_t calendar = dos_calendar_seconds();
    EXPECT_EQ(calendar, 1709510400 + 36000); // the host's day, in a UTC time zone

    for (unsigned ms : {61234u, 17u, 3599999u}) {
        headless::wait_ms(ms);
        expect_clocks_at_virtual_time(36000);
    }
    EXPECT_EQ(dos_calendar_seconds(), calendar + static_cast<int64_t>(headless::now_ms() / 1000));
}

TEST(Clocks, TheTickCountStartsAgainAtMidnight) {
    headless::set_start_time(23, 59, 59);
    headless::reset();
    EXPECT_GT(bios_tick_count(), 1573000u);
    EXPECT_EQ(Pc.bda[BDA_MIDNIGHT_FLAG], 0);
    headless::wait_ms(1500);
    expect_clocks_at_virtual_time(86399);
    EXPECT_EQ(dos_time_of_day().hour, 0);
    EXPECT_LT(bios_tick_count(), 12u);
    EXPECT_EQ(Pc.bda[BDA_MIDNIGHT_FLAG], 1);
}

TEST(Clocks, ASpinningProgramSeesEveryHundredthThenWholeTicks) {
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
    ASSERT_GT(steps.size(), 100u);
    // The first second of quiet: every hundredth is seen.
    for (size_t i = 0; i < 90; ++i) EXPECT_EQ(steps[i], 1) << i;
    // Later the spinning sleeps to each tick: steps of 5 or 6 hundredths.
    for (size_t i = steps.size() - 20; i < steps.size(); ++i) {
        EXPECT_GE(steps[i], 5) << i;
        EXPECT_LE(steps[i], 6) << i;
    }
    // About two readings a hundredth, then two a tick: the loop does not burn time.
    EXPECT_LT(reads, 600);
}

TEST(Clocks, AKeyEndsTheQuietSpellAndArrivesOnTime) {
    headless::reset();
    static uint32_t key_seen_ms = 0;
    key_seen_ms = 0;
    headless::start([] {
        uint16_t word;
        while (!bios_key_ready(&word)) {
        }
        key_seen_ms = pc_elapsed_ms();
    });
    headless::keys("{wait 5000}k");
    EXPECT_TRUE(headless::finished());
    EXPECT_EQ(key_seen_ms, 5060u); // the sleep ends with the key, not at the next tick
}

// A key may arrive while the program runs, between two of its calls: the
// call that delivers it must not be followed by a hundredth's sleep before the
// program looks at the buffer (keyboard_poll reads the shift state first).
TEST(Clocks, AKeyArrivingBetweenWaitsIsReadWithoutASleep) {
    headless::reset();
    uint16_t word;
    bios_key_ready(&word);
    bios_key_ready(&word); // spinning now: the next idle call would sleep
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

TEST(PresentPolicy, ChangesShowAtOnceThenAtMostEvery8Ms) {
    headless::reset();
    kbd_interrupt(RawKey{0, true, 0}); // nothing; a keyboard test shows the fresh screen
    uint16_t word;
    bios_key_ready(&word);
    uint64_t shown = headless::present_count();
    EXPECT_EQ(shown, 1u);

    headless::wait_ms(100);
    Pc.text[0][0].ch = 'x';
    pc_screen_changed();
    bios_key_ready(&word); // the first change after a quiet spell: at once
    EXPECT_EQ(headless::present_count(), shown + 1);
    Pc.text[0][1].ch = 'y';
    pc_screen_changed();
    bios_key_ready(&word); // within 8 ms of the last: later
    EXPECT_EQ(headless::present_count(), shown + 1);
    uint64_t start = headless::now_ms();
    while (headless::present_count() == shown + 1) bios_key_ready(&word);
    EXPECT_EQ(headless::now_ms() - start, 8u);
}

TEST(PresentPolicy, OnlyBlinkingThingsCauseIdlePresents) {
    headless::reset();
    uint16_t word;
    bios_key_ready(&word);
    uint64_t shown = headless::present_count();
    // The cursor blinks: about four changes of phase a second.
    headless::wait_ms(0);
    uint64_t start = headless::now_ms();
    while (headless::now_ms() - start < 1070) bios_key_ready(&word);
    EXPECT_EQ(headless::present_count() - shown, 4u);

    // Parked off the screen and nothing blinking: no presents at all.
    Pc.bda[BDA_CURSOR_POS] = 80;
    Pc.bda[BDA_CURSOR_POS + 1] = 25;
    pc_screen_changed();
    bios_key_ready(&word);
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
