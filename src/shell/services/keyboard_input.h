// SPDX-License-Identifier: GPL-3.0-or-later
// shell/services/keyboard_input.h: every keystroke of the tutor comes through here.
// KeyboardState, the blocking reads, the key waits, the second-based
// delays, the key classifier, Caps Lock switching, the interrupt hooks and
// the ends of the program, which take the hooks off.
#pragma once

#include <cstdint>

struct KeyboardRecord {
    uint8_t ascii = 0;   // character of the last key read; 0 for none or an extended key
    uint16_t scan = 0;   // scan code of the last key read; 0 when the last poll read none
    int shift = 0;       // bit 0 right Shift, bit 1 left Shift
    int caps = 0;        // 1 while Caps Lock is on
    int ctrl = 0;        // 1 while a Ctrl key is held
    int alt = 0;         // 1 while an Alt key is held
    int shift_flags = 0; // the whole shift-state byte
};

// Refreshed by keyboard_poll; cleared by keyboard_reset.
extern KeyboardRecord& KeyboardState;

int keyboard_poll();      // 1 if a key was read into ascii/scan, 0 if none; never blocks
void keyboard_wait();     // sleeps until a key is waiting; it stays for keyboard_poll
uint16_t keyboard_read(); // waits for a key and removes it; KeyboardState untouched
void keyboard_flush();    // drops every waiting key
void keyboard_reset();    // flush, then ascii, scan, shift, ctrl, alt = 0
// CHAR_ESC, CHAR_ENTER or the scan code of F1 to F10; other keys beep unless Quiet Mode.
int wait_page_key();
void wait_key_press();                 // one key (the 2 key does not count), discarded
void wait_seconds_or_key(int seconds); // the key stays in the buffer
void wait_seconds_then_flush(int seconds);
// clang-format off
constexpr int CAPS_LOCK_OFF = 0, CAPS_LOCK_ON = 1;
constexpr int HOOKS_CLEAR = 0, HOOKS_REMOVE = 1, HOOKS_INSTALL = 2;
// clang-format on
void caps_lock_set(int mode); // CAPS_LOCK_ON or CAPS_LOCK_OFF; any other mode does nothing
// HOOKS_INSTALL or HOOKS_REMOVE the interrupt hooks; any other mode only
// clears the hook's pending value.
void system_hooks(int mode);

// Ends the program after the hooks were installed: removes them first.
[[noreturn]] void program_exit(int status);
// The abnormal end of a data file failure: hooks removed,
// "\nAbnormal program termination\n" on standard error, status 3.
[[noreturn]] void program_abort();

// The key classifier of the menus, the check-lists and the help list: 'U' for
// Backspace, Home, Up, PgUp and Left; 'D' for Tab, Space, Right, End, Down
// and PgDn; 0 for any other. Only the low 8 bits of `scan` count.
int key_direction(int scan);
// The item a list's highlight moves to from `item` after the key `scan`:
// down for a 'D' key, up for any other, wrapping from `first` to `last`.
int highlight_move(int item, int scan, int first, int last);
