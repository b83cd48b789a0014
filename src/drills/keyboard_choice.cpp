// SPDX-License-Identifier: GPL-3.0-or-later
// drills/keyboard_choice.cpp: the shipped keyboards told apart by what the
// desktop's layout types on a few key positions. Owns the table of what each
// keyboard types there.
#include "drills/keyboard_choice.h"

#include <cstring>

#include "platform/machine/files.h"
#include "platform/machine/pc.h"

// clang-format off
const uint16_t LAYOUT_PROBE_SCANS[LAYOUT_PROBES] = {
    0x10, 0x11, 0x12, 0x15, 0x2C, 0x1E, 0x32, 0x27, 0x2B,
};
// clang-format on

namespace {

struct LayoutSignature {
    const char* keyboard;
    uint8_t chars[LAYOUT_PROBES];
};

// clang-format off
// keyboard, what its layout types at Q, W, E, Y, Z, A, M, ; and the key left
// of Enter (CP437: 0x94 o with diaeresis, 0xA4 n with tilde, 0x87 c with cedilla)
const LayoutSignature SIGNATURES[] = {
    {"enkbscrn", {'q',  'w', 'e', 'y', 'z', 'a', 'm', ';',  '\\'}},
    {"uk",       {'q',  'w', 'e', 'y', 'z', 'a', 'm', ';',  '#'}},
    {"german",   {'q',  'w', 'e', 'z', 'y', 'a', 'm', 0x94, '#'}},
    {"french",   {'a',  'z', 'e', 'y', 'w', 'q', ',', 'm',  '*'}},
    {"spanish",  {'q',  'w', 'e', 'y', 'z', 'a', 'm', 0xA4, 0x87}},
    {"dvorak",   {'\'', ',', '.', 'f', ';', 'a', 'm', 's',  '\\'}},
    {"colemak",  {'q',  'w', 'f', 'j', 'z', 'a', 'm', 'o',  '\\'}},
    {"workman",  {'q',  'd', 'r', 'j', 'z', 'a', 'l', 'i',  '\\'}},
};
// clang-format on

} // namespace

const char* keyboard_for_layout(const uint8_t chars[LAYOUT_PROBES]) {
    for (const LayoutSignature& s : SIGNATURES)
        if (std::memcmp(s.chars, chars, LAYOUT_PROBES) == 0) return s.keyboard;
    return nullptr;
}

const char* keyboard_for_desktop(const std::string& home_dir) {
    uint8_t chars[LAYOUT_PROBES];
    for (int i = 0; i < LAYOUT_PROBES; ++i) chars[i] = pc_desktop_key_char(LAYOUT_PROBE_SCANS[i]);
    const char* keyboard = keyboard_for_layout(chars);
    if (keyboard == nullptr) return nullptr;
    // A keyboard file that is not there leaves the program on its default.
    const int handle = dos_open((home_dir + keyboard + ".fil").c_str(), FileMode::binary);
    if (handle < 0) return nullptr;
    dos_close(handle);
    return keyboard;
}
