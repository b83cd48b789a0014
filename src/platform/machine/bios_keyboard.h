// SPDX-License-Identifier: GPL-3.0-or-later
// platform/machine/bios_keyboard.h: the BIOS keyboard services (INT 16h) over
// the key buffer the keyboard interrupt fills (keyboard.h). Each lets the host
// deliver pending keys first.
#pragma once

#include <cstdint>

bool bios_key_ready(uint16_t* word); // service 01h: the next key word, left in the buffer
uint16_t bios_key_read();            // service 00h: waits for a key and removes it
uint8_t bios_shift_flags();          // service 02h: the flag byte at 0040:0017
