// SPDX-License-Identifier: GPL-3.0-or-later
// platform/hosts/host_clock.cpp: a host's start record and the clock doors read
// from it (see host_clock.h).
#include "platform/hosts/host_clock.h"

#include "platform/machine/host.h"

namespace {

// Written once, by host_start, before the program reads any clock.
struct HostStart {
    int64_t monotonic_ns = 0;
    int64_t epoch_us = 0;
    int32_t utc_offset_seconds = 0;
};
HostStart Start;

} // namespace

void host_clock_start(int64_t monotonic_ns, int64_t epoch_us, int32_t utc_offset_seconds) {
    Start.monotonic_ns = monotonic_ns;
    Start.epoch_us = epoch_us;
    Start.utc_offset_seconds = utc_offset_seconds;
}

uint64_t host_clock_us_since_start(int64_t monotonic_ns) {
    const int64_t us = (monotonic_ns - Start.monotonic_ns) / 1000;
    return us < 0 ? 0 : static_cast<uint64_t>(us);
}

uint64_t host_clock_now_us() {
    return host_clock_us_since_start(host_monotonic_ns());
}

// --- the door ----------------------------------------------------------------------

uint64_t host_now_us() {
    host_start();
    return host_clock_now_us();
}

int64_t host_epoch_us_at_start() {
    host_start();
    return Start.epoch_us;
}

int32_t host_utc_offset_seconds() {
    host_start();
    return Start.utc_offset_seconds;
}
