// SPDX-License-Identifier: GPL-3.0-or-later
// drills/services/hundredths_clock.h: HundredthsClock, the last reading of the DOS
// time of day, and the pauses and pacing counted in its hundredths. A service
// of every screen that waits a moment: lessons, the countdown, the title.
#pragma once

void hundredths_clock_read(); // a reading that later steps count from
int hundredths_clock_step();  // a reading; hundredths since the last, modulo 100
void delay_hundredths(unsigned n);
// The same, ended early by a key waiting in the buffer (left for the next
// poll): the waits of a blinking key, so that a key typed during the blink is
// answered at once.
void delay_hundredths_or_key(unsigned n);
