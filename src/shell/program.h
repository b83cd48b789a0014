// SPDX-License-Identifier: GPL-3.0-or-later
// shell/program.h: start-up, the main loop and shutdown. The values by which
// the main loop steers are shared ones (shared_state.h).
#pragma once

#include "shared_state.h"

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
