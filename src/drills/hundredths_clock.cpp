// SPDX-License-Identifier: GPL-3.0-or-later
// drills/hundredths_clock.cpp: HundredthsClock, the last reading of the time
// of day, and the delays and pacing steps counted in its hundredths.
#include "drills/hundredths_clock.h"

#include "platform/pc.h"

namespace {
DosTime HundredthsClock; // written by every reading; read by the next step
}

void hundredths_clock_read() {
    HundredthsClock = dos_time_of_day();
}

int hundredths_clock_step() {
    const int previous = HundredthsClock.hundredths;
    HundredthsClock = dos_time_of_day();
    // Each step is taken modulo 100: a pass that lasts a second or more loses
    // whole seconds, as the drills have always counted.
    return (HundredthsClock.hundredths - previous + 100) % 100;
}

void delay_hundredths(unsigned n) {
    hundredths_clock_read();
    unsigned sum = 0;
    do {
        sum += static_cast<unsigned>(hundredths_clock_step());
    } while (sum < n);
}
