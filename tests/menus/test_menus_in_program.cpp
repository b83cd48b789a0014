// SPDX-License-Identifier: GPL-3.0-or-later
// The menus inside the whole program: what Begin Typing starts right after
// start-up, on every keyboard we ship, and a look at the help that leaves the
// chosen lesson in force.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "drills/data_files/keyboard_file.h"
#include "drills/drill_screen.h"
#include "keyboard_layouts.h"
#include "menus/drill_selection.h"
#include "menus/menu_commands.h"
#include "menus/menu_engine.h"
#include "platform/hosts/host_headless.h"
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

TEST(MenusInProgram, EveryKeyboardDrillsItsOwnHomeKeysAndGroups) {
    // Each keyboard's run starts from the menu tables as a fresh program has them.
    static MenuSlot tables[MENU_SLOTS];
    std::memcpy(static_cast<void*>(tables), MenuTable, sizeof MenuTable);
    for (int i = 0; i < KEYBOARD_LAYOUT_COUNT; ++i) {
        std::memcpy(static_cast<void*>(MenuTable), tables, sizeof MenuTable);
        const KeyboardLayout& layout = KEYBOARD_LAYOUTS[i];
        SCOPED_TRACE(layout.name);
        static std::string option;
        option = std::string("-K") + layout.name;
        static char* argv[3];
        argv[0] = program_name;
        argv[1] = option.data();
        argv[2] = nullptr;
        headless::reset();
        headless::start([] { kstrider_main(2, argv); });
        headless::wait_ms(60000);
        ASSERT_TRUE(headless::running());
        // The lists as the program read them from the keyboard's file.
        const std::string letters = keyboard_long_list(KB_LETTER_LIST);
        const std::string home = letters.substr(0, letters.find(' ') + 1);
        headless::keys("{F10}");
        EXPECT_EQ(DrillSet, home);
        // Out of the drill and its results page; then BEGINNER DRILLS, ADD MORE
        // LETTERS, the first group, Begin Typing.
        headless::keys("{wait 3000}{Esc}{wait 1000}{Esc}{wait 500}");
        headless::keys("{F2}{F3}{wait 200}{Down}{Enter}{Esc}{F10}");
        EXPECT_EQ(DrillSet, letters.substr(0, home.size() + 3));
        headless::request_quit();
    }
}
