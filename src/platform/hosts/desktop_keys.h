// SPDX-License-Identifier: GPL-3.0-or-later
// platform/hosts/desktop_keys.h: the desktop's keys in the PC's terms, worked
// out without a display: key positions as PC scan codes, key codes as CP437
// characters, dead keys and the layout's own Backspace and Caps Lock.
#pragma once

#include <cstdint>

// The set-1 scan code (SCAN_EXTENDED for E0-prefixed keys) of the key at a
// USB HID keyboard usage (the position codes desktops report); 0 for a
// position the PC keyboard does not have (its keys still type their text).
uint16_t scan_from_usb_usage(unsigned usage);

// The character a key gives by its key code alone, for key presses that bring
// no typed text (Ctrl combinations, Alt ones on some desktops). Key codes are
// the unshifted character of the user's layout as a Unicode code point; bit 30
// marks keys without one. With Shift a letter is given in capitals.
uint8_t cp437_from_key_code(uint32_t key_code, bool shift);
// Whether a key code is a dead key's: none at all (0), or a combining accent
// (U+0300..U+036F), as desktops name the dead keys of a layout that no input
// method takes in. Such a key types with the key after it, never by itself.
bool key_code_is_dead(uint32_t key_code);
// The set-1 code of a key as the layout uses it: where the layout puts
// Backspace or Caps Lock at another key's position (Colemak and Workman type
// Backspace at the Caps Lock key), the key is that one; any other key keeps
// the code of its position. Key codes as for cp437_from_key_code (Backspace
// 8, Caps Lock bit 30 with 0x39).
uint16_t scan_for_layout_key(uint16_t position_scan, uint32_t key_code);
