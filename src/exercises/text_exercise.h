// SPDX-License-Identifier: GPL-3.0-or-later
// exercises/text_exercise.h: the text exercise: lines shown in a window above
// the keyboard picture, typed on the row under each, with cursor and error
// marks, Backspace, scrolling, and prompting after a pause.
#pragma once

// clang-format off
constexpr int LAYOUT_WORDS     = 1; // rows 2..9, 4 line slots
constexpr int LAYOUT_SENTENCES = 2; // rows 1..10, 5 line slots
// clang-format on

int text_exercise_prepare(int layout, const char* path); // 0 ready, 3 failed (reported)
void text_exercise_run();
void text_exercise_release(); // frees WindowLines and WinLinePtr if allocated
