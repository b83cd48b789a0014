// SPDX-License-Identifier: GPL-3.0-or-later
// shell/services/wording_map.h: the map of the program's wording entries,
// each with the room its text has where it is shown, and the checks of a
// text against its entry; shared by the program's reader and tools/make_wording.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

constexpr const char* WORDING_FILE_NAME = "kstr.wrd";
constexpr const char* WORDING_FILE_MAGIC = "KSTRIDER WORDING 1\n";

// How an entry is laid out where the program shows it.
enum class WordingKind {
    text,    // one line within `width` columns
    placed,  // one line "C |text" at column C of a row `width` columns wide
    lines,   // exactly `count` lines, each within `width` columns
    free,    // 1 to `count` lines, each within `width` columns
    message, // a message box: up to three lines of 35, 99 characters formatted
    letters, // answer letters: 1 to `width` capitals or digits, none twice
};

// clang-format off
enum WordingId : int {
    W_MENU_MAIN_TITLE, W_MENU_MAIN_LABELS, W_MENU_MAIN_DESCRIPTIONS,
    W_MENU_BEGINNER_TITLE, W_MENU_BEGINNER_LABELS, W_MENU_BEGINNER_DESCRIPTIONS,
    W_MENU_INTERMEDIATE_TITLE, W_MENU_INTERMEDIATE_LABELS, W_MENU_INTERMEDIATE_DESCRIPTIONS,
    W_MENU_ADVANCED_TITLE, W_MENU_ADVANCED_LABELS, W_MENU_ADVANCED_DESCRIPTIONS,
    W_MENU_HELPERS_TITLE, W_MENU_HELPERS_LABELS, W_MENU_HELPERS_DESCRIPTIONS,
    W_MENU_PROMPT,
    W_LIST_LETTERS_TITLE, W_LIST_NUMBERS_TITLE, W_LIST_CAPITALS_TITLE, W_LIST_PROMPT,
    W_LIST_SPACE_BAR, W_LIST_QUICK_HELP, W_LIST_NO_NUMBERS, W_LIST_NO_CAPITALS, W_LIST_EXIT,
    W_LIST_ENTER_KEY,
    W_NAME_LABEL, W_NAME_KEYS, W_NAME_ACCEPT, W_NAME_BAD_CHARACTER, W_NAME_NOT_TEXT,
    W_COUNT_CURRENT, W_COUNT_LABEL, W_COUNT_KEYS, W_COUNT_ACCEPT, W_COUNT_OUT_OF_RANGE,
    W_COUNT_NOT_DIGIT,
    W_CHOOSER_LABELS, W_CHOOSER_CLASSES, W_CHOOSER_HELP, W_CHOOSER_TOO_FEW, W_CHOOSER_NOT_VALID,
    W_CHOOSER_ENTER_TWICE, W_CHOOSER_ALREADY_CHOSEN, W_CHOOSER_NO_ROOM,
    W_WINDOW_NAMES, W_NO_WINDOW_MEMORY,
    W_ERROR_LABEL, W_ERROR_RESUME, W_DEVICE_ERROR, W_DEVICE_ERROR_NAMES,
    W_KEYBOARD_MISSING, W_KEYBOARD_CLOBBERED, W_NOTHING_TO_DRILL,
    W_EXERCISE_NO_OPEN, W_EXERCISE_NO_LENGTH, W_EXERCISE_CLOBBERED, W_EXERCISE_TOO_LONG,
    W_EXERCISE_NO_MEMORY, W_EXERCISE_PAST_END, W_EXERCISE_READ_ERROR, W_EXERCISE_NOT_TEXT,
    W_EXERCISE_EMPTY_NOTE, W_EXERCISE_WAIT,
    W_EXERCISE_STATISTICS, W_EXERCISE_NO_LINES, W_EXERCISE_NO_LINE_LIST,
    W_HELP_NO_PAGES, W_LOADING,
    W_QUIT_YES, W_QUIT_NO,
    W_RESULTS_BEST, W_RESULTS_NET, W_RESULTS_GROSS, W_RESULTS_LENGTH, W_RESULTS_TYPED,
    W_RESULTS_KEYSTROKES, W_RESULTS_ERRORS, W_RESULTS_ACCURACY, W_RESULTS_TIME,
    W_STDERR_ERROR, W_STDERR_ABNORMAL_END,
    W_SCREENSHOT_SAVED, W_SCREENSHOT_SAVED_WITH_TEXT, W_SCREENSHOT_NOT_SAVED,
    W_SCREENSHOT_NO_PICTURE, W_SCREENSHOT_NAMES_TAKEN, W_SCREENSHOT_NO_DIRECTORY,
    W_HOST_DISPLAY_FAILED, W_HOST_WINDOW_FAILED, W_HOST_NO_DESKTOP, W_HOST_FULL_SCREEN_FAILED,
    W_HOST_SCALE_REFUSED, W_HOST_WINDOW_CLOSED, W_HOST_DISPLAY_LOST,
    W_HELP_INTRO, W_HELP_KEYBOARDS, W_HELP_NO_KEYBOARDS, W_HELP_LANGUAGES, W_HELP_OUTRO,
    W_HELP_HERE, W_VERSION_TEXT, W_KEYBOARD_NOT_FOUND, W_KEYBOARDS_NONE, W_KEYBOARDS_LISTED,
    W_COUNT
};
// clang-format on

// The lines of the window names entry, as the dialogs name their windows.
enum : int { WINDOW_NAME_FILE_NAME, WINDOW_NAME_DRILL_COUNT, WINDOW_NAME_CHOOSER };

struct WordingEntry {
    const char* name;
    WordingKind kind;
    int width;        // columns the text may cover where it is shown
    int count;        // lines: how many; others 1
    const char* args; // the % placeholders in order, d and s ("" none)
    bool keys;        // may hold the home-key templates {k1}..{k8}, {K1}..{K8}
    bool optional;    // a file may leave it out (it is then empty)
};
extern const WordingEntry WordingEntries[W_COUNT];

// The entry of a name, or -1.
int wording_id(const std::string& name);
// Checks a text (CP437; lines joined by '\n', a placed line as its column,
// a blank and the text) against its entry: the room, the placeholders, the
// templates. "" when it fits, else what is wrong.
std::string wording_check(int id, const std::string& text);
// A text's lines, split at each '\n' (one line for a text without one).
std::vector<std::string> wording_split_lines(const std::string& text);
