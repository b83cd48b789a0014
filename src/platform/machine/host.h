// SPDX-License-Identifier: GPL-3.0-or-later
// platform/machine/host.h: the narrow door to the outside world. Three hosts
// implement it and one is chosen at link time: host_sdl.cpp for users (an SDL2
// window, keyboard and square-wave audio), host_web.cpp for users in a browser
// (WebAssembly: the page's canvas, keys and Web Audio) and host_headless.cpp
// for tests (scripted keys on a virtual clock, recorded tones). Only
// platform/ includes this.
#pragma once

#include <cstdint>

#include "platform/machine/keyboard.h"
#include "platform/machine/pc_state.h"

// Microseconds on a monotonic clock since the host started.
uint64_t host_now_us();
// The wall clock when the host started: microseconds since the epoch, and the
// local time zone's offset from UTC in seconds (for the time of day).
int64_t host_epoch_us_at_start();
int32_t host_utc_offset_seconds();

// The next key event that has arrived, if any.
bool host_next_key(RawKey* key);
// Sleeps until `until_us` (host_now_us time) or until a key event or a quit
// request arrives, whichever is first. UINT64_MAX waits with no deadline.
void host_wait(uint64_t until_us);

// Shows the machine's screen; `blink_on` is the phase of blinking text and
// of the hardware cursor.
void host_present(const PcState& pc, bool blink_on);
// Allows the host to show a window at all (see pc_show_display).
void host_show_display();

void host_speaker(unsigned hz); // 0 silences it

// The running program's full path (see pc_program_path).
const char* host_program_path();

// What the desktop's keyboard layout types on the key at PC position `scan`
// (a set-1 scan code) with no modifier held, as a CP437 character; 0 when the
// host cannot tell: no desktop, a position the desktop lacks, a key that types
// no character, a dead key. Asked a few times at start-up, after
// host_show_display, to start on the keyboard that matches the desktop (see
// pc_desktop_key_char). A host that knows nothing of layouts returns 0; the
// headless host reports what a test gave it (none by default).
uint8_t host_layout_char(uint16_t scan);

bool host_quit_requested();
[[noreturn]] void host_exit(int status);
