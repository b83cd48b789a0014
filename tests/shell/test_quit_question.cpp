// SPDX-License-Identifier: GPL-3.0-or-later
// The quit question: Y, y and Enter leave, N and n stay, anything else beeps
// and waits for another answer.
#include <gtest/gtest.h>

#include "platform/hosts/host_headless.h"
#include "shell/program.h"

TEST(QuitQuestion, AnswersThatLeaveOrStay) {
    struct Case {
        const char* keys;
        int result;
    };
    const Case cases[] = {{"y", 1}, {"Y", 1}, {"{Enter}", 1}, {"n", 0}, {"N", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        headless::reset();
        int result = -5;
        headless::start([&] { result = quit_confirm(); });
        EXPECT_TRUE(headless::running()) << "the question waits for an answer";
        headless::keys(c.keys);
        headless::wait_ms(500); // the echo stays a moment
        ASSERT_TRUE(headless::finished());
        EXPECT_EQ(result, c.result);
        EXPECT_TRUE(headless::tones().empty());
    }
}

TEST(QuitQuestion, OtherKeysBeepAndTheEchoIsOverwritten) {
    headless::reset();
    int result = -5;
    headless::start([&] { result = quit_confirm(); });
    headless::keys("x");
    headless::wait_ms(500);
    EXPECT_TRUE(headless::running());
    EXPECT_TRUE(headless::tone_played(600, 2)) << "a refused answer sounds cue 7";
    EXPECT_EQ(headless::char_at(9, 58), 'X') << "the answer is echoed in capitals at column 59";
    headless::keys("2"); // scan code 3 is not an answer at all
    headless::wait_ms(500);
    EXPECT_TRUE(headless::running());
    EXPECT_EQ(headless::char_at(9, 58), 'X');
    headless::keys("q");
    headless::wait_ms(500);
    EXPECT_EQ(headless::char_at(9, 58), 'Q');
    headless::keys("n");
    headless::wait_ms(500);
    ASSERT_TRUE(headless::finished());
    EXPECT_EQ(result, 0);
}
