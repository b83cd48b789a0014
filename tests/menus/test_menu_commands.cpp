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
    EXPECT_EQ(marks(MENU_MAIN, MAIN_QUICK_HELP, MAIN_EXIT), ".....x....");
    struct Case {
        int item, level, count;
        const char* marks; // MAIN MENU items 1 to 10
    };
    const Case cases[] = {
        {MAIN_SKILL_INTERMEDIATE, 2, 40, "......x..."},
        {MAIN_SKILL_ADVANCED, 3, 60, ".......x.."},
        {MAIN_SKILL_BEGINNER, 1, 20, ".....x...."},
        {MAIN_SKILL_INTERMEDIATE, 2, 40, "......x..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        DrillCount = 150; // as Change Drill Count may have left it
        EXPECT_EQ(choose(MENU_MAIN, c.item), 0);
        EXPECT_EQ(SkillLevel, c.level);
        EXPECT_EQ(DrillCount, c.count);
        EXPECT_EQ(marks(MENU_MAIN, MAIN_QUICK_HELP, MAIN_EXIT), c.marks);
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
        // As at start (Begin Typing chooses nothing here).
        {HELPERS_BEGIN_TYPING, {0, 0, 0, 1, 0, 1}, "....x.x...."},
        {HELPERS_QUIET, {1, 0, 0, 0, 0, 1}, ".x....x...."}, // Quiet Mode takes the beep away
        {HELPERS_QUIET, {0, 0, 0, 0, 0, 1}, "......x...."}, // and off again: the beep stays off
        {HELPERS_BEEP, {0, 0, 0, 1, 0, 1}, "....x.x...."},
        {HELPERS_QUIET, {1, 0, 0, 0, 0, 1}, ".x....x...."},
        {HELPERS_HIDDEN_KEYS, {1, 1, 0, 0, 0, 1}, ".xx...x...."},
        {HELPERS_OUTLINE_HOME_KEYS, {1, 1, 1, 0, 0, 1}, ".xxx..x...."},
        {HELPERS_FINGER_LINES, {1, 1, 1, 0, 1, 1}, ".xxx.xx...."},
        {HELPERS_WORD_WRAP, {1, 1, 1, 0, 1, 0}, ".xxx.x....."},
        {HELPERS_RESET, {0, 0, 0, 1, 0, 1}, "....x.x...."}, // Reset Keyboard Helpers
        {HELPERS_BEEP, {0, 0, 0, 0, 0, 1}, "......x...."},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.item);
        if (s.item != HELPERS_BEGIN_TYPING) {
            EXPECT_EQ(choose(MENU_HELPERS, s.item), 0);
        }
        EXPECT_EQ(HelperOptions.quiet, s.options.quiet);
        EXPECT_EQ(HelperOptions.hidden_keys, s.options.hidden_keys);
        EXPECT_EQ(HelperOptions.outline_home_keys, s.options.outline_home_keys);
        EXPECT_EQ(HelperOptions.beep_on_errors, s.options.beep_on_errors);
        EXPECT_EQ(HelperOptions.finger_lines, s.options.finger_lines);
        EXPECT_EQ(HelperOptions.word_wrap, s.options.word_wrap);
        EXPECT_EQ(marks(MENU_HELPERS, HELPERS_QUICK_HELP, HELPERS_MAIN_MENU), s.marks);
    }
}

TEST(MenuCommands, ExercisesReplaceTheDrillMarksButNotTheLists) {
    fresh();
    HomeDirectory = "/opt/ks/";
    choose(MENU_BEGINNER, BEGINNER_PUNCTUATION);         // Include Punctuation Marks
    menu_mark(SLOT_NUMBERS, NUMBERS_FIRST_GROUP + 1, 1); // a group checked in ADD NUMBERS
    menu_mark(SLOT_NUMBERS, NUMBERS_NONE, 0);
    const std::string symbols = DrillSelection.symbols;

    EXPECT_EQ(choose(MENU_INTERMEDIATE, INTERMEDIATE_WORDS_4), 0); // WORDS - 4 Letter Groups
    EXPECT_EQ(ExerciseFileName, "/opt/ks/kr33.typ");
    EXPECT_EQ(PendingActivity, ACTIVITY_WORDS);
    EXPECT_EQ(marks(MENU_BEGINNER, BEGINNER_HOME_KEYS, BEGINNER_CHOOSE_OWN), "........");
    EXPECT_EQ(marks(MENU_INTERMEDIATE, INTERMEDIATE_WORDS_3, INTERMEDIATE_PHRASES), ".x...");
    EXPECT_EQ(marks(SLOT_NUMBERS, NUMBERS_NONE, NUMBERS_LAST_GROUP),
              "x...."); // the check-lists are reset
    EXPECT_EQ(DrillSelection.symbols, symbols);
    EXPECT_STREQ(DrillSelection.letters, "asdfjkl; ");

    EXPECT_EQ(choose(MENU_ADVANCED, ADVANCED_SHORT_PARAGRAPHS), 0); // SHORT Paragraphs
    EXPECT_EQ(ExerciseFileName, "/opt/ks/kr44.typ");
    EXPECT_EQ(PendingActivity, ACTIVITY_TEXT);
    EXPECT_EQ(marks(MENU_INTERMEDIATE, INTERMEDIATE_WORDS_3, INTERMEDIATE_PHRASES), ".....");
    EXPECT_EQ(marks(MENU_ADVANCED, ADVANCED_EASY_SENTENCES, ADVANCED_OWN_TEXT), "..x.");

    EXPECT_EQ(choose(MENU_BEGINNER, BEGINNER_HOME_KEYS), 0); // HOME Keys Only
    EXPECT_EQ(marks(MENU_ADVANCED, ADVANCED_EASY_SENTENCES, ADVANCED_OWN_TEXT), "....");
    EXPECT_EQ(ExerciseFileName, "");
    EXPECT_EQ(PendingActivity, ACTIVITY_DRILL);

    // However long the home directory, the name is whole.
    HomeDirectory = "/" + std::string(200, 'd') + "/";
    choose(MENU_INTERMEDIATE, INTERMEDIATE_WORDS_3);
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
    EXPECT_EQ(choose(MENU_MAIN, MAIN_EXIT), MENU_LEAVE); // EXIT to MS-DOS
    EXPECT_EQ(SavedPendingActivity, ACTIVITY_TEXT);
    EXPECT_EQ(PendingActivity, ACTIVITY_QUIT);

    PendingActivity = ACTIVITY_TEXT;
    for (int menu = MENU_MAIN; menu <= MENU_HELPERS; ++menu) EXPECT_EQ(choose(menu, 0), MENU_LEAVE);
    EXPECT_EQ(PendingActivity, ACTIVITY_TEXT); // Begin Typing changes nothing
}
