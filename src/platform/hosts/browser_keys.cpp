// SPDX-License-Identifier: GPL-3.0-or-later
// platform/hosts/browser_keys.cpp: a browser's key events in the PC's terms. Owns
// the table of the browser's position names; the web host is the only caller.
#include "platform/hosts/browser_keys.h"

#include "platform/machine/cp437.h"

#include <cstring>

#include "common/utf8.h"

namespace {

struct CodeUsage {
    const char* code;
    uint16_t usage;
};

// clang-format off
// Columns: the position's name in KeyboardEvent.code, its USB HID keyboard
// usage (the browser's names are defined on those usages). Letters and
// digits are filled in by usb_usage_from_dom_code.
constexpr CodeUsage CODE_USAGES[] = {
    {"Enter", 0x28}, {"Escape", 0x29}, {"Backspace", 0x2A}, {"Tab", 0x2B}, {"Space", 0x2C},
    {"Minus", 0x2D}, {"Equal", 0x2E}, {"BracketLeft", 0x2F}, {"BracketRight", 0x30},
    {"Backslash", 0x31},
    {"IntlHash", 0x32},           // the key left of Enter on ISO keyboards
    {"Semicolon", 0x33}, {"Quote", 0x34}, {"Backquote", 0x35}, {"Comma", 0x36},
    {"Period", 0x37}, {"Slash", 0x38}, {"CapsLock", 0x39},
    {"F1", 0x3A}, {"F2", 0x3B}, {"F3", 0x3C}, {"F4", 0x3D}, {"F5", 0x3E}, {"F6", 0x3F},
    {"F7", 0x40}, {"F8", 0x41}, {"F9", 0x42}, {"F10", 0x43}, {"F11", 0x44}, {"F12", 0x45},
    {"PrintScreen", 0x46}, {"ScrollLock", 0x47}, {"Pause", 0x48},
    {"Insert", 0x49}, {"Home", 0x4A}, {"PageUp", 0x4B}, {"Delete", 0x4C}, {"End", 0x4D},
    {"PageDown", 0x4E}, {"ArrowRight", 0x4F}, {"ArrowLeft", 0x50}, {"ArrowDown", 0x51},
    {"ArrowUp", 0x52},
    {"NumLock", 0x53}, {"NumpadDivide", 0x54}, {"NumpadMultiply", 0x55},
    {"NumpadSubtract", 0x56}, {"NumpadAdd", 0x57}, {"NumpadEnter", 0x58},
    {"Numpad1", 0x59}, {"Numpad2", 0x5A}, {"Numpad3", 0x5B}, {"Numpad4", 0x5C},
    {"Numpad5", 0x5D}, {"Numpad6", 0x5E}, {"Numpad7", 0x5F}, {"Numpad8", 0x60},
    {"Numpad9", 0x61}, {"Numpad0", 0x62}, {"NumpadDecimal", 0x63},
    {"IntlBackslash", 0x64},      // the extra key beside left Shift on ISO keyboards
    {"ContextMenu", 0x65}, {"NumpadEqual", 0x67},
    {"F13", 0x68}, {"F14", 0x69}, {"F15", 0x6A}, {"F16", 0x6B}, {"F17", 0x6C}, {"F18", 0x6D},
    {"F19", 0x6E}, {"F20", 0x6F}, {"F21", 0x70}, {"F22", 0x71}, {"F23", 0x72}, {"F24", 0x73},
    {"NumpadComma", 0x85}, {"IntlRo", 0x87}, {"KanaMode", 0x88}, {"IntlYen", 0x89},
    {"Convert", 0x8A}, {"NonConvert", 0x8B},
    {"ControlLeft", 0xE0}, {"ShiftLeft", 0xE1}, {"AltLeft", 0xE2}, {"MetaLeft", 0xE3},
    {"ControlRight", 0xE4}, {"ShiftRight", 0xE5}, {"AltRight", 0xE6}, {"MetaRight", 0xE7},
    {"OSLeft", 0xE3}, {"OSRight", 0xE7}, // older browsers' names of the Windows keys
};
// clang-format on

// Whether `key` is a single character (one UTF-8 sequence) rather than the
// name of a key.
bool single_character(const char* key) {
    const size_t length = std::strlen(key);
    return length > 0 &&
           utf8_sequence_length(reinterpret_cast<const unsigned char*>(key), length) == length;
}

// "KeyA".."KeyZ", "Digit0".."Digit9": the names usb_usage_from_dom_code
// reads by their letter or digit.
constexpr const char* LETTER_AND_DIGIT_CODES[] = {
    "KeyA",   "KeyB",   "KeyC",   "KeyD",   "KeyE",   "KeyF",   "KeyG",   "KeyH",   "KeyI",
    "KeyJ",   "KeyK",   "KeyL",   "KeyM",   "KeyN",   "KeyO",   "KeyP",   "KeyQ",   "KeyR",
    "KeyS",   "KeyT",   "KeyU",   "KeyV",   "KeyW",   "KeyX",   "KeyY",   "KeyZ",   "Digit0",
    "Digit1", "Digit2", "Digit3", "Digit4", "Digit5", "Digit6", "Digit7", "Digit8", "Digit9",
};

} // namespace

unsigned usb_usage_from_dom_code(const char* code) {
    if (code == nullptr) return 0;
    // "KeyA".."KeyZ" and "Digit1".."Digit9", "Digit0" follow the usages' order.
    if (std::strncmp(code, "Key", 3) == 0 && code[3] >= 'A' && code[3] <= 'Z' && code[4] == 0)
        return 0x04 + static_cast<unsigned>(code[3] - 'A');
    if (std::strncmp(code, "Digit", 5) == 0 && code[5] >= '0' && code[5] <= '9' && code[6] == 0)
        return code[5] == '0' ? 0x27 : 0x1E + static_cast<unsigned>(code[5] - '1');
    for (const CodeUsage& c : CODE_USAGES) {
        if (std::strcmp(c.code, code) == 0) return c.usage;
    }
    return 0;
}

uint16_t scan_from_dom_code(const char* code) {
    const unsigned usage = usb_usage_from_dom_code(code);
    return usage == 0 ? 0 : scan_from_usb_usage(usage);
}

const char* dom_code_from_scan(uint16_t scan) {
    if (scan == 0) return nullptr;
    // The letters and digits by name, as usb_usage_from_dom_code reads them.
    for (const char* name : LETTER_AND_DIGIT_CODES) {
        if (scan_from_dom_code(name) == scan) return name;
    }
    for (const CodeUsage& c : CODE_USAGES) {
        if (scan_from_usb_usage(c.usage) == scan) return c.code;
    }
    return nullptr;
}

uint8_t browser_layout_char(const char* key) {
    return key != nullptr && single_character(key) ? cp437_from_utf8(key) : 0;
}

void browser_key_event(KeyPairing& p, bool down, const char* code, const char* key, bool ctrl,
                       uint64_t now_us) {
    if (std::strcmp(key, "AltGraph") == 0 || std::strcmp(key, "Process") == 0 ||
        std::strcmp(key, "Dead") == 0)
        return;
    const uint16_t scan = scan_from_dom_code(code);
    if (!down) {
        if (scan != 0) keypair_up(p, scan);
        return;
    }
    if (!single_character(key)) {
        if (scan != 0) keypair_down(p, scan, 0, false, now_us);
        return;
    }
    // The browser gives the key and its text in one event. With Ctrl held a
    // desktop types no text, and the key's own character goes with it.
    if (ctrl) {
        keypair_down(p, scan, cp437_from_utf8(key), false, now_us);
        return;
    }
    keypair_down(p, scan, cp437_from_utf8(key), true, now_us);
    keypair_text(p, key);
}
