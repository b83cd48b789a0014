// SPDX-License-Identifier: GPL-3.0-or-later
// The menu handlers that run a dialog, driven through the menus: Type YOUR
// Own Text... with Esc before and after an accepted name, Change Drill
// Count..., and Choose Your Own... accepted, left and cleared.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "dialogs/character_chooser.h"
#include "menus/drill_selection.h"
#include "menus/menu_commands.h"
#include "menus/menu_fixture.h"
#include "shell/program.h"

using namespace menu_fixture;

namespace {

void menus_from(int menu) {
    headless::start([menu] { menu_run(menu); });
    ASSERT_TRUE(headless::running());
}

} // namespace

TEST(DialogHandlers, OwnTextKeepsTheChoiceOnEscAndReusesTheLastName) {
    fresh();
    HomeDirectory = "/opt/ks/";
    const char* name = "own-text-file.txt"; // in the working directory
    std::ofstream(name) << "Some words of my own.\n";
    menus_from(MENU_ADVANCED);

    headless::keys("{F2}"); // EASY Sentences
    ASSERT_EQ(ExerciseFileName, "/opt/ks/kr42.typ");

    // Esc before any name was accepted: the earlier choice stays in force.
    headless::keys("{F5}{Esc}");
    EXPECT_EQ(ExerciseFileName, "/opt/ks/kr42.typ");
    EXPECT_EQ(PendingActivity, ACTIVITY_TEXT);
    EXPECT_EQ(OwnTextFlag, 0);
    EXPECT_EQ(marks(MENU_ADVANCED, ADVANCED_EASY_SENTENCES, ADVANCED_OWN_TEXT), "x...");

    headless::keys("{F5}");
    headless::type(name);
    headless::keys("{Enter}");
    EXPECT_EQ(ExerciseFileName, "own-text-file.txt");
    EXPECT_EQ(OwnTextFlag, 1);
    EXPECT_EQ(PendingActivity, ACTIVITY_TEXT);
    EXPECT_EQ(marks(MENU_ADVANCED, ADVANCED_EASY_SENTENCES, ADVANCED_OWN_TEXT), "...x");

    // After another choice, Esc in the dialog chooses the accepted name again.
    headless::keys("{F3}");
    ASSERT_EQ(ExerciseFileName, "/opt/ks/kr43.typ");
    headless::keys("{F5}{Esc}");
    EXPECT_EQ(ExerciseFileName, "own-text-file.txt");
    EXPECT_EQ(OwnTextFlag, 1);
    EXPECT_EQ(marks(MENU_ADVANCED, ADVANCED_EASY_SENTENCES, ADVANCED_OWN_TEXT), "...x");
    std::remove(name);
}

TEST(DialogHandlers, ChangeDrillCount) {
    fresh();
    menus_from(5);
    headless::keys("{F9}150{Enter}");
    EXPECT_EQ(DrillCount, 150);
    headless::keys("{F9}{Backspace}{Backspace}{Backspace}42{Esc}");
    EXPECT_EQ(DrillCount, 150);
    EXPECT_TRUE(headless::running());
}

TEST(DialogHandlers, ChooseYourOwn) {
    fresh();
    menus_from(MENU_BEGINNER);
    struct Step {
        const char* keys;
        const char* letters;
        const char* numbers;
        const char* marks; // BEGINNER DRILLS items 2 to 9
        int pending;
    };
    const Step steps[] = {
        // Nothing ever accepted: the home keys, and no mark at all.
        {"{F9}{Esc}", "asdfjkl; ", "", "........", ACTIVITY_TEXT},
        {"{F9}a1sdfjkl;g{F10}", "asdfjkl;g", "1", ".......x", ACTIVITY_DRILL},
        // Left with Esc: the lists stay, and the mark says they are the choice.
        {"{F9}{Esc}", "asdfjkl;g", "1", ".......x", ACTIVITY_TEXT},
        {"{F2}{F9}{Esc}", "asdfjkl; ", "", "........", ACTIVITY_DRILL},
        // F9 in the chooser empties it: Esc then falls back to the home keys.
        {"{F6}{F9}{F9}{Esc}", "asdfjkl; ", "", "........", ACTIVITY_DRILL},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.keys);
        PendingActivity = ACTIVITY_TEXT;
        headless::keys(s.keys);
        EXPECT_STREQ(DrillSelection.letters, s.letters);
        EXPECT_STREQ(DrillSelection.numbers, s.numbers);
        EXPECT_EQ(marks(MENU_BEGINNER, BEGINNER_HOME_KEYS, BEGINNER_CHOOSE_OWN), s.marks);
        EXPECT_EQ(PendingActivity, s.pending);
    }
}
