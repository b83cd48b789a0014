// SPDX-License-Identifier: GPL-3.0-or-later
// menus/menu_commands.h: the menu handlers that are not drill selections,
// and the settings they change and the lessons read.
#pragma once

#include <string>

struct HelperOptionsRecord {
    int quiet;             // no sounds at all
    int hidden_keys;       // key caps drawn without their letters
    int outline_home_keys; // frames around the home keys
    int beep_on_errors;    // a beep for each wrong keystroke
    int finger_lines;      // lines between the finger columns
    int word_wrap;         // a line end takes a space or Enter
};

extern HelperOptionsRecord HelperOptions;
extern int SkillLevel;               // 1 beginner, 2 intermediate, 3 advanced
extern int DrillCount;               // characters a drill prompts, 11..999
extern std::string ExerciseFileName; // full path of the next exercise's file
extern int OwnTextFlag;              // a text file of the user's own is chosen
extern int HelpTopic;                // the topic help shows first
extern int SavedPendingActivity;

// The start values of the settings (start-up step 7 and 13).
void settings_start_values();

int cmd_begin_typing(int first, int second);
int cmd_quick_help(int first, int second);
int cmd_show_beginner(int first, int second);
int cmd_show_intermediate(int first, int second);
int cmd_show_advanced(int first, int second);
int cmd_show_helpers(int first, int second);
int cmd_back_to_main(int first, int second);
int cmd_back_to_beginner(int first, int second);
int cmd_back_to_intermediate(int first, int second);
int cmd_back_to_advanced(int first, int second);
int cmd_helpers_to_main(int first, int second);
int cmd_skill_beginner(int first, int second);
int cmd_skill_intermediate(int first, int second);
int cmd_skill_advanced(int first, int second);
int cmd_exit(int first, int second);
int cmd_word_exercise(int first, int second);
int cmd_text_exercise(int first, int second);
int cmd_own_text(int first, int second);
int cmd_toggle_quiet(int first, int second);
int cmd_toggle_hidden_keys(int first, int second);
int cmd_toggle_outline_home(int first, int second);
int cmd_toggle_beep(int first, int second);
int cmd_toggle_finger_lines(int first, int second);
int cmd_toggle_word_wrap(int first, int second);
int cmd_reset_helpers(int first, int second);
int cmd_drill_count(int first, int second);
