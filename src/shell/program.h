// SPDX-License-Identifier: GPL-3.0-or-later
// shell/program.h: start-up, the main loop and shutdown. The values by which
// the main loop steers are shared ones (shared_state.h).
#pragma once

#include "shared_state.h"

// The whole program: start-up, the main loop, shutdown. Returns only through
// pc_exit (called by main, and by the headless tests on a program thread).
[[noreturn]] void kstrider_main(int argc, char** argv);

// What the command line asks of the program: to run, or only to print its
// --help or --version text and leave. Written by command_line_parse, read by
// start-up.
enum CommandLineRequest { COMMAND_LINE_RUN, COMMAND_LINE_HELP, COMMAND_LINE_VERSION };
extern CommandLineRequest& CommandLineAsked;

// Reads the options into KeyboardName and DisplayModeOption, and --help or
// --version (which end the examination) into CommandLineAsked; false on a
// usage error.
bool command_line_parse(int argc, char** argv);

// Every value of the program at its start value, as a fresh program holds
// it: every StateRecord of the program's floors (state_record.h), among them
// the shared values, each subsystem's own state (the menu tables as written,
// no dialog texts, no exercise loaded, no help pages, no key lit),
// KeyboardState, ScreenText and KeyboardImage empty, the generator as the run
// time starts it. The machine is the host's to reset. Called first by
// start-up; the tests call it (after the host's reset) to start afresh.
void program_reset();
// Start-up's data files: the keyboard KeyboardName from HomeDirectory, then
// the screen texts it names; a failure shows its box and ends the program
// (status 3).
void start_up_data_files();
// Start-up's drill lists: TypeableSet and the default lists, the Caps Lock
// indicator's place.
void start_up_drill_lists();

// How far the pass of the main loop running now (or the last one) came:
// cleared as it starts, set as its lesson begins and as its results page
// comes up. Written by main_loop_pass; read by the tests that run one pass.
struct MainLoopPassRecord {
    bool lesson = false;  // the drill set was usable, or the exercise text loaded
    bool results = false; // the results page came up
};
extern MainLoopPassRecord& MainLoopPass;

// One pass of the main loop after its choice: main_loop_pass_reset, then what
// PendingActivity names (a drill or exercise with its results page, help,
// the quit question), then PendingActivity back from SavedPendingActivity.
void main_loop_pass();

// What every pass of the main loop does before it runs its lesson:
// PendingFunctionKey cleared, the keyboard reset, a first HundredthsClock
// reading, RunStats typed, keystrokes and errors back to 0.
void main_loop_pass_reset();

// The quit question: 1 to leave, 0 to stay.
int quit_confirm();
