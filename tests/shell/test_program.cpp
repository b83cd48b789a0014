// SPDX-License-Identifier: GPL-3.0-or-later
// The program as a whole: start-up, how it ends.
#include <gtest/gtest.h>

#include "platform/hosts/host_headless.h"
#include "platform/machine/keyboard.h"
#include "shell/program.h"

namespace {

char program_name[] = "kstrider";
// The name and the closing null match the argc of 1 passed below; program_name is a writable array
// because a string literal does not convert to char*.
char* plain_argv[] = {program_name, nullptr};

} // namespace

TEST(Program, ClosingTheWindowEndsCleanlyWithStatusZero) {
    headless::reset();
    headless::start([] { kstrider_main(1, plain_argv); });
    headless::wait_ms(60000); // past the title screens
    ASSERT_TRUE(headless::running());
    // Seen installed here first, so the last check shows a removal and not hooks that were never
    // there.
    EXPECT_TRUE(kbd_hooks_installed());
    headless::request_quit();
    // No wait comes before this: the program must have ended by the time request_quit returns.
    ASSERT_TRUE(headless::exited());
    EXPECT_EQ(headless::exit_status(), EXIT_OK);
    EXPECT_FALSE(kbd_hooks_installed()) << "every end of the program removes the hooks";
}

TEST(Program, HomeDirectoryIsTheProgramsOwnDirectory) {
    headless::reset();
    headless::start([] { kstrider_main(1, plain_argv); });
    headless::wait_ms(60000);
    // Both checks look at the running program, so the quit comes after them.
    EXPECT_EQ(HomeDirectory, headless::home_dir());
    EXPECT_TRUE(headless::display_shown());
    headless::request_quit();
}
