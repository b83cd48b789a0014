// SPDX-License-Identifier: GPL-3.0-or-later
// shell/services/random.cpp: the linear congruential generator of the C run time the
// tutor was written for, so a seed gives the same sequence every time.
#include "shell/services/random.h"

#include <cstdint>

#include "common/state_record.h"

namespace {
struct GeneratorRecord {
    uint32_t state = 1; // the run time starts as if seeded with 1
};
StateRecord<GeneratorRecord, StateFloor::services> Generator;
} // namespace

void random_seed(unsigned seed) {
    Generator->state = seed;
}

int random_next() {
    Generator->state = Generator->state * 214013u + 2531011u;
    return static_cast<int>((Generator->state >> 16) & 0x7FFF);
}
