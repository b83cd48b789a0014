// SPDX-License-Identifier: GPL-3.0-or-later
// platform/hosts/desktop_keys.cpp: the desktop's keys in the PC's terms. Owns
// the position-to-scan-code table; the SDL and web hosts call it.

#include "platform/hosts/desktop_keys.h"

#include "platform/machine/cp437.h"
#include "platform/machine/keyboard.h"

namespace {

constexpr uint16_t E0 = SCAN_EXTENDED;

struct UsageScan {
    uint16_t usage;
    uint16_t scan;
};

// clang-format off
// Columns: USB HID keyboard usage, set-1 make code. Letters, digits and the
// main block follow the PC's own key numbers; keys the AT keyboard sends with
// an E0h prefix carry E0.
constexpr UsageScan USAGE_SCANS[] = {
    {0x04, 0x1E}, {0x05, 0x30}, {0x06, 0x2E}, {0x07, 0x20}, {0x08, 0x12}, {0x09, 0x21}, // A-F
    {0x0A, 0x22}, {0x0B, 0x23}, {0x0C, 0x17}, {0x0D, 0x24}, {0x0E, 0x25}, {0x0F, 0x26}, // G-L
    {0x10, 0x32}, {0x11, 0x31}, {0x12, 0x18}, {0x13, 0x19}, {0x14, 0x10}, {0x15, 0x13}, // M-R
    {0x16, 0x1F}, {0x17, 0x14}, {0x18, 0x16}, {0x19, 0x2F}, {0x1A, 0x11}, {0x1B, 0x2D}, // S-X
    {0x1C, 0x15}, {0x1D, 0x2C},                                                         // Y Z
    {0x1E, 0x02}, {0x1F, 0x03}, {0x20, 0x04}, {0x21, 0x05}, {0x22, 0x06},               // 1-5
    {0x23, 0x07}, {0x24, 0x08}, {0x25, 0x09}, {0x26, 0x0A}, {0x27, 0x0B},               // 6-0
    {0x28, 0x1C},       // Enter
    {0x29, 0x01},       // Esc
    {0x2A, 0x0E},       // Backspace
    {0x2B, 0x0F},       // Tab
    {0x2C, 0x39},       // Space
    {0x2D, 0x0C},       // - _
    {0x2E, 0x0D},       // = +
    {0x2F, 0x1A},       // [ {
    {0x30, 0x1B},       // ] }
    {0x31, 0x2B},       // \ |
    {0x32, 0x2B},       // the key left of Enter on ISO keyboards sends the same code
    {0x33, 0x27},       // ; :
    {0x34, 0x28},       // ' "
    {0x35, 0x29},       // ` ~
    {0x36, 0x33},       // , <
    {0x37, 0x34},       // . >
    {0x38, 0x35},       // / ?
    {0x39, 0x3A},       // Caps Lock
    {0x3A, 0x3B}, {0x3B, 0x3C}, {0x3C, 0x3D}, {0x3D, 0x3E}, {0x3E, 0x3F},               // F1-F5
    {0x3F, 0x40}, {0x40, 0x41}, {0x41, 0x42}, {0x42, 0x43}, {0x43, 0x44},               // F6-F10
    {0x44, 0x57}, {0x45, 0x58},                                                         // F11 F12
    {0x46, E0 | 0x37},  // Print Screen
    {0x47, 0x46},       // Scroll Lock
    {0x48, SCAN_PAUSE}, // Pause (Break with Ctrl)
    {0x49, E0 | 0x52},  // Insert
    {0x4A, E0 | 0x47},  // Home
    {0x4B, E0 | 0x49},  // Page Up
    {0x4C, E0 | 0x53},  // Delete
    {0x4D, E0 | 0x4F},  // End
    {0x4E, E0 | 0x51},  // Page Down
    {0x4F, E0 | 0x4D},  // Right
    {0x50, E0 | 0x4B},  // Left
    {0x51, E0 | 0x50},  // Down
    {0x52, E0 | 0x48},  // Up
    {0x53, 0x45},       // Num Lock
    {0x54, E0 | 0x35},  // keypad /
    {0x55, 0x37},       // keypad *
    {0x56, 0x4A},       // keypad -
    {0x57, 0x4E},       // keypad +
    {0x58, E0 | 0x1C},  // keypad Enter
    {0x59, 0x4F}, {0x5A, 0x50}, {0x5B, 0x51},                                           // keypad 1-3
    {0x5C, 0x4B}, {0x5D, 0x4C}, {0x5E, 0x4D},                                           // keypad 4-6
    {0x5F, 0x47}, {0x60, 0x48}, {0x61, 0x49},                                           // keypad 7-9
    {0x62, 0x52},       // keypad 0
    {0x63, 0x53},       // keypad .
    {0x64, 0x56},       // the extra key beside left Shift on ISO keyboards
    {0x65, E0 | 0x5D},  // Menu
    {0x67, 0x59},       // keypad =
    {0x68, 0x64}, {0x69, 0x65}, {0x6A, 0x66}, {0x6B, 0x67}, {0x6C, 0x68}, {0x6D, 0x69}, // F13-F18
    {0x6E, 0x6A}, {0x6F, 0x6B}, {0x70, 0x6C}, {0x71, 0x6D}, {0x72, 0x6E}, {0x73, 0x76}, // F19-F24
    {0x85, 0x7E},       // keypad , (Brazilian)
    {0x87, 0x73},       // Ro (Japanese)
    {0x88, 0x70},       // Katakana/Hiragana
    {0x89, 0x7D},       // Yen
    {0x8A, 0x79},       // Henkan
    {0x8B, 0x7B},       // Muhenkan
    {0x9A, 0x54},       // SysRq
    {0xE0, 0x1D},       // left Ctrl
    {0xE1, 0x2A},       // left Shift
    {0xE2, 0x38},       // left Alt
    {0xE3, E0 | 0x5B},  // left Windows
    {0xE4, E0 | 0x1D},  // right Ctrl
    {0xE5, 0x36},       // right Shift
    {0xE6, E0 | 0x38},  // right Alt
    {0xE7, E0 | 0x5C},  // right Windows
};
// clang-format on

} // namespace

uint16_t scan_from_usb_usage(unsigned usage) {
    for (const UsageScan& u : USAGE_SCANS) {
        if (u.usage == usage) return u.scan;
    }
    return 0;
}

uint8_t cp437_from_key_code(uint32_t key_code, bool shift) {
    if (key_code & (1u << 30)) return 0;
    if (shift && key_code >= 'a' && key_code <= 'z') return static_cast<uint8_t>(key_code - 32);
    return cp437_from_unicode(key_code);
}

bool key_code_is_dead(uint32_t key_code) {
    constexpr uint32_t COMBINING_FIRST = 0x300, COMBINING_LAST = 0x36F;
    return key_code == 0 || (key_code >= COMBINING_FIRST && key_code <= COMBINING_LAST);
}

uint16_t scan_for_layout_key(uint16_t position_scan, uint32_t key_code) {
    constexpr uint32_t BACKSPACE = 8, CAPS_LOCK = (1u << 30) | 0x39;
    if (key_code == BACKSPACE) return SCAN_BACKSPACE;
    if (key_code == CAPS_LOCK) return SCAN_CAPSLOCK;
    return position_scan;
}
