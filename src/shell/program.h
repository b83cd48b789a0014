// SPDX-License-Identifier: GPL-3.0-or-later
// shell/program.h: start-up, the main loop and shutdown, and the values by
// which the main loop steers: what runs next and how the last run was left.
#pragma once

#include <string>

// clang-format off
constexpr int ACTIVITY_DRILL = 0;  // character drill on the DrillSet
constexpr int ACTIVITY_WORDS = 1;  // word or phrase exercise (word layout)
constexpr int ACTIVITY_TEXT  = 2;  // sentence, paragraph or own-text exercise (sentence layout)
constexpr int ACTIVITY_HELP  = 9;  // help on HelpTopic (one-shot)
constexpr int ACTIVITY_QUIT  = -1; // the quit question (one-shot)

constexpr int SCREEN_TEXT_MODE   = 1; // ScreenState: 80 x 25 text mode
constexpr int SCREEN_DRILL       = 2; // ScreenState: the drill screen (graphics) is up

constexpr int EXIT_OK            = 0;
constexpr int EXIT_ABNORMAL      = 3;  // a data file cannot be used
constexpr int EXIT_USAGE         = 91;
constexpr int EXIT_BAD_MENU      = 99; // impossible menu number
// clang-format on

extern std::string HomeDirectory; // the program's directory, ending with "/" (or empty)
extern std::string KeyboardName;  // "enkbscrn" unless -K names another
extern int DisplayModeOption;     // 1 PAINT, 0 FLASH (from -M)

extern int PendingActivity;    // what the next pass runs; written by the menu handlers
extern int PendingFunctionKey; // how the last run or results page was left: 0, 27, 59..63, 68
extern int ResultsKeyFlag;     // 1 when F1..F5 were chosen on the results page (or at start-up)
extern int ScreenState;        // SCREEN_TEXT_MODE or SCREEN_DRILL

// The whole program: start-up, the main loop, shutdown. Returns only through
// pc_exit (called by main and by the headless tests on the program thread).
[[noreturn]] void kstrider_main(int argc, char** argv);

// Reads the options into KeyboardName and DisplayModeOption; false on a
// usage error.
bool command_line_parse(int argc, char** argv);

// What every pass of the main loop does before it runs its lesson:
// PendingFunctionKey cleared, the keyboard reset, a first HundredthsClock
// reading, RunStats typed, keystrokes and errors back to 0.
void main_loop_pass_reset();

// The quit question: 1 to leave, 0 to stay.
int quit_confirm();

// Ends the program after the hooks were installed: removes them first.
[[noreturn]] void program_exit(int status);
// The abnormal end of a data file failure: hooks removed,
// "\nAbnormal program termination\n" on standard error, status 3.
[[noreturn]] void program_abort();
