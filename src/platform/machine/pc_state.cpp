// SPDX-License-Identifier: GPL-3.0-or-later
// platform/machine/pc_state.cpp: the machine record Pc, the screen's serial,
// the hardware cursor's place and byte access to the BIOS data area and the
// text video memory.

#include "platform/machine/pc_state.h"

PcState Pc;

namespace {

// clang-format off
constexpr unsigned LINEAR_BDA         = 0x400;   // segment 0040h as a linear address
constexpr unsigned LINEAR_TEXT_MEMORY = 0xB8000; // colour text video memory, page 0
// clang-format on

uint8_t* memory_byte(unsigned segment, unsigned offset) {
    unsigned linear = ((segment << 4) + offset) & 0xFFFFF;
    if (linear >= LINEAR_BDA && linear < LINEAR_BDA + sizeof Pc.bda)
        return &Pc.bda[linear - LINEAR_BDA];
    unsigned text_bytes = TEXT_ROWS * TEXT_COLUMNS * 2;
    if (linear >= LINEAR_TEXT_MEMORY && linear < LINEAR_TEXT_MEMORY + text_bytes) {
        unsigned index = linear - LINEAR_TEXT_MEMORY;
        TextCell& cell = Pc.text[index / 2 / TEXT_COLUMNS][index / 2 % TEXT_COLUMNS];
        return index % 2 ? &cell.attr : &cell.ch;
    }
    return nullptr;
}

} // namespace

void pc_screen_changed() {
    ++Pc.screen_serial;
}

int pc_cursor_row() {
    return Pc.bda[BDA_CURSOR_POS + 1];
}
int pc_cursor_col() {
    return Pc.bda[BDA_CURSOR_POS];
}

uint8_t win_peekb(unsigned segment, unsigned offset) {
    const uint8_t* byte = memory_byte(segment, offset);
    return byte ? *byte : 0xFF; // open bus reads as all ones
}

void win_pokeb(unsigned segment, unsigned offset, uint8_t value) {
    uint8_t* byte = memory_byte(segment, offset);
    if (!byte) return;
    bool video = byte < Pc.bda || byte >= Pc.bda + sizeof Pc.bda;
    *byte = value;
    if (video) pc_screen_changed();
}
