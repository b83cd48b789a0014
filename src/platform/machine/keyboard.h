// SPDX-License-Identifier: GPL-3.0-or-later
// platform/machine/keyboard.h: the keyboard controller and the keyboard
// interrupt. Raw key events from the host become flag changes and key words
// exactly as the BIOS keeps them in 0040:001E.
#pragma once

#include <cstdint>

// clang-format off
// Scan codes (set 1) of the physical keys the program names. Keys that set 1
// sends with an E0h prefix (grey arrows, Home, ..., right Ctrl and Alt, keypad
// Enter and /) carry SCAN_EXTENDED in RawKey::scan.
constexpr uint16_t SCAN_EXTENDED = 0x100;
enum : uint16_t {
    SCAN_ESC = 0x01, SCAN_2 = 0x03, SCAN_BACKSPACE = 0x0E, SCAN_TAB = 0x0F, SCAN_ENTER = 0x1C,
    SCAN_LCTRL = 0x1D, SCAN_LSHIFT = 0x2A, SCAN_RSHIFT = 0x36, SCAN_LALT = 0x38, SCAN_SPACE = 0x39,
    SCAN_CAPSLOCK = 0x3A, SCAN_F1 = 0x3B, SCAN_F2 = 0x3C, SCAN_F3 = 0x3D, SCAN_F4 = 0x3E,
    SCAN_F5 = 0x3F, SCAN_F6 = 0x40, SCAN_F7 = 0x41, SCAN_F8 = 0x42, SCAN_F9 = 0x43,
    SCAN_F10 = 0x44, SCAN_NUMLOCK = 0x45, SCAN_SCROLLLOCK = 0x46,
    SCAN_HOME = 0x47, SCAN_UP = 0x48, SCAN_PGUP = 0x49, SCAN_LEFT = 0x4B, SCAN_RIGHT = 0x4D,
    SCAN_END = 0x4F, SCAN_DOWN = 0x50, SCAN_PGDN = 0x51, SCAN_INS = 0x52, SCAN_DEL = 0x53,
    SCAN_F11 = 0x57, SCAN_F12 = 0x58,
    SCAN_C = 0x2E, SCAN_SLASH = 0x35, SCAN_KEYPAD_MINUS = 0x4A, SCAN_KEYPAD_PLUS = 0x4E,
    SCAN_PAUSE = 0x45 | SCAN_EXTENDED,  // Ctrl+Pause is Break
};
// The characters of the keys the program reads by their character.
enum : uint8_t { CHAR_BACKSPACE = 8, CHAR_TAB = 9, CHAR_ENTER = 13, CHAR_ESC = 27 };
// clang-format on

// One key going down (make, also each typematic repeat) or up (break), as the
// host saw it. `ch` is the CP437 character the user's own layout gives for the
// key with the modifiers held (0 when it gives none); the platform applies its
// own Shift, Caps Lock, Ctrl and Alt rules on top (letters follow the
// platform's Caps Lock, not the desktop's).
struct RawKey {
    uint16_t scan; // set-1 make code, SCAN_EXTENDED for E0-prefixed keys
    bool make;
    uint8_t ch;
};

// The keyboard interrupt (INT 09h) for one event: updates the flag bytes at
// 0040:0017/0018 and stores the key word in the buffer as the BIOS does (a
// full buffer loses the key). While the program's hooks are installed,
// Ctrl+C, Ctrl+Del, Alt+Del and Ctrl+Alt+Del store the key word 001Fh and
// Ctrl+Break stores 0000h and does nothing else. Called by pc_idle.
void kbd_interrupt(const RawKey& key);

// The program's interrupt hooks (INT 09h hook, 1Bh, 23h, 19h): on or off.
void kbd_set_hooks(bool installed);
bool kbd_hooks_installed();

// The oldest key word in the buffer, left there or, with `take`, removed;
// false when the buffer is empty. The BIOS services (bios_keyboard.h) read
// the buffer through it.
bool kbd_buffer_front(uint16_t* word, bool take);

// Changes the flag byte at 0040:0017 atomically with respect to the keyboard
// interrupt: flags = (flags & and_mask) | or_mask. Used by caps_lock_set.
void kbd_update_flags(uint8_t and_mask, uint8_t or_mask);
