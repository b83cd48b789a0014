// SPDX-License-Identifier: GPL-3.0-or-later
// shell/error_box.h: the one way a failure is shown (a red window that waits
// for a key), the critical-error handler of the file services, and the sounds.
#pragma once

// Formats the message (%s and %d placeholders, at most 99 characters in at
// most three lines of 35), shows the box, waits for one key, closes it. From
// the drill screen it switches to text mode first.
void error_box(const char* format, ...);

extern const char* const DeviceErrorNames[13];

// Shows "DEVICE ERROR; " and the name of the code; installed into the file
// services by start-up, so the failing call then fails as usual.
void critical_error_handler(int code);

// Cue 2 (wrong key), 6 (exercise ended, results page), 7 (refused key); any
// other number plays nothing. Silent in Quiet Mode.
void sound_cue(int number);
