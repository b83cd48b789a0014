// SPDX-License-Identifier: GPL-3.0-or-later
// shared_state.h: the values the subsystems share, declared once. The main
// loop steers by them, the menus write the settings and selections, the
// lessons read them and count into RunStats. Each says who writes it and who
// reads it; shared_state.cpp holds them, with their start values, in one
// record under the program's reset (state_record.h), each name a reference
// to its field.
//
// A lesson, dialog or help page includes this header and the services it
// calls (shell/services/error_box.h, shell/services/keyboard_input.h,
// shell/data_files/screen_text.h, shell/services/random.h, drills/data_files/keyboard_file.h,
// drills/services/hundredths_clock.h), never a menu's header or the main loop's.
#pragma once

#include <cstdint>
#include <string>

#include "platform/machine/keyboard.h"

// clang-format off

// --- what the main loop runs next ---------------------------------------------

// PendingActivity: what the next pass of the main loop runs.
constexpr int ACTIVITY_QUIT  = -1; // the quit question (one-shot)
constexpr int ACTIVITY_DRILL = 0;  // character drill on the DrillSet
constexpr int ACTIVITY_WORDS = 1;  // word or phrase exercise (word layout)
constexpr int ACTIVITY_TEXT  = 2;  // sentence, paragraph or own-text exercise (sentence layout)
constexpr int ACTIVITY_HELP  = 9;  // help on HelpTopic (one-shot)

// Written by the menu handlers and the main loop; read by the main loop, the
// countdown and the on-screen keyboard (which draw the drill's clock).
extern int& PendingActivity;
// Written by the help and quit handlers and the main loop's F1 rule; the main
// loop puts it back into PendingActivity after every pass.
extern int& SavedPendingActivity;

// HelpTopic: the topic help shows first (the file number of its entry).
constexpr int HELP_TOPIC_MAIN_MENU    = 1;
constexpr int HELP_TOPIC_BEGINNER     = 3;
constexpr int HELP_TOPIC_INTERMEDIATE = 4;
constexpr int HELP_TOPIC_ADVANCED     = 5;
constexpr int HELP_TOPIC_HELPERS      = 6;
constexpr int HELP_TOPIC_LETTERS      = 7;  // the ADD MORE LETTERS check-list
constexpr int HELP_TOPIC_NUMBERS      = 8;  // the ADD NUMBERS check-list
constexpr int HELP_TOPIC_CAPITALS     = 9;  // the ADD CAPITALS check-list
constexpr int HELP_TOPIC_LESSON_KEYS  = 10; // F1 inside a drill or an exercise
// Written by cmd_quick_help and the main loop's F1 rule; read by the help pass.
extern int& HelpTopic;

// PendingFunctionKey: how the last lesson or results page was left. 0 while
// a pass runs; KEY_LEFT_WITH_ESC, or the scan code of F1 to F5 or F10.
constexpr int KEY_LEFT_WITH_ESC = 27;
// Written by the main loop (0 at each pass), the lessons (F1 to F5) and the
// results page; read by the main loop and the passes.
extern int& PendingFunctionKey;
// 1 when F1 to F5 were chosen on the results page (and at start-up), 0 once
// the drill screen is up. Written by the results page and show_drill_screen;
// read by the main loop, which sends F1 from inside a lesson to help.
extern int& ResultsKeyFlag;

// ScreenState: which screen is up.
constexpr int SCREEN_TEXT_MODE = 1; // 80 x 25 text mode
constexpr int SCREEN_DRILL     = 2; // the drill screen (graphics) is up
// Written by the main loop, show_drill_screen and error_box; read by error_box.
extern int& ScreenState;

// --- the menus ----------------------------------------------------------------

// Menu numbers, which are also the MenuTable slots of the five menus.
constexpr int MENU_MAIN = 1, MENU_BEGINNER = 2, MENU_INTERMEDIATE = 3, MENU_ADVANCED = 4,
              MENU_HELPERS = 5;
constexpr int MENU_FIRST = MENU_MAIN, MENU_LAST = MENU_HELPERS;
// Written by start-up (1), menu_run (the last menu shown), the lessons and the
// results page (F1 to F5); read by the main loop for the next menu_run.
extern int& StartMenu;
// F1 to F5 in a lesson or on the results page open menu 1 to 5.
constexpr bool is_menu_function_key(int scan) {
    return scan >= SCAN_F1 && scan <= SCAN_F5;
}
constexpr int menu_of_function_key(int scan) {
    return scan - SCAN_F1 + MENU_MAIN;
}

// --- the settings the menus change and the lessons read -------------------------

constexpr int SKILL_BEGINNER = 1, SKILL_INTERMEDIATE = 2, SKILL_ADVANCED = 3;

struct HelperOptionsRecord {
    int quiet;             // no sounds at all
    int hidden_keys;       // key caps drawn without their letters
    int outline_home_keys; // frames around the home keys
    int beep_on_errors;    // a beep for each wrong keystroke
    int finger_lines;      // lines between the finger columns
    int word_wrap;         // a line end takes a space or Enter
};
// Written by the KEYBOARD HELPERS handlers; read by the lessons, the sounds,
// the dialogs and help.
extern HelperOptionsRecord& HelperOptions;
// The tones the program plays without a cue (each guarded by its caller):
// the short beep of a key refused, an end reached, a usage error and the
// countdown's go; and a wrong key that has no key on the picture to flash.
constexpr unsigned BEEP_HZ = 1000, BEEP_TICKS = 1;
constexpr unsigned WRONG_KEY_HZ = 600, WRONG_KEY_TICKS = 2;

// Written by the skill-level handlers; read by the lessons' pacing.
extern int& SkillLevel;
// Many waits are a constant divided by SkillLevel (a bad level divides by 1).
inline int per_level(int hundredths) {
    return hundredths / (SkillLevel > 0 ? SkillLevel : 1);
}
// Characters a drill prompts, 11 to 999. Written by the skill levels and the
// drill count dialog's handler; read by drill_set_build and that dialog.
extern int& DrillCount;
// Full path of the next exercise's file. Written by the exercise handlers, the
// own-text handler and marks_clear, emptied by the main loop before a drill;
// read by the exercise pass.
extern std::string& ExerciseFileName;
// 1 while a text file of the user's own is chosen. Written by the own-text
// handler and marks_clear; read by nobody else.
extern int& OwnTextFlag;

// --- which characters a drill prompts -------------------------------------------

constexpr int LETTERS_ROOM  = 48;
constexpr int NUMBERS_ROOM  = 10;
constexpr int SYMBOLS_ROOM  = 40;
constexpr int CAPITALS_ROOM = 32;

// How the character groups and drill lists hold the Enter key.
constexpr char ENTER_IN_LISTS = 17;

struct DrillSelectionLists {
    char letters[LETTERS_ROOM + 1]; // lower case, ';', space, Enter as 17
    char numbers[NUMBERS_ROOM + 1];
    char symbols[SYMBOLS_ROOM + 1];
    char capitals[CAPITALS_ROOM + 1];
};
// Written by the drill selection handlers and the character chooser's handler;
// read by drill_set_build and the drill header.
extern DrillSelectionLists& DrillSelection;
// Include Punctuation Marks is on. Written and read by the selection handlers.
extern int& PunctuationFlag;
// CAPITAL Letters Only! is on. Written by the selection handlers; read by the
// on-screen keyboard, which then refuses Caps Lock.
extern int& CapitalsOnlyFlag;
// The four lists joined. Written by drill_set_build at every drill start; read
// (and its first Enter turned into 13) by the drill.
extern std::string& DrillSet;
extern bool& DrillSetAllocated; // DrillSet was built at least once
// Every character the keyboard offers, Enter as a line feed. Written once by
// drill_selection_init (the chooser swaps its Enter for 17); read by the
// chooser and the exercise store.
extern std::string& TypeableSet;

// --- one run of a lesson ----------------------------------------------------------

struct RunStatsRecord {
    int length;         // characters the run asks for
    int typed;          // characters completed
    int keystrokes;     // keys read
    int errors;         // wrong keystrokes
    int64_t start_time; // calendar seconds at the end of the countdown
};
// Reset by the main loop at every pass; length set by drill_set_build or the
// line formatter; counted by the lessons; read by the results page.
extern RunStatsRecord& RunStats;
// The best net speed of the program run: raised by the results page, never lowered.
extern int& best_net_wpm;

struct TextArea {
    int top, left, bottom, right; // graphics text rows and columns, from 1
};
constexpr TextArea DRILL_TEXT_AREA = {1, 1, 10, 40}; // the lesson text area of a character drill
// Where the lesson writes its text. Written by drill_set_build or the text
// exercise; read by the countdown, which gives the text window back to it.
extern TextArea& LessonTextArea;

// --- start-up and the end ------------------------------------------------------------

// Exit statuses.
constexpr int EXIT_OK       = 0;
constexpr int EXIT_ABNORMAL = 3;  // a data file cannot be used
constexpr int EXIT_USAGE    = 91;
constexpr int EXIT_BAD_MENU = 99; // impossible menu number

// The program's directory, ending with "/" (or empty). Written by start-up;
// read by everything that opens a data file.
extern std::string& HomeDirectory;
// "enkbscrn" unless -K names another. Written by command_line_parse; read by start-up.
extern std::string& KeyboardName;
// 1 PAINT, 0 FLASH (from -M). Written by command_line_parse; read by start-up.
extern int& DisplayModeOption;

// clang-format on

// The start values of the settings (start-up and Reset Keyboard Helpers give
// the helpers the same): HelperOptions, SkillLevel 1, DrillCount 20, no
// exercise file, HelpTopic and SavedPendingActivity 0.
void settings_start_values();
