// SPDX-License-Identifier: GPL-3.0-or-later
// drills/keyboard_choice.h: the keyboard the program starts with when the
// command line names none: the shipped keyboard whose layout the desktop
// has, told by what a few key positions type.
#pragma once

#include <cstdint>
#include <string>

constexpr int LAYOUT_PROBES = 9;
// The key positions asked, as set-1 scan codes: those of Q, W, E, Y, Z, A, M
// and ; on a US keyboard, and the key left of Enter on an ISO keyboard (the
// backslash key on a US one).
extern const uint16_t LAYOUT_PROBE_SCANS[LAYOUT_PROBES];

// The shipped keyboard whose layout types `chars` (CP437, one for each probe
// position, 0 where the desktop cannot tell) on the probe positions, every
// one of them; null when none does.
const char* keyboard_for_layout(const uint8_t chars[LAYOUT_PROBES]);

// The keyboard for the desktop's layout as the platform reports it, when its
// data file is in `home_dir`; else null. Called by start-up after
// pc_show_display when no -K option was given.
const char* keyboard_for_desktop(const std::string& home_dir);
