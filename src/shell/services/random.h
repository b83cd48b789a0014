// SPDX-License-Identifier: GPL-3.0-or-later
// shell/services/random.h: the run time's pseudo-random generator: numbers 0 to
// 32767, seeded once from the time of day at start-up; drills and exercise
// texts draw from it.
#pragma once

void random_seed(unsigned seed);
int random_next(); // 0..32767
