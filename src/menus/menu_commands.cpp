// SPDX-License-Identifier: GPL-3.0-or-later
// menus/menu_commands.cpp: the menu handlers that are not drill selections
// (starting the lesson, help, moving between menus, skill levels, exercises,
// keyboard helpers, leaving).
#include "menus/menu_commands.h"

#include "menus/drill_lists.h"
#include "menus/menu_engine.h"
#include "menus/menu_items.h"
#include "shell/services/language.h"

namespace {

// clang-format off
constexpr int SKILL_DRILL_STEP = 20; // DrillCount of a skill level: 20, 40, 60
// clang-format on

// Marks the item just chosen: item CurrentItem of menu CurrentMenu.
void mark_chosen(int flag) {
    menu_mark(CurrentMenu, CurrentItem, flag);
}

int skill_level(int level) {
    menu_clear_marks(MENU_MAIN);
    menu_mark(MENU_MAIN, MAIN_SKILL_BEGINNER + level - SKILL_BEGINNER, 1);
    DrillCount = SKILL_DRILL_STEP * level;
    SkillLevel = level;
    return 0;
}

// The exercise file of a menu item: "kr", the number, ".typ", in the home
// directory's folder of the lessons' language. The name is as long as the
// home directory makes it.
int exercise_choose(int file_number, int activity) {
    marks_clear(KEEP_NONE);
    mark_chosen(1);
    ExerciseFileName =
        language_file_path(LessonsLanguage, "kr" + std::to_string(file_number) + ".typ");
    PendingActivity = activity;
    return 0;
}

int toggle(int& option) {
    option = 1 - option;
    mark_chosen(option);
    return 0;
}

} // namespace

int cmd_begin_typing(int, int) {
    return MENU_LEAVE;
}

int cmd_quick_help(int, int topic) {
    HelpTopic = topic;
    SavedPendingActivity = PendingActivity;
    PendingActivity = ACTIVITY_HELP;
    return MENU_LEAVE;
}

// The show handlers leave the menu they are called from open beneath the new
// one, so open menus cascade; the back handlers close it.
int cmd_show_beginner(int, int) {
    CurrentMenu = MENU_BEGINNER;
    return 0;
}

int cmd_show_intermediate(int, int) {
    CurrentMenu = MENU_INTERMEDIATE;
    return 0;
}

int cmd_show_advanced(int, int) {
    CurrentMenu = MENU_ADVANCED;
    return 0;
}

int cmd_show_helpers(int, int) {
    CurrentMenu = MENU_HELPERS;
    return 0;
}

int cmd_back_to(int menu, int previous) {
    menu_close(menu);
    CurrentMenu = previous;
    return 0;
}

int cmd_helpers_to_main(int, int) {
    menu_close(MENU_HELPERS);
    for (int menu = MENU_ADVANCED; menu >= MENU_BEGINNER; --menu) {
        if (MenuTable[menu].created) menu_close(menu);
    }
    CurrentMenu = MENU_MAIN;
    return 0;
}

int cmd_skill_beginner(int, int) {
    return skill_level(SKILL_BEGINNER);
}
int cmd_skill_intermediate(int, int) {
    return skill_level(SKILL_INTERMEDIATE);
}
int cmd_skill_advanced(int, int) {
    return skill_level(SKILL_ADVANCED);
}

int cmd_exit(int, int) {
    SavedPendingActivity = PendingActivity;
    PendingActivity = ACTIVITY_QUIT;
    return MENU_LEAVE;
}

int cmd_word_exercise(int, int file_number) {
    return exercise_choose(file_number, ACTIVITY_WORDS);
}

int cmd_text_exercise(int, int file_number) {
    return exercise_choose(file_number, ACTIVITY_TEXT);
}

int cmd_toggle_quiet(int beep_item, int) {
    toggle(HelperOptions.quiet);
    // Quiet Mode switches the error beep off whichever way it goes.
    if (HelperOptions.beep_on_errors == 1) cmd_toggle_beep(beep_item, 0);
    return 0;
}

int cmd_toggle_hidden_keys(int, int) {
    return toggle(HelperOptions.hidden_keys);
}
int cmd_toggle_outline_home(int, int) {
    return toggle(HelperOptions.outline_home_keys);
}
int cmd_toggle_finger_lines(int, int) {
    return toggle(HelperOptions.finger_lines);
}
int cmd_toggle_word_wrap(int, int) {
    return toggle(HelperOptions.word_wrap);
}

int cmd_toggle_beep(int item, int) {
    HelperOptions.beep_on_errors = 1 - HelperOptions.beep_on_errors;
    menu_mark(CurrentMenu, item, HelperOptions.beep_on_errors);
    return 0;
}

int cmd_reset_helpers(int beep_item, int wrap_item) {
    HelperOptions.beep_on_errors = 1;
    HelperOptions.finger_lines = 0;
    HelperOptions.outline_home_keys = 0;
    HelperOptions.hidden_keys = 0;
    HelperOptions.quiet = 0;
    menu_clear_marks(MENU_HELPERS);
    HelperOptions.word_wrap = 1;
    menu_mark(MENU_HELPERS, beep_item, 1);
    menu_mark(MENU_HELPERS, wrap_item, 1);
    return 0;
}
