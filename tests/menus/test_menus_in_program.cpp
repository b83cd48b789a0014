// SPDX-License-Identifier: GPL-3.0-or-later
// The menus inside the whole program: what Begin Typing starts right after
// start-up, and a look at the help that leaves the chosen lesson in force.
#include <gtest/gtest.h>

#include <string>

#include "drills/drill_screen.h"
#include "menus/drill_selection.h"
#include "menus/menu_commands.h"
#include "platform/host_headless.h"
#include "shell/program.h"

namespace {

char program_name[] = "kstrider";
char* plain_argv[] = {program_name, nullptr};

void start_program() {
    headless::reset();
    headless::start([] { kstrider_main(1, plain_argv); });
    headless::wait_ms(60000); // the title screens give way to the menus
    ASSERT_TRUE(headless::running());
}

bool ends_with(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

TEST(MenusInProgram, BeginTypingAtOnceDrillsTwentyHomeKeys) {
    start_program();
    headless::keys("{F10}");
    EXPECT_EQ(DrillSet, "asdfjkl; ");
    EXPECT_EQ(RunStats.length, 20);
    EXPECT_EQ(SkillLevel, 1);
    headless::request_quit();
}

TEST(MenusInProgram, QuickHelpLeavesTheChosenPhrasesInForce) {
    start_program();
    headless::keys("{F3}{F6}"); // INTERMEDIATE EXERCISES, PHRASES
    ASSERT_EQ(PendingActivity, ACTIVITY_WORDS);
    headless::keys("{F1}");
    EXPECT_EQ(HelpTopic, 4);
    EXPECT_EQ(SavedPendingActivity, ACTIVITY_WORDS);
    // Out of the help (or, while help cannot be shown, from the main menu)
    // Begin Typing starts the phrase exercise.
    headless::keys("{Esc}{wait 500}{F10}");
    EXPECT_EQ(PendingActivity, ACTIVITY_WORDS);
    EXPECT_TRUE(ends_with(ExerciseFileName, "kr36.typ")) << ExerciseFileName;
    headless::request_quit();
}
