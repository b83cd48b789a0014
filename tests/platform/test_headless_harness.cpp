// SPDX-License-Identifier: GPL-3.0-or-later
// tests/platform/test_headless_harness.cpp: the headless host itself: turns
// between the program and the test, the script running out, direct mode and
// the end of a run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/hosts/host_headless.h"
#include "platform/libraries/textwin.h"
#include "platform/machine/bios_keyboard.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/pc.h"

namespace {

std::vector<uint16_t> Received; // key words the program read, in order

void read_keys_forever() {
    for (;;) Received.push_back(bios_key_read());
}

} // namespace

TEST(HeadlessHarness, ProgramAndTestTakeTurns) {
    headless::reset();
    Received.clear();
    headless::start(read_keys_forever);
    EXPECT_TRUE(headless::running());
    EXPECT_TRUE(Received.empty()); // nothing scripted: control came back at the first wait

    headless::keys("ab");
    EXPECT_EQ(Received, (std::vector<uint16_t>{0x1E61, 0x3062}));
    // The script ends with the break of "b", 60 + 60 + 20 ms after the start.
    EXPECT_EQ(headless::now_ms(), 140u);

    headless::keys("{F1}{Esc}", 100);
    EXPECT_EQ(Received.size(), 4u);
    EXPECT_EQ(Received[2], 0x3B00);
    EXPECT_EQ(Received[3], 0x011B);
    EXPECT_EQ(headless::now_ms(), 140u + 200u + 20u);
    EXPECT_TRUE(headless::running());
}

TEST(HeadlessHarness, KeysArriveAtTheirVirtualTimes) {
    headless::reset();
    static std::vector<uint64_t> arrival_ms;
    arrival_ms.clear();
    headless::start([] {
        for (;;) {
            bios_key_read();
            arrival_ms.push_back(headless::now_ms());
        }
    });
    headless::keys("x{wait 1000}y");
    ASSERT_EQ(arrival_ms.size(), 2u);
    EXPECT_EQ(arrival_ms[0], 60u);
    EXPECT_EQ(arrival_ms[1], 60u + 1000u + 60u);
}

TEST(HeadlessHarness, WaitMsLetsAProgramDelayRun) {
    headless::reset();
    static int stage = 0;
    stage = 0;
    headless::start([] {
        stage = 1;
        uint32_t start = pc_elapsed_ms();
        while (pc_elapsed_ms() - start < 500) {
        }
        stage = 2;
        bios_key_read();
        stage = 3;
    });
    EXPECT_EQ(stage, 1); // the delay waits, and nothing is scripted yet
    headless::wait_ms(400);
    EXPECT_EQ(stage, 1);
    headless::wait_ms(200);
    EXPECT_EQ(stage, 2);
    headless::keys("{Enter}");
    EXPECT_EQ(stage, 3);
    EXPECT_TRUE(headless::finished());
    EXPECT_FALSE(headless::running());
    EXPECT_FALSE(headless::exited());
}

TEST(HeadlessHarness, ExitRecordsTheStatusAndStopsTheProgram) {
    headless::reset();
    static bool after_exit = false;
    headless::start([] {
        bios_key_read();
        pc_exit(91);
        after_exit = true;
    });
    EXPECT_TRUE(headless::running());
    headless::keys("q");
    EXPECT_TRUE(headless::exited());
    EXPECT_EQ(headless::exit_status(), 91);
    EXPECT_FALSE(headless::running());
    EXPECT_FALSE(headless::finished());
    headless::wait_ms(1000);
    EXPECT_FALSE(after_exit);
}

TEST(HeadlessHarness, ResetAbandonsAWaitingProgram) {
    headless::reset();
    static int reads = 0;
    reads = 0;
    headless::start([] {
        for (;;) {
            bios_key_read();
            ++reads;
        }
    });
    headless::keys("a");
    EXPECT_EQ(reads, 1);
    headless::reset();
    EXPECT_FALSE(headless::running());
    EXPECT_EQ(headless::now_ms(), 0u);
    // A new program gets the keys; the old one never runs again.
    Received.clear();
    headless::start(read_keys_forever);
    headless::keys("b");
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(Received, (std::vector<uint16_t>{0x3062}));
}

TEST(HeadlessHarness, DirectModeWaitsAdvanceTheClockAtOnce) {
    headless::reset();
    uint32_t start = bios_tick_count();
    speaker_tone(0, 5);
    EXPECT_GE(bios_tick_count() - start, 5u);
    EXPECT_GE(headless::now_ms(), 4u * 54u);
    EXPECT_LE(headless::now_ms(), 5u * 55u + 1u);

    headless::keys("z");
    EXPECT_EQ(bios_key_read(), 0x2C7A); // scripted keys are read in direct mode too
}

TEST(HeadlessHarnessDeathTest, DirectModeBlockingReadWithNothingScriptedFails) {
    headless::reset();
    EXPECT_DEATH(bios_key_read(), "blocking key read with nothing scripted");
}

TEST(HeadlessHarness, QuitRequestRunsTheQuitHandler) {
    headless::reset();
    static bool handler_ran = false;
    handler_ran = false;
    headless::start([] {
        pc_set_quit_handler([] {
            handler_ran = true;
            pc_exit(7);
        });
        for (;;) bios_key_read();
    });
    headless::request_quit();
    EXPECT_TRUE(handler_ran);
    EXPECT_TRUE(headless::exited());
    EXPECT_EQ(headless::exit_status(), 7);
}

TEST(HeadlessHarness, ProgramWorkingWithoutWaitingHandsBackInTheEnd) {
    headless::reset();
    static long passes = 0;
    passes = 0;
    headless::start([] {
        for (;;) { // draws and reads the clock on every pass: never spinning, never waiting
            ++passes;
            pc_screen_changed();
            pc_elapsed_ms();
        }
    });
    EXPECT_TRUE(headless::running());
    EXPECT_GT(passes, 1000);
    EXPECT_GE(headless::now_ms(), 1000u);
}

TEST(HeadlessHarnessDeathTest, DirectModeSpinningForAKeyThatNeverComesFails) {
    headless::reset();
    EXPECT_DEATH(
        {
            uint16_t word;
            while (!bios_key_ready(&word)) {
            }
        },
        "waited two hours of virtual time with nothing scripted");
}

TEST(HeadlessHarness, KeyScriptBracesHeldModifiersAndLiteralText) {
    headless::reset();
    Received.clear();
    headless::start(read_keys_forever);
    headless::keys("{{}}{Shift down}q1{Shift up}q");
    EXPECT_EQ(Received, (std::vector<uint16_t>{0x1A7B, 0x1B7D, 0x1051, 0x0221, 0x1071}));
    Received.clear();
    headless::type("{Esc}");
    EXPECT_EQ(Received.size(), 5u); // five characters, not the Esc key
    EXPECT_EQ(Received[0], 0x1A7B);
    Received.clear();
    uint64_t start = 0;
    // A character of the layout beyond ASCII arrives as its text, a key of
    // no position; a dead key sends nothing and takes its time.
    start = headless::now_ms();
    headless::keys("{Dead ^}{\xC3\xAA}{\xC3\x84}", 30);
    EXPECT_EQ(Received, (std::vector<uint16_t>{0x0088, 0x008E}));
    EXPECT_EQ(headless::now_ms() - start, 30u + 30u + 30u + 20u);
    Received.clear();
    // Each key goes down gap_ms after the last and comes up 20 ms later.
    start = headless::now_ms();
    headless::keys("ab", 25);
    EXPECT_EQ(Received.size(), 2u);
    EXPECT_EQ(headless::now_ms() - start, 25u + 25u + 20u);
}

TEST(HeadlessHarnessDeathTest, AnUnknownKeyNameStopsTheTest) {
    headless::reset();
    EXPECT_DEATH(headless::keys("{Hyper}"), "cannot read \\{Hyper\\}");
    EXPECT_DEATH(headless::keys("\xC3\xA9"), "no US key types");
    EXPECT_DEATH(headless::keys("{\xE2\x82\xAC}"), "cannot read"); // no CP437 code
}
