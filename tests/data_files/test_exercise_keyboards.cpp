// SPDX-License-Identifier: GPL-3.0-or-later
// tests/data_files/test_exercise_keyboards.cpp: every character of every
// shipped exercise file can be typed on the keyboards of its language (the
// English ones on every shipped keyboard): the store, which marks a character
// the keyboard lacks with "^", marks none.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "drills/data_files/keyboard_file.h"
#include "exercises/exercise_files.h"
#include "keyboard_layouts.h"
#include "languages.h"
#include "menus/drill_selection.h"
#include "platform/hosts/host_headless.h"
#include "shared_state.h"
#include "shell/data_files/screen_text.h"
#include "shell/services/language.h"
#include "shell/services/random.h"

namespace {

constexpr const char* EXERCISE_FILES[] = {"kr32.typ", "kr33.typ", "kr34.typ", "kr35.typ",
                                          "kr36.typ", "kr42.typ", "kr43.typ", "kr44.typ"};

long carets_in_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string data(std::istreambuf_iterator<char>(in), {});
    return std::count(data.begin(), data.end(), '^');
}

} // namespace

TEST(ExerciseKeyboards, EveryExerciseCharacterIsTypeableOnEveryKeyboard) {
    for (int k = 0; k < KEYBOARD_LAYOUT_COUNT; ++k) {
        const char* keyboard = KEYBOARD_LAYOUTS[k].name;
        SCOPED_TRACE(keyboard);
        headless::reset();
        HomeDirectory = headless::home_dir();
        load_keyboard_file(HomeDirectory, keyboard);
        ASSERT_EQ(screen_text_load(), 0);
        drill_selection_init();
        random_seed(1);
        // English lessons on every keyboard; a language's on its own keyboards
        // (on another the store folds what it can).
        for (const std::string& code : data_languages::codes()) {
            if (code != LANGUAGE_ENGLISH && code != keyboard_lessons_language()) continue;
            for (const char* name : EXERCISE_FILES) {
                SCOPED_TRACE(code + " " + name);
                const std::string path = language_file_path(code, name);
                std::string bytes;
                if (!data_languages::read(path, &bytes)) {
                    ADD_FAILURE() << path << " is missing";
                    continue;
                }
                ASSERT_TRUE(exercise_file_open(path.c_str()));
                // One cycle of picks hands out every text once.
                long carets = 0;
                for (int t = 0; t < exercise_text_count(); ++t) {
                    const std::string text = exercise_text_pick();
                    carets += std::count(text.begin(), text.end(), '^');
                }
                EXPECT_EQ(carets, carets_in_file(path)) << "characters marked as untypeable";
            }
        }
    }
}
