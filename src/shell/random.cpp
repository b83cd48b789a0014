// SPDX-License-Identifier: GPL-3.0-or-later
// shell/random.cpp: the linear congruential generator of the C run time the
// tutor was written for, so a seed gives the same sequence every time.
#include "shell/random.h"

#include <cstdint>

namespace {
uint32_t random_state = 1; // the run time starts as if seeded with 1
}

void random_seed(unsigned seed) {
    random_state = seed;
}

int random_next() {
    random_state = random_state * 214013u + 2531011u;
    return static_cast<int>((random_state >> 16) & 0x7FFF);
}
