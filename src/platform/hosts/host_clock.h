// SPDX-License-Identifier: GPL-3.0-or-later
// platform/hosts/host_clock.h: the clocks of the hosts for users, the desktop's
// and the browser's: the time of their start, and host_now_us,
// host_epoch_us_at_start and host_utc_offset_seconds measured from it. Each
// links host_clock.cpp and defines the two functions below.
#pragma once

#include <cstdint>

// The host's start, run before anything else it does; every later call
// returns at once. It hands the clock its start through host_clock_start.
void host_start();
// The host's steady clock, in nanoseconds from an origin of its own.
int64_t host_monotonic_ns();

// The steady clock's reading at the start, and the wall clock's time and the
// local time's offset from UTC then. Called once, by host_start.
void host_clock_start(int64_t monotonic_ns, int64_t epoch_us, int32_t utc_offset_seconds);
// Microseconds from the start to a reading of the steady clock; 0 for one
// before it. Needs no host_start: the clock before it starts reads from 0.
uint64_t host_clock_us_since_start(int64_t monotonic_ns);
// host_now_us without host_start, for the host's own threads and loops.
uint64_t host_clock_now_us();
