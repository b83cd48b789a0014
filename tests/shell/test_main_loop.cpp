// SPDX-License-Identifier: GPL-3.0-or-later
// The main loop's steering, through the whole program: how a lesson or its
// results page is left decides what the next pass shows.
#include <gtest/gtest.h>

#include <cctype>

#include <string>

#include "drills/drill_screen.h"
#include "drills/onscreen_keyboard.h"
#include "menus/menu_commands.h"
#include "menus/menu_engine.h"
#include "platform/hosts/host_headless.h"
#include "platform/machine/pc.h"
#include "shell/program.h"

namespace {

char program_name[] = "kstrider";
char* plain_argv[] = {program_name, nullptr};

bool on_screen(const std::string& text) {
    return headless::screen_text().find(text) != std::string::npos;
}

// The program past its title screens, with the menus up.
void program_at_the_menus() {
    headless::reset();
    headless::start([] { kstrider_main(1, plain_argv); });
    headless::wait_ms(60000);
    ASSERT_TRUE(on_screen("MAIN MENU"));
}

// A drill begun with F10, past its countdown.
void begin_drill() {
    headless::keys("{F10}");
    headless::wait_ms(2500);
    ASSERT_EQ(ScreenState, SCREEN_DRILL);
}

// Types the asked-for characters until the drill ends on its results page.
void type_drill_through() {
    for (int i = 0; i < 100 && ScreenState == SCREEN_DRILL && RunStats.typed <= RunStats.length;
         ++i) {
        const int code = presented_key();
        const int before = RunStats.keystrokes;
        headless::keys(code == 13 ? std::string("{Enter}") : std::string(1, char(code)));
        for (int j = 0; j < 100 && RunStats.keystrokes == before; ++j) headless::wait_ms(10);
        if (RunStats.typed == RunStats.length && RunStats.keystrokes >= RunStats.length) break;
    }
    headless::wait_ms(1500); // the results page comes up
}

// The highlighted entry of the help topic list, which inverts its colours.
bool help_highlights(const std::string& label) {
    for (int row = 0; row < TEXT_ROWS; ++row) {
        const std::string text = headless::row_text(row);
        const size_t at = text.find(label);
        if (at != std::string::npos) return headless::attr_at(row, static_cast<int>(at)) == 0x07;
    }
    return false;
}

// A case's name: its key without the braces ("{F2}" names F2).
std::string key_name(const char* key) {
    std::string name;
    for (const char* p = key; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
}

} // namespace

// Each case runs the whole program from a fresh start.
struct LeaveCase {
    const char* key;
    int start_menu;
    const char* menu_title;
};

class FunctionKeyInADrill : public testing::TestWithParam<LeaveCase> {};

TEST_P(FunctionKeyInADrill, LeavesForItsMenuWithoutResults) {
    const LeaveCase& c = GetParam();
    program_at_the_menus();
    begin_drill();
    headless::keys(c.key);
    headless::wait_ms(1000);
    EXPECT_EQ(ScreenState, SCREEN_TEXT_MODE) << "no results page";
    EXPECT_EQ(CurrentMenu, c.start_menu);
    EXPECT_TRUE(on_screen(c.menu_title));
    headless::request_quit();
}

INSTANTIATE_TEST_SUITE_P(MainLoop, FunctionKeyInADrill,
                         testing::Values(LeaveCase{"{F2}", MENU_BEGINNER, "BEGINNER DRILLS"},
                                         LeaveCase{"{F3}", MENU_INTERMEDIATE,
                                                   "INTERMEDIATE EXERCISES"},
                                         LeaveCase{"{F4}", MENU_ADVANCED, "ADVANCED EXERCISES"},
                                         LeaveCase{"{F5}", MENU_HELPERS, "KEYBOARD HELPERS"}),
                         [](const testing::TestParamInfo<LeaveCase>& param_info) {
                             return key_name(param_info.param.key);
                         });

TEST(MainLoop, F1InADrillOpensTheKeysOfALessonThenTheMainMenu) {
    program_at_the_menus();
    begin_drill();
    headless::keys("{F1}");
    headless::wait_ms(1000);
    EXPECT_EQ(HelpTopic, HELP_TOPIC_LESSON_KEYS);
    EXPECT_TRUE(help_highlights("Keys During a Lesson"));
    headless::keys("{Esc}"); // leaves the topic list, and help
    headless::wait_ms(1000);
    EXPECT_EQ(CurrentMenu, MENU_MAIN);
    EXPECT_TRUE(on_screen("MAIN MENU"));
    EXPECT_EQ(PendingActivity, ACTIVITY_DRILL) << "the drill is still the chosen lesson";
    begin_drill();
    headless::request_quit();
}

struct ResultsCase {
    const char* key;
    bool drill_again;
    int menu;
};

class ResultsPageKey : public testing::TestWithParam<ResultsCase> {};

TEST_P(ResultsPageKey, ChoosesTheNextPass) {
    const ResultsCase& c = GetParam();
    program_at_the_menus();
    begin_drill();
    type_drill_through();
    ASSERT_EQ(RunStats.typed, 20);
    headless::keys(c.key);
    headless::wait_ms(2500);
    if (c.drill_again) {
        EXPECT_EQ(ScreenState, SCREEN_DRILL) << "the same lesson again, without the menus";
        EXPECT_EQ(RunStats.typed, 1);
    } else {
        EXPECT_EQ(ScreenState, SCREEN_TEXT_MODE);
        EXPECT_EQ(CurrentMenu, c.menu);
        EXPECT_EQ(HelpTopic, 0) << "F1 on the results page opens the menus, not help";
    }
    headless::request_quit();
}

// Esc goes back to the menu last shown, here the main menu.
INSTANTIATE_TEST_SUITE_P(MainLoop, ResultsPageKey,
                         testing::Values(ResultsCase{"{Enter}", true, 0},
                                         ResultsCase{"{F10}", true, 0},
                                         ResultsCase{"{F1}", false, MENU_MAIN},
                                         ResultsCase{"{F4}", false, MENU_ADVANCED},
                                         ResultsCase{"{Esc}", false, MENU_MAIN}),
                         [](const testing::TestParamInfo<ResultsCase>& param_info) {
                             return key_name(param_info.param.key);
                         });

TEST(MainLoop, AWordExerciseRepeatsWithoutTheMenus) {
    program_at_the_menus();
    headless::keys("{F3}{F3}{F10}"); // INTERMEDIATE EXERCISES, 4-letter groups, Begin Typing
    headless::wait_ms(3000);
    ASSERT_EQ(ScreenState, SCREEN_DRILL);
    EXPECT_EQ(PendingActivity, ACTIVITY_WORDS);
    headless::keys("{Esc}");
    headless::wait_ms(1500);
    headless::keys("{F10}");
    headless::wait_ms(3000);
    EXPECT_EQ(ScreenState, SCREEN_DRILL) << "straight into the next word exercise";
    EXPECT_EQ(SavedPendingActivity, ACTIVITY_WORDS);
    EXPECT_EQ(RunStats.length > 0, true);
    headless::request_quit();
}

TEST(MainLoop, ADeclinedQuitKeepsTheChosenLesson) {
    program_at_the_menus();
    headless::keys("{F3}{F6}{Left}{Left}"); // PHRASES chosen, back to the main menu
    headless::wait_ms(500);
    ASSERT_EQ(PendingActivity, ACTIVITY_WORDS);
    headless::keys("{Esc}");
    headless::wait_ms(500);
    EXPECT_TRUE(on_screen("(Y/N)"));
    headless::keys("n");
    headless::wait_ms(1000);
    EXPECT_TRUE(on_screen("MAIN MENU"));
    EXPECT_EQ(PendingActivity, ACTIVITY_WORDS);
    headless::keys("{F10}");
    headless::wait_ms(3000);
    EXPECT_EQ(ScreenState, SCREEN_DRILL);
    EXPECT_NE(ExerciseFileName.find("kr36.typ"), std::string::npos);

    headless::keys("{F1}"); // leave the exercise for help ...
    headless::wait_ms(1000);
    headless::keys("{Esc}"); // ... and the menus, then quit
    headless::wait_ms(1000);
    headless::keys("{Esc}");
    headless::wait_ms(500);
    headless::keys("y");
    headless::wait_ms(1000);
    EXPECT_TRUE(on_screen("Press any key")) << "the closing screen waits for a last key";
    EXPECT_FALSE(headless::exited());
    headless::keys("x");
    headless::wait_ms(500);
    ASSERT_TRUE(headless::exited());
    EXPECT_EQ(headless::exit_status(), EXIT_OK);
}
