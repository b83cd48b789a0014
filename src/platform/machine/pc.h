// SPDX-License-Identifier: GPL-3.0-or-later
// platform/machine/pc.h: the PC the program believes it runs on: the machine
// record (pc_state.h) with its clocks, the one idle operation, the waits, the
// speaker and the end. Everything the program does to the machine goes
// through the operations declared in platform/.
#pragma once

#include <cstdint>

#include "platform/machine/pc_state.h"

// Resets the machine to power-on, every StateRecord of its floor: text mode
// 3, blank screen with attribute 07h, cursor at 0,0 with shape 6..7, empty
// keyboard buffer, flags 0 (Num Lock off), no hooks, speaker off; the graphics
// and text-window layers as at power-on, open files closed, the host's own
// record. The clocks are the host's and are not reset. The host's reset.
void pc_reset();

// --- time -------------------------------------------------------------------
// The program's clocks move with the BIOS tick, 18.2 times a second, as a
// PC's do; only the host's own clock (host.h) is exact. Every read of a clock
// lets the host deliver keys and show a changed screen (see pc_idle).

struct DosTime {
    uint8_t hour, minute, second, hundredths; // hundredths step by 5 or 6 with the tick
};

uint32_t bios_tick_count();     // 0040:006C, ticks since midnight (0 to 1,573,039)
DosTime dos_time_of_day();      // DOS time of day, reckoned from the tick count as DOS does
int64_t dos_calendar_seconds(); // seconds since the epoch (the C run time's time())
uint32_t pc_elapsed_ms();       // milliseconds since the program started, in whole ticks

// --- the one idle operation ---------------------------------------------------
// Called by every clock read and keyboard test: delivers the host's pending key
// events to the keyboard interrupt, shows the screen if it changed, and, when
// the program is spinning, lets time pass until the next tick (if it reads a
// clock), the next key or the next thing to show. Programs never call host.h
// directly.
void pc_idle();

// Blocks until at least one key event has been delivered (used by the blocking
// BIOS read). Shows the screen and blinks the cursor meanwhile.
void pc_wait_for_key_event();

// --- waits with a known end ------------------------------------------------------
// Each sleeps until its end or, when `key_ends`, until a key is waiting in the
// buffer (it stays there for whoever reads it), delivering keys and showing
// the screen meanwhile; each returns true when a key ended it. They take no
// reading for the program: its own next reading stands at the end.

bool pc_wait_until_key(); // no end but a key
// Until the tick count has changed `ticks` times.
bool pc_wait_ticks(unsigned ticks, bool key_ends);
// Until the time of day stands `hundredths` after the reading `since` (that
// is, at the tick that first reaches it).
bool pc_wait_time_of_day(const DosTime& since, unsigned hundredths, bool key_ends);
// Until pc_elapsed_ms() reaches `ms`.
bool pc_wait_elapsed_ms(uint32_t ms, bool key_ends);
// A pause on the host's exact clock, for the window layer's own animation.
void pc_pause_ms(unsigned ms);

// The host shows nothing until the program has accepted its command line, so
// that a usage error opens no window.
void pc_show_display();

// --- the speaker ---------------------------------------------------------------
// Timer channel 2 and the speaker gate: hz 0 silences it. Tones are timed by
// the caller (speaker_tone counts tick changes).
void pc_speaker(unsigned hz);

// The PC speaker at `hz` (0 or 19 and up; 0 is silence) for `ticks` changes
// of the BIOS tick count, then silent. Quiet Mode is the caller's business.
void speaker_tone(unsigned hz, unsigned ticks);
// The same tone, cut short when a key is waiting in the buffer (true then).
bool speaker_tone_or_key(unsigned hz, unsigned ticks);

// The program's own path, as DOS hands it to a program: the running
// executable's full path on the SDL host, the build's home directory followed
// by "kstrider" on the headless host.
const char* pc_program_path();

// What the desktop's keyboard layout types on the key at position `scan` (a
// set-1 scan code) with no modifier held, as CP437; 0 when the host cannot
// tell. Valid once pc_show_display was called.
uint8_t pc_desktop_key_char(uint16_t scan);

// --- the end of the program ----------------------------------------------------
// Ends the program with the status: the SDL host closes its window and audio
// cleanly first; the headless host stops the program thread and records it.
[[noreturn]] void pc_exit(int status);

// Called (once) when the user closes the window or the process receives
// SIGINT or SIGTERM. The program installs a handler that removes its hooks and
// calls pc_exit(0); without one, pc_exit(0) is called directly.
void pc_set_quit_handler(void (*handler)());
