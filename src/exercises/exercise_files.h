// SPDX-License-Identifier: GPL-3.0-or-later
// exercises/exercise_files.h: the exercise-file store ExerciseTexts: reads a
// text file (UTF-8, UTF-16 with its byte-order mark, or an old PC text),
// refuses one that is no text, cleans it to what the keyboard can show, cuts
// it into texts at "@TEXT@" markers and hands out one text per exercise.
#pragma once

// clang-format off
constexpr int EXERCISE_MAX_TEXTS = 64;
constexpr long EXERCISE_MAX_FILE_LENGTH = 65531;
// clang-format on

// True when texts of the file are available (loaded now, or cached from the
// last call with the same path while the file is unchanged: same size,
// modification time and file); false after a failure already reported.
bool exercise_file_open(const char* path);
// Whether the file reads as a text the keyboard in use can type, as a load
// would take it: false when it holds a zero byte outside a UTF-16 text, or
// when more than a quarter of its characters would be shown as "^". A file
// that cannot be read or is refused for another reason is left to the load
// to report (true). Asked by the file name dialog; shows nothing.
bool exercise_file_is_text(const char* path);
// The next text (or the empty-text note), valid until the next load.
const char* exercise_text_pick();
// How many texts the loaded file holds (1..64), 0 when none is loaded.
int exercise_text_count();
