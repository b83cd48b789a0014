// SPDX-License-Identifier: GPL-3.0-or-later
// The menu commands, each called as the engine calls it (the item's handler
// with the item's arguments, CurrentMenu and CurrentItem on the item): skill
// levels, the keyboard helpers, exercises, help and leaving.
#include <gtest/gtest.h>

#include <string>

#include "menus/drill_selection.h"
#include "menus/menu_commands.h"
#include "menus/menu_fixture.h"
#include "shell/program.h"

using namespace menu_fixture;

namespace {

// Chooses an item the way menu_run does after menu_show returned it.
int choose(int menu, int item) {
    CurrentMenu = menu;
    CurrentItem = item;
    const MenuItem& it = MenuTable[menu].items[item];
    return it.handler(it.first, it.second);
}

} // namespace

TEST(MenuCommands, SkillLevelsSetTheDrillCountAndTheirMark) {
    fresh();
    EXPECT_EQ(marks(MENU_MAIN, 1, 10), ".....x....");
    struct Case {
        int item, level, count;
        const char* marks; // MAIN MENU items 1 to 10
    };
    const Case cases[] = {
        {7, 2, 40, "......x..."},
        {8, 3, 60, ".......x.."},
        {6, 1, 20, ".....x...."},
        {7, 2, 40, "......x..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        DrillCount = 150; // as Change Drill Count may have left it
        EXPECT_EQ(choose(MENU_MAIN, c.item), 0);
        EXPECT_EQ(SkillLevel, c.level);
        EXPECT_EQ(DrillCount, c.count);
        EXPECT_EQ(marks(MENU_MAIN, 1, 10), c.marks);
    }
}

TEST(MenuCommands, KeyboardHelpers) {
    fresh();
    struct Step {
        int item;
        HelperOptionsRecord options; // quiet, hidden, outline, beep, finger lines, wrap
        const char* marks;           // KEYBOARD HELPERS items 1 to 11
    };
    const Step steps[] = {
        {0, {0, 0, 0, 1, 0, 1}, "....x.x...."}, // as at start (item 0 chooses nothing here)
        {2, {1, 0, 0, 0, 0, 1}, ".x....x...."}, // Quiet Mode takes the beep away
        {2, {0, 0, 0, 0, 0, 1}, "......x...."}, // and off again: the beep stays off
        {5, {0, 0, 0, 1, 0, 1}, "....x.x...."}, {2, {1, 0, 0, 0, 0, 1}, ".x....x...."},
        {3, {1, 1, 0, 0, 0, 1}, ".xx...x...."}, {4, {1, 1, 1, 0, 0, 1}, ".xxx..x...."},
        {6, {1, 1, 1, 0, 1, 1}, ".xxx.xx...."}, {7, {1, 1, 1, 0, 1, 0}, ".xxx.x....."},
        {8, {0, 0, 0, 1, 0, 1}, "....x.x...."}, // Reset Keyboard Helpers
        {5, {0, 0, 0, 0, 0, 1}, "......x...."},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.item);
        if (s.item != 0) {
            EXPECT_EQ(choose(MENU_HELPERS, s.item), 0);
        }
        EXPECT_EQ(HelperOptions.quiet, s.options.quiet);
        EXPECT_EQ(HelperOptions.hidden_keys, s.options.hidden_keys);
        EXPECT_EQ(HelperOptions.outline_home_keys, s.options.outline_home_keys);
        EXPECT_EQ(HelperOptions.beep_on_errors, s.options.beep_on_errors);
        EXPECT_EQ(HelperOptions.finger_lines, s.options.finger_lines);
        EXPECT_EQ(HelperOptions.word_wrap, s.options.word_wrap);
        EXPECT_EQ(marks(MENU_HELPERS, 1, 11), s.marks);
    }
}

TEST(MenuCommands, ExercisesReplaceTheDrillMarksButNotTheLists) {
    fresh();
    HomeDirectory = "/opt/ks/";
    choose(MENU_BEGINNER, 6); // Include Punctuation Marks
    menu_mark(7, 3, 1);       // a group checked in ADD NUMBERS
    menu_mark(7, 1, 0);
    const std::string symbols = DrillSelection.symbols;

    EXPECT_EQ(choose(MENU_INTERMEDIATE, 3), 0); // WORDS - 4 Letter Groups
    EXPECT_EQ(ExerciseFileName, "/opt/ks/kr33.typ");
    EXPECT_EQ(PendingActivity, ACTIVITY_WORDS);
    EXPECT_EQ(marks(MENU_BEGINNER, 2, 9), "........");
    EXPECT_EQ(marks(MENU_INTERMEDIATE, 2, 6), ".x...");
    EXPECT_EQ(marks(7, 1, 5), "x...."); // the check-lists are reset
    EXPECT_EQ(DrillSelection.symbols, symbols);
    EXPECT_STREQ(DrillSelection.letters, "asdfjkl; ");

    EXPECT_EQ(choose(MENU_ADVANCED, 4), 0); // SHORT Paragraphs
    EXPECT_EQ(ExerciseFileName, "/opt/ks/kr44.typ");
    EXPECT_EQ(PendingActivity, ACTIVITY_TEXT);
    EXPECT_EQ(marks(MENU_INTERMEDIATE, 2, 6), ".....");
    EXPECT_EQ(marks(MENU_ADVANCED, 2, 5), "..x.");

    EXPECT_EQ(choose(MENU_BEGINNER, 2), 0); // HOME Keys Only
    EXPECT_EQ(marks(MENU_ADVANCED, 2, 5), "....");
    EXPECT_EQ(ExerciseFileName, "");
    EXPECT_EQ(PendingActivity, ACTIVITY_DRILL);

    // However long the home directory, the name is whole.
    HomeDirectory = "/" + std::string(200, 'd') + "/";
    choose(MENU_INTERMEDIATE, 2);
    EXPECT_EQ(ExerciseFileName, HomeDirectory + "kr32.typ");
}

TEST(MenuCommands, HelpAndQuitPutTheChosenLessonAside) {
    fresh();
    struct Case {
        int menu, topic;
    };
    const Case cases[] = {{MENU_MAIN, 1},
                          {MENU_BEGINNER, 3},
                          {MENU_INTERMEDIATE, 4},
                          {MENU_ADVANCED, 5},
                          {MENU_HELPERS, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        PendingActivity = ACTIVITY_WORDS;
        EXPECT_EQ(choose(c.menu, 1), MENU_LEAVE);
        EXPECT_EQ(HelpTopic, c.topic);
        EXPECT_EQ(SavedPendingActivity, ACTIVITY_WORDS);
        EXPECT_EQ(PendingActivity, ACTIVITY_HELP);
    }

    PendingActivity = ACTIVITY_TEXT;
    EXPECT_EQ(choose(MENU_MAIN, 10), MENU_LEAVE); // EXIT to MS-DOS
    EXPECT_EQ(SavedPendingActivity, ACTIVITY_TEXT);
    EXPECT_EQ(PendingActivity, ACTIVITY_QUIT);

    PendingActivity = ACTIVITY_TEXT;
    for (int menu = MENU_MAIN; menu <= MENU_HELPERS; ++menu) EXPECT_EQ(choose(menu, 0), MENU_LEAVE);
    EXPECT_EQ(PendingActivity, ACTIVITY_TEXT); // Begin Typing changes nothing
}
