// SPDX-License-Identifier: GPL-3.0-or-later
// platform/machine/bios_keyboard.cpp: the BIOS keyboard services, each after
// the idle operation that delivers the host's keys.

#include "platform/machine/bios_keyboard.h"

#include "platform/machine/keyboard.h"
#include "platform/machine/pc.h"

bool bios_key_ready(uint16_t* word) {
    pc_idle();
    return kbd_buffer_front(word, false);
}

uint16_t bios_key_read() {
    for (;;) {
        pc_idle();
        uint16_t word;
        if (kbd_buffer_front(&word, true)) return word;
        pc_wait_for_key_event();
    }
}

uint8_t bios_shift_flags() {
    pc_idle();
    return Pc.bda[BDA_KEYBOARD_FLAGS];
}
