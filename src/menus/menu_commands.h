// SPDX-License-Identifier: GPL-3.0-or-later
// menus/menu_commands.h: the menu handlers that are not drill selections.
// The settings they change and the lessons read are shared (shared_state.h).
#pragma once

#include "shared_state.h"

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
