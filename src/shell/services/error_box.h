// SPDX-License-Identifier: GPL-3.0-or-later
// shell/services/error_box.h: the one way a failure is shown (a red window that waits
// for a key), the critical-error handler of the file services, and the sounds.
#pragma once

// Formats the message (%s and %d placeholders, at most 99 characters in at
// most three lines of 35), shows the box, waits for one key, closes it. From
// the drill screen it switches to text mode first.
void error_box(const char* format, ...);

// Shows the device error with the name of the code (the wording's); installed into the file
// services by start-up, so the failing call then fails as usual.
void critical_error_handler(int code);

// The sound cues: any other number plays nothing.
// clang-format off
constexpr int CUE_WRONG_KEY = 2; // a wrong key flashed on the drill screen
constexpr int CUE_FINISHED  = 6; // an exercise ended, the results page came up
constexpr int CUE_REFUSED   = 7; // a key that means nothing here
// clang-format on

// Plays a cue; silent in Quiet Mode.
void sound_cue(int number);
