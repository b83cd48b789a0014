// SPDX-License-Identifier: GPL-3.0-or-later
// exercises/exercise_files.h: the exercise-file store ExerciseTexts: reads a
// text file (UTF-8 or an old PC text), cleans it to what the keyboard can
// show, cuts it into texts at "@TEXT@" markers and hands out one text per
// exercise.
#pragma once

// clang-format off
constexpr int EXERCISE_MAX_TEXTS = 64;
constexpr long EXERCISE_MAX_FILE_LENGTH = 65531;
// clang-format on

// True when texts of the file are available (loaded now, or cached from the
// last call with the same path); false after a failure already reported.
bool exercise_file_open(const char* path);
// The next text (or the empty-text note), valid until the next load.
const char* exercise_text_pick();
// How many texts the loaded file holds (1..64), 0 when none is loaded.
int exercise_text_count();
// No file loaded, nothing cached. Part of program_reset.
void exercise_files_reset();
