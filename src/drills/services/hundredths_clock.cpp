// SPDX-License-Identifier: GPL-3.0-or-later
// drills/services/hundredths_clock.cpp: HundredthsClock, the last reading of the time
// of day, and the delays and pacing steps counted in its hundredths.
#include "drills/services/hundredths_clock.h"

#include <algorithm>

#include "common/state_record.h"
#include "platform/machine/pc.h"

namespace {

struct ClockRecord {
    DosTime last = {}; // no reading yet
};
StateRecord<ClockRecord, StateFloor::services> Clock;
DosTime& HundredthsClock = Clock->last; // written by every reading; read by the next step

// The longest a delay sleeps between two readings: the sleep ends at the tick
// that reaches it, at most 6 hundredths later, and each step must stay under
// a second.
constexpr unsigned LONGEST_SLEEP = 93;

void delay(unsigned n, bool key_ends) {
    hundredths_clock_read();
    unsigned sum = 0;
    do {
        // The platform sleeps to the tick at which the next reading makes the
        // sum reach n, as the readings in between would have found it.
        const unsigned rest = std::min(n - sum, LONGEST_SLEEP);
        const bool key = pc_wait_time_of_day(HundredthsClock, rest, key_ends);
        sum += static_cast<unsigned>(hundredths_clock_step());
        if (key) return;
    } while (sum < n);
}

} // namespace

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
    delay(n, false);
}

void delay_hundredths_or_key(unsigned n) {
    delay(n, true);
}
