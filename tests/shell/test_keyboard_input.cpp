// SPDX-License-Identifier: GPL-3.0-or-later
// KeyboardState and the key waits of the tutor.
#include <gtest/gtest.h>

#include "drills/services/hundredths_clock.h"
#include "menus/menu_commands.h"
#include "platform/hosts/host_headless.h"
#include "platform/libraries/textwin.h"
#include "platform/machine/bios_keyboard.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/pc.h"
#include "shell/services/keyboard_input.h"

// The poll returns at once, with 0 when no key is there, and leaves the details in the shared
// KeyboardState.
TEST(KeyboardPoll, ReportsKeysAndShiftState) {
    headless::reset();
    // Starts at a value the assertion rejects, so a 0 proves that the poll ran and returned.
    int got = -1;
    headless::start([&] { got = keyboard_poll(); });
    headless::wait_ms(100);
    EXPECT_EQ(got, 0);
    EXPECT_EQ(KeyboardState.ascii, 0);
    EXPECT_EQ(KeyboardState.scan, 0);

    headless::reset();
    std::vector<KeyboardRecord> seen;
    headless::start([&] {
        // KeyboardState is copied after each successful poll, because the next poll writes over
        // it.
        while (seen.size() < 2)
            if (keyboard_poll()) seen.push_back(KeyboardState);
    });
    headless::keys("{F1}A");
    ASSERT_TRUE(headless::finished());
    EXPECT_EQ(seen[0].ascii, 0);
    EXPECT_EQ(seen[0].scan, SCAN_F1);
    EXPECT_EQ(seen[1].ascii, 'A');
    EXPECT_EQ(seen[1].scan, 30);
    // Bits 0 and 1 of the BIOS shift flags are the right and left Shift keys.
    EXPECT_NE(seen[1].shift & 3, 0) << "a capital is typed with Shift held";
}

// Three programs run one after another with no reset between them, so each starts with the Caps
// Lock state the last one left. The middle one depends on this: mode 2 must leave the 1 that
// CAPS_LOCK_ON produced.
TEST(KeyboardPoll, ShiftFieldsRefreshWithoutAKey) {
    headless::reset();
    headless::start([] {
        caps_lock_set(CAPS_LOCK_ON);
        keyboard_poll();
    });
    headless::wait_ms(100);
    EXPECT_EQ(KeyboardState.caps, 1);
    // 0x40 is the Caps Lock bit of the BIOS shift flags.
    EXPECT_EQ(KeyboardState.shift_flags & 0x40, 0x40);
    headless::start([] {
        caps_lock_set(2); // any other mode changes nothing
        keyboard_poll();
    });
    headless::wait_ms(100);
    EXPECT_EQ(KeyboardState.caps, 1);
    headless::start([] {
        caps_lock_set(CAPS_LOCK_OFF);
        keyboard_poll();
    });
    headless::wait_ms(100);
    EXPECT_EQ(KeyboardState.caps, 0);
}

// A refused key does not end the wait: q and x each beep and the same call goes on waiting, so
// five keys give three results. F10 comes back as its scan code, Enter and Esc as characters.
TEST(WaitPageKey, AcceptsOnlyPageKeys) {
    headless::reset();
    std::vector<int> results;
    headless::start([&] {
        for (int i = 0; i < 3; ++i) results.push_back(wait_page_key());
    });
    headless::keys("q{F10}x{Enter}{Esc}");
    ASSERT_TRUE(headless::finished());
    EXPECT_EQ(results, (std::vector<int>{SCAN_F10, CHAR_ENTER, CHAR_ESC}));
    EXPECT_EQ(headless::tones().size(), 2u) << "each refused key beeps";
    EXPECT_TRUE(headless::tone_played(1000, 1));

    headless::reset();
    HelperOptions.quiet = 1;
    headless::start([&] { wait_page_key(); });
    // The q must be refused without a tone; F1 then ends the wait, so it counts as a page key too.
    headless::keys("q{F1}");
    EXPECT_TRUE(headless::finished());
    EXPECT_TRUE(headless::tones().empty()) << "Quiet Mode silences the refusal";
}

TEST(WaitKeyPress, TheTwoKeyDoesNotCount) {
    headless::reset();
    headless::start([] { wait_key_press(); });
    headless::keys("2@");
    EXPECT_TRUE(headless::running()) << "the 2 key, with or without Shift, is not a key press";
    headless::keys("x");
    EXPECT_TRUE(headless::finished());
}

// Three waits of 30 seconds: one runs out, one is cut short by a key that stays in the buffer, and
// one is cut short by a key that is flushed. The upper limit of 30055 ms is 30 seconds plus one
// timer tick of about 55 ms.
TEST(WaitSeconds, EndsOnTimeOrOnAKeyThatStays) {
    headless::reset();
    uint32_t began = 0, ended = 0;
    headless::start([&] {
        began = pc_elapsed_ms();
        wait_seconds_or_key(30);
        ended = pc_elapsed_ms();
    });
    headless::wait_ms(29000);
    EXPECT_TRUE(headless::running()) << "the wait lasts at least 29 seconds";
    headless::wait_ms(2000);
    ASSERT_TRUE(headless::finished());
    // and at most 30, as the elapsed clock reckons in ticks: it reaches them
    // on the first tick past
    EXPECT_LE(ended - began, 30055u);

    headless::reset();
    uint16_t word = 0;
    bool still_there = false;
    headless::start([&] {
        wait_seconds_or_key(30);
        // Looks for the key after the wait has returned, which tells whether the wait consumed it.
        still_there = bios_key_ready(&word);
    });
    headless::keys("k");
    ASSERT_TRUE(headless::finished());
    // Shows that the key ended the wait, not the 30 seconds. It counts on the reset having
    // restarted the clock, since the first wait took 31 seconds.
    EXPECT_LT(headless::now_ms(), 1000u);
    EXPECT_TRUE(still_there);
    // A BIOS key word holds the character in its low byte and the scan code in its high byte.
    EXPECT_EQ(word & 0xFF, 'k');

    headless::reset();
    headless::start([&] {
        wait_seconds_then_flush(30);
        still_there = bios_key_ready(&word);
    });
    headless::keys("k");
    ASSERT_TRUE(headless::finished());
    EXPECT_FALSE(still_there);
}

// A wait whose end is known sleeps until that tick or the first key instead
// of waking at every tick to look; one that waits for a key sleeps for it.
TEST(Waits, SleepToTheirEndOrTheFirstKey) {
    // For the timed waits `ms` is longer than the wait itself: 90 hundredths is 900 ms and 9 ticks
    // about 494 ms, both within 1000. For the key waits it is idle time in which a wait that
    // polled at every tick would pile up sleeps, some 180 in 10 seconds.
    struct Case {
        const char* name;
        void (*wait)();
        unsigned ms;          // virtual time left to the wait
        uint64_t most_sleeps; // 18 a second if it woke at every tick
    };
    const Case cases[] = {
        {"30 seconds or a key", [] { wait_seconds_or_key(30); }, 31000, 2},
        {"90 hundredths", [] { delay_hundredths(90); }, 1000, 1},
        {"a tone of 9 ticks", [] { speaker_tone(1000, 9); }, 1000, 1},
        {"a page key", [] { wait_page_key(); }, 10000, 1},
        {"a dialog's key",
         [] {
             while (!keyboard_poll()) keyboard_wait();
         },
         10000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        headless::reset();
        // Column 80, row 25 lies just past the last cell of an 80 by 25 screen, counted from 0. It
        // is set after the reset and before the program starts.
        Pc.bda[BDA_CURSOR_POS] = 80; // parked: no blinking cursor
        Pc.bda[BDA_CURSOR_POS + 1] = 25;
        // Static, so the lambda can reach it without a capture; assigned separately because a
        // static's initializer would run for the first case only.
        static void (*wait)();
        wait = c.wait;
        headless::start([] { wait(); });
        headless::wait_ms(c.ms);
        // Taken before any key is sent, so the later comparison shows that the key woke the
        // existing sleep and no new one followed.
        const uint64_t sleeps = headless::sleep_count();
        EXPECT_LE(sleeps, c.most_sleeps);
        // Timed waits have ended by now; those for a key are still running and need one that each
        // accepts, which Esc is.
        if (headless::running()) {
            headless::keys("{Esc}");
            EXPECT_EQ(headless::sleep_count(), sleeps) << "the key ends the sleep";
        }
        EXPECT_TRUE(headless::finished());
    }
}

TEST(SystemHooks, CtrlCBecomesAnOrdinaryKeyWhileInstalled) {
    headless::reset();
    uint16_t key = 0;
    headless::start([&] {
        // The hooks must be in place before the read and come off inside the same program, as the
        // final check expects them gone once it has finished.
        system_hooks(HOOKS_INSTALL);
        key = keyboard_read();
        system_hooks(HOOKS_REMOVE);
    });
    headless::keys("{Ctrl+C}");
    ASSERT_TRUE(headless::finished());
    EXPECT_EQ(key, 0x001F);
    EXPECT_FALSE(kbd_hooks_installed());
}
